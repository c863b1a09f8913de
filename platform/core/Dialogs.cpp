/*
 * Sends each dialog request to an installed answerer or to the backend, and counts the calls in
 * progress so that work can wait for the last to return. Message and file requests are answered
 * here when an answerer is set, so they need no backend then. Forms and colours go to the backend
 * in either case, with the answerer handed along. All state sits in function-local statics, built
 * at first use, so a library may install its backend while it is being loaded.
 */
#include "Dialogs.h"

#include "DialogBackend.h"
#include "StandingDialogs.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace {

QString& title() {
  static QString t = QStringLiteral("Cordwane");
  return t;
}
MessageAnswerer& messageAnswerer() {
  static MessageAnswerer a;
  return a;
}
ModalAnswerer& modalAnswerer() {
  static ModalAnswerer a;
  return a;
}
FileAnswerer& fileAnswerer() {
  static FileAnswerer a;
  return a;
}
ColorAnswerer& colorAnswerer() {
  static ColorAnswerer a;
  return a;
}
TDialogBackend*& backendSlot() {
  static TDialogBackend* b = nullptr;
  return b;
}

// The backend that shows the dialog a call asks for. Without one the program
// was put together without the widget library: say so and stop the call.
TDialogBackend& backend(const char* call) {
  if (TDialogBackend* b = backendSlot()) return *b;
  const std::string text = std::string("plat::") + call +
                           ": no dialog backend is installed (the widget library cwplatformwidgets installs it "
                           "when it is loaded)";
  // Printed before the throw, so the reason is out even where a caller swallows the exception.
  std::fprintf(stderr, "%s\n", text.c_str());
  throw std::logic_error(text);
}

int& standing() {
  static int n = 0;
  return n;
}
std::vector<std::function<void()>>& afterStanding() {
  static std::vector<std::function<void()>> waiting;
  return waiting;
}

// Runs on the event loop, after the code that runs now has returned to it.
void Post(std::function<void()> work) {
  // Queued even when called on the application's own thread, so the work never runs inside the
  // caller. With no application object it is dropped.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

// A dialog stands while one of the calls below runs: from the moment it is
// asked for until the call returns, whether a person or an answerer
// answers it. When the last one has returned, what waited for that runs.
struct Standing {
  Standing() { ++standing(); }
  ~Standing() {
    // Calls nest: a form that opens a message box takes the count from 1 to 2, and the box's
    // return to 1 releases nothing; only the form's return to 0 does.
    if (--standing() > 0) return;
    std::vector<std::function<void()>> due;
    // Swapping empties the shared list first, so each piece of work is posted once and later
    // additions wait for the next round.
    due.swap(afterStanding());
    for (auto& work : due) Post(std::move(work));
  }
  Standing(const Standing&) = delete;
  Standing& operator=(const Standing&) = delete;
};

} // namespace

int StandingDialogs() { return standing(); }

void CloseStandingDialogs(std::function<void()> then) {
  // With nothing standing, the work is still posted rather than called, so the caller returns
  // before it runs in both cases.
  if (standing() == 0) {
    if (then) Post(std::move(then));
    return;
  }
  // Stored before the backend closes anything, so it is already in the list when the last standing
  // call returns.
  if (then) afterStanding().push_back(std::move(then));
  if (TDialogBackend* b = backendSlot()) b->CloseStandingDialogs();
}

void SetApplicationTitle(const QString& t) { title() = t; }
QString ApplicationTitle() { return title(); }

TDialogBackend* SetDialogBackend(TDialogBackend* b) { return std::exchange(backendSlot(), b); }
TDialogBackend* DialogBackend() { return backendSlot(); }

int MessageBox(const QString& text, const QString& caption, unsigned flags, QWidget* parent) {
  const MessageRequest request{text, caption.isEmpty() ? title() : caption, flags};
  // Declared before the answerer or backend is reached, so an answered call counts as standing
  // too, and an exception caught further up still lowers the count.
  const Standing stands;
  if (messageAnswerer()) return messageAnswerer()(request);
  return backend("MessageBox").MessageBox(request, parent);
}

void ShowMessage(const QString& text) { MessageBox(text, QString(), MB_OK); }

void SetModalResult(QDialog& form, int result) { backend("SetModalResult").SetModalResult(form, result); }

int ShowModal(QDialog& form) {
  const Standing stands;
  // An empty answerer is passed on as it is; it tells the backend to wait for a person.
  return backend("ShowModal").ShowModal(form, modalAnswerer());
}

QString ChooseFile(const FileDialogRequest& r, QWidget* parent) {
  const Standing stands;
  if (fileAnswerer()) return fileAnswerer()(r);
  return backend("ChooseFile").ChooseFile(r, parent);
}

QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter, QWidget* parent) {
  // The braces fill FileDialogRequest by position (kind, caption, folder, fileName, filter), so
  // reordering its fields would mix up these strings.
  return ChooseFile({FileDialogKind::Open, caption, folder, {}, filter}, parent);
}
QString GetSaveFileName(const QString& caption, const QString& folder, const QString& fileName,
                        const QString& filter, QWidget* parent) {
  return ChooseFile({FileDialogKind::Save, caption, folder, fileName, filter}, parent);
}
QString GetExistingDirectory(const QString& caption, const QString& folder, QWidget* parent) {
  return ChooseFile({FileDialogKind::Folder, caption, folder, {}, {}}, parent);
}

std::optional<TColor> ChooseColor(TColor initial, QWidget* parent) {
  const Standing stands;
  return backend("ChooseColor").ChooseColor(initial, parent, colorAnswerer());
}

// The previous answerer is handed back so that a caller can put it in place again afterwards.
MessageAnswerer SetMessageAnswerer(MessageAnswerer a) { return std::exchange(messageAnswerer(), std::move(a)); }
ModalAnswerer SetModalAnswerer(ModalAnswerer a) { return std::exchange(modalAnswerer(), std::move(a)); }
FileAnswerer SetFileAnswerer(FileAnswerer a) { return std::exchange(fileAnswerer(), std::move(a)); }
ColorAnswerer SetColorAnswerer(ColorAnswerer a) { return std::exchange(colorAnswerer(), std::move(a)); }

} // namespace plat

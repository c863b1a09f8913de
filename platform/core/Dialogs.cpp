#include "Dialogs.h"

#include "DialogBackend.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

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
  std::fprintf(stderr, "%s\n", text.c_str());
  throw std::logic_error(text);
}

} // namespace

void SetApplicationTitle(const QString& t) { title() = t; }
QString ApplicationTitle() { return title(); }

TDialogBackend* SetDialogBackend(TDialogBackend* b) { return std::exchange(backendSlot(), b); }
TDialogBackend* DialogBackend() { return backendSlot(); }

int MessageBox(const QString& text, const QString& caption, unsigned flags, QWidget* parent) {
  const MessageRequest request{text, caption.isEmpty() ? title() : caption, flags};
  if (messageAnswerer()) return messageAnswerer()(request);
  return backend("MessageBox").MessageBox(request, parent);
}

void ShowMessage(const QString& text) { MessageBox(text, QString(), MB_OK); }

void SetModalResult(QDialog& form, int result) { backend("SetModalResult").SetModalResult(form, result); }

int ShowModal(QDialog& form) { return backend("ShowModal").ShowModal(form, modalAnswerer()); }

QString ChooseFile(const FileDialogRequest& r, QWidget* parent) {
  if (fileAnswerer()) return fileAnswerer()(r);
  return backend("ChooseFile").ChooseFile(r, parent);
}

QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter, QWidget* parent) {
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
  return backend("ChooseColor").ChooseColor(initial, parent, colorAnswerer());
}

MessageAnswerer SetMessageAnswerer(MessageAnswerer a) { return std::exchange(messageAnswerer(), std::move(a)); }
ModalAnswerer SetModalAnswerer(ModalAnswerer a) { return std::exchange(modalAnswerer(), std::move(a)); }
FileAnswerer SetFileAnswerer(FileAnswerer a) { return std::exchange(fileAnswerer(), std::move(a)); }
ColorAnswerer SetColorAnswerer(ColorAnswerer a) { return std::exchange(colorAnswerer(), std::move(a)); }

} // namespace plat

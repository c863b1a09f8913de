#include "WidgetDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace plat {
namespace {

constexpr const char* kModalResult = "cwModalResult";

int resultOf(QDialog& form, int dialogCode) {
  const QVariant v = form.property(kModalResult);
  if (v.isValid() && v.toInt() != mrNone) return v.toInt();
  return dialogCode == QDialog::Accepted ? mrOk : mrCancel;
}

// The one backend of this library. It takes itself away when the library
// is unloaded, so the platform never keeps a backend whose code is gone.
struct LibraryDialogs {
  TWidgetDialogs dialogs;
  ~LibraryDialogs() {
    if (DialogBackend() == &dialogs) SetDialogBackend(nullptr);
  }
};

// Loading this library installs its dialogs.
[[maybe_unused]] const bool installedOnLoad = (InstallWidgetDialogs(), true);

} // namespace

void InstallWidgetDialogs() {
  static LibraryDialogs library;
  SetDialogBackend(&library.dialogs);
}

int TWidgetDialogs::MessageBox(const MessageRequest& request, QWidget* parent) {
  QMessageBox box(parent ? parent : QApplication::activeWindow());
  box.setWindowTitle(request.caption);
  // A message is the text it says: names, paths and the engine's messages
  // in it may hold "<" and ">", which are never taken for markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(request.text);
  const unsigned flags = request.flags;
  switch (flags & MB_ICONMASK) {
  case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
  case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
  case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
  case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
  default: box.setIcon(QMessageBox::NoIcon); break;
  }
  struct B { QMessageBox::StandardButton qt; int id; };
  std::vector<B> buttons;
  switch (flags & MB_BUTTONMASK) {
  case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
  case MB_ABORTRETRYIGNORE:
    buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    break;
  case MB_YESNOCANCEL:
    buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    break;
  case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
  case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
  default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons set;
  for (const B& b : buttons) set |= b.qt;
  box.setStandardButtons(set);
  box.setDefaultButton(buttons.front().qt);
  // A question of Yes and No: Escape and the close box put it aside, they
  // do not answer No. A hidden Cancel takes both, so the caller tells them
  // from a No (IDCANCEL) and keeps what a No would give up.
  if ((flags & MB_BUTTONMASK) == MB_YESNO) {
    QPushButton* aside = box.addButton(QMessageBox::Cancel);
    aside->hide();
    box.setEscapeButton(aside);
    buttons.push_back({QMessageBox::Cancel, IDCANCEL});
  }
  const int pressed = box.exec();
  for (const B& b : buttons)
    if (pressed == b.qt) return b.id;
  // Closed by Escape or the window's close box.
  for (const B& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  return buttons.size() == 1 ? buttons.front().id : IDNONE;
}

void TWidgetDialogs::SetModalResult(QDialog& form, int result) {
  form.setProperty(kModalResult, result);
  form.done(result == mrOk || result == mrYes ? QDialog::Accepted : QDialog::Rejected);
}

int TWidgetDialogs::ShowModal(QDialog& form, const ModalAnswerer& answerer) {
  form.setProperty(kModalResult, QVariant());
  if (answerer) {
    // Show it so that the form's own show handlers run, let the answerer work
    // it as a user would, then take the answer or the result the form set.
    form.setResult(QDialog::Rejected);
    form.show();
    QApplication::sendPostedEvents();
    const int answer = answerer(form);
    const int own = resultOf(form, form.result());
    form.hide();
    return answer != mrNone ? answer : own;
  }
  const int code = form.exec();
  return resultOf(form, code);
}

void TWidgetDialogs::CloseStandingDialogs() {
  // The uppermost first: the dialog under it takes input again once it has
  // gone. A dialog that refuses (one that is still at work) stays, and so
  // do those beneath it: its loop returns when its work is done.
  while (QWidget* top = QApplication::activeModalWidget()) {
    if (!top->isVisible()) break;
    if (auto* dialog = qobject_cast<QDialog*>(top))
      dialog->reject();
    else
      top->close();
    if (QApplication::activeModalWidget() == top && top->isVisible()) break;
  }
}

QString TWidgetDialogs::ChooseFile(const FileDialogRequest& r, QWidget* parent) {
  switch (r.kind) {
  case FileDialogKind::Open: return QFileDialog::getOpenFileName(parent, r.caption, r.folder, r.filter);
  case FileDialogKind::Save: {
    const QString start = r.fileName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.fileName);
    return QFileDialog::getSaveFileName(parent, r.caption, start, r.filter);
  }
  case FileDialogKind::Folder: return QFileDialog::getExistingDirectory(parent, r.caption, r.folder);
  }
  return {};
}

// The colour dialogs share one list of custom colours for the whole run
// (QColorDialog's, which the shell fills from the settings at start and
// stores at the end). Colours the user defines count only when the dialog
// is confirmed: a cancelled dialog puts the list back.
std::optional<TColor> TWidgetDialogs::ChooseColor(TColor initial, QWidget* parent, const ColorAnswerer& answerer) {
  std::vector<QColor> before;
  for (int slot = 0; slot < QColorDialog::customCount(); ++slot) before.push_back(QColorDialog::customColor(slot));
  std::optional<TColor> result;
  if (answerer) {
    if (const std::optional<TColor> answer = answerer(initial)) result = FromQColor(ToQColor(*answer));
  } else {
    const QColor chosen =
        QColorDialog::getColor(ToQColor(initial), parent ? parent : QApplication::activeWindow());
    if (chosen.isValid()) result = FromQColor(chosen);
  }
  if (!result)
    for (int slot = 0; slot < int(before.size()); ++slot) QColorDialog::setCustomColor(slot, before[std::size_t(slot)]);
  return result;
}

} // namespace plat

#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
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

constexpr const char* kModalResult = "cwModalResult";

int resultOf(QDialog& form, int dialogCode) {
  const QVariant v = form.property(kModalResult);
  if (v.isValid() && v.toInt() != mrNone) return v.toInt();
  return dialogCode == QDialog::Accepted ? mrOk : mrCancel;
}

} // namespace

void SetApplicationTitle(const QString& t) { title() = t; }
QString ApplicationTitle() { return title(); }

int MessageBox(const QString& text, const QString& caption, unsigned flags, QWidget* parent) {
  const QString cap = caption.isEmpty() ? title() : caption;
  if (messageAnswerer()) return messageAnswerer()(MessageRequest{text, cap, flags});

  QMessageBox box(parent ? parent : QApplication::activeWindow());
  box.setWindowTitle(cap);
  box.setText(text);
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
  const int pressed = box.exec();
  for (const B& b : buttons)
    if (pressed == b.qt) return b.id;
  // Closed by Escape or the window's close box.
  for (const B& b : buttons)
    if (b.id == IDCANCEL) return IDCANCEL;
  return buttons.size() == 1 ? buttons.front().id : IDNONE;
}

void ShowMessage(const QString& text) { MessageBox(text, QString(), MB_OK); }

void SetModalResult(QDialog& form, int result) {
  form.setProperty(kModalResult, result);
  form.done(result == mrOk || result == mrYes ? QDialog::Accepted : QDialog::Rejected);
}

int ShowModal(QDialog& form) {
  form.setProperty(kModalResult, QVariant());
  if (modalAnswerer()) {
    // Show it so that the form's own show handlers run, let the answerer work
    // it as a user would, then take the answer or the result the form set.
    form.setResult(QDialog::Rejected);
    form.show();
    QApplication::sendPostedEvents();
    const int answer = modalAnswerer()(form);
    const int own = resultOf(form, form.result());
    form.hide();
    return answer != mrNone ? answer : own;
  }
  const int code = form.exec();
  return resultOf(form, code);
}

QString ChooseFile(const FileDialogRequest& r, QWidget* parent) {
  if (fileAnswerer()) return fileAnswerer()(r);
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

// The colour dialogs share one list of custom colours for the whole run
// (QColorDialog's, which the shell fills from the settings at start and
// stores at the end). Colours the user defines count only when the dialog
// is confirmed: a cancelled dialog puts the list back.
std::optional<TColor> ChooseColor(TColor initial, QWidget* parent) {
  std::vector<QColor> before;
  for (int slot = 0; slot < QColorDialog::customCount(); ++slot) before.push_back(QColorDialog::customColor(slot));
  std::optional<TColor> result;
  if (colorAnswerer()) {
    if (const std::optional<TColor> answer = colorAnswerer()(initial)) result = FromQColor(ToQColor(*answer));
  } else {
    const QColor chosen =
        QColorDialog::getColor(ToQColor(initial), parent ? parent : QApplication::activeWindow());
    if (chosen.isValid()) result = FromQColor(chosen);
  }
  if (!result)
    for (int slot = 0; slot < int(before.size()); ++slot) QColorDialog::setCustomColor(slot, before[std::size_t(slot)]);
  return result;
}

MessageAnswerer SetMessageAnswerer(MessageAnswerer a) { return std::exchange(messageAnswerer(), std::move(a)); }
ModalAnswerer SetModalAnswerer(ModalAnswerer a) { return std::exchange(modalAnswerer(), std::move(a)); }
FileAnswerer SetFileAnswerer(FileAnswerer a) { return std::exchange(fileAnswerer(), std::move(a)); }
ColorAnswerer SetColorAnswerer(ColorAnswerer a) { return std::exchange(colorAnswerer(), std::move(a)); }

ScopedAnswerers::ScopedAnswerers(MessageAnswerer message, ModalAnswerer modal, FileAnswerer file,
                                 ColorAnswerer color)
    : setMessage_(bool(message)), setModal_(bool(modal)), setFile_(bool(file)), setColor_(bool(color)) {
  if (setMessage_) oldMessage_ = SetMessageAnswerer(std::move(message));
  if (setModal_) oldModal_ = SetModalAnswerer(std::move(modal));
  if (setFile_) oldFile_ = SetFileAnswerer(std::move(file));
  if (setColor_) oldColor_ = SetColorAnswerer(std::move(color));
}
ScopedAnswerers::~ScopedAnswerers() {
  if (setMessage_) SetMessageAnswerer(std::move(oldMessage_));
  if (setModal_) SetModalAnswerer(std::move(oldModal_));
  if (setFile_) SetFileAnswerer(std::move(oldFile_));
  if (setColor_) SetColorAnswerer(std::move(oldColor_));
}

} // namespace plat

// The main window's commands that export the active editor window's page
// (File > Export: "Bitmap File", "Enhanced Metafile", "Clipboard") or its
// document ("Exchange File"), choose the exchange files to import, and set
// up the printer ("Print Setup...").
#include "MainForm.h"

#include "BitmapInfoForm.h"
#include "Dialogs.h"
#include "FenceDiagramCommands.h"
#include "IntegerEdit.h"
#include "Prefer.h"

#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

// The file name chosen in a picture save dialog, with the default extension
// when the name has none; empty when the dialog was cancelled.
QString ChoosePictureFile(QWidget* owner, const QString& filter, const QString& defaultExtension) {
  plat::FileDialogRequest request;
  request.kind = plat::FileDialogKind::Save;
  request.caption = QStringLiteral("Save As");
  request.folder = Prefs().DefaultDirectory;
  request.filter = filter;
  QString file = plat::ChooseFile(request, owner);
  if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty()) file += QLatin1Char('.') + defaultExtension;
  return file;
}

} // namespace

QPrinter& TMainForm::Printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TMainForm::FilePrintSetupItemClick() {
  QPageSetupDialog dialog(&Printer(), this);
  dialog.setObjectName(QStringLiteral("PrintSetupDialog"));
  plat::ShowModal(dialog);
}

bool TMainForm::AskBitmapSize(IFenceDiagramCommands& editor, int& width, int& height) {
  TBitmapInfoForm form(this);
  const QSize size = editor.DefaultPixelSize();
  form.xSize->SetValue(size.width());
  form.ySize->SetValue(size.height());
  if (plat::ShowModal(form) != plat::mrOk) return false;
  width = form.xSize->Value();
  height = form.ySize->Value();
  return true;
}

void TMainForm::BitmapFileMenuItemClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor || editor->DocumentKind() == 0) return;
  const QString file = ChoosePictureFile(this, QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("bmp"));
  if (file.isEmpty()) return;
  int width = 0, height = 0;
  if (!AskBitmapSize(*editor, width, height)) return;
  editor->ExportToBitmap(file, width, height);
}

void TMainForm::MetafileMenuItemClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor || editor->DocumentKind() == 0) return;
  const QString file = ChoosePictureFile(
      this, QStringLiteral("Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"), QStringLiteral("wmf"));
  if (file.isEmpty()) return;
  editor->ExportToMetafile(file);
}

void TMainForm::ClipboardMenuItemClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor || editor->DocumentKind() == 0) return;
  int width = 0, height = 0;
  if (!AskBitmapSize(*editor, width, height)) return;
  editor->ExportToClipboard(width, height);
}

QString TMainForm::ChooseExchangeFile(bool save, int kind) {
  const bool section = kind == 1;
  plat::FileDialogRequest request;
  request.kind = save ? plat::FileDialogKind::Save : plat::FileDialogKind::Open;
  request.caption = QStringLiteral("%1 Exchange %2 File")
                        .arg(save ? QStringLiteral("Export") : QStringLiteral("Import"),
                             section ? QStringLiteral("Cross Section") : QStringLiteral("Template"));
  request.folder = Prefs().DefaultDirectory;
  // Each dialog proposes the name it was last given.
  QString& last = save ? exchangeSaveName_ : exchangeOpenName_;
  request.fileName = last;
  request.filter = section ? QStringLiteral("Exchange Cross Section Files (*.sec)")
                           : QStringLiteral("Exchange Template Files (*.ftm)");
  QString file = plat::ChooseFile(request, this);
  if (file.isEmpty()) return file;
  if (QFileInfo(file).suffix().isEmpty() && !(!save && QFileInfo::exists(file)))
    file += section ? QStringLiteral(".sec") : QStringLiteral(".ftm");
  last = file;
  return file;
}

void TMainForm::ExpExchangeFileClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor) return;
  const int kind = editor->DocumentKind();
  if (kind != 1 && kind != 2) return;
  const QString file = ChooseExchangeFile(true, kind);
  if (file.isEmpty()) return;
  // The whole section (content code 14) with every stratum (selector 0).
  if (kind == 1)
    editor->ExportCrossSectionFile(file, 14, 0);
  else
    editor->ExportTemplateFile(file);
}

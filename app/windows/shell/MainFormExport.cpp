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

#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

// A document's name as the name of a file in a folder: the characters that
// would separate folders are replaced.
QString FileNameOf(QString name) {
  for (QChar& c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0)) c = QLatin1Char('_');
  return name.trimmed();
}

} // namespace

QString TMainForm::ChooseExportFile(const QString& caption, const QString& filter, const QString& extension,
                                    const QString& documentName) {
  plat::FileDialogRequest request;
  request.kind = plat::FileDialogKind::Save;
  request.caption = caption;
  // The folder the user last saved an export in, for the run; the default
  // folder of the settings until then, made when it is not there yet (the
  // dialog would take a missing folder's last part for the file name).
  request.folder = exportFolder_.isEmpty() ? Prefs().DefaultDirectory : exportFolder_;
  if (!QFileInfo(request.folder).isDir() && !QDir().mkpath(request.folder)) request.folder = QDir::homePath();
  const QString name = FileNameOf(documentName);
  if (!name.isEmpty()) request.fileName = name + QLatin1Char('.') + extension;
  request.filter = filter;
  QString file = plat::ChooseFile(request, this);
  if (file.isEmpty()) return file;
  if (QFileInfo(file).suffix().isEmpty()) file += QLatin1Char('.') + extension;
  exportFolder_ = QFileInfo(file).absolutePath();
  return file;
}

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
  const QString file = ChooseExportFile(QStringLiteral("Save As"), QStringLiteral("Bitmaps (*.bmp)"),
                                        QStringLiteral("bmp"), editor->ExportName());
  if (file.isEmpty()) return;
  int width = 0, height = 0;
  if (!AskBitmapSize(*editor, width, height)) return;
  editor->ExportToBitmap(file, width, height);
}

void TMainForm::MetafileMenuItemClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor || editor->DocumentKind() == 0) return;
  // The file holds an enhanced metafile whatever name it is given (also one
  // ending in ".wmf"): the name proposed, and the extension added to a name
  // without one, is that of the data written.
  const QString file =
      ChooseExportFile(QStringLiteral("Save As"), QStringLiteral("Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"),
                       QStringLiteral("emf"), editor->ExportName());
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

QString TMainForm::ChooseExchangeFile(bool save, int kind, const QString& documentName) {
  const bool section = kind == 1;
  const QString caption = QStringLiteral("%1 Exchange %2 File")
                              .arg(save ? QStringLiteral("Export") : QStringLiteral("Import"),
                                   section ? QStringLiteral("Cross Section") : QStringLiteral("Template"));
  const QString filter = section ? QStringLiteral("Exchange Cross Section Files (*.sec)")
                                 : QStringLiteral("Exchange Template Files (*.ftm)");
  const QString extension = section ? QStringLiteral("sec") : QStringLiteral("ftm");
  if (save) return ChooseExportFile(caption, filter, extension, documentName);
  plat::FileDialogRequest request;
  request.kind = plat::FileDialogKind::Open;
  request.caption = caption;
  request.folder = Prefs().DefaultDirectory;
  // The open dialog proposes the name it was last given.
  request.fileName = exchangeOpenName_;
  request.filter = filter;
  QString file = plat::ChooseFile(request, this);
  if (file.isEmpty()) return file;
  if (QFileInfo(file).suffix().isEmpty() && !QFileInfo::exists(file)) file += QLatin1Char('.') + extension;
  exchangeOpenName_ = file;
  return file;
}

void TMainForm::ExpExchangeFileClick() {
  IFenceDiagramCommands* editor = ActiveEditor();
  if (!editor) return;
  const int kind = editor->DocumentKind();
  if (kind != 1 && kind != 2) return;
  const QString file = ChooseExchangeFile(true, kind, editor->ExportName());
  if (file.isEmpty()) return;
  // The whole section (content code 14) with every stratum (selector 0).
  if (kind == 1)
    editor->ExportCrossSectionFile(file, 14, 0);
  else
    editor->ExportTemplateFile(file);
}

// Exporting the page: a bitmap file, an enhanced metafile, a bitmap on the
// clipboard. The page is painted off the screen at the size asked for (the
// view's scales, rectangles and zoom are put back when the painting ends,
// also when it fails), the window repaints its own page, and then the
// picture is written; a failure is reported and never followed by the
// success message.
#include "editor/FenceDiagramForm.h"

#include "Dialogs.h"
#include "WholeFile.h"
#include "drawing/PageExport.h"
#include "drawing/PagePainter.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QIODevice>
#include <QImage>
#include <QMimeData>
#include <exception>
#include <functional>

namespace {

void ShowFailure(QWidget* owner, const QString& text) {
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, owner);
}

void ShowSuccess(QWidget* owner, const QString& text) {
  plat::MessageBox(text, QStringLiteral("Success"), plat::MB_OK, owner);
}

QString SizeText(int width, int height) { return QStringLiteral("%1 x %2").arg(width).arg(height); }

// Whether a picture of this many pixels can be made; says why not.
bool UsableSize(QWidget* owner, int width, int height) {
  if (width <= 0 || height <= 0) {
    ShowFailure(owner, QStringLiteral("The picture must be at least 1 pixel wide and 1 pixel high; %1 pixels cannot "
                                      "be exported.")
                           .arg(SizeText(width, height)));
    return false;
  }
  if (!PageRasterFits(width, height)) {
    ShowFailure(owner, QStringLiteral("A picture of %1 pixels is too large to be made (at most 32767 pixels in each "
                                      "direction and 536870912 pixels in all).")
                           .arg(SizeText(width, height)));
    return false;
  }
  return true;
}

// Paints the page for an export and has the window show its own page again
// afterwards; says why when the page could not be painted.
bool PaintForExport(TFenceDiagramForm& form, const std::function<bool()>& paint) {
  bool painted = false;
  QString reason;
  try {
    painted = paint();
  } catch (const std::exception& e) {
    reason = QString::fromLocal8Bit(e.what());
  }
  form.RepaintPage();
  if (!painted)
    ShowFailure(&form, reason.isEmpty() ? QStringLiteral("Not enough resources to export the page.")
                                        : QStringLiteral("The page could not be exported. ") + reason);
  return painted;
}

// The page painted onto an image of the given size; null after a message
// when there is none.
QImage ExportImage(TFenceDiagramForm& form, int width, int height) {
  if (!UsableSize(&form, width, height)) return QImage();
  QImage image = NewPageImage(form.Doc().Template.Page, QSize(width, height));
  if (image.isNull()) {
    ShowFailure(&form, QStringLiteral("There is not enough memory for a picture of %1 pixels.")
                           .arg(SizeText(width, height)));
    return QImage();
  }
  if (!PaintForExport(form, [&form, &image] { return PaintPageForExport(form.View, image); })) return QImage();
  return image;
}

bool WriteFile(QWidget* owner, const QString& fileName, const QString& what,
               const std::function<bool(QIODevice&)>& write) {
  QString error;
  if (plat::WriteWholeFile(fileName, write, error)) return true;
  ShowFailure(owner, QStringLiteral("The %1 could not be saved as %2.\n%3")
                         .arg(what, QDir::toNativeSeparators(fileName), error));
  return false;
}

} // namespace

QSize TFenceDiagramForm::DefaultPixelSize() const { return DefaultPagePixels(Doc().Template.Page); }

void TFenceDiagramForm::ExportToBitmap(const QString& fileName, int width, int height) {
  const QImage image = ExportImage(*this, width, height);
  if (image.isNull()) return;
  if (!WriteFile(this, fileName, QStringLiteral("bitmap"),
                 [&image](QIODevice& file) { return image.save(&file, "BMP"); }))
    return;
  ShowSuccess(this, QStringLiteral("Export to Bitmap Successful."));
}

void TFenceDiagramForm::ExportToMetafile(const QString& fileName) {
  // Whatever the name's extension (also ".wmf"), the file is an enhanced metafile.
  const QSize size = DefaultPixelSize();
  if (!UsableSize(this, size.width(), size.height())) return;
  QByteArray metafile;
  if (!PaintForExport(*this, [this, size, &metafile] { return PaintPageMetafile(View, size, metafile); })) return;
  if (!WriteFile(this, fileName, QStringLiteral("metafile"),
                 [&metafile](QIODevice& file) { return file.write(metafile) == metafile.size(); }))
    return;
  ShowSuccess(this, QStringLiteral("Export to Metafile Successful."));
}

void TFenceDiagramForm::ExportToClipboard(int width, int height) {
  const QImage image = ExportImage(*this, width, height);
  if (image.isNull()) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard) clipboard->setImage(image);
  const QMimeData* held = clipboard ? clipboard->mimeData() : nullptr;
  if (!held || !held->hasImage()) {
    ShowFailure(this, QStringLiteral("The picture could not be put on the clipboard."));
    return;
  }
  ShowSuccess(this, QStringLiteral("Export to Clipboard Successful."));
}

#include "BitmapClass.h"

#include "CanvasHelpers.h"
#include "Dialogs.h"
#include "BoxTableDialogs.h"
#include "MapClass.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace mapwerk {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

// The last component of a stored path, which may carry either separator.
QString BareName(const QString& path) {
  const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

// A picture file the user chose, read as an image; null when it is not a
// regular file or cannot be decoded.
QImage ReadPicture(const QString& file) {
  if (!QFileInfo(file).isFile()) return QImage();
  QImageReader reader(file);
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

} // namespace

QString TBitmapClass::FileNameRefusal(const QString& fileName) {
  if (fileName.size() <= FileNameLimit) return QString();
  return QStringLiteral("The name of the picture file \"%1\" is %2 characters long. The location map stores file names "
                        "of at most %3 characters, so the map could never be saved with this picture. Move or rename "
                        "the file so that its full name is shorter, and choose it again.")
      .arg(QDir::toNativeSeparators(fileName))
      .arg(fileName.size())
      .arg(FileNameLimit);
}

bool TBitmapClass::RefuseFileName(const QString& fileName, QWidget* parent) {
  const QString refusal = FileNameRefusal(fileName);
  if (refusal.isEmpty()) return false;
  plat::MessageBox(refusal, QStringLiteral("Error - Picture File Name"), plat::MB_OK | plat::MB_ICONERROR, parent);
  return true;
}

QString TBitmapClass::PictureFile(const SDBitmap& item) const {
  const QString& name = item.FileName;
  // Only bitmap files are drawn (the test is case-sensitive, anywhere in the path).
  if (!name.contains(QLatin1String("bmp")) && !name.contains(QLatin1String("BMP"))) return QString();
  const QString bare = BareName(name);
  if (!IsPlainFileName(bare)) return QString();
  // The stored path, when it is one on this machine (letter case of the name ignored).
  if (!name.contains(QLatin1Char('\\')) && QDir::isAbsolutePath(name)) {
    const QString found = FindBitmapFile(QFileInfo(name).absolutePath(), bare);
    if (!found.isEmpty()) return found;
  }
  // Else the bare name in the bitmap folder.
  if (Prefs.BitmapDirectory.isEmpty()) return QString();
  return FindBitmapFile(QDir::fromNativeSeparators(Prefs.BitmapDirectory), bare);
}

bool TBitmapClass::RunDialog(std::vector<SDBitmap> list, int index) {
  if (!BoxTableDialogs().Bitmaps || !BoxTableDialogs().Bitmaps(list, index)) return false;
  if (MapClass) MapClass->NotifyUndo();
  Items = std::move(list);
  return true;
}

void TBitmapClass::FinishNew(plat::Canvas&, int x, int y) {
  Dragging = false;
  plat::FileDialogRequest request;
  request.kind = plat::FileDialogKind::Open;
  request.caption = QStringLiteral("Open");
  request.folder = Prefs.BitmapDirectory;
  request.filter = QStringLiteral("Bitmaps (*.bmp *.BMP);;All files (*)");
  const QString file = plat::ChooseFile(request);
  // A name the map cannot store is not taken: the map changes nothing.
  if (!file.isEmpty() && MapClass && !RefuseFileName(file)) {
    const QImage picture = ReadPicture(file);
    if (picture.isNull()) {
      plat::MessageBox(QStringLiteral("The picture \"%1\" cannot be loaded.").arg(QDir::toNativeSeparators(file)),
                       QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
    } else {
      std::vector<SDBitmap> list = Items;
      SDBitmap rec;
      rec.FileName = file;
      rec.Reserved = 0;
      rec.Stretch = false;
      rec.AspectRatio = false;
      rec.X = Trunc(MapClass->ScreenToWorld(x, true));
      rec.Y = Trunc(MapClass->ScreenToWorld(y, false));
      // One bitmap pixel on one picture pixel at the zoom of the moment.
      const double w = picture.width(), h = picture.height();
      rec.Rect.Left = float(MapClass->ScreenToWorld(Trunc(x - w * 0.5), true));
      rec.Rect.Right = float(MapClass->ScreenToWorld(Trunc(x + w * 0.5), true));
      rec.Rect.Top = float(MapClass->ScreenToWorld(Trunc(y - h * 0.5), false));
      rec.Rect.Bottom = float(MapClass->ScreenToWorld(Trunc(y + h * 0.5), false));
      list.push_back(rec);
      const int index = int(list.size()) - 1;
      if (RunDialog(std::move(list), index)) StatusText = QStringLiteral("Modified");
    }
  }
  StatusText.clear();
  HitCursor = MapCursor::Default;
}

void TBitmapClass::EndMoving(plat::Canvas& canvas, int x, int y) {
  TMapBoxEditing::EndMoving(canvas, x, y);
  if (!MapClass || HitIndex < 0 || HitIndex >= int(Items.size())) return;
  Items[std::size_t(HitIndex)].X = Trunc(MapClass->ScreenToWorld(x, true));
  Items[std::size_t(HitIndex)].Y = Trunc(MapClass->ScreenToWorld(y, false));
}

void TBitmapClass::EditSelected(plat::Canvas&, int, int) { EditCurrent(); }

void TBitmapClass::EditCurrent() {
  std::vector<SDBitmap> list = Items;
  if (list.empty()) {
    // An empty table still gets a row to edit; "0" names no file.
    SDBitmap rec;
    rec.Reserved = 1;
    rec.Stretch = true;
    rec.AspectRatio = true;
    rec.FileName = QStringLiteral("0");
    list.push_back(rec);
  }
  if (RunDialog(std::move(list), HitIndex)) StatusText = QStringLiteral("Modified");
}

void TBitmapClass::EditAll() {
  HitIndex = 0;
  EditCurrent();
}

void TBitmapClass::DrawAll(plat::Canvas& canvas, SOutputScale s) {
  if (!MapClass) return;
  // The pattern fill leaves the canvas without a clip; the caller's goes back.
  const bool clipped = canvas.HasClipRgn();
  const QRegion clip = canvas.ClipRgn();
  for (const SDBitmap& item : Items) {
    const QString file = PictureFile(item);
    if (file.isEmpty()) continue;
    const int L = Trunc(MapClass->WorldToScreen(item.Rect.Left, true) * s.ScaleX + s.OffsetX);
    const int T = Trunc(MapClass->WorldToScreen(item.Rect.Top, false) * s.ScaleY + s.OffsetY);
    const int R = Trunc(MapClass->WorldToScreen(item.Rect.Right, true) * s.ScaleX + s.OffsetX);
    const int B = Trunc(MapClass->WorldToScreen(item.Rect.Bottom, false) * s.ScaleY + s.OffsetY);
    const plat::TRect area{L, T, R, B};
    // Stretched over its box whatever Stretch and AspectRatio say; the file
    // is read afresh at every drawing.
    if (clipped)
      FillPatternAreaEx(canvas, file, area, clBlack, clWhite, 1.0, 1.0, 1.0, false, false, false, 0.0, 0.0, clip,
                        SRCAND);
    else
      FillPatternArea(canvas, file, area, clBlack, clWhite, 1.0, 1.0, 1.0, false, false, false, 0.0, 0.0, SRCAND);
    if (clipped) canvas.SelectClipRgn(clip);
  }
}

} // namespace mapwerk

#pragma once
// The map's picture objects: bitmap files stretched into boxes in map units.
#include "MapBoxEditing.h"
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

class QWidget;

namespace mapwerk {

struct SDBitmap {
  QString FileName = QStringLiteral("0"); // "0": no file
  DoubleRect Rect;
  std::int32_t Reserved = 0;
  std::int32_t X = 0;          // map position where it was added or last dropped
  std::int32_t Y = 0;
  bool Stretch = false;        // kept for the table; the drawing always stretches
  bool AspectRatio = false;    // kept for the table
};

class TBitmapClass : public TMapBoxEditing {
public:
  TBitmapClass() : TMapBoxEditing(QStringLiteral("Bitmap")) {}

  // Asks for a picture file and opens the table dialog on a new picture at
  // its own pixel size, centred on the release point.
  void FinishNew(plat::Canvas& canvas, int x, int y) override;
  // As for every box, and the release point becomes the picture's X and Y.
  void EndMoving(plat::Canvas& canvas, int x, int y) override;
  void EditSelected(plat::Canvas& canvas, int x, int y) override;
  void EditAll() override;
  // Draws every picture whose file is found, combined with the map below by
  // AND, so that white parts let the map show through.
  void DrawAll(plat::Canvas& canvas, SOutputScale scale);
  void SetPreferences(const TPrefer& prefs) { Prefs = prefs; }

  // The file a picture is drawn from: its stored path, or else its bare
  // name in the bitmap folder; empty when neither is a regular file or the
  // name does not contain "bmp" or "BMP".
  QString PictureFile(const SDBitmap& item) const;

  // The longest file name the map's picture table holds.
  static constexpr int FileNameLimit = 200;
  // Empty when the name can be stored; otherwise what the user is told.
  static QString FileNameRefusal(const QString& fileName);
  // A name the map cannot store is refused: the user is told why, and the
  // caller takes nothing. False when the name can be stored.
  static bool RefuseFileName(const QString& fileName, QWidget* parent = nullptr);

  TPrefer Prefs; // its bitmap folder is where pictures are looked for
  std::vector<SDBitmap> Items;

protected:
  int BoxCount() const override { return int(Items.size()); }
  DoubleRect BoxRect(int index) const override { return Items[std::size_t(index)].Rect; }
  void SetBoxRect(int index, const DoubleRect& rect) override { Items[std::size_t(index)].Rect = rect; }

private:
  bool RunDialog(std::vector<SDBitmap> list, int index);
  // The table dialog on the object HitIndex.
  void EditCurrent();
};

} // namespace mapwerk

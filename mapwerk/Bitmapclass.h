/*
 * Keeps the pictures placed on the map as plain records in a list, which the collection draws
 * together.
 */
#pragma once
// The map's picture objects.
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SDBitmap {
  // A fresh record holds the text "0", so an isEmpty() test does not recognise a picture without a
  // file.
  QString FileName = QStringLiteral("0"); // "0": no file
  DoubleRect Rect;
  std::int32_t Reserved = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool Stretch = false;
  bool AspectRatio = false;
};

class TBitmapClass : public TMapCollection {
public:
  std::vector<SDBitmap> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale);
};

} // namespace mapwerk

/*
 * Keeps each text box as one record of rectangle, rich text, background and frame, in a list held
 * by value; DrawAll gets the output scaling and the zoom from its caller.
 */
#pragma once
// The map's paragraph text objects.
#include "MapCollection.h"
#include "MapTypes.h"
#include "HoleRecords.h"
#include "Prefer.h"
#include "VornPen.h"

#include <QString>
#include <cstdint>

#include <vector>

namespace mapwerk {

struct SParaTextDouble {
  DoubleRect Rect;
  QString pText;               // Rich Text Format
  std::int32_t Reserved = 0;
  TColor bkgdColor = 0xFFFFFF;
  TColor FrameColor = 0;
  bool Frame = false;
  std::int32_t FrameWidth = 1;
};

class TParagraphClass : public TMapCollection {
public:
  std::vector<SParaTextDouble> Items;
  void DrawAll(plat::Canvas& canvas, SOutputScale scale, double zoom);
};

} // namespace mapwerk

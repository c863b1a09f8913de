/*
 * Gives the section paths their starting label fonts, plain and selected, and their hit cursor.
 */
#include "Crosssectionclass.h"

namespace mapwerk {

TCrossSectionClass::TCrossSectionClass() {
  FenceFont.Color = 0;
  FenceFont.Height = 10;
  FenceFont.Name = QStringLiteral("Arial");
  FenceFont.Size = 8;
  // Copied once the plain font is complete, so the two differ only in colour.
  SelFenceFont = FenceFont;
  SelFenceFont.Color = 0xFF0000; // blue as a TColor (0x00BBGGRR)
  HitCursor = -21;
}

SBoreholeList TCrossSectionClass::SelectCorridorBoreholes(double, std::vector<SLog>, const QString&,
                                                          const QString&) const {
  return {};
}

} // namespace mapwerk

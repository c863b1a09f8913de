#pragma once
// The 3D preferences that apply to every 3D view: whether borehole cylinders
// are outlined, the cylinder and background colours and the two outline
// pens. Stored in the settings' section "Cordwane3D" (colours and widths of
// the pens only; the style stays solid). The preferences page edits one, and
// each view reads one into its display options.
#include "Color.h"
#include "DisplayOptions.h"
#include "VornPen.h"

#include <QString>
#include <array>

struct PREF3D {
  bool ShowBoreholeOutline = true;
  bool EnableLighting = true;         // stored and read back only
  TColor CylinderColour = 0x0000FF;
  TColor BackgroundColour = 0xFFFFFF;
  TVornPen SparePen;                  // neither shown nor stored
  TVornPen BoreholeOutlinePen;
  TVornPen StrataOutlinePen;
  std::array<QString, 16> CustomColours; // the colour dialog's texts, "ColorA=FFFFFFFF" ...

  // The eight values of the section "Cordwane3D"; missing ones take their
  // defaults (outlines and lighting on, red cylinders, white background,
  // black strata outline 3 wide, black borehole outline 2 wide).
  void Read();
  // Writes all eight values, unchanged ones too.
  void Write() const;
  // The sixteen custom colours of the main program's section "Other" (read only).
  void ReadCustomColours();
  // Hands the values to a view's display options: cylinder and background
  // colours, both outline pens, and outlines shown exactly when the
  // borehole outline has a width.
  void ApplyTo(tagDisplayOptions& options) const;
};

/*
 * Moves the 3D preferences between the settings, memory and a view's display options. Read and
 * Write have to use the same section, key names and value types, or a stored value is lost to the
 * next Read. ApplyTo copies only what the struct holds at that moment, so Read comes first when
 * the stored values are wanted.
 */
#include "Pref3D.h"

#include "Prefer.h"
#include "RegIniFile.h"

namespace {
const QString kSection = QStringLiteral("Cordwane3D");
}

void PREF3D::Read() {
  const plat::TRegIniFile settings;
  ShowBoreholeOutline = settings.ReadBool(kSection, QStringLiteral("ShowBoreholeOutline"), true);
  EnableLighting = settings.ReadBool(kSection, QStringLiteral("EnableLighting"), true);
  // Red is the low byte, so 0x0000FF is red. The two colour defaults here repeat the member
  // initialisers of the struct; keep them alike.
  CylinderColour = TColor(settings.ReadInteger(kSection, QStringLiteral("CylinderColour"), 0x0000FF));
  BackgroundColour = TColor(settings.ReadInteger(kSection, QStringLiteral("BackgroundColour"), 0xFFFFFF));
  StrataOutlinePen.Color = TColor(settings.ReadInteger(kSection, QStringLiteral("StrataOutlineColour"), 0));
  StrataOutlinePen.Width = PenWidthFromData(settings.ReadInteger(kSection, QStringLiteral("StrataOutlineWidth"), 3));
  BoreholeOutlinePen.Color = TColor(settings.ReadInteger(kSection, QStringLiteral("BoreholeOutlineColour"), 0));
  BoreholeOutlinePen.Width = PenWidthFromData(settings.ReadInteger(kSection, QStringLiteral("BoreholeOutlineWidth"), 2));
}

void PREF3D::Write() const {
  plat::TRegIniFile settings;
  settings.WriteBool(kSection, QStringLiteral("ShowBoreholeOutline"), ShowBoreholeOutline);
  settings.WriteBool(kSection, QStringLiteral("EnableLighting"), EnableLighting);
  settings.WriteInteger(kSection, QStringLiteral("CylinderColour"), int(CylinderColour));
  settings.WriteInteger(kSection, QStringLiteral("BackgroundColour"), int(BackgroundColour));
  settings.WriteInteger(kSection, QStringLiteral("StrataOutlineColour"), int(StrataOutlinePen.Color));
  settings.WriteInteger(kSection, QStringLiteral("StrataOutlineWidth"), StrataOutlinePen.Width);
  settings.WriteInteger(kSection, QStringLiteral("BoreholeOutlineColour"), int(BoreholeOutlinePen.Color));
  settings.WriteInteger(kSection, QStringLiteral("BoreholeOutlineWidth"), BoreholeOutlinePen.Width);
}

void PREF3D::ReadCustomColours() {
  // The program's preferences go into a local object, from which only the custom colours are kept.
  TPrefer program;
  LoadCustomColors(program);
  CustomColours = program.CustomColors;
}

void PREF3D::ApplyTo(tagDisplayOptions& options) const {
  options.BoreholeColor = CylinderColour;
  options.BackgroundColor = BackgroundColour;
  // Colour and width are copied one by one, so the rest of each pen in the options stays as it
  // was.
  options.BoreholeOutline.Color = BoreholeOutlinePen.Color;
  options.BoreholeOutline.Width = BoreholeOutlinePen.Width;
  options.StrataOutline.Color = StrataOutlinePen.Color;
  options.StrataOutline.Width = StrataOutlinePen.Width;
  // The width alone decides: 2 shows the outline, 0 hides it.
  options.ShowBoreholeOutline = BoreholeOutlinePen.Width != 0;
}

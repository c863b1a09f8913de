// The 3D view's preferences and display options handed to its scene.
#include "TFenceDiagram3DForm.h"

#include "GLColor.h"
#include "GLLogFont.h"

#include <cmath>

void TFenceDiagram3DForm::Read3DPreferences() {
  Pref3D.Read();
  Pref3D.ApplyTo(DisplayOptions);
}

double TFenceDiagram3DForm::FontFactor() const {
  // The page layout of the screen sets its pixels per point (the page's
  // pixels per inch over 72); a print sets its own only while it runs.
  const double factor = View.Geo.FontScale * View.Geo.Zoom;
  return factor > 0.0 && std::isfinite(factor) ? factor : 1.0;
}

GLFont* TFenceDiagram3DForm::CreateSceneFont(const LOGFONT& font) {
  const tagGLLOGFONT request = GLLogFont(font, FontFactor());
  return SceneFonts.Font(Scene, request);
}

void TFenceDiagram3DForm::UpdateScenePreferences() {
  const tagDisplayOptions& o = DisplayOptions;
  GLFont* boreholeFont = CreateSceneFont(o.BoreholeFont);
  GLFont* symbolFont = CreateSceneFont(o.BoreholeSymbolFont);
  GLFont* sectionFont = CreateSceneFont(o.XSecLabelFont);
  const auto rgb = [](TColor c) { return GLColor::FromColor(c); };
  GLColor c = rgb(o.BackgroundColor);
  SetGLClearColour(Scene, c.Red, c.Green, c.Blue);
  c = rgb(o.BoreholeColor);
  SetGLCylinderColour(Scene, c.Red, c.Green, c.Blue);
  SetGLBoreholeFont(Scene, boreholeFont);
  c = rgb(o.BoreholeFontColor);
  SetGLBoreholeFontColour(Scene, c.Red, c.Green, c.Blue);
  c = rgb(o.BoreholeSymbolColor);
  SetGLBoreholeSymbolColour(Scene, c.Red, c.Green, c.Blue);
  SetGLBoreholeSymbolFont(Scene, symbolFont);
  c = rgb(o.XSecLabelFontColor);
  SetGLXSecFontColour(Scene, c.Red, c.Green, c.Blue);
  SetGLXSecFont(Scene, sectionFont);
  SetGLXSecLabelPos(Scene, o.XSecLabelPos);
  // The cylinder outline goes with twice its stored width.
  c = rgb(o.BoreholeOutline.Color);
  SetGLCylinderLine(Scene, std::uint32_t(std::max(0, 2 * o.BoreholeOutline.Width)), c.Red, c.Green, c.Blue);
  c = rgb(o.StrataOutline.Color);
  SetGLPolygonLine(Scene, std::uint32_t(std::max(0, o.StrataOutline.Width)), c.Red, c.Green, c.Blue);
  ShowGLObjectOutlines(Scene, o.ShowBoreholeOutline ? 1 : 0);
}

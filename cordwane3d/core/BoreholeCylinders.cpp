/*
 * Turns borehole traces into cylinder objects of the 3D scene. Create3DBoreholes gets one label
 * font for all holes, then has MakeRecord fill a reused Cylinder for each hole and passes its Info
 * to the library. Info points into the Cylinder's own vertex and label storage, so the record is
 * valid only while that storage is unchanged.
 */
#include "BoreholeCylinders.h"

#include "GLColor.h"
#include "GLLogFont.h"

// The first match wins. The cast keeps the result within 0 to 255, so a stored -56 would come back
// as 200.
int BoreholeCylinders::WellSymbolOf(const QString& number, const std::vector<holelocs>& locations) {
  for (const holelocs& h : locations)
    if (h.BoreholeNumber.compare(number, Qt::CaseInsensitive) == 0) return static_cast<std::uint8_t>(h.WellSymbol);
  return 0;
}

void BoreholeCylinders::MakeRecord(Cylinder& cylinder, const SLog& hole, const std::vector<holelocs>& locations,
                                   const tagDisplayOptions& options, const BoreholeCylinderStyle& style,
                                   GLFont* labelFont) {
  // Clearing first matters because the Cylinder is reused: a hole with too short a trace must
  // leave cylinderVertices null, which the caller tests.
  cylinder.Info = tagGLOBJECTINFO{};
  cylinder.Vertices.clear();
  if (hole.Trace.size() < 2) return;
  tagGLOBJECTINFO& info = cylinder.Info;
  const Point_3D& collar = hole.Trace.front();
  for (const Point_3D& p : hole.Trace) {
    // Vertices are offsets from the collar in the order X, Z, Y. With the collar at (100, 200,
    // 50), the point (100, 200, 20) becomes (0, -30, 0).
    cylinder.Vertices.push_back(static_cast<float>(p.X - collar.X));
    cylinder.Vertices.push_back(static_cast<float>(p.Z - collar.Z));
    cylinder.Vertices.push_back(static_cast<float>(p.Y - collar.Y));
  }
  cylinder.Label = hole.BoreholeNumber.toUtf8();
  const GLColor label = GLColor::FromColor(options.BoreholeFontColor);
  const GLColor symbol = GLColor::FromColor(options.BoreholeSymbolColor);
  // Taken only after the vector is full, since adding vertices can move its storage.
  info.cylinderVertices = cylinder.Vertices.data();
  info.cylinderVertexCount = static_cast<std::uint32_t>(hole.Trace.size());
  info.colour[0] = label.Red;
  info.colour[1] = label.Green;
  info.colour[2] = label.Blue;
  info.colour2[0] = symbol.Red;
  info.colour2[1] = symbol.Green;
  info.colour2[2] = symbol.Blue;
  info.position[0] = static_cast<float>(collar.X);
  info.position[1] = static_cast<float>(collar.Z);
  info.position[2] = static_cast<float>(collar.Y);
  info.direction[2] = -1.0f;
  info.labelFont = labelFont;
  info.symbolFont = style.SymbolFont;
  // The borehole-location list is the project's boreholes in its own
  // order, so the symbol is found by the borehole's number.
  info.symbolChar = WellSymbolOf(hole.BoreholeNumber, locations);
  info.kindFlags = GLOBJ_CYLINDER;
  info.diameter = style.Diameter;
  info.label = cylinder.Label.constData();
  info.labelAtBottom = style.HoleLabelPosition == 2 ? 0 : 1;
}

int BoreholeCylinders::Create3DBoreholes(GLScene* scene, const std::vector<SLog>& boreholes,
                                         const std::vector<holelocs>& locations, const tagDisplayOptions& options,
                                         const BoreholeCylinderStyle& style) {
  const tagGLLOGFONT request = GLLogFont(options.BoreholeFont, style.FontFactor);
  // With a font cache the request goes through it; otherwise each call creates a font.
  GLFont* labelFont = style.Fonts ? style.Fonts->Font(scene, request) : CreateGLFont(scene, &request);
  int made = 0;
  Cylinder cylinder;
  for (const SLog& hole : boreholes) {
    MakeRecord(cylinder, hole, locations, options, style, labelFont);
    // A trace the library cannot stand up (fewer than two points), or a
    // cylinder it refuses, costs this borehole its cylinder only.
    if (!cylinder.Info.cylinderVertices) continue;
    if (CreateGLObject(scene, &cylinder.Info)) ++made;
  }
  return made;
}

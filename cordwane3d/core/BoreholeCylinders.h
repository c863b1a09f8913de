#pragma once
// The project's boreholes as cylinders of the 3D scene: each follows its
// trace from the location map (straight or deviated), labelled with its
// number and marked with its well symbol. The cylinders belong to the scene
// itself, not to a panel.
#include "DisplayOptions.h"
#include "HoleRecords.h"
#include "MapRecords.h"
#include "SceneFontCache.h"
#include "render.h"

#include <QByteArray>
#include <vector>

struct BoreholeCylinderStyle {
  double FontFactor = 1.0;        // pixels per point times zoom, for the label font
  GLFont* SymbolFont = nullptr;   // the scene's borehole symbol font
  fence3d::SceneFontCache* Fonts = nullptr; // the scene's fonts; none: the label font is made anew
  int HoleLabelPosition = 0;      // the template's label position; 2 puts labels at the collar
  float Diameter = 1.0f;
};

class BoreholeCylinders {
public:
  // Makes one cylinder per borehole with a trace of at least two points, in
  // list order; a borehole with a shorter trace, or one the library
  // refuses, is passed over and the others still get theirs. Each takes the
  // well symbol of the borehole of the same number in `locations` (none
  // when it is not listed). Returns the number of cylinders made.
  static int Create3DBoreholes(GLScene* scene, const std::vector<SLog>& boreholes,
                               const std::vector<holelocs>& locations, const tagDisplayOptions& options,
                               const BoreholeCylinderStyle& style);
  // The object record of one borehole's cylinder, with the vertices and
  // the label it points to; null Info.cylinderVertices when the trace has
  // fewer than two points.
  struct Cylinder {
    tagGLOBJECTINFO Info{};
    std::vector<float> Vertices;
    QByteArray Label;
    Cylinder() = default;
    Cylinder(const Cylinder&) = delete;
    Cylinder& operator=(const Cylinder&) = delete;
  };
  static void MakeRecord(Cylinder& cylinder, const SLog& hole, const std::vector<holelocs>& locations,
                         const tagDisplayOptions& options, const BoreholeCylinderStyle& style, GLFont* labelFont);
  // The well symbol of the borehole `number` (letter case ignored), 0 when
  // the list has none of that number.
  static int WellSymbolOf(const QString& number, const std::vector<holelocs>& locations);
};

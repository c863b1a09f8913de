#pragma once
// Settings that decide what a cross-section shows and at which scale:
//   DataOptions  header and scales of one open section, with the series its
//                data columns show;
//   SFence       the section area of a template: rectangles, frame, axes, the
//                three data-column slots beside each borehole, labels and the
//                template's default scales;
//   STemGraph    the look of one graph of a graph column (six per SFence).
// All three are plain values; copying copies every text and nested record.
#include "Color.h"
#include "LogFont.h"
#include "PageRect.h"
#include "VornFont.h"
#include "VornPen.h"

#include <QString>
#include <array>
#include <cstdint>

// Header and scales of one section. Field names are the columns of the
// section's XFence row (the four map extents: the exchange-file keys).
struct DataOptions {
  QString NameID;               // section name
  QString Template;             // name of the section's template
  bool TopBestFit = false;      // top elevation fitted to the data
  bool BottomBestFit = false;   // bottom elevation fitted to the data
  double MMXmin = 0.0;          // start along the path
  double MMXmax = 0.0;          // end along the path (path length)
  double BottomElevation = 0.0; // elevation at the bottom of the section area
  double TopElevation = 0.0;    // elevation at the top of the section area
  double YMAX = 0.0;            // data top: highest borehole top
  double YMIN = 0.0;            // data bottom: lowest borehole bottom
  std::uint8_t XSecUnits = 0;   // length-unit code of the section
  double CorridorWidth = 0.0;
  double XScale = 0.0;
  double YScale = 0.0;
  double ScaleBarLength = 0.0;
  std::uint8_t ScaleUnits = 0;  // 0 m/cm, 1 m/in, 2 ft/in, 3 ft/cm
  // Series shown by data-column slot 1, 2, 3 ("EMPTY" or empty: none chosen,
  // the template's FBoreholeName... apply) (first graph of a double column) ...
  QString RemarkType1 = QStringLiteral("EMPTY");
  QString RemarkType2 = QStringLiteral("EMPTY");
  QString RemarkType3 = QStringLiteral("EMPTY");
  // ... and the second graph's series of a double column in slot 1, 2, 3.
  QString RemarkType11 = QStringLiteral("EMPTY");
  QString RemarkType22 = QStringLiteral("EMPTY");
  QString RemarkType33 = QStringLiteral("EMPTY");
  double Emin = 0.0;
  double Emax = 0.0;
  double Nmin = 0.0;
  double Nmax = 0.0;

  friend bool operator==(const DataOptions&, const DataOptions&) = default;
};

// Look of one graph; field names are the columns of the TemplateGraphs rows.
// The title font height is stored as minus the point size, the weight as 700
// (bold) or 400.
struct STemGraph {
  bool ShowTitles = false;
  QString Title;
  QString UnitTitle;
  LOGFONTA TitleFont;
  TColor TitleFontColor = 0;
  double Maximum = 0.0;          // equal Maximum and Minimum: range taken from the data
  double Minimum = 0.0;
  bool LogScale = false;
  bool Grid = false;
  TVornPen GridPen;              // GridLineColor, GridLineStyle, GridLineWidth
  double GridHorzSpacing = 0.0;  // depth between horizontal grid lines
  double GridVertSpacing = 0.0;  // value step between vertical grid lines (0 automatic)
  TVornPen LinePen;              // LineColor, LineStyle, LineWidth
  bool Fill = false;
  TColor FillColor = 0;
  int PointSize = 0;
  // 0 none, 2 square, 3 circle, 4 cross, 5 filled circle, 6 filled square,
  // 7 triangle, 8 filled triangle, 9 inverted triangle, 10 filled inverted triangle
  int PointType = 0;
  TColor PointColor = 0;
  TColor BackgroundColor = 0;
  bool Background = false;

  friend bool operator==(const STemGraph&, const STemGraph&) = default;
};

// Section area of a template. Where a column of the TemplateFence row fills a
// field, the field bears that column's name.
struct SFence {
  // One axis: FHorzAxisPos/FShowHorzGrid/FHorzAxisTitle/FHorzAxisMajor/
  // FHorzAxisMinor (and the Vert... columns for the vertical one).
  // Position: 0 left, 1 right, 2 top, 3 bottom, 4 none, 5 both sides; a
  // horizontal axis takes 2..5, a vertical one 0, 1, 4 or 5.
  struct Axis {
    std::uint8_t Position = 0;
    bool ShowGrid = false;
    QString Title;
    double Major = 0.0;  // major tick interval
    double Minor = 0.0;  // minor tick interval

    friend bool operator==(const Axis&, const Axis&) = default;
  };

  TRect FenceRect;             // the area in page pixels for the current zoom; set by the layout, never stored
  TRect FenceAreaRect;         // the area on the page in page units: FLeft, FTop, FRight, FBottom
  TVornPen FramePen;           // FTypeColor, FTypeStyle, FTypeWidth
  Axis HorzAxis;
  Axis VertAxis;
  LOGFONTA AxisFont;
  TColor FAxisFontColor = 0;
  // Data-column slots: 1 left of the borehole, 2 on it, 3 right of it.
  double FBoreholeWidth1 = 0.0;
  double FBoreholeWidth2 = 0.0;
  double FBoreholeWidth3 = 0.0;
  TVornPen BoreholeLinePen1;   // FBoreholeLineColor1, ...Style1, ...Width1
  TVornPen BoreholeLinePen2;
  TVornPen BoreholeLinePen3;
  TVornPen XSectionLinePen;    // line of an intersecting section
  QString FBoreholeType1;      // slot kind: "None", "Lithology", "Graph", ...
  QString FBoreholeType2;
  QString FBoreholeType3;
  // The kind of slot 0, 1 or 2 (FBoreholeType1..3) as every reader takes
  // it: without surrounding blanks, so " Graph " names the graph kind when
  // the logs are read, when the slot is painted and in the menus alike.
  // Empty for another slot number.
  QString SlotKind(int slot) const;
  QString FBoreholeName1;      // template's series of slot 1, first graph
  QString FBoreholeName12;     // ... second graph
  QString FBoreholeName2;
  QString FBoreholeName22;
  QString FBoreholeName3;
  QString FBoreholeName32;
  // Graphs 0/1 belong to slot 1 (first/second graph), 2/3 to slot 2, 4/5 to slot 3.
  std::array<STemGraph, 6> Graphs;
  // Text fonts of the slots (the height is not stored).
  TVornFont ColumnFont1{clBlack, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont ColumnFont2{clBlack, 10, QStringLiteral("Arial"), 10, 0};
  TVornFont ColumnFont3{clBlack, 10, QStringLiteral("Arial"), 10, 0};
  int Orientation1 = 0;        // 8 horizontal, 9 vertical
  int Orientation2 = 0;
  int Orientation3 = 0;
  int HAlign1 = 0;             // 6 left, 1 centre, 2 right
  int HAlign2 = 0;
  int HAlign3 = 0;
  int VAlign1 = 0;             // 3 top, 4 middle, 5 bottom
  int VAlign2 = 0;
  int VAlign3 = 0;
  LOGFONTA BoreholeFont;       // borehole-number labels: FBoreHoleFont...
  TColor FBoreHoleFontColor = 0;
  std::uint8_t FHoleLabelPosition = 0;  // 2 top, 3 bottom, 4 none
  std::uint8_t FWellSymbolPosition = 0; // 2 top, 3 bottom, 4 none
  TColor FWellSymbolColor = 0;
  int FWellSymbolSize = 0;
  LOGFONTA ElevationFont;      // FElevationFont...
  TColor FElevationFontColor = 0;
  std::uint8_t FElevLabelPosition = 0;  // 2 top, 3 bottom, 4 none
  LOGFONTA XSectionFont;       // labels of intersecting sections
  TColor XSectionFontColor = 0;
  std::uint8_t XSectionLabelPosition = 0;
  std::uint8_t XSectionSymbolPosition = 0;
  TColor XSectionSymbolColor = 0;
  int XSectionSymbolSize = 0;
  // Defaults a new section takes from the template.
  bool FTopBestFit = false;
  bool FBottomBestFit = false;
  double FTopElevation = 0.0;
  double FBottomElevation = 0.0;
  std::uint8_t FXSecUnits = 0;   // length-unit code: 2 metres, 3 feet
  double FXScale = 0.0;
  double FYScale = 0.0;
  std::uint8_t FScaleUnits = 0;  // 0 m/cm, 1 m/in, 2 ft/in, 3 ft/cm

  friend bool operator==(const SFence&, const SFence&) = default;
};

// Fits TopElevation and BottomElevation to the data extents YMAX and YMIN,
// each switched by TopBestFit / BottomBestFit: a margin of 5 % of the data
// range is added on each side and the result rounded outward to three
// significant digits (the top up, the bottom down, whatever the sign), so the
// elevations always take in all of the data. Without `margin` (the 3D view's
// panels) the data range itself is rounded outward. A switch that is off
// leaves its elevation unchanged.
void SetBestFitElevations(DataOptions& options, bool margin = true);

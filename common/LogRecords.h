#pragma once
// One borehole's log data as read from the log program's database: plain
// value records, copied with everything they hold. Depths marked "converted"
// are multiplied by the borehole's depth factor when read, so they are in the
// section's vertical unit; remark depths stay in the log database's unit.
//
// Order kept by the readers: lithology ascending by TopDepth, samples by
// Depth, each graph's Points and each geophysical log's LogData by Depth;
// wells, components, water levels, water content and remarks in row order.
#include "Color.h"
#include "VornPen.h"

#include <QString>
#include <vector>

// One lithology layer.
struct SLogLayer {
  QString Name;              // Name2 when the project describes layers by it, else Name
  double TopDepth = 0.0;     // converted
  double BottomDepth = 0.0;  // converted
  int StratumCode = 0;       // symbol number of the first fill pattern
  int StratumCode2 = 0;      // symbol number of the second fill pattern
  QString StratumLibrary;    // library of the first pattern
  QString StratumLibrary2;   // library of the second pattern
  double FillSize = 0.0;     // scale of the first pattern
  double FillSize2 = 0.0;    // scale of the second pattern
  TColor StratumFGColor = 0;
  TColor StratumBGColor = 0;
  TColor StratumFGColor2 = 0;
  TColor StratumBGColor2 = 0;
  TVornPen LinePen;          // LineColor, LineStyle, LineWidth
  TVornPen StratumLinePen;   // StratumLineColor, StratumLineStyle, StratumLineWidth
  double ContactAngle = 0.0;
  friend bool operator==(const SLogLayer&, const SLogLayer&) = default;
};

// One sample.
struct SLogSample {
  QString SampleNumber;
  QString Type;
  QString NValue;              // blow count as text; may be non-numeric
  QString Recovery;
  std::vector<QString> Texts;  // one per sample-text type of the borehole, in that order; a missing entry counts as empty
  double Depth = 0.0;          // converted
  double Length = 0.0;         // converted
  int TypeCode = 0;            // sample symbol number
  TVornPen LinePen;
  TColor FGColor = 0;
  TColor BGColor = 0;
  friend bool operator==(const SLogSample&, const SLogSample&) = default;
};

// One component of a well.
struct SWell3Components {
  QString Component;           // component kind name
  double StartDepth = 0.0;     // converted
  double EndDepth = 0.0;       // converted
  double InnerDiameter = 0.0;
  double OuterDiameter = 0.0;
  double Offset = 0.0;
  int Symbol = 0;
  QString Library;
  TColor FGColor = 0;
  TColor BGColor = 0;
  int FillSize = 0;            // an integer here, unlike SLogLayer::FillSize
  int VertLines = 0;
  int HorzLines = 0;
  friend bool operator==(const SWell3Components&, const SWell3Components&) = default;
};

// One water level of a well.
struct SWell3WaterLevels {
  double Depth = 0.0;  // converted
  double Offset = 0.0;
  int Symbol = 0;
  TColor FGColor = 0;
  int PenWidth = 0;
  int Size = 0;
  friend bool operator==(const SWell3WaterLevels&, const SWell3WaterLevels&) = default;
};

// One well (monitoring installation) in the borehole.
struct SLogWell3 {
  QString WellNumber;
  double WellDiameter = 0.0;
  TVornPen SealBorderPen;  // SealBorderColor, SealBorderStyle, SealBorderWidth
  std::vector<SWell3Components> Components;
  std::vector<SWell3WaterLevels> WaterLevels;
  friend bool operator==(const SLogWell3&, const SLogWell3&) = default;
};

// One graph point.
struct SGraphArray {
  double Depth = 0.0;     // converted
  double EndDepth = 0.0;  // converted; lower end of a bar
  double Value = 0.0;
  friend bool operator==(const SGraphArray&, const SGraphArray&) = default;
};

// One named graph series: GraphType 4 line, 22 bar, 15 double graph; a series
// of any other type stays in the list and is never drawn.
struct SLogGraph {
  std::vector<SGraphArray> Points;
  QString GraphName;
  int GraphType = 0;
  friend bool operator==(const SLogGraph&, const SLogGraph&) = default;
};

// A depth/value pair (geophysical samples, and the curve points of graphs).
struct DepthArray {
  double Depth = 0.0;
  double Value = 0.0;
  friend bool operator==(const DepthArray&, const DepthArray&) = default;
};

// One geophysical log.
struct SGeophysicData {
  QString LogName;
  std::vector<DepthArray> LogData;  // depths converted
  int nSample = 0;                  // sample count as stored in the log's header row
  friend bool operator==(const SGeophysicData&, const SGeophysicData&) = default;
};

// One water-content row.
struct SWaterContent {
  double Depth = 0.0;  // converted
  double WaterContent = 0.0;
  double PlasticLimit = 0.0;
  double LiquidLimit = 0.0;
  friend bool operator==(const SWaterContent&, const SWaterContent&) = default;
};

// One remark text or memo.
struct RemarkArray {
  double Depth = 0.0;  // as stored, never converted
  QString Remark;
  friend bool operator==(const RemarkArray&, const RemarkArray&) = default;
};

// One separator line of a remark column.
struct SLineArray {
  double Depth = 0.0;  // as stored, never converted
  TVornPen Pen;        // Color, Style, Width
  int Offset = 0;
  int ColumnWidth = 0;
  friend bool operator==(const SLineArray&, const SLineArray&) = default;
};

// The remarks of one remark type.
struct SLogText {
  std::vector<RemarkArray> Texts;
  std::vector<RemarkArray> Memos;
  std::vector<SLineArray> Lines;
  QString RemarkType;
  friend bool operator==(const SLogText&, const SLogText&) = default;
};

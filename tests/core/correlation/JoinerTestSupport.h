#pragma once
// Fixtures of the layer joiner tests: boreholes and their layers in a line
// each, boundary lines from (x, y) pairs, a joiner over a section area, and
// a recorder of the error boxes a run shows.
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "correlation/LayerJoiner.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

namespace joinertest {

// One log layer: name, top and bottom depth, pattern, background colour.
struct Layer {
  QString name;
  double top = 0.0;
  double bottom = 0.0;
  int pattern = 1;
  TColor background = 0xFFFFFF;
  QString library = QStringLiteral("USCS");
  TColor foreground = 0;
};

// Layers of a few lithologies, each of a look of its own.
inline constexpr TColor kFillColour = 0x80C0C0;
inline constexpr TColor kClayColour = 0x4080A0;
inline constexpr TColor kSandColour = 0x00E0FF;
inline constexpr TColor kPeatColour = 0x203040;
inline constexpr TColor kGravelColour = 0x96DCFF;
inline Layer Fill(double top, double bottom) { return {"Fill", top, bottom, 3, kFillColour}; }
inline Layer Clay(double top, double bottom) { return {"Clay", top, bottom, 5, kClayColour}; }
inline Layer Sand(double top, double bottom) { return {"Sand", top, bottom, 8, kSandColour}; }
inline Layer Peat(double top, double bottom) { return {"Peat", top, bottom, 9, kPeatColour}; }
inline Layer Gravel(double top, double bottom) { return {"Gravel", top, bottom, 6, kGravelColour}; }

inline SLogLayer LogLayer(const Layer& l) {
  SLogLayer s;
  s.Name = l.name;
  s.TopDepth = l.top;
  s.BottomDepth = l.bottom;
  s.StratumCode = l.pattern;
  s.StratumLibrary = l.library;
  s.StratumBGColor = l.background;
  s.StratumFGColor = l.foreground;
  return s;
}

inline hole Hole(const QString& number, double x, double elevation, double depth, std::initializer_list<Layer> layers) {
  hole h;
  h.BoreholeNumber = number;
  h.HorzCoor = x;
  h.Elevation = elevation;
  h.Depth = depth;
  for (const Layer& l : layers) h.LogLayers.push_back(LogLayer(l));
  return h;
}

using XY = std::vector<std::pair<double, double>>;

inline MyPoint Pt(double x, double y, int borehole = -1) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  p.BoreholeIndex = borehole;
  return p;
}

inline TLayerJoiner::MLine Line(const XY& points) {
  TLayerJoiner::MLine line;
  for (const auto& [x, y] : points) line.push_back(Pt(x, y));
  return line;
}

inline XY Coordinates(const TLayerJoiner::MLine& line) {
  XY r;
  for (const MyPoint& p : line) r.push_back({p.X, p.Y});
  return r;
}

// Compares two point lists coordinate by coordinate within `tolerance`.
inline ::testing::AssertionResult SameLine(const TLayerJoiner::MLine& line, const XY& expected,
                                           double tolerance = 1e-9) {
  const XY got = Coordinates(line);
  QStringList text;
  for (const auto& [x, y] : got) text << QStringLiteral("(%1, %2)").arg(x, 0, 'g', 10).arg(y, 0, 'g', 10);
  if (got.size() != expected.size())
    return ::testing::AssertionFailure() << "got " << got.size() << " points, expected " << expected.size() << ": "
                                         << text.join(' ').toStdString();
  for (std::size_t i = 0; i < got.size(); ++i)
    if (std::abs(got[i].first - expected[i].first) > tolerance ||
        std::abs(got[i].second - expected[i].second) > tolerance)
      return ::testing::AssertionFailure() << "point " << i << " differs: " << text.join(' ').toStdString();
  return ::testing::AssertionSuccess();
}

// A stratum with one segment of the given lines.
inline StrataStruct Stratum(const QString& name, const XY& top, const XY& bottom) {
  StrataStruct s;
  s.StrataName = name;
  TFullBoundary segment;
  segment.Top.Points = Line(top);
  segment.Bottom.Points = Line(bottom);
  s.Segments.push_back(std::move(segment));
  return s;
}

// A joiner over the section area from `left` to `right`, `top` to `bottom`.
inline TLayerJoiner Joiner(std::vector<hole> holes, float left, float right, float top, float bottom) {
  TLayerJoiner j;
  j.SetBoreholes(std::move(holes));
  j.WorldLeft = left;
  j.WorldRight = right;
  j.WorldTop = top;
  j.WorldBottom = bottom;
  j.SectionLength = right - left;
  return j;
}

// Records the message boxes shown while it lives.
struct ErrorBoxes {
  QStringList texts;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    texts << r.text;
    return int(plat::IDOK);
  }};
};

} // namespace joinertest

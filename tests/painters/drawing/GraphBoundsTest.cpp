// A graph column whose template settings are damaged (a grid spacing or
// value step tiny against the range) paints a bounded number of lines: the
// ticks and grid lines of each direction are capped as on the section axes.
#include "PaintingFixture.h"

#include "Canvas.h"
#include "drawing/PagePainter.h"
#include "model/SampleProject.h"

#include <QPaintEngine>
#include <cmath>
#include <gtest/gtest.h>

using namespace painttest;

namespace {

// Counts the lines and shapes drawn on it; keeps nothing else.
class CountingEngine : public QPaintEngine {
public:
  CountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawLines(const QLine*, int count) override { Lines += count; }
  void drawLines(const QLineF*, int count) override { Lines += count; }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++Shapes; }
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++Shapes; }
  void drawPath(const QPainterPath&) override { ++Shapes; }
  void drawRects(const QRect*, int count) override { Shapes += count; }
  void drawRects(const QRectF*, int count) override { Shapes += count; }
  Type type() const override { return QPaintEngine::User; }
  long long Lines = 0;
  long long Shapes = 0;
};

class CountingDevice : public QPaintDevice {
public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  CountingEngine& Engine() { return engine_; }

protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
    case PdmWidth:
    case PdmHeight: return 3000;
    case PdmWidthMM:
    case PdmHeightMM: return 794;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return 0;
    }
  }

private:
  mutable CountingEngine engine_;
};

// Lines drawn for one paint of the section's page.
long long LinesOfPage(TFenceView& view) {
  CountingDevice device;
  {
    plat::Canvas canvas(&device);
    PaintPage(view, &canvas, false, 1.0f);
  }
  return device.Engine().Lines;
}

} // namespace

TEST(GraphBounds, DamagedSpacingsPaintABoundedNumberOfLines) {
  Messages messages;
  SampleFiles files;
  struct Case {
    const char* what;
    double valueStep, depthSpacing;
  };
  // The first slot becomes an N-value graph (the samples are read for the
  // slot's "N-Value" kind) with its grid and scale shown. Each damaged
  // setting asks for more than a hundred thousand lines across a column.
  const Case cases[] = {
      {"tiny value step", 1e-4, 1.0},
      {"tiny depth spacing", 5.0, 1e-4},
      {"both tiny", 1e-4, 1e-4},
      {"value step not a number", std::nan(""), 1.0},
  };
  long long sound = 0;
  {
    auto view = OpenSection(files, QString::fromLatin1(schema::kSampleSection));
    SFence& f = view->Doc.Template.Fence;
    f.FBoreholeType1 = QStringLiteral("SPT");
    STemGraph& g = f.Graphs[0];
    g.Grid = true;
    g.ShowTitles = true;
    g.GridPen = {clBlack, psSolid, 1};
    g.GridVertSpacing = 5.0;
    g.GridHorzSpacing = 1.0;
    sound = LinesOfPage(*view);
  }
  ASSERT_GT(sound, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto view = OpenSection(files, QString::fromLatin1(schema::kSampleSection));
    SFence& f = view->Doc.Template.Fence;
    f.FBoreholeType1 = QStringLiteral("SPT");
    STemGraph& g = f.Graphs[0];
    g.Grid = true;
    g.ShowTitles = true;
    g.GridPen = {clBlack, psSolid, 1};
    g.GridVertSpacing = c.valueStep;
    g.GridHorzSpacing = c.depthSpacing;
    // The damaged direction draws no ticks or grid lines at all, so the page
    // never has more lines than with sound settings.
    const long long lines = LinesOfPage(*view);
    EXPECT_LE(lines, sound);
  }
  EXPECT_TRUE(messages.seen.isEmpty()) << messages.Texts().join("\n").toStdString();
}

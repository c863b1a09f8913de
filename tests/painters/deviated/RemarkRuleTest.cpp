// The remark column of a borehole drawn upright and of the same borehole
// drawn along a vertical trace follow one rule: texts boxed to their height
// as drawn, memos at full size.
#include "DeviatedFixture.h"
#include "drawing/BoreholePlot.h"

#include <gtest/gtest.h>

using namespace cwtest;

namespace {

struct InkRows {
  int first = -1, last = -1;
  int Height() const { return first < 0 ? 0 : last - first + 1; }
};

// Rows holding ink in columns [0, right) between the two rows.
InkRows Ink(const QImage& image, int right, int top, int bottom) {
  InkRows r;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < right; ++x)
      if (!IsWhite(image, x, y)) {
        if (r.first < 0) r.first = y;
        r.last = y;
        break;
      }
  return r;
}

// A borehole at distance 50 (x 500), top elevation 100 (y 50), 40 deep
// (to y 370), with a remark column left of it: a long text at depth 5
// (y 90) and a memo at depth 25 (y 250).
QImage PaintRemarks(bool deviated, double zoom) {
  auto view = MakeDeviatedView();
  view->Geo.Zoom = zoom;
  SFence& f = view->Doc.Template.Fence;
  f.FBoreholeType1 = "Text";
  f.FBoreholeType2 = f.FBoreholeType3 = "None";
  f.FBoreholeWidth1 = 100;
  f.FBoreholeWidth2 = f.FBoreholeWidth3 = 10;
  f.BoreholeLinePen1 = f.BoreholeLinePen2 = f.BoreholeLinePen3 = TVornPen{clBlack, psClear, 1};
  f.ColumnFont1.Name = QStringLiteral("Arial");
  f.ColumnFont1.Size = 10;
  f.HAlign1 = 1;
  view->Doc.DataOptions.RemarkType1 = "T1";
  hole h;
  h.BoreholeNumber = "BH-1";
  h.XCoord = 50.0;
  h.HorzCoor = 50.0;
  h.Elevation = 100.0;
  h.Depth = 40.0;
  if (deviated) {
    h.DevSurvey.Deviated = 1;
    h.DevSurvey.Readings = {Reading(0, 50, 0, 0), Reading(40, 50, 0, 40)};
  }
  SLogText t;
  t.RemarkType = "T1";
  t.Texts.push_back({5, QStringLiteral("[CENTER]Loose brown sandy fill with brick fragments, ash and some clay")});
  t.Memos.push_back({25, QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Memo text\\par}")});
  h.LogTexts = {t};
  view->Doc.Boreholes.push_back(h);

  QImage image = WhitePage();
  {
    plat::Canvas canvas(&image);
    PlotBars(*view, canvas, 0, false);
  }
  return image;
}

} // namespace

TEST(RemarkRule, UprightAndDeviatedColumnsDrawTextsAndMemosAlike) {
  for (double zoom : {1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    const QImage upright = PaintRemarks(false, zoom);
    const QImage deviated = PaintRemarks(true, zoom);
    // Left of the borehole: the text between y 80 and 240, the memo below.
    const InkRows textUp = Ink(upright, 490, 80, 240), textDev = Ink(deviated, 490, 80, 240);
    const InkRows memoUp = Ink(upright, 490, 240, 370), memoDev = Ink(deviated, 490, 240, 370);
    ASSERT_GT(textUp.Height(), 0);
    ASSERT_GT(memoUp.Height(), 0);
    EXPECT_NEAR(textDev.first, textUp.first, 2);
    EXPECT_NEAR(textDev.Height(), textUp.Height(), 3);
    EXPECT_NEAR(memoDev.first, memoUp.first, 2);
    EXPECT_NEAR(memoDev.Height(), memoUp.Height(), 3);
  }
  // Texts are boxed to their height as drawn: at twice the zoom the text,
  // in twice the font and twice the width, stands twice as tall.
  const int one = Ink(PaintRemarks(false, 1.0), 490, 80, 240).Height();
  const int two = Ink(PaintRemarks(false, 2.0), 490, 80, 240).Height();
  EXPECT_GT(two, one * 17 / 10) << one << " " << two;
  EXPECT_LT(two, one * 23 / 10) << one << " " << two;
}

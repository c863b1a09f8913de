// A borehole drawn along its deviated trace is double-clicked where it is
// drawn: the log program is offered for it there, and not at the upright
// column it no longer has.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using editortest::Env;

TEST(EditorDoubleClick, ADeviatedBoreholeIsFoundOnItsTrace) {
  Env env;
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSection));
  ASSERT_NE(form, nullptr);
  auto& holes = form->Doc().Boreholes;
  int index = -1;
  for (std::size_t i = 0; i < holes.size(); ++i)
    if (holes[i].BoreholeNumber == QLatin1String("BH-03")) index = int(i);
  ASSERT_GE(index, 0);
  const hole collar = holes[std::size_t(index)];

  // The map's record: the hole leans 25 units along the section's first
  // path segment over its whole depth.
  const MyPoint a = form->Doc().SectionPath[0], b = form->Doc().SectionPath[1];
  const double length = std::hypot(b.X - a.X, b.Y - a.Y);
  const double ux = (b.X - a.X) / length, uy = (b.Y - a.Y) / length;
  const double lean = 25.0;
  form->Doc().Seams.GetBoreholeFromMap = [&](CrossSection&, hole& h) {
    if (h.BoreholeNumber != collar.BoreholeNumber) return;
    h.DevSurvey.Deviated = 1;
    h.DevSurvey.Readings.resize(2);
    SReadingPoint& top = h.DevSurvey.Readings[0];
    top.X = collar.XCoord;
    top.Y = collar.YCoord;
    SReadingPoint& bottom = h.DevSurvey.Readings[1];
    bottom.Depth = float(collar.Depth);
    bottom.TDepth = collar.Depth;
    bottom.X = collar.XCoord + lean * ux;
    bottom.Y = collar.YCoord + lean * uy;
  };
  form->RepaintPage();

  // A point on the trace a little above its bottom, well away from the
  // collar's column.
  const strata::TStrataGeometry& g = form->View.Geo;
  const int x0 = g.FromRealToPixX(collar.HorzCoor);
  const int x1 = g.FromRealToPixX(collar.HorzCoor + lean);
  const int y0 = g.FromRealToPixY(collar.Elevation);
  const int y1 = g.FromRealToPixY(collar.Elevation - collar.Depth);
  ASSERT_GT(y1 - y0, 20);
  const int y = y1 - 4;
  const int x = x0 + int(std::lround(double(x1 - x0) * (y - y0) / (y1 - y0)));
  const double halfColumn = form->Doc().Template.Fence.FBoreholeWidth2 * g.Zoom * 0.5;
  ASSERT_GT(std::abs(x - x0), 2.0 * halfColumn + 2.0) << "the lean must carry the trace off the upright column";

  struct Case {
    const char* what;
    int x, y;
    bool asked;
  };
  const Case cases[] = {
      {"on the trace", x, y, true},
      {"where the upright column would be", x0, y, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    env.messages.clear();
    env.answers = {plat::IDNO};
    form->MouseX = c.x;
    form->MouseY = c.y;
    EXPECT_EQ(form->BoreholeAtPoint(c.x, c.y) == index, c.asked);
    form->ImageDblClick();
    const QString question = "Edit Borehole|Edit borehole " + collar.BoreholeNumber + " in Lodrin?";
    EXPECT_EQ(env.messages.contains(question), c.asked) << env.messages.join("\n").toStdString();
  }
}

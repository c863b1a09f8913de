// Point steps (Edit Pts, Add Pts, Del Pts) on a layer that thins out to
// nothing between two boreholes, worked through the strata quickbar and the
// page's mouse as the user works them: the peat of section B-B', whose top
// runs on the clay's bottom and whose last point, where its top and bottom
// meet, lies on the silty sand's top as well. A step changes the drawing
// only near the point it changed, and what is saved is what is drawn.
#include "EditorTestSupport.h"
#include "PageMouse.h"

#include "Color.h"
#include "Database.h"
#include "editor/FenceDiagramForm.h"

#include <QImage>
#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>

using editortest::Env;
using namespace boundarytest;

namespace {

const QString kSectionB = QString::fromLatin1(schema::kSampleSectionB);

QWidget* ImageOf(TFenceDiagramForm* form) { return form->findChild<QWidget*>(QStringLiteral("Image")); }

const StrataStruct& Stratum(TFenceDiagramForm* form, const char* name) {
  for (const StrataStruct& s : form->Doc().Strata)
    if (s.StrataName == QLatin1String(name)) return s;
  throw std::logic_error("no such stratum in the sample section");
}

// One stored point of a line: position and snap, as the row holds them.
struct StoredPoint {
  double X = 0, Y = 0;
  bool Snapped = false;
  QString SnapName;
  friend bool operator==(const StoredPoint&, const StoredPoint&) = default;
};
using StoredLine = std::vector<StoredPoint>;

// Every stored line of section B-B', keyed "stratum segment top|bottom".
std::map<QString, StoredLine> StoredLines(const Env& env) {
  plat::Database db;
  db.Open(env.ProjectDbPath());
  plat::Query q(&db, "SELECT StrataName, LineIndex, LineType, X, Y, Snapped, SnappedToName FROM StrataPoints "
                     "WHERE NameID = :N ORDER BY StrataName, LineIndex, LineType, [Index]");
  q.SetParam(QStringLiteral("N"), kSectionB);
  q.Open();
  std::map<QString, StoredLine> lines;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString key = QStringLiteral("%1 %2 %3")
                            .arg(q.AsString("StrataName"))
                            .arg(q.AsInteger("LineIndex"))
                            .arg(q.AsInteger("LineType") ? QStringLiteral("bottom") : QStringLiteral("top"));
    lines[key].push_back({q.AsFloat("X"), q.AsFloat("Y"), q.AsBoolean("Snapped"), q.AsString("SnappedToName")});
  }
  return lines;
}

// The page pixel of a line (its points joined straight) at page column px.
double LineYAt(TFenceDiagramForm* form, const std::vector<MyPoint>& line, int px) {
  const strata::TStrataGeometry& geo = form->View.Geo;
  const double x = geo.FromPixToRealX(px);
  std::size_t i = 0;
  while (i + 2 < line.size() && line[i + 1].X < x) ++i;
  const double t = (x - line[i].X) / (line[i + 1].X - line[i].X);
  return geo.FromRealToPixY(line[i].Y + t * (line[i + 1].Y - line[i].Y));
}

// What the painted page shows, judged by the fill colours of the strata
// between their lines as they were stored: inside the peat's band, in the
// sand's band and on the paper below the sand.
struct PageJudgement {
  int peatLooked = 0, peatFilled = 0;    // the peat's band, pixels of the peat's colours
  int sandLooked = 0, sandShown = 0;     // the sand's band, pixels of the sand's background colour
  // The sand's band and below it, and the section right of where the peat
  // thins out: pixels of the peat's background.
  int elsewhereLooked = 0, peatElsewhere = 0;
};

PageJudgement Judge(TFenceDiagramForm* form, const std::vector<MyPoint>& peatTop, const std::vector<MyPoint>& peatBottom,
                    const std::vector<MyPoint>& sandTop, const std::vector<MyPoint>& sandBottom) {
  const StrataStruct& peat = Stratum(form, "Peat");
  const StrataStruct& sand = Stratum(form, "Sand");
  const QRgb peatFore = plat::ToQColor(peat.Color1).rgb(), peatBack = plat::ToQColor(peat.Color2).rgb();
  const QRgb sandBack = plat::ToQColor(sand.Color2).rgb();
  const strata::TStrataGeometry& geo = form->View.Geo;
  const TRect f = geo.StrataFrame();
  const QImage page = ImageOf(form)->grab().toImage();
  const auto at = [&](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
  PageJudgement j;
  // The peat's band where it is at least 8 pixels high, along its middle.
  const int peatLeft = geo.FromRealToPixX(peatTop.front().X), peatRight = geo.FromRealToPixX(peatTop.back().X);
  for (int x = peatLeft + 3; x < peatRight; x += 2) {
    const double top = LineYAt(form, peatTop, x), bottom = LineYAt(form, peatBottom, x);
    const int y = int(std::lround((top + bottom) / 2));
    if (bottom - top < 8 || form->BoreholeAtPoint(x, y) >= 0) continue;
    ++j.peatLooked;
    if (at(x, y) == (peatFore & 0xFFFFFF) || at(x, y) == (peatBack & 0xFFFFFF)) ++j.peatFilled;
  }
  // The sand's band across the section and the paper below it down to the
  // section's floor; right of where the peat thins out, the whole height.
  for (int x = f.Left + 3; x < f.Right - 2; x += 3) {
    const double top = LineYAt(form, sandTop, x), bottom = LineYAt(form, sandBottom, x);
    for (int y = x > peatRight + 3 ? f.Top + 2 : int(top) + 4; y < f.Bottom - 2; y += 3) {
      if (form->BoreholeAtPoint(x, y) >= 0) continue;
      const QRgb c = at(x, y);
      ++j.elsewhereLooked;
      if (c == (peatBack & 0xFFFFFF)) ++j.peatElsewhere;
      if (y > top + 4 && y < bottom - 4) {
        ++j.sandLooked;
        if (c == (sandBack & 0xFFFFFF)) ++j.sandShown;
      }
    }
  }
  return j;
}

// The lines Judge looks between, as the section holds them.
struct JudgedLines {
  std::vector<MyPoint> peatTop, peatBottom, sandTop, sandBottom;
};
JudgedLines LinesOf(TFenceDiagramForm* form) {
  const TFullBoundary& peat = Stratum(form, "Peat").Segments.at(0);
  const TFullBoundary& sand = Stratum(form, "Sand").Segments.at(0);
  return {peat.Top.Points, peat.Bottom.Points, sand.Top.Points, sand.Bottom.Points};
}

// The page shows the peat in its band between those lines and nowhere
// else, and the sand in its own.
void ExpectPeatInItsBand(TFenceDiagramForm* form, const JudgedLines& lines) {
  const PageJudgement j = Judge(form, lines.peatTop, lines.peatBottom, lines.sandTop, lines.sandBottom);
  ASSERT_GT(j.peatLooked, 40);
  ASSERT_GT(j.sandLooked, 1000);
  EXPECT_GE(j.peatFilled, j.peatLooked * 9 / 10) << "the peat's band is not filled with the peat";
  EXPECT_GE(j.sandShown, j.sandLooked / 2) << "the sand does not show";
  EXPECT_EQ(j.peatElsewhere, 0) << "the peat is drawn outside its band, of " << j.elsewhereLooked;
}

// So it is drawn, and once more after B-B' is saved and opened again, the
// peat chosen in the quickbar as before; `form` is then the new window.
void ExpectPeatInItsBandDrawnAndReopened(Env& env, TFenceDiagramForm*& form, int peat, const JudgedLines& lines) {
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "saved and opened again" : "drawn");
    if (reopened) {
      form = SaveAndReopen(env, form, kSectionB);
      ASSERT_NE(form, nullptr);
      EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
      Choose(env, form->ReverseStrataNamesIndex(peat));
    }
    ASSERT_NO_FATAL_FAILURE(ExpectPeatInItsBand(form, lines));
  }
}

// The peat chosen in the quickbar's list; its place among the strata.
int ChoosePeat(Env& env, TFenceDiagramForm* form) {
  int peat = -1;
  for (std::size_t i = 0; i < form->Doc().Strata.size(); ++i)
    if (form->Doc().Strata[i].StrataName == QLatin1String("Peat")) peat = int(i);
  Choose(env, form->ReverseStrataNamesIndex(peat));
  return peat;
}

} // namespace

// The steps and their neighbours: Peat chosen in the quickbar's
// list; Top > Edit Pts and the point at BH-07 (or BH-06, or the end where
// the peat thins out) dragged 4 pixels; Top > Add Pts on a point; Top > Del
// Pts on a point; then Done. The peat is still drawn in its band and the
// sand below it; saved, the section keeps the points the step did not
// change as they were, sets no snap on any point, and keeps a dragged
// point's distance when the drag went straight up; opened again it is drawn
// the same.
TEST(PointSteps, AStepOnALayerThinningOutChangesOnlyWhatItChanged) {
  enum Step { Move, Add, Delete };
  struct Case {
    const char* what;
    Step step;
    int point;     // of the peat's top line: 1 at BH-06, 2 at BH-07, 3 where it thins out
    QPoint drag;
  };
  const Case cases[] = {
      {"Edit Pts: the point at BH-07 dragged 4 pixels up", Move, 2, QPoint(0, -4)},
      {"Edit Pts: the point at BH-06 dragged 4 pixels up", Move, 1, QPoint(0, -4)},
      {"Edit Pts: the end where the peat thins out dragged 4 pixels up", Move, 3, QPoint(0, -4)},
      {"Add Pts: a point added after the point at BH-06", Add, 1, {}},
      {"Add Pts: a point added before the end where the peat thins out", Add, 3, {}},
      {"Del Pts: the point at BH-06 deleted", Delete, 1, {}},
      {"Del Pts: the end where the peat thins out deleted", Delete, 3, {}},
  };
  const char* const buttons[] = {"EditTopPtsBtn", "AddPointsTopBtn", "DeletePtsTopBtn"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    const std::map<QString, StoredLine> storedBefore = StoredLines(env);
    for (const auto& [key, line] : storedBefore)
      for (const StoredPoint& p : line) ASSERT_FALSE(p.Snapped) << key.toStdString();
    const JudgedLines lines = LinesOf(form);
    const std::vector<MyPoint>& peatTop = lines.peatTop;
    // The peat thins out to nothing: its top and bottom end at one point.
    ASSERT_EQ(peatTop.size(), 4u);
    ASSERT_EQ(Pix(form, peatTop.back()), Pix(form, lines.peatBottom.back()));
    {
      const StrataStruct& peat = Stratum(form, "Peat");
      const StrataStruct& sand = Stratum(form, "Sand");
      ASSERT_NE(peat.Color2, sand.Color1);
      ASSERT_NE(peat.Color2, sand.Color2);
      ASSERT_NE(peat.Color2, TColor(0xFFFFFF));
    }

    const int peat = ChoosePeat(env, form);
    Press(env, buttons[c.step]);
    ASSERT_EQ(form->BoundaryEditState, c.step == Delete ? 3 : c.step == Add ? 2 : 4);
    const QPoint at = Pix(form, peatTop[std::size_t(c.point)]);
    if (c.step == Move)
      Drag(ImageOf(form), at, at + c.drag);
    else
      ClickAt(ImageOf(form), at);
    Press(env, "DoneTopBtn");
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    ASSERT_EQ(form->BoundaryEditState, 5);

    ASSERT_NO_FATAL_FAILURE(ExpectPeatInItsBandDrawnAndReopened(env, form, peat, lines));

    // Stored: no point is snapped; of the peat's top line only the point the
    // step changed; every other line is as it was, unless it shared the
    // changed point with the peat's top (the clay's bottom, and where the
    // peat thins out the silty sand's top and the peat's own bottom), and
    // then it changed there alike.
    const std::map<QString, StoredLine> storedAfter = StoredLines(env);
    ASSERT_EQ(storedAfter.size(), storedBefore.size());
    const StoredLine& was = storedBefore.at(QStringLiteral("Peat 0 top"));
    const StoredLine& now = storedAfter.at(QStringLiteral("Peat 0 top"));
    const std::size_t k = std::size_t(c.point);
    const auto samePlace = [](const StoredPoint& a, const StoredPoint& b) { return a.X == b.X && a.Y == b.Y; };
    // The line as the step leaves it: `changed` put in place of `gone`.
    const auto stepped = [&](StoredLine line, std::size_t gone, const StoredPoint* changed, std::size_t at) {
      if (gone < line.size()) line.erase(line.begin() + std::ptrdiff_t(gone));
      if (changed) line.insert(line.begin() + std::ptrdiff_t(at), *changed);
      return line;
    };
    StoredPoint changed;
    switch (c.step) {
    case Move:
      ASSERT_EQ(now.size(), was.size());
      changed = now[k];
      EXPECT_EQ(changed.X, was[k].X) << "a drag straight up moved the point sideways";
      EXPECT_NEAR(form->View.Geo.FromRealToPixY(changed.Y), at.y() + c.drag.y(), 1);
      EXPECT_TRUE(now == stepped(was, k, &changed, k));
      break;
    case Add:
      ASSERT_EQ(now.size(), was.size() + 1);
      changed = now[k == was.size() - 1 ? k : k + 1];
      EXPECT_TRUE(now == stepped(was, was.size(), &changed, k == was.size() - 1 ? k : k + 1));
      break;
    case Delete:
      EXPECT_TRUE(now == stepped(was, k, nullptr, 0));
      break;
    }
    for (const auto& [key, line] : storedAfter) {
      SCOPED_TRACE(key.toStdString());
      for (const StoredPoint& p : line) EXPECT_FALSE(p.Snapped) << p.SnapName.toStdString();
      if (key == QLatin1String("Peat 0 top")) continue;
      const StoredLine& before = storedBefore.at(key);
      if (line == before) continue;
      // Where the line shared the changed point (and, for a point added, the
      // two points it was added between).
      bool followed = false;
      for (std::size_t i = 0; i < before.size() && !followed; ++i) {
        if (c.step == Move && samePlace(before[i], was[k]))
          followed = line == stepped(before, i, &changed, i);
        else if (c.step == Delete && samePlace(before[i], was[k]))
          followed = line == stepped(before, i, nullptr, 0);
        else if (c.step == Add && i + 1 < before.size() && samePlace(before[i], was[k == was.size() - 1 ? k - 1 : k]))
          followed = line == stepped(before, before.size(), &changed, i + 1);
      }
      EXPECT_TRUE(followed) << "changed where it shared no point with the step";
    }
  }
}

// Use Existing Strata ("Snap" on the quickbar) for the peat's top, clicking
// the clay, or for its bottom, clicking the silty sand: the line taken runs
// across the whole section, and the peat, thinning out where its own other
// line ends on that line, is still drawn in its band and nowhere else; so
// it is once saved and opened again, with its own other line kept.
TEST(PointSteps, ALayerThinningOutThatTakesAnotherStratumsLineEndsWhereItThinsOut) {
  struct Case {
    const char* what;
    const char* button;
    const char* clicked;  // the stratum whose band is clicked
    bool top;
  };
  const Case cases[] = {
      {"Top > Snap, the clay", "SnapTopBtn", "Clay", true},
      {"Bottom > Snap, the silty sand", "SnapBottomBtn", "Silty Sand", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    TFenceDiagramForm* form = env.OpenSection(kSectionB);
    ASSERT_NE(form, nullptr);
    const std::map<QString, StoredLine> storedBefore = StoredLines(env);
    const JudgedLines lines = LinesOf(form);
    const int peat = ChoosePeat(env, form);
    Press(env, c.button);
    // The middle of the clicked stratum's band, three quarters along the
    // section, clear of the boreholes.
    const TFullBoundary& band = Stratum(form, c.clicked).Segments.at(0);
    const TRect f = form->View.Geo.StrataFrame();
    int x = f.Left + (f.Right - f.Left) * 3 / 4;
    const auto middle = [&](int px) {
      return int((LineYAt(form, band.Top.Points, px) + LineYAt(form, band.Bottom.Points, px)) / 2);
    };
    while (form->BoreholeAtPoint(x, middle(x)) >= 0) x += 5;
    ClickAt(ImageOf(form), QPoint(x, middle(x)));
    EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
    ASSERT_EQ(form->BoundaryEditState, 5);
    {
      const TBoundary& taken = c.top ? Stratum(form, "Peat").Segments[0].Top : Stratum(form, "Peat").Segments[0].Bottom;
      ASSERT_EQ(taken.UseThis, QLatin1String(c.clicked));
    }

    ASSERT_NO_FATAL_FAILURE(ExpectPeatInItsBandDrawnAndReopened(env, form, peat, lines));

    // Stored: the line taken has no points of its own; every other line is
    // as it was.
    std::map<QString, StoredLine> expected = storedBefore;
    expected.erase(c.top ? QStringLiteral("Peat 0 top") : QStringLiteral("Peat 0 bottom"));
    EXPECT_TRUE(StoredLines(env) == expected);
    EXPECT_EQ(editortest::Scalar(env.ProjectDbPath(),
                                 c.top ? "SELECT UseThisForTop FROM StrataUseThis WHERE NameID = :N AND StrataName = 'Peat'"
                                       : "SELECT UseThisForBottom FROM StrataUseThis WHERE NameID = :N AND StrataName = "
                                         "'Peat'",
                                 {{"N", kSectionB}})
                  .toString(),
              QLatin1String(c.clicked));
  }
}

// B-B' as a point step stored it before the steps kept the other points'
// snaps: the peat's top points at BH-06 and BH-07 snapped to the clay's
// bottom, its end where it thins out to the silty sand's top. Opened, the
// peat is drawn in its band and nowhere else.
TEST(PointSteps, ALayerStoredWithItsEndSnappedWhereItThinsOutIsDrawnInItsBand) {
  Env env([](const QString& projectDb) {
    plat::Database db;
    db.Open(projectDb);
    const auto snap = [&](int index, const char* name, int type) {
      db.Execute("UPDATE StrataPoints SET Snapped = -1, SnappedToName = :S, SnappedToType = :T, SnappedToIndex = 0 "
                 "WHERE NameID = :N AND StrataName = 'Peat' AND LineIndex = 0 AND LineType = 0 AND [Index] = :I",
                 {{"S", QString::fromLatin1(name)}, {"T", type}, {"N", kSectionB}, {"I", index}});
    };
    snap(1, "Clay", 1);
    snap(2, "Clay", 1);
    snap(3, "Silty Sand", 0);
  });
  TFenceDiagramForm* form = env.OpenSection(kSectionB);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  const TFullBoundary& peat = Stratum(form, "Peat").Segments.at(0);
  ASSERT_TRUE(peat.Top.Points.back().Snapped);
  ASSERT_FALSE(peat.Bottom.Points.back().Snapped);
  ExpectPeatInItsBand(form, LinesOf(form));
}

// Damaged and unusual projects: the run reports what it cannot use, leaves
// out what it cannot read, lets go of its connection and never throws.
#include "IntersectionsTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace xtest;

namespace {

// Builds small projects in a database, spoils or skews them, runs the crossing calculation for the
// section "Open" and compares what is left with what was stored. Where a test uses TwoCrossings,
// the damage is done by raw SQL after the fixture has stored its sections and before the run reads
// them, so that order matters. The outcome is read from three places: the run's Crossings, the
// texts gathered in Messages, and RunConnection(), which should be null afterwards.
const XY kOpen = {{0, 0}, {200, 0}};

// "Open" crossed by "A" at 50 and by "B" at 150, each with one layer.
struct TwoCrossings {
  Project project;
  TwoCrossings() {
    project.Path("Open", kOpen);
    // Runs from y = -50 to 50, so "Open" meets it 50 along its own path, halfway along the level
    // strata lines that span 0 to 100.
    project.Path("A", {{50, -50}, {50, 50}});
    project.Path("B", {{150, -50}, {150, 50}});
    project.Strata("A", {Stratum("Clay", StrataStruct::Layer, {{0, 90}, {100, 90}}, {{0, 80}, {100, 80}})});
    project.Strata("B", {Stratum("Sand", StrataStruct::Layer, {{0, 70}, {100, 70}}, {{0, 60}, {100, 60}})});
  }
};

} // namespace

TEST(CrossingBadInput, ACrossingSectionThatCannotBeReadIsReportedAndLeftOut) {
  Messages messages;
  TwoCrossings t;
  t.project.data.Execute("UPDATE StrataPoints SET X = 'not a number' WHERE NameID = 'A'");
  // Declared outside the assertion because ASSERT_NO_THROW puts its statement in a scope of its
  // own, and the result is needed below.
  std::unique_ptr<TIntersectingCrossSectionClass> run;
  ASSERT_NO_THROW(run = t.project.Run("Open", kOpen));
  ASSERT_EQ(run->Crossings.size(), 1u);
  EXPECT_EQ(run->Crossings[0].IntXSection, "B");
  EXPECT_EQ(run->Crossings[0].Strata.size(), 1u);
  // The update spoils every stored point of "A", yet the section is reported once, not once per
  // point.
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains("\"A\"")) << messages.texts[0].toStdString();
  EXPECT_EQ(run->RunConnection(), nullptr);
}

TEST(CrossingBadInput, MissingTablesGiveAMessageAndNoColumns) {
  const std::vector<const char*> tables = {"XPath", "StrataUsed", "StrataPoints", "StrataUseThis"};
  for (const char* table : tables) {
    SCOPED_TRACE(table);
    Messages messages;
    // A new project for each table, since the previous round's drop cannot be undone.
    TwoCrossings t;
    t.project.data.Execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(table)));
    std::unique_ptr<TIntersectingCrossSectionClass> run;
    ASSERT_NO_THROW(run = t.project.Run("Open", kOpen));
    EXPECT_TRUE(run->Crossings.empty());
    EXPECT_FALSE(messages.texts.isEmpty());
    EXPECT_EQ(run->RunConnection(), nullptr);
  }
}

TEST(CrossingBadInput, AMissingProjectDatabaseIsReported) {
  Messages messages;
  TIntersectingCrossSectionClass run;
  // The class is driven directly here, with the name, path and file set before the build, because
  // there is no project to run.
  run.DatabaseFile = cwtest::TempDir("none") + "/missing.mdb";
  run.SetNameID("Open");
  run.SetPath(Line(kOpen));
  run.BuildIntersections("0");
  EXPECT_TRUE(run.Crossings.empty());
  EXPECT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(run.RunConnection(), nullptr);
}

TEST(CrossingBadInput, StoredIndexesOutsideTheirListsNeverWriteOutOfRange) {
  Messages messages;
  TwoCrossings t;
  // A point at a huge index and a segment row far beyond the section's
  // segments: both are left out, and the rest of the stratum is read.
  t.project.data.Execute(
      "INSERT INTO StrataPoints (ProjectID, NameID, StrataName, LineIndex, LineType, [Index], X, Y, Snapped, "
      "SnappedToName, SnappedToType, SnappedToIndex) VALUES ('P1', 'A', 'Clay', 0, 0, 2000000000, 50, 500, 0, '', "
      "0, 0)");
  // "Clay" was stored with a single segment, so a LineIndex of 1000000 has nothing to attach to.
  t.project.data.Execute(
      "INSERT INTO StrataUseThis (ProjectID, NameID, StrataName, LineIndex, DirOfFill, UseThisForTop, "
      "UseThisIndexTop, UseThisForBottom, UseThisIndexBottom) VALUES ('P1', 'A', 'Clay', 1000000, 0, '', 0, '', 0)");
  std::unique_ptr<TIntersectingCrossSectionClass> run;
  ASSERT_NO_THROW(run = t.project.Run("Open", kOpen));
  ASSERT_EQ(run->Crossings.size(), 2u);
  const StrataStruct& clay = run->Crossings[0].Strata.at(0);
  // The stray point has X = 50, exactly where "A" is cut. Had it joined a line, its Y of 500 would
  // pull the elevation away from the stored 90 or 80.
  EXPECT_NEAR(clay.TopPoint1.Y, 90.0, 1e-3);
  EXPECT_NEAR(clay.BottomPoint1.Y, 80.0, 1e-3);
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_TRUE(messages.texts[0].contains("A:")) << messages.texts[0].toStdString();
}

TEST(CrossingBadInput, ASectionWithoutStrataCrossingAtAVertexGivesOneEmptyColumn) {
  Messages messages;
  Project project;
  project.Path("Open", {{0, 0}, {100, 0}, {200, 0}});
  project.Path("Empty", {{100, -50}, {100, 50}});
  const auto run = project.Run("Open", {{0, 0}, {100, 0}, {200, 0}});
  // The crossing at x = 100 lies on both segments of "Open" that end there, but must count once.
  ASSERT_EQ(run->Crossings.size(), 1u);
  EXPECT_TRUE(run->Crossings[0].Strata.empty());
  EXPECT_TRUE(messages.texts.isEmpty());
}

TEST(CrossingBadInput, ASnappedLineOutOfReachLeavesTheCrossingOutWithOneMessage) {
  struct Case {
    const char* what;
    XY clayBottom;    // the line the lens's ends are snapped to
    double lensEnds;  // elevation of the lens's snapped ends
  } cases[] = {
      {"the line lies far out", {{0, 1e12}, {100, 1e12}}, 85},
      {"the snapped points lie far out", {{0, 80}, {100, 80}}, -1e12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages messages;
    Project project;
    project.Path("Open", kOpen);
    // "A" crosses twice, "B" once.
    project.Path("A", {{50, -50}, {50, 50}, {60, 50}, {60, -50}});
    project.Path("B", {{150, -50}, {150, 50}});
    StrataStruct lens = Stratum("Peat", StrataStruct::Lense, {{30, c.lensEnds}, {50, 83}, {70, c.lensEnds}});
    // Both ends refer to Clay's bottom, so completing the lens needs that line. In either case the
    // ends and the line are about 1e12 apart: 85 against 1e12, or -1e12 against 80.
    lens.Segments[0].Top.Points.front() = SnappedPoint(30, c.lensEnds, "Clay", BoundaryType::Bottom);
    lens.Segments[0].Top.Points.back() = SnappedPoint(70, c.lensEnds, "Clay", BoundaryType::Bottom);
    project.Strata("A", {Stratum("Clay", StrataStruct::Layer, {{0, 90}, {100, 90}}, c.clayBottom), lens});
    project.Strata("B", {Stratum("Sand", StrataStruct::Layer, {{0, 70}, {100, 70}}, {{0, 60}, {100, 60}})});
    std::unique_ptr<TIntersectingCrossSectionClass> run;
    ASSERT_NO_THROW(run = project.Run("Open", kOpen));
    // Of three crossings only B's remains: both of A's go, with one message between them.
    ASSERT_EQ(run->Crossings.size(), 1u);
    EXPECT_EQ(run->Crossings[0].IntXSection, "B");
    ASSERT_EQ(messages.texts.size(), 1) << messages.texts.join('\n').toStdString();
    EXPECT_TRUE(messages.texts[0].contains("A: ")) << messages.texts[0].toStdString();
    EXPECT_EQ(run->RunConnection(), nullptr);
  }
}

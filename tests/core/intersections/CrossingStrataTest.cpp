// The crossing sections' strata at the crossings of a small project: four
// sections cross the open one; their strata are read as the section saver
// stored them (project and master definitions, a borrowed boundary, a lens
// whose ends are snapped to a layer's line, a fault, an alteration zone),
// then cut with the vertical through each crossing, ordered and checked.
#include "IntersectionsTestSupport.h"
#include "model/CrossSection.h"

#include <gtest/gtest.h>

using namespace xtest;

namespace {

const XY kMainPath = {{0, 0}, {200, 0}};

// The open section's one layer spans 110 down to 50 everywhere.
std::vector<StrataStruct> MainStrata() {
  return {Stratum("Ground", StrataStruct::Layer, {{0, 110}, {200, 110}}, {{0, 50}, {200, 50}})};
}

struct Sample {
  Project project;
  Sample() {
    project.Path("Main", kMainPath);
    project.Strata("Main", MainStrata());
    // North: a project layer, a master layer whose top borrows the first's
    // bottom, and a layer whose top borrows the master layer's bottom.
    project.Path("North", {{100, -100}, {100, 100}});
    StrataStruct master = Stratum("MasterClay", StrataStruct::Layer, {}, {{0, 80}, {200, 80}}, "Fill");
    master.StrataLoc = false;
    project.Strata("North", {Stratum("Fill", StrataStruct::Layer, {{0, 100}, {200, 100}}, {{0, 95}, {200, 95}}),
                             master,
                             Stratum("Sand", StrataStruct::Layer, {}, {{0, 60}, {200, 60}}, "MasterClay")});
    project.program.Execute(
        "INSERT INTO Strata (ProjectID, StrataName, StrataType, Description, Color1, Color2, Pattern, Library, "
        "StretchFactor, UseCurveFit, MultipleSegments, BPColor, BPWidth, BPStyle, BBPColor, BBPWidth, BBPStyle) "
        "VALUES ('', 'MasterClay', 0, 'Clay of the program', 255, 65280, 7, 'USCS', 1.0, -1, 0, 0, 1, 0, 0, 1, 0)");
    // East: a fault, a layer, and a lens whose two ends lie on the layer's
    // bottom line.
    project.Path("East", {{150, -50}, {150, 50}});
    StrataStruct lens = Stratum("Peat", StrataStruct::Lense, {{30, 70}, {50, 65}, {70, 70}});
    lens.Segments[0].Top.Points.front() = SnappedPoint(30, 70, "Silt", BoundaryType::Bottom);
    lens.Segments[0].Top.Points.back() = SnappedPoint(70, 70, "Silt", BoundaryType::Bottom);
    project.Strata("East", {Stratum("F1", StrataStruct::Fault, {{0, 90}, {100, 70}}),
                            Stratum("Silt", StrataStruct::Layer, {{0, 90}, {100, 90}}, {{0, 70}, {100, 70}}), lens});
    // West: no strata.
    project.Path("West", {{50, -50}, {50, 50}});
    // Bend crosses twice; it has a layer and an alteration zone.
    project.Path("Bend", {{120, -20}, {130, 20}, {140, -20}});
    project.Strata("Bend", {Stratum("Gravel", StrataStruct::Layer, {{0, 75}, {100, 75}}, {{0, 55}, {100, 55}}),
                            Stratum("Alt", StrataStruct::AlterationZone, {{10, 70}, {30, 70}, {30, 60}, {10, 60}})});
  }
};

struct Level {
  const char* name;
  float top;
  float bottom;
};

void ExpectStrata(const std::vector<StrataStruct>& strata, const std::vector<Level>& levels) {
  ASSERT_EQ(strata.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) {
    SCOPED_TRACE(levels[i].name);
    EXPECT_EQ(strata[i].StrataName, QString::fromLatin1(levels[i].name));
    EXPECT_TRUE(strata[i].TopPoint1.Found);
    EXPECT_TRUE(strata[i].BottomPoint1.Found);
    EXPECT_NEAR(strata[i].TopPoint1.Y, levels[i].top, 1e-3);
    EXPECT_NEAR(strata[i].BottomPoint1.Y, levels[i].bottom, 1e-3);
  }
}

} // namespace

TEST(CrossingStrata, EachCrossingCarriesTheCrossingSectionsStrataAtTheCrossing) {
  Messages messages;
  Sample sample;
  const auto run = sample.project.Run("Main", kMainPath, MainStrata());
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
  const std::vector<SInterSectingXSection>& c = run->Crossings;
  ASSERT_EQ(c.size(), 5u);

  // In the order of the paths, each column spanning the open section's strata.
  const std::vector<std::pair<QString, float>> places = {
      {"North", 100}, {"East", 150}, {"West", 50}, {"Bend", 125}, {"Bend", 135}};
  for (std::size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c[i].IntXSection, places[i].first);
    EXPECT_NEAR(c[i].XCoord, places[i].second, 1e-3);
    EXPECT_NEAR(c[i].TopElevation, 110.0, 1e-3);
    EXPECT_NEAR(c[i].BottomElevation, 50.0, 1e-3);
  }

  // North: borrowed tops filled from the lines they borrow; the master
  // stratum's look from the program database.
  ExpectStrata(c[0].Strata, {{"Fill", 100, 95}, {"MasterClay", 95, 80}, {"Sand", 80, 60}});
  EXPECT_EQ(c[0].Strata[0].Pattern, 1);
  EXPECT_EQ(c[0].Strata[1].Pattern, 7);
  EXPECT_EQ(c[0].Strata[1].Color1, 255);
  EXPECT_FALSE(c[0].Strata[1].StrataLoc);

  // East: the lens is closed along the layer's bottom line, so it spans
  // from that line (70) down to its lowest point (65); the fault is one line.
  ExpectStrata(c[1].Strata, {{"Silt", 90, 70}, {"F1", 80, 80}, {"Peat", 70, 65}});
  EXPECT_EQ(c[1].Strata[1].StrataType, StrataStruct::Fault);

  EXPECT_TRUE(c[2].Strata.empty());

  // Bend, crossed twice: its layer at both crossings, its alteration zone
  // (top line only, crossed twice) at the first.
  ExpectStrata(c[3].Strata, {{"Gravel", 75, 55}});
  ExpectStrata(c[4].Strata, {{"Gravel", 75, 55}});
  ASSERT_EQ(c[3].AlterationZones.size(), 1u);
  const StrataStruct& zone = c[3].AlterationZones[0];
  EXPECT_TRUE(zone.TopPoint1.Found && zone.TopPoint2.Found);
  EXPECT_NEAR(zone.TopPoint1.Y, 70.0, 1e-3);
  EXPECT_NEAR(zone.TopPoint2.Y, 60.0, 1e-3);
  EXPECT_FALSE(zone.BottomPoint1.Found);
  ASSERT_EQ(c[4].AlterationZones.size(), 1u);
  EXPECT_FALSE(c[4].AlterationZones[0].TopPoint1.Found);
  // The run lets go of its own connection.
  EXPECT_EQ(run->RunConnection(), nullptr);
}

TEST(CrossingStrata, WithoutOpenStrataAtTheCrossingTheColumnSpansTheCrossingStrata) {
  Messages messages;
  Sample sample;
  const auto run = sample.project.Run("Main", kMainPath, {});
  ASSERT_EQ(run->Crossings.size(), 5u);
  EXPECT_NEAR(run->Crossings[0].TopElevation, 100.0, 1e-3);
  EXPECT_NEAR(run->Crossings[0].BottomElevation, 60.0, 1e-3);
  // Nothing at all at the crossing: the drawing limits the column to the frame.
  EXPECT_EQ(run->Crossings[2].TopElevation, -99999.0f);
  EXPECT_EQ(run->Crossings[2].BottomElevation, 99999.0f);
}

TEST(CrossingStrata, TheDocumentMakesTheRunOnlyWhenAskedAndHandsItsCrossingsToTheStrataGenerator) {
  Messages messages;
  Sample sample;
  CrossSectionProject p;
  p.DataDB = &sample.project.data;
  p.CordwaneDB = &sample.project.program;
  p.ProjectNumber = sample.project.id;
  p.Directory = sample.project.folder;
  p.UseInterX = true;
  CrossSection doc(p);
  doc.DataOptions.NameID = "Main";
  doc.SectionPath = Line(kMainPath);
  doc.Strata = MainStrata();
  // The setting off: no run.
  doc.BuildIntersections(QString());
  EXPECT_EQ(doc.Intersections, nullptr);
  doc.Project.CreateInterSections = true;
  doc.BuildIntersections(QString());
  ASSERT_NE(doc.Intersections, nullptr);
  ASSERT_EQ(doc.Intersections->Crossings.size(), 5u);

  std::vector<SInterSectingXSection> handed;
  bool use = false;
  doc.Seams.GenerateStrata = [&](CrossSection&, const LayerJoinerInput& in) {
    handed = in.Crossings;
    use = in.UseIntersections;
    return std::vector<StrataStruct>{};
  };
  doc.GenerateStrataFromLogs(true);
  EXPECT_TRUE(use);
  ASSERT_EQ(handed.size(), 5u);
  EXPECT_EQ(handed[0].IntXSection, "North");
  EXPECT_EQ(handed[0].Strata.size(), 3u);
  // "UseInterX" off: the generator gets no crossings.
  doc.Project.UseInterX = false;
  doc.GenerateStrataFromLogs(true);
  EXPECT_FALSE(use);
  EXPECT_TRUE(handed.empty());
  // No project folder: no run.
  doc.Project.Directory.clear();
  doc.BuildIntersections(QString());
  EXPECT_EQ(doc.Intersections, nullptr);
  EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join('\n').toStdString();
}

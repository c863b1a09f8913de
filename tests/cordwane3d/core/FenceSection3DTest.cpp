// The 3D view's section loader on the shipped sample project: every section
// loads with the view's rules, one after another into the same view, and
// bad sections are reported while the others still load.
#include "EDatabaseError.h"
#include "Fence3DTestSupport.h"

#include <gtest/gtest.h>
#include <cmath>

using fence3dtest::Messages;
using fence3dtest::SampleFence;
using Result = CrossSection::LoadResult;

namespace {

const QStringList kSections = {schema::kSampleSection, schema::kSampleSectionB, schema::kSampleSectionC,
                               schema::kSampleSectionE};

int LegendRows(SampleFence& f, const QString& name) {
  return f.Count(f.data, "SELECT COUNT(*) FROM LegendStrata WHERE XSectName = :N", {{"N", name}});
}

} // namespace

TEST(FenceSection3D, EverySampleSectionLoadsWithTheViewsRules) {
  SampleFence f;
  Messages messages;
  CrossSection& doc = f.view->Doc;
  int legend = 0;
  for (const QString& name : kSections) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_EQ(f.section->OpenFenceDiagram(name), Result::Loaded);
    EXPECT_EQ(doc.DataOptions.NameID, name);
    EXPECT_FALSE(doc.Boreholes.empty());
    EXPECT_FALSE(doc.Strata.empty());
    EXPECT_GE(doc.SectionPath.size(), 2u);
    // The view's template stays; the section's own is not loaded.
    EXPECT_EQ(doc.DataOptions.Template, QString::fromLatin1(schema::kDefaultTemplate));
    EXPECT_EQ(doc.Template.Name, QString::fromLatin1(schema::kDefaultTemplate));
    // The page's scale bar takes the template's length; header values are the view's own.
    EXPECT_EQ(doc.DataOptions.ScaleBarLength, 0.0);
    EXPECT_TRUE(doc.FenceHeaders.empty());
    // Boreholes placed along the path (those beside its ends within the
    // corridor).
    for (const hole& h : doc.Boreholes) {
      EXPECT_GE(h.HorzCoor, -doc.DataOptions.CorridorWidth);
      EXPECT_LE(h.HorzCoor, doc.DataOptions.MMXmax + doc.DataOptions.CorridorWidth);
    }
    // The strata-name list of this section.
    ASSERT_FALSE(f.view->Geo.StrataNames.Items.isEmpty());
    EXPECT_EQ(f.view->Geo.StrataNames.Items.front(), QStringLiteral("Select Strata"));
    // The legend strata grow section after section.
    legend += LegendRows(f, name);
    EXPECT_EQ(int(doc.LegendStrata.size()), legend);
  }
  EXPECT_TRUE(messages.seen.isEmpty()) << messages.Texts().join("\n").toStdString();
}

TEST(FenceSection3D, LogLayersAreReadWithoutNames) {
  SampleFence f;
  Messages messages;
  CrossSection& doc = f.view->Doc;
  // A template whose first column shows lithology.
  doc.Template.Fence.FBoreholeType1 = QStringLiteral("Lithology");
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), Result::Loaded);
  int layers = 0;
  for (const hole& h : doc.Boreholes)
    for (const SLogLayer& l : h.LogLayers) {
      ++layers;
      EXPECT_TRUE(l.Name.isEmpty());
    }
  EXPECT_GT(layers, 0);
}

TEST(FenceSection3D, TheSecondSectionReplacesTheFirst) {
  SampleFence f;
  Messages messages;
  CrossSection& doc = f.view->Doc;
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), Result::Loaded);
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSectionB), Result::Loaded);
  const int wells = f.Count(f.data, "SELECT COUNT(*) FROM XWell WHERE NameID = :N", {{"N", schema::kSampleSectionB}});
  const int points = f.Count(f.data, "SELECT COUNT(*) FROM XPath WHERE NameID = :N", {{"N", schema::kSampleSectionB}});
  const int strata =
      f.Count(f.data, "SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N", {{"N", schema::kSampleSectionB}});
  EXPECT_EQ(int(doc.Boreholes.size()), wells);
  EXPECT_EQ(int(doc.SectionPath.size()), points);
  EXPECT_EQ(int(doc.Strata.size()), strata);
}

TEST(FenceSection3D, NoDatabaseIsChanged) {
  SampleFence f;
  Messages messages;
  // An older project database without an optional column of XFence.
  f.data.Execute("ALTER TABLE XFence DROP COLUMN RemarkType33");
  const QStringList before = f.data.ColumnNames("XFence");
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), Result::Loaded);
  EXPECT_EQ(f.data.ColumnNames("XFence"), before);
  EXPECT_EQ(f.view->Doc.DataOptions.RemarkType33, QStringLiteral("EMPTY"));
}

// Best-fit elevations take in all of the data, whatever its sign: the top
// is rounded up and the bottom down, without the editor's margin.
TEST(FenceSection3D, BestFitElevationsRoundTheDataRangeOutward) {
  struct Case {
    double top, bottom;         // data top and bottom
    double fitTop, fitBottom;   // expected elevations
  };
  const Case cases[] = {
      {123.4, 12.34, 124.0, 12.3},
      {-12.34, -123.4, -12.3, -124.0},
      {12.34, -12.34, 12.4, -12.4},
  };
  for (const Case& c : cases) {
    DataOptions o;
    o.TopBestFit = o.BottomBestFit = true;
    o.YMAX = c.top;
    o.YMIN = c.bottom;
    SetBestFitElevations(o, false);
    EXPECT_NEAR(o.TopElevation, c.fitTop, 1e-9) << c.top;
    EXPECT_NEAR(o.BottomElevation, c.fitBottom, 1e-9) << c.bottom;
    EXPECT_GE(o.TopElevation, c.top);
    EXPECT_LE(o.BottomElevation, c.bottom);
  }
}

TEST(FenceSection3D, SectionsBelowSeaLevelKeepAllTheirData) {
  SampleFence f;
  Messages messages;
  // Every borehole of the project a kilometre lower.
  f.data.Execute("UPDATE Borehole SET Elevation = Elevation - 1000");
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), Result::Loaded);
  const DataOptions& o = f.view->Doc.DataOptions;
  ASSERT_TRUE(o.TopBestFit);
  ASSERT_TRUE(o.BottomBestFit);
  ASSERT_LT(o.YMAX, 0.0);
  EXPECT_GE(o.TopElevation, o.YMAX);
  EXPECT_LE(o.BottomElevation, o.YMIN);
  // No margin: the elevations stay within rounding of the data.
  EXPECT_LT(o.TopElevation - o.YMAX, 0.01 * std::fabs(o.YMAX));
  EXPECT_LT(o.YMIN - o.BottomElevation, 0.01 * std::fabs(o.YMIN));
}

TEST(FenceSection3D, ADeletedSectionIsReportedAndTheNextStillLoads) {
  SampleFence f;
  Messages messages;
  ASSERT_TRUE(DeleteCrossSectionRows(f.data, schema::kSampleSectionB));
  EXPECT_EQ(f.section->OpenFenceDiagram(schema::kSampleSectionB), Result::NoSection);
  ASSERT_EQ(messages.seen.size(), 1);
  EXPECT_TRUE(messages.seen.front().text.contains(QStringLiteral("does not exist")));
  EXPECT_EQ(f.section->OpenFenceDiagram(schema::kSampleSectionC), Result::Loaded);
  EXPECT_FALSE(f.view->Doc.Boreholes.empty());
}

TEST(FenceSection3D, AOnePointPathIsReportedAndLoadsNoBoreholes) {
  SampleFence f;
  Messages messages;
  f.data.Execute("DELETE FROM XPath WHERE NameID = :N AND [Index] > 0", {{"N", schema::kSampleSectionB}});
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), Result::Loaded);
  EXPECT_EQ(f.section->OpenFenceDiagram(schema::kSampleSectionB), Result::PathTooShort);
  EXPECT_TRUE(f.view->Doc.Boreholes.empty());
  EXPECT_EQ(f.view->Doc.SectionPath.size(), 1u);
  ASSERT_EQ(messages.seen.size(), 1);
  EXPECT_TRUE(messages.seen.front().text.contains(QStringLiteral("fewer than two points")));
  EXPECT_EQ(f.section->OpenFenceDiagram(schema::kSampleSectionC), Result::Loaded);
}

TEST(FenceSection3D, SectionsWithoutBoreholesOrStrataLoad) {
  SampleFence f;
  Messages messages;
  f.data.Execute("DELETE FROM XWell WHERE NameID = :N", {{"N", schema::kSampleSectionC}});
  f.data.Execute("DELETE FROM StrataUsed WHERE NameID = :N", {{"N", schema::kSampleSectionE}});
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSectionC), Result::Loaded);
  EXPECT_TRUE(f.view->Doc.Boreholes.empty());
  f.section->LayOutPage(false, true);
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSectionE), Result::Loaded);
  EXPECT_TRUE(f.view->Doc.Strata.empty());
  EXPECT_EQ(f.view->Geo.StrataNames.Items, QStringList{QStringLiteral("Select Strata")});
  EXPECT_TRUE(messages.seen.isEmpty()) << messages.Texts().join("\n").toStdString();
}

// The view shows no log columns: a log table that cannot be read is passed
// over without a word, and the other logs are read.
TEST(FenceSection3D, AMissingLogTableIsPassedOverQuietlyAndTheSectionLoads) {
  SampleFence f;
  {
    plat::Database log;
    log.Open(schema::LogDatabasePath(f.folder, f.id));
    log.Execute("DROP TABLE Lithology");
  }
  Messages messages;
  CrossSection& doc = f.view->Doc;
  doc.Template.Fence.FBoreholeType1 = QStringLiteral("Lithology");
  doc.Template.Fence.FBoreholeType2 = QStringLiteral("Sample");
  ASSERT_EQ(f.section->OpenFenceDiagram(schema::kSampleSection), Result::Loaded);
  EXPECT_TRUE(messages.seen.isEmpty()) << messages.Texts().join("\n").toStdString();
  int samples = 0;
  for (const hole& h : doc.Boreholes) {
    EXPECT_TRUE(h.LogLayers.empty());
    samples += int(h.LogSamples.size());
  }
  EXPECT_GT(samples, 0);
}

// The remark reader catches nothing: its failure leaves the loader.
TEST(FenceSection3D, ARemarkTableThatCannotBeReadPassesItsFailureToTheCaller) {
  SampleFence f;
  {
    plat::Database log;
    log.Open(schema::LogDatabasePath(f.folder, f.id));
    log.Execute("DROP TABLE Remarks");
  }
  Messages messages;
  f.view->Doc.Template.Fence.FBoreholeType1 = QStringLiteral("Text");
  EXPECT_THROW(f.section->OpenFenceDiagram(schema::kSampleSection), plat::EDatabaseError);
  for (const auto& m : messages.seen) EXPECT_FALSE(m.text.contains(QStringLiteral("Error reading"))) << m.text.toStdString();
}

/*
 * Checks how a document's legend list is written to the LegendStrata table and read back, how a
 * template's legend becomes strata of a document, and how a section's rows are deleted from the
 * project database. Each test works on a newly made project, and a message recorder is set up
 * before the calls under test, so an error box ends up in a list that the test can inspect. Where
 * stored rows are compared, a second document over the same database loads them, so the values
 * come from the tables and not from memory. Names with quotes and changes of letter case run
 * through the tests, because the section and stratum names select the rows.
 */
#include "DocumentTestSupport.h"

#include "model/SchemaUpgrade.h"

using namespace doctest;

namespace {

// Every look field gets a fixed value, so two entries differ just in name, description, legend
// index and hidden flag. The single quotes in the library name would break a statement that pasted
// the text in unescaped. No segments are added, as the round trip expects none back.
StrataStruct Entry(const QString& name, int legendIndex, bool hidden) {
  StrataStruct s;
  s.StrataName = name;
  s.StrataType = StrataStruct::Intrusion;
  s.StrataLoc = false;
  s.Hidden = hidden;
  s.IndexForLegend = legendIndex;
  s.Description = "{\\rtf1\\ansi " + name + "\\par}";
  s.Color1 = 0xABCDEF;
  s.Color2 = 0x123456;
  s.Pattern = 12;
  s.StretchFactor = 0.75;
  s.Library = "Lib 'two'";
  s.UseCurveFit = true;
  s.MultipleSegments = false;
  s.BP = {0x00FF00, psDashDot, 4};
  s.BBP = {0xFF0000, psClear, 1};
  return s;
}

} // namespace

TEST(LegendTables, RoundTripKeepsOrderLookAndHiddenFlag) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("Sec \"1\"");
  // List order differs from the legend indexes: the list order is kept.
  doc->LegendStrata = {Entry("Zeta", 0, false), Entry("Alpha o'Hara", 5, true), Entry("Mid \"x\"", 2, false)};
  ASSERT_TRUE(doc->SaveLegendStrata("Sec \"1\"", false));
  // IndexForDrawing carries the hidden flag: the hidden entry is stored as -1 although its legend
  // index is 5, while the visible Zeta gets 0.
  EXPECT_EQ(p.Count("SELECT IndexForDrawing FROM LegendStrata WHERE StrataName = :S", {{"S", "Alpha o'Hara"}}), -1);
  EXPECT_EQ(p.Count("SELECT IndexForDrawing FROM LegendStrata WHERE StrataName = 'Zeta'"), 0);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM LegendStrata WHERE ProjectNumber = 'P1'"), 3);

  auto loaded = p.NewDocument("Sec \"1\"");
  loaded->GetLegendStrata();
  ASSERT_EQ(loaded->LegendStrata.size(), 3u);
  // The legend indexes run 0, 5, 2 down the list, so a reader that sorted by them would swap the
  // last two entries and fail here.
  for (size_t i = 0; i < 3; ++i) {
    ExpectSameLook(loaded->LegendStrata[i], doc->LegendStrata[i]);
    EXPECT_TRUE(loaded->LegendStrata[i].Segments.empty());
  }
  EXPECT_TRUE(m.seen.isEmpty());
}

TEST(LegendTables, OnlyMinusOneReadsAsHidden) {
  Project p;
  Messages m;
  // The values 5 and 1 are nonzero yet must read as visible, so the column can't be treated as a
  // plain boolean. Only the row with -1 comes back hidden.
  for (int flag : {-1, 0, 5, 1})
    p.data.Execute("INSERT INTO LegendStrata (ProjectNumber, XSectName, StrataName, IndexForDrawing) "
                   "VALUES ('P1', 'S', :N, :F)",
                   {{"N", QString("S%1").arg(flag)}, {"F", flag}});
  auto doc = p.NewDocument("S");
  doc->GetLegendStrata();
  ASSERT_EQ(doc->LegendStrata.size(), 4u);
  EXPECT_TRUE(doc->LegendStrata[0].Hidden);
  EXPECT_FALSE(doc->LegendStrata[1].Hidden);
  EXPECT_FALSE(doc->LegendStrata[2].Hidden);
  EXPECT_FALSE(doc->LegendStrata[3].Hidden);
}

TEST(LegendTables, MissingTableIsCreatedByReaderAndWriter) {
  for (bool readFirst : {true, false}) {
    SCOPED_TRACE(readFirst ? "read" : "write");
    // A new project for each pass lets the writer meet a missing table too, instead of the one the
    // reader has just created.
    Project p;
    Messages m;
    p.data.Execute("DROP TABLE LegendStrata");
    auto doc = p.NewDocument("S");
    if (readFirst) {
      // The stale entry shows that reading empties the list even when the table had to be created
      // first.
      doc->LegendStrata = {Entry("Old", 0, false)};
      doc->GetLegendStrata();
      EXPECT_TRUE(doc->LegendStrata.empty());
    } else {
      doc->LegendStrata = {Entry("New", 0, false)};
      EXPECT_TRUE(doc->SaveLegendStrata("S", false));
      EXPECT_EQ(p.Count("SELECT COUNT(*) FROM LegendStrata"), 1);
    }
    EXPECT_TRUE(schema::TableExists("LegendStrata", p.data));
    EXPECT_TRUE(m.seen.isEmpty());
  }
}

TEST(LegendTables, SaveReplacesTheNamesRowsOnlyAndSaveAsKeepsTheOld) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("A");
  doc->LegendStrata = {Entry("One", 0, false), Entry("Two", 1, false)};
  ASSERT_TRUE(doc->SaveLegendStrata("A", false));
  // The name passed in decides which rows are written, not the document's own NameID, which stays
  // "A". The rows of "A" are left alone.
  ASSERT_TRUE(doc->SaveLegendStrata("B", true));
  doc->LegendStrata = {};
  // Saving an empty list still clears the rows of that name: "A" drops from two rows to none,
  // while "B" keeps its two.
  ASSERT_TRUE(doc->SaveLegendStrata("A", false));
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM LegendStrata WHERE XSectName = 'A'"), 0);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM LegendStrata WHERE XSectName = 'B'"), 2);
}

TEST(LegendTables, DuplicateNameFailsAndKeepsTheStoredLegend) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("A");
  doc->LegendStrata = {Entry("One", 0, false), Entry("Two", 1, true)};
  ASSERT_TRUE(doc->SaveLegendStrata("A", false));
  doc->LegendStrata = {Entry("Three", 0, false), Entry("three", 1, false)};  // names ignore case
  // The second insert collides with the first, after which both old rows must still be there.
  // Removing the old rows and adding the new ones therefore has to succeed or fail as one step.
  EXPECT_FALSE(doc->SaveLegendStrata("A", false));
  ASSERT_EQ(m.seen.size(), 1);
  EXPECT_TRUE(m.seen[0].text.startsWith("Error saving LegendStrataTable. EDatabaseError")) << m.seen[0].text.toStdString();
  auto loaded = p.NewDocument("A");
  loaded->GetLegendStrata();
  ASSERT_EQ(loaded->LegendStrata.size(), 2u);
  EXPECT_EQ(loaded->LegendStrata[0].StrataName, "One");
  EXPECT_TRUE(loaded->LegendStrata[1].Hidden);
}

TEST(LegendTables, TemplateLegendBecomesHiddenStrataInIndexOrder) {
  Project p;
  Messages m;
  // The rows go in with indexes 1, 0, 2, so insertion order would put Clay first. The expected
  // order is Sand, Clay, then the unknown name.
  for (auto [index, name] : {std::pair{1, "Clay"}, std::pair{0, "Sand"}, std::pair{2, "Not a master stratum"}})
    p.program.Execute("INSERT INTO TemplateLegendStrata (Name, [Index], StrataName) VALUES (:T, :I, :S)",
                      {{"T", "Legend's \"own\""}, {"I", index}, {"S", name}});
  auto doc = p.NewDocument("S");
  doc->DataOptions.Template = "Legend's \"own\"";
  // The document already holds one stratum, and the three template entries are added behind it,
  // which gives four.
  doc->Strata.resize(1);
  doc->Strata[0].StrataName = "Ground Surface";
  doc->GetLegendTemplate();
  ASSERT_EQ(doc->Strata.size(), 4u);
  const StrataStruct& sand = doc->Strata[1];
  EXPECT_EQ(sand.StrataName, "Sand");
  EXPECT_TRUE(sand.Hidden);
  EXPECT_FALSE(sand.StrataLoc);
  EXPECT_EQ(sand.IndexForLegend, 0);
  // The inserted template row holds just the template, index and name, so pattern and library must
  // be looked up by the stratum's name.
  EXPECT_EQ(sand.Pattern, 3);
  EXPECT_EQ(sand.Library, "USCS");
  EXPECT_TRUE(sand.Segments.empty());
  EXPECT_EQ(doc->Strata[2].StrataName, "Clay");
  EXPECT_EQ(doc->Strata[2].IndexForLegend, 1);
  // A name that the lookup doesn't find still yields a hidden entry, with an empty library and
  // pattern 0, rather than being dropped.
  const StrataStruct& missing = doc->Strata[3];
  EXPECT_EQ(missing.StrataName, "Not a master stratum");
  EXPECT_TRUE(missing.Hidden);
  EXPECT_EQ(missing.Library, "");
  EXPECT_EQ(missing.Pattern, 0);
  EXPECT_FALSE(missing.UseCurveFit);
}

TEST(SectionDeletion, RemovesEveryRowOfTheSectionAndNoOther) {
  Project p;
  Messages m;
  const QStringList byNameId = {"XFence", "XPath", "XWell", "StrataUsed", "StrataUseThis", "StrataPoints",
                                "Paragraphs", "Bitmaps", "Lines", "Rectangles", "Headers", "InterSectingXSections"};
  // These tables hold the section name in FenceName instead of NameID, so deletion has to match a
  // different column for them.
  const QStringList byFence = {"Polylines", "PolylinePoints", "WaterLevel", "WaterLevelPoints"};
  int number = 0;
  for (const QString& name : {QString("Gone 'x'"), QString("Kept")}) {
    for (const QString& t : byNameId)
      p.data.Execute("INSERT INTO " + plat::QuoteIdent(t) + " (NameID) VALUES (:N)", {{"N", name}});
    // The running number gives "Gone 'x'" the values 0 to 3 and "Kept" 4 to 7, so no two of these
    // rows share one.
    for (const QString& t : byFence)
      p.data.Execute("INSERT INTO " + plat::QuoteIdent(t) + " (FenceName, " +
                         (t.startsWith("Water") ? "WaterNumber" : "PolyNumber") + ") VALUES (:N, :K)",
                     {{"N", name}, {"K", number++}});
    p.data.Execute("INSERT INTO LegendStrata (ProjectNumber, XSectName, StrataName) VALUES ('P1', :N, 'S')",
                   {{"N", name}});
  }
  // The name is given in capitals though it was stored as "Gone 'x'", so the match must ignore
  // case as well as cope with the quotes.
  ASSERT_TRUE(DeleteCrossSectionRows(p.data, "GONE 'X'"));
  for (const QString& t : byNameId) {
    EXPECT_EQ(p.Count("SELECT COUNT(*) FROM " + plat::QuoteIdent(t) + " WHERE NameID = 'Gone ''x'''"), 0)
        << t.toStdString();
    // The total without a name filter must be 1: a count of 2 would mean nothing was deleted, and
    // 0 that the other section's row went too.
    EXPECT_EQ(p.Count("SELECT COUNT(*) FROM " + plat::QuoteIdent(t)), 1) << t.toStdString();
  }
  for (const QString& t : byFence) EXPECT_EQ(p.Count("SELECT COUNT(*) FROM " + plat::QuoteIdent(t)), 1);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM LegendStrata"), 1);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM LegendStrata WHERE XSectName = 'Kept'"), 1);
  EXPECT_TRUE(m.seen.isEmpty());
}

#include "DocumentTestSupport.h"

#include "model/SchemaUpgrade.h"

using namespace doctest;

namespace {

const QString kSection = QStringLiteral("North \"A\" o'Neil");

std::vector<StrataStruct> Saved(Project& p, const QString& name, std::vector<StrataStruct> strata) {
  auto doc = p.NewDocument(name);
  doc->Strata = std::move(strata);
  EXPECT_TRUE(doc->SaveStrata(name, false));
  auto loaded = p.NewDocument(name);
  loaded->GetStrata();
  return loaded->Strata;
}

} // namespace

TEST(StrataTables, RoundTripKeepsGeometryLooksAndMovesHiddenFirst) {
  Project p;
  Messages m;
  const std::vector<StrataStruct> strata = SampleStrata();
  const std::vector<StrataStruct> loaded = Saved(p, kSection, strata);
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();

  ASSERT_EQ(loaded.size(), 4u);
  // Hidden strata come first, without segments; the others keep their order.
  StrataStruct hidden = strata[2];
  hidden.Segments.clear();
  ExpectSameStratum(loaded[0], hidden);
  ExpectSameStratum(loaded[1], strata[0]);
  ExpectSameStratum(loaded[2], strata[1]);
  ExpectSameStratum(loaded[3], strata[3]);

  // Stored form: hidden as -1, the others by their place in the list; only
  // own points are stored, a fault has no bottom points.
  EXPECT_EQ(p.Count("SELECT IndexForDrawing FROM StrataUsed WHERE StrataName = 'Peat'"), -1);
  EXPECT_EQ(p.Count("SELECT IndexForDrawing FROM StrataUsed WHERE StrataName = :S", {{"S", "Fault \"F1\""}}), 3);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataUseThis WHERE StrataName = 'Peat'"), 0);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataPoints WHERE StrataName = :S AND LineIndex = 0 AND LineType = 0",
                    {{"S", "Clay o'Brien \"soft\""}}),
            0);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataPoints WHERE NameID = :N", {{"N", kSection}}), 3 + 2 + 2 + 2 + 2 + 3);
}

TEST(StrataTables, MasterStratumReadsMasterLookButIsCopiedToProject) {
  Project p;
  Messages m;
  StrataStruct sand = Stratum("Sand", StrataStruct::Layer, false);
  sand.Color1 = 0x111111;  // the section's copy differs from the master row
  const std::vector<StrataStruct> loaded = Saved(p, "S1", {sand});
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_FALSE(loaded[0].StrataLoc);
  EXPECT_EQ(loaded[0].Description, "SW/SP: sand, fine to coarse");
  EXPECT_EQ(loaded[0].Pattern, 3);
  EXPECT_EQ(p.Count("SELECT Color1 FROM Strata WHERE StrataName = 'Sand'"), 0x111111);

  // Two sections sharing a name leave one project definition, the last saved.
  StrataStruct again = sand;
  again.Color1 = 0x222222;
  Saved(p, "S2", {again});
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Strata WHERE StrataName = 'SAND'"), 1);
  EXPECT_EQ(p.Count("SELECT Color1 FROM Strata WHERE StrataName = 'Sand'"), 0x222222);
}

TEST(StrataTables, SavingReplacesOnlyTheSectionsRows) {
  Project p;
  Messages m;
  Saved(p, "Other", SampleStrata());
  const int otherPoints = p.Count("SELECT COUNT(*) FROM StrataPoints WHERE NameID = 'Other'");
  Saved(p, kSection, SampleStrata());
  std::vector<StrataStruct> fewer = SampleStrata();
  fewer.resize(1);
  const std::vector<StrataStruct> loaded = Saved(p, kSection, fewer);
  ASSERT_EQ(loaded.size(), 1u);
  ExpectSameStratum(loaded[0], fewer[0]);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataUsed WHERE NameID = :N", {{"N", kSection}}), 1);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataPoints WHERE NameID = 'Other'"), otherPoints);
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataUsed WHERE NameID = 'Other'"), 4);

  // An empty list deletes the section's rows and writes none.
  EXPECT_TRUE(Saved(p, kSection, {}).empty());
  EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataUseThis WHERE NameID = :N", {{"N", kSection}}), 0);
}

TEST(StrataTables, FailedSaveReportsAndLeavesStoredStrata) {
  struct Case {
    const char* what;
    const char* breakSql;
    const char* prefix;
  };
  const Case cases[] = {
      {"points table gone", "DROP TABLE StrataPoints", "Error saving "},
      {"definition table gone", "DROP TABLE Strata",
       "Error saving ProjectStrataTable.  StrataName = Ground Surface ---> EDatabaseError"},
      {"segment insert refused", "ALTER TABLE StrataUseThis RENAME COLUMN DirOfFill TO Gone",
       "Error saving StrataUseThisTable.  StrataName = Ground Surface ---> EDatabaseError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Project p;
    Messages m;
    Saved(p, kSection, SampleStrata());
    const int used = p.Count("SELECT COUNT(*) FROM StrataUsed");
    const int segs = p.Count("SELECT COUNT(*) FROM StrataUseThis");
    const int defs = p.Count("SELECT COUNT(*) FROM Strata");
    p.data.Execute(c.breakSql);
    const bool definitionsGone = !schema::TableExists("Strata", p.data);

    auto doc = p.NewDocument(kSection);
    doc->Strata = SampleStrata();
    doc->Strata.resize(2);
    EXPECT_FALSE(doc->SaveStrata(kSection, false));
    ASSERT_EQ(m.seen.size(), 1);
    EXPECT_TRUE(m.seen[0].text.startsWith(c.prefix)) << m.seen[0].text.toStdString();
    EXPECT_EQ(m.seen[0].flags, plat::MB_OK | plat::MB_ICONERROR);
    EXPECT_EQ(p.data.TransactionDepth(), 0);
    EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataUsed"), used);
    EXPECT_EQ(p.Count("SELECT COUNT(*) FROM StrataUseThis"), segs);
    if (!definitionsGone) {
      EXPECT_EQ(p.Count("SELECT COUNT(*) FROM Strata"), defs);
    }
  }
}

TEST(StrataTables, BadRowsLoadWithAWarningAndNoCrash) {
  Project p;
  Messages m;
  auto ins = [&](const char* sql, const QVariantMap& v) { p.data.Execute(sql, v); };
  // A stratum without a definition, a segment row outside the segment
  // count, and a point row whose Index lies beyond the line.
  ins("INSERT INTO StrataUsed (NameID, StrataName, IndexForDrawing, StrataLoc, IndexForLegend) "
      "VALUES ('X', :S, 0, 1, 0)",
      {{"S", "Nowhere"}});
  ins("INSERT INTO StrataUseThis (NameID, StrataName, LineIndex, DirOfFill) VALUES ('X', 'Nowhere', 0, 1)", {});
  ins("INSERT INTO StrataUseThis (NameID, StrataName, LineIndex, DirOfFill) VALUES ('X', 'Nowhere', 7, 2)", {});
  for (int i : {0, 1, 9})
    ins("INSERT INTO StrataPoints (NameID, StrataName, LineIndex, LineType, [Index], X, Y) "
        "VALUES ('X', 'Nowhere', 0, 0, :I, :X, 5)",
        {{"I", i}, {"X", i * 10.0}});

  auto doc = p.NewDocument("X");
  doc->GetStrata();
  ASSERT_EQ(doc->Strata.size(), 1u);
  const StrataStruct& s = doc->Strata[0];
  EXPECT_EQ(s.StrataName, "Nowhere");
  EXPECT_EQ(s.Description, "");
  EXPECT_EQ(s.Pattern, 0);
  EXPECT_FALSE(s.UseCurveFit);
  ASSERT_EQ(s.Segments.size(), 2u);
  EXPECT_EQ(s.Segments[0].DirOfFill, TFullBoundary::DirLeft);
  EXPECT_EQ(s.Segments[1].DirOfFill, TFullBoundary::DirNotChosen);
  ASSERT_EQ(s.Segments[0].Top.Points.size(), 2u);  // the row at 9 is left out, no invented point
  EXPECT_DOUBLE_EQ(s.Segments[0].Top.Points[1].X, 10.0);

  ASSERT_EQ(m.seen.size(), 1);
  EXPECT_EQ(m.seen[0].caption, "Warning");
  EXPECT_TRUE(m.seen[0].text.contains("no definition")) << m.seen[0].text.toStdString();
  EXPECT_TRUE(m.seen[0].text.contains("LineIndex 7"));
  EXPECT_TRUE(m.seen[0].text.contains("1 of 3 stored points"));
}

// Boundary pens of a damaged or hand-edited database are read into
// 0..kMaxPenWidth; negative or vast widths once reached the painters.
TEST(StrataTables, StoredPenWidthsAreReadIntoTheirRange) {
  Project p;
  Messages m;
  Saved(p, kSection, SampleStrata());
  struct Case {
    qint64 stored;
    int read;
  };
  const Case cases[] = {{3, 3}, {0, 0}, {-7, 0}, {101, kMaxPenWidth}, {2147483647, kMaxPenWidth}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Project strata read their own rows, the others the master list's.
    for (plat::Database* db : {&p.data, &p.program})
      db->Execute("UPDATE Strata SET BPWidth = :W, BBPWidth = :W", {{"W", c.stored}});
    auto doc = p.NewDocument(kSection);
    doc->GetStrata();
    ASSERT_FALSE(doc->Strata.empty());
    for (const StrataStruct& s : doc->Strata) {
      EXPECT_EQ(s.BP.Width, c.read) << s.StrataName.toStdString();
      EXPECT_EQ(s.BBP.Width, c.read) << s.StrataName.toStdString();
    }
  }
}

TEST(StrataTables, SectionWithoutRowsLoadsEmptyQuietly) {
  Project p;
  Messages m;
  auto doc = p.NewDocument("None");
  doc->Strata = SampleStrata();
  doc->GetStrata();
  EXPECT_TRUE(doc->Strata.empty());
  EXPECT_TRUE(m.seen.isEmpty());
}

// Each stratum gets exactly the rows stored under its name (letter case
// ignored, as the name columns compare), whatever order the rows of the
// strata were written in; rows of no line of the stratum (a lens's bottom,
// a line type that is no whole number) stay out.
TEST(StrataTables, RowsOfInterleavedStrataGoToTheirOwnStratum) {
  Project p;
  Messages m;
  auto ins = [&](const char* sql, const QVariantMap& v) { p.data.Execute(sql, v); };
  ins("INSERT INTO Strata (StrataName, StrataType, Description) VALUES ('Sand', 0, 'sand look')", {});
  ins("INSERT INTO Strata (StrataName, StrataType, Description) VALUES ('CLAY', 1, 'clay look')", {});
  // Drawn: clay first (IndexForDrawing 0), then sand, though written the other way round.
  ins("INSERT INTO StrataUsed (NameID, StrataName, IndexForDrawing, StrataLoc, IndexForLegend) "
      "VALUES ('X', 'sand', 1, 1, 0)", {});
  ins("INSERT INTO StrataUsed (NameID, StrataName, IndexForDrawing, StrataLoc, IndexForLegend) "
      "VALUES ('X', 'Clay', 0, 1, 1)", {});
  ins("INSERT INTO StrataUseThis (NameID, StrataName, LineIndex, DirOfFill) VALUES ('X', 'CLAY', 0, 1)", {});
  ins("INSERT INTO StrataUseThis (NameID, StrataName, LineIndex, DirOfFill) VALUES ('X', 'SAND', 1, 2)", {});
  ins("INSERT INTO StrataUseThis (NameID, StrataName, LineIndex, DirOfFill) VALUES ('X', 'Sand', 0, 0)", {});
  ins("INSERT INTO StrataUseThis (NameID, StrataName, LineIndex, DirOfFill) VALUES ('Y', 'Sand', 2, 0)", {});
  struct Row {
    const char* name;
    double lineIndex, lineType;
    int index;
    double x;
  };
  const Row rows[] = {
      {"sand", 1, 0, 1, 11}, {"clay", 0, 0, 1, 21}, {"Sand", 0, 1, 0, 30}, {"SAND", 1, 0, 0, 10},
      {"clay", 0, 1, 0, 99}, {"Clay", 0, 0, 0, 20}, {"sand", 0, 0.5, 0, 98}, {"sand", 0, 0, 0, 40},
  };
  for (const Row& r : rows)
    ins("INSERT INTO StrataPoints (NameID, StrataName, LineIndex, LineType, [Index], X, Y) "
        "VALUES ('X', :S, :K, :T, :I, :X, 5)",
        {{"S", r.name}, {"K", r.lineIndex}, {"T", r.lineType}, {"I", r.index}, {"X", r.x}});
  ins("INSERT INTO StrataPoints (NameID, StrataName, LineIndex, LineType, [Index], X, Y) "
      "VALUES ('Y', 'sand', 0, 0, 1, 97, 5)", {});

  auto doc = p.NewDocument("X");
  doc->GetStrata();
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
  ASSERT_EQ(doc->Strata.size(), 2u);
  const auto xs = [](const TBoundary& line) {
    std::vector<double> out;
    for (const MyPoint& pt : line.Points) out.push_back(pt.X);
    return out;
  };
  const StrataStruct& clay = doc->Strata[0];
  EXPECT_EQ(clay.StrataName, "Clay");
  EXPECT_EQ(clay.Description, "clay look");
  ASSERT_EQ(clay.Segments.size(), 1u);
  EXPECT_EQ(xs(clay.Segments[0].Top), (std::vector<double>{20, 21}));
  EXPECT_TRUE(clay.Segments[0].Bottom.Points.empty());
  const StrataStruct& sand = doc->Strata[1];
  EXPECT_EQ(sand.StrataName, "sand");
  EXPECT_EQ(sand.Description, "sand look");
  ASSERT_EQ(sand.Segments.size(), 2u);
  EXPECT_EQ(sand.Segments[0].DirOfFill, TFullBoundary::DirNotChosen);
  EXPECT_EQ(sand.Segments[1].DirOfFill, TFullBoundary::DirRight);
  EXPECT_EQ(xs(sand.Segments[0].Top), std::vector<double>{40});
  EXPECT_EQ(xs(sand.Segments[0].Bottom), std::vector<double>{30});
  EXPECT_EQ(xs(sand.Segments[1].Top), (std::vector<double>{10, 11}));
  EXPECT_TRUE(sand.Segments[1].Bottom.Points.empty());
}

// Points that share a place on their line: the one stored last by its Index
// and then its row wins, an Index stored as a fraction counting after the
// whole number it rounds to, on every line whatever the other lines hold.
TEST(StrataTables, PointsSharingAPlaceKeepTheLastInStoredIndexOrder) {
  Project p;
  Messages m;
  auto ins = [&](const char* sql, const QVariantMap& v) { p.data.Execute(sql, v); };
  ins("INSERT INTO Strata (StrataName, StrataType, Description) VALUES ('Sand', 0, 'sand')", {});
  ins("INSERT INTO Strata (StrataName, StrataType, Description) VALUES ('Clay', 0, 'clay')", {});
  for (const char* name : {"Sand", "Clay"}) {
    ins("INSERT INTO StrataUsed (NameID, StrataName, IndexForDrawing, StrataLoc, IndexForLegend) "
        "VALUES ('X', :S, :D, 1, 0)", {{"S", name}, {"D", QString(name) == "Sand" ? 0 : 1}});
    ins("INSERT INTO StrataUseThis (NameID, StrataName, LineIndex, DirOfFill) VALUES ('X', :S, 0, 1)", {{"S", name}});
  }
  struct Row {
    const char* name;
    QVariant index;
    double x;
  };
  const Row rows[] = {
      {"Sand", 1, 10}, {"Clay", 1.4, 40}, {"Sand", 0, 20}, {"Clay", 1, 50},
      {"Sand", 1, 30}, {"Clay", 0, 60},   {"Clay", 0, 70},
  };
  for (const Row& r : rows)
    ins("INSERT INTO StrataPoints (NameID, StrataName, LineIndex, LineType, [Index], X, Y) "
        "VALUES ('X', :S, 0, 0, :I, :X, 5)",
        {{"S", r.name}, {"I", r.index}, {"X", r.x}});
  const auto xs = [](const TBoundary& line) {
    std::vector<double> out;
    for (const MyPoint& pt : line.Points) out.push_back(pt.X);
    return out;
  };
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    auto doc = p.NewDocument("X");
    doc->GetStrata();
    ASSERT_EQ(doc->Strata.size(), 2u);
    EXPECT_EQ(xs(doc->Strata[0].Segments.at(0).Top), (std::vector<double>{20, 30}));
    // 1.4 counts after 1; as a whole 1 it comes before the later row.
    EXPECT_EQ(xs(doc->Strata[1].Segments.at(0).Top), (std::vector<double>{70, run == 0 ? 40.0 : 50.0}));
    // Only whole numbers now: the same rule.
    ins("UPDATE StrataPoints SET [Index] = 1 WHERE X = 40", {});
  }
}

/*
 * Checks what TLogReader gives for one borehole against rows that the tests store in a temporary
 * log database. A test fills tables through the fixture's helpers, calls an Open function that
 * fills the caller's vector, and compares the entries, the returned bool and the message boxes
 * caught by Messages. The fixture's reader points at the fixture's database, so reopening puts
 * other tables under the same reader. DepthFactor and DescriptionMode are fields that a test sets
 * before the Open call they are to affect. The last tests take away a table or a column and check
 * how far the reading got.
 */
#include "LogFixture.h"
#include "TestSupport.h"
#include "logs/LogReader.h"

#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"

#include <gtest/gtest.h>

using logfixture::AddRow;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Collects the message boxes shown while it lives.
struct Messages {
  // Declared before the answerers, whose callback writes to it, so it exists before a box can be
  // answered and is destroyed after them.
  std::vector<plat::MessageRequest> shown;
  // The callback holds `this`, so the object must stay where it was built; a copy would go on
  // filling the first one's list. IDOK is the answer to whatever is asked, which lets the reader
  // carry on after reporting an error.
  plat::ScopedAnswerers answerers{[this](const plat::MessageRequest& r) {
    shown.push_back(r);
    return plat::IDOK;
  }};
};

// Gives each test a complete database and a reader on it. A test that needs a damaged or older
// variant calls Open again, which replaces the rows stored so far but keeps the same reader
// object, with the fields the test has set on it.
class LogReaders : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }

  void Open(const QStringList& without = {}, bool withoutName2 = false) {
    // SetUp comes here with a database that was never opened, later calls with an open one;
    // closing first serves both and lets go of the old file before a new one is made.
    db.Close();
    const QString path = cwtest::TempDir("log") + S("/P1lodrin.mdb");
    logfixture::CreateLogDatabase(path, without, withoutName2);
    db.Open(path);
    reader.SetDatabase(&db);
  }

  // Writes Name2 and ProjectNumber in every row, so it can't be used on a Lithology table that
  // lacks either column; the tests on such tables call AddRow themselves.
  void Layer(const char* hole, const char* name, const char* name2, double top, double bottom, int code = 0) {
    AddRow(db, S("Lithology"),
           {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S(hole)}, {S("Name"), S(name)},
            {S("Name2"), S(name2)}, {S("TopDepth"), top}, {S("BottomDepth"), bottom}, {S("StratumCode"), code}});
  }
  // The fixed Length of 0.5 and NValue of "12" are expected by later tests, one of them after
  // conversion to metres. TypeCode is not written, which lets the missing-column test use this
  // helper on a Samples table without it.
  void Sample(const char* hole, double depth, const char* number) {
    AddRow(db, S("Samples"),
           {{S("BoreholeNumber"), S(hole)}, {S("Depth"), depth}, {S("SampleNumber"), S(number)},
            {S("Length"), 0.5}, {S("NValue"), S("12")}});
  }
  // A text row names no sample number: borehole and depth are what tie it to a sample, so `depth`
  // must equal the depth given to Sample.
  void SampleText(const char* hole, double depth, const char* type, const char* value) {
    AddRow(db, S("Sample_Text"),
           {{S("BoreholeNumber"), S(hole)}, {S("Depth"), depth}, {S("Type"), S(type)}, {S("Value"), S(value)}});
  }

  // The reader is given this object's address, so the database is declared first and destroyed
  // last.
  plat::Database db;
  TLogReader reader;
};

TEST(DepthFactor, FromTheLogUnits) {
  struct Case {
    int depthUnits, elevUnits;
    double factor;
  };
  // The first number is the depth unit, the second the elevation unit. Only 0 with 1 and 1 with 0
  // convert: a depth of 10 becomes 3.048 in the first case and 32.8084 in the second. Equal units
  // give 1, and so does the pair 2 and 1, where the units differ but no conversion applies.
  const Case cases[] = {{0, 1, 0.3048}, {1, 0, 3.28084}, {1, 1, 1.0}, {0, 0, 1.0}, {2, 1, 1.0}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(DepthFactorForUnits(c.depthUnits, c.elevUnits), c.factor) << c.depthUnits << "/" << c.elevUnits;
}

TEST_F(LogReaders, DepthFactorIsReadFromTheBoreholeRow) {
  AddRow(db, S("Borehole"), {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S("BH-FT")},
                             {S("DepthUnits"), 0}, {S("ElevUnits"), 1}});
  AddRow(db, S("Borehole"), {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S("BH-M")},
                             {S("DepthUnits"), 1}, {S("ElevUnits"), 1}});
  AddRow(db, S("Borehole"), {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S("BH-EF")},
                             {S("DepthUnits"), 1}, {S("ElevUnits"), 0}});
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-FT")), 0.3048);
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("bh-ft")), 0.3048);  // numbers ignore letter case
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-M")), 1.0);
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-EF")), 3.28084);
  // Project and borehole must both match. An unknown borehole, or a known one asked for under
  // another project, gives 1 and so leaves depths as stored.
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("nowhere")), 1.0);
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P2"), S("BH-FT")), 1.0);

  // Opening anew drops the three rows above along with the table, so the factor 1 here comes from
  // the missing table and not from a missing row.
  Open({S("Borehole")});  // no Borehole table at all
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-FT")), 1.0);
}

// A log database of an older log program has no ScaleBarLength in its
// Borehole table; its units are not kept there, whatever the columns hold.
TEST_F(LogReaders, ABoreholeTableWithoutScaleBarLengthGivesTheFactorOne) {
  // Dropped before the rows go in. Their units would otherwise give 0.3048 and 3.28084, so a
  // result of 1 shows that the missing column decides and not the unit values.
  db.Execute(S("ALTER TABLE Borehole DROP COLUMN ScaleBarLength"));
  AddRow(db, S("Borehole"), {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S("BH-FT")},
                             {S("DepthUnits"), 0}, {S("ElevUnits"), 1}});
  AddRow(db, S("Borehole"), {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S("BH-EF")},
                             {S("DepthUnits"), 1}, {S("ElevUnits"), 0}});
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-FT")), 1.0);
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-EF")), 1.0);
  // The same rows in a table that has the column.
  db.Execute(S("ALTER TABLE Borehole ADD ScaleBarLength DOUBLE"));
  // The same reader must see the column as soon as it is added; keeping its earlier finding about
  // the table would still give 1 here.
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-FT")), 0.3048);
  EXPECT_DOUBLE_EQ(reader.DepthFactorOf(S("P1"), S("BH-EF")), 3.28084);
}

// The tops are stored as 4, 0, 2, 2, 9 and must come back as 0, 2, 2, 4, 9. Silt and Lens share
// the top 2, so only a sort that keeps equal entries in place, or one that also sorts by stored
// order, gives Silt first.
TEST_F(LogReaders, MetricLithologyIsSortedByTopAndKeepsStoredOrderAmongEqualTops) {
  Layer("BH-1", "Clay", "CL", 4.0, 9.0, 3);
  Layer("BH-1", "Sand", "SP", 0.0, 2.0, 1);
  Layer("BH-1", "Silt", "ML", 2.0, 4.0, 2);
  Layer("BH-1", "Lens", "LS", 2.0, 2.5, 7);  // same top as Silt, stored after it
  Layer("BH-2", "Rock", "RK", 0.0, 1.0);
  // Nearly every field gets a value of its own, so that two columns mixed up in the reader would
  // show. The row has no ProjectNumber and is still expected in the result: layers are picked by
  // borehole number alone.
  AddRow(db, S("Lithology"),
         {{S("BoreholeNumber"), S("BH-1")}, {S("Name"), S("Peat")}, {S("TopDepth"), 9.0}, {S("BottomDepth"), 10.0},
          {S("StratumLibrary"), S("USCS")}, {S("StratumLibrary2"), S("LIB2")}, {S("StratumCode2"), 5},
          {S("FillSize"), 1.5}, {S("FillSize2"), 2.5}, {S("ContactAngle"), 15.0}, {S("StratumFGColor"), 255},
          {S("StratumBGColor"), 65280}, {S("StratumFGColor2"), 16711680}, {S("StratumBGColor2"), 123},
          {S("LineColor"), 11}, {S("LineStyle"), 2}, {S("LineWidth"), 3}, {S("StratumLineColor"), 12},
          {S("StratumLineStyle"), 1}, {S("StratumLineWidth"), 4}});

  // Without the emptying, the three blank layers would stay in front and the size would be 8
  // instead of 5.
  std::vector<SLogLayer> layers(3);  // emptied first
  Messages messages;
  ASSERT_TRUE(reader.OpenLogLithology(layers, S("BH-1")));
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(layers.size(), 5u);
  const char* names[] = {"Sand", "Silt", "Lens", "Clay", "Peat"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(layers[i].Name, S(names[i])) << i;
  EXPECT_DOUBLE_EQ(layers[3].TopDepth, 4.0);
  EXPECT_DOUBLE_EQ(layers[3].BottomDepth, 9.0);
  EXPECT_EQ(layers[3].StratumCode, 3);

  // Peat has the deepest top, 9, and so comes last. Its two pens are built from separate column
  // groups, 11, 2, 3 for LineColor, LineStyle and LineWidth and 12, 1, 4 for their Stratum
  // counterparts.
  const SLogLayer& p = layers[4];
  EXPECT_EQ(p.StratumLibrary, S("USCS"));
  EXPECT_EQ(p.StratumLibrary2, S("LIB2"));
  EXPECT_EQ(p.StratumCode2, 5);
  EXPECT_DOUBLE_EQ(p.FillSize, 1.5);
  EXPECT_DOUBLE_EQ(p.FillSize2, 2.5);
  EXPECT_DOUBLE_EQ(p.ContactAngle, 15.0);
  EXPECT_EQ(p.StratumFGColor, 255);
  EXPECT_EQ(p.StratumBGColor, 65280);
  EXPECT_EQ(p.StratumFGColor2, 16711680);
  EXPECT_EQ(p.StratumBGColor2, 123);
  EXPECT_EQ(p.LinePen, (TVornPen{11, 2, 3}));
  EXPECT_EQ(p.StratumLinePen, (TVornPen{12, 1, 4}));
}

// Stores one borehole in all the tables the readers use for depths and reads it with the factor
// 0.3048: 10 becomes 3.048, 20 becomes 6.096 and 5 becomes 1.524. Offsets and measured values must
// come through unchanged, so a factor applied to a whole row would fail.
TEST_F(LogReaders, DepthsInFeetWithElevationsInMetresAreConverted) {
  Layer("BH-F", "Sand", "", 10.0, 20.0);
  Sample("BH-F", 10.0, "S1");
  SampleText("BH-F", 10.0, "Colour", "grey");
  AddRow(db, S("WellType3"), {{S("BoreholeNumber"), S("BH-F")}, {S("WellNumber"), S("W1")}});
  AddRow(db, S("WellType3_Components"), {{S("BoreholeNumber"), S("BH-F")}, {S("WellNumber"), S("W1")},
                                         {S("StartDepth"), 10.0}, {S("EndDepth"), 20.0}, {S("Offset"), 2.0}});
  AddRow(db, S("WellType3_WaterLevels"),
         {{S("BoreholeNumber"), S("BH-F")}, {S("WellNumber"), S("W1")}, {S("Depth"), 5.0}, {S("Offset"), 1.0}});
  AddRow(db, S("Graph_Data"), {{S("BoreholeNumber"), S("BH-F")}, {S("GraphName"), S("G")}, {S("GraphType"), 22},
                               {S("Depth"), 10.0}, {S("EndDepth"), 20.0}, {S("Value"), 7.0}});
  AddRow(db, S("Geophysics"), {{S("BoreholeNumber"), S("BH-F")}, {S("LogName"), S("Gamma")}, {S("nSample"), 1}});
  AddRow(db, S("Geophysic_Data"),
         {{S("BoreholeNumber"), S("BH-F")}, {S("LogName"), S("Gamma")}, {S("Depth"), 10.0}, {S("Value"), 80.0}});
  AddRow(db, S("WaterContent"), {{S("BoreholeNumber"), S("BH-F")}, {S("Depth"), 10.0}, {S("WaterContent"), 21.0}});
  AddRow(db, S("Remarks"), {{S("BoreholeNumber"), S("BH-F")}, {S("RemarkType"), S("Notes")}});
  AddRow(db, S("Remarks_Text"),
         {{S("BoreholeNumber"), S("BH-F")}, {S("RemarkType"), S("Notes")}, {S("Depth"), 10.0}, {S("Remark"), S("x")}});
  AddRow(db, S("Remarks_Lines"), {{S("BoreholeNumber"), S("BH-F")}, {S("RemarkType"), S("Notes")},
                                  {S("Depth"), 10.0}, {S("Color"), 5}, {S("Style"), 1}, {S("Width"), 2}});
  AddRow(db, S("Borehole"), {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S("BH-F")},
                             {S("DepthUnits"), 0}, {S("ElevUnits"), 1}});

  // The Open calls take a borehole number but no project, so they can't look up the factor for
  // this pair; the caller has to put it in the field before reading.
  reader.DepthFactor = reader.DepthFactorOf(S("P1"), S("BH-F"));
  ASSERT_DOUBLE_EQ(reader.DepthFactor, 0.3048);

  std::vector<SLogLayer> layers;
  ASSERT_TRUE(reader.OpenLogLithology(layers, S("BH-F")));
  EXPECT_DOUBLE_EQ(layers.at(0).TopDepth, 3.048);
  EXPECT_DOUBLE_EQ(layers.at(0).BottomDepth, 6.096);

  // The text rows stored at depth 10 still belong to the sample at 3.048.
  std::vector<SLogSample> samples;
  std::vector<QString> types;
  ASSERT_TRUE(reader.OpenLogSample(samples, types, S("BH-F")));
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_DOUBLE_EQ(samples[0].Depth, 3.048);
  // A length along the hole is converted like a depth, so the stored 0.5 becomes 0.1524.
  EXPECT_DOUBLE_EQ(samples[0].Length, 0.5 * 0.3048);
  EXPECT_EQ(types, std::vector<QString>{S("Colour")});
  EXPECT_EQ(samples[0].Texts, std::vector<QString>{S("grey")});

  std::vector<SLogWell3> wells;
  ASSERT_TRUE(reader.OpenLogWell(wells, S("BH-F")));
  ASSERT_EQ(wells.size(), 1u);
  ASSERT_EQ(wells[0].Components.size(), 1u);
  EXPECT_DOUBLE_EQ(wells[0].Components[0].StartDepth, 3.048);
  EXPECT_DOUBLE_EQ(wells[0].Components[0].EndDepth, 6.096);
  EXPECT_DOUBLE_EQ(wells[0].Components[0].Offset, 2.0);  // not a depth
  ASSERT_EQ(wells[0].WaterLevels.size(), 1u);
  EXPECT_DOUBLE_EQ(wells[0].WaterLevels[0].Depth, 1.524);
  EXPECT_DOUBLE_EQ(wells[0].WaterLevels[0].Offset, 1.0);

  std::vector<SLogGraph> graphs;
  ASSERT_TRUE(reader.OpenLogGraph(graphs, S("BH-F")));
  ASSERT_EQ(graphs.size(), 1u);
  EXPECT_DOUBLE_EQ(graphs[0].Points.at(0).Depth, 3.048);
  EXPECT_DOUBLE_EQ(graphs[0].Points.at(0).EndDepth, 6.096);
  EXPECT_DOUBLE_EQ(graphs[0].Points.at(0).Value, 7.0);

  std::vector<SGeophysicData> logs;
  ASSERT_TRUE(reader.OpenLogGeophysics(logs, S("BH-F")));
  EXPECT_DOUBLE_EQ(logs.at(0).LogData.at(0).Depth, 3.048);
  EXPECT_DOUBLE_EQ(logs.at(0).LogData.at(0).Value, 80.0);

  std::vector<SWaterContent> water;
  ASSERT_TRUE(reader.OpenWaterContent(water, S("BH-F")));
  EXPECT_DOUBLE_EQ(water.at(0).Depth, 3.048);
  EXPECT_DOUBLE_EQ(water.at(0).WaterContent, 21.0);

  // Remark depths stay as stored.
  std::vector<SLogText> remarks;
  ASSERT_TRUE(reader.OpenRemarkText(remarks, S("BH-F")));
  ASSERT_EQ(remarks.size(), 1u);
  EXPECT_DOUBLE_EQ(remarks[0].Texts.at(0).Depth, 10.0);
  EXPECT_DOUBLE_EQ(remarks[0].Lines.at(0).Depth, 10.0);
  EXPECT_EQ(remarks[0].Lines.at(0).Pen, (TVornPen{5, 1, 2}));
}

TEST_F(LogReaders, MetreDepthsWithFootElevationsUseTheExactFactor) {
  Layer("BH-E", "Sand", "", 100.0, 200.0);
  AddRow(db, S("Borehole"), {{S("ProjectNumber"), S("P1")}, {S("BoreholeNumber"), S("BH-E")},
                             {S("DepthUnits"), 1}, {S("ElevUnits"), 0}});
  reader.DepthFactor = reader.DepthFactorOf(S("P1"), S("BH-E"));
  std::vector<SLogLayer> layers;
  ASSERT_TRUE(reader.OpenLogLithology(layers, S("BH-E")));
  // 100 times 3.28084 is 328.084. The tolerance of 1e-9 allows for rounding in the product but
  // still tells this factor from 1 / 0.3048, which would give about 328.08399.
  EXPECT_NEAR(layers.at(0).TopDepth, 328.084, 1e-9);
  EXPECT_NEAR(layers.at(0).BottomDepth, 656.168, 1e-9);
}

// A borehole without rows is a normal result, not an error: the call returns true and shows no
// box.
TEST_F(LogReaders, AnEmptyBoreholeGivesEmptyListsWithoutMessages) {
  Layer("BH-1", "Sand", "", 0, 1);  // another borehole's rows
  Sample("BH-1", 1.0, "S1");
  Messages messages;
  // The lists start with old entries, so a reader that returned early on finding no rows, without
  // emptying its output, would fail here. The same holds for the list of text types.
  std::vector<SLogLayer> layers(2);
  std::vector<SLogSample> samples(2);
  std::vector<QString> types{S("old")};
  std::vector<SLogWell3> wells(1);
  std::vector<SLogGraph> graphs(1);
  std::vector<SGeophysicData> logs(1);
  std::vector<SWaterContent> water(1);
  std::vector<SLogText> remarks(1);
  EXPECT_TRUE(reader.OpenLogLithology(layers, S("BH-EMPTY")));
  EXPECT_TRUE(reader.OpenLogSample(samples, types, S("BH-EMPTY")));
  EXPECT_TRUE(reader.OpenLogWell(wells, S("BH-EMPTY")));
  EXPECT_TRUE(reader.OpenLogGraph(graphs, S("BH-EMPTY")));
  EXPECT_TRUE(reader.OpenLogGeophysics(logs, S("BH-EMPTY")));
  EXPECT_TRUE(reader.OpenWaterContent(water, S("BH-EMPTY")));
  EXPECT_TRUE(reader.OpenRemarkText(remarks, S("BH-EMPTY")));
  EXPECT_TRUE(layers.empty());
  EXPECT_TRUE(samples.empty());
  EXPECT_TRUE(types.empty());
  EXPECT_TRUE(wells.empty());
  EXPECT_TRUE(graphs.empty());
  EXPECT_TRUE(logs.empty());
  EXPECT_TRUE(water.empty());
  EXPECT_TRUE(remarks.empty());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LogReaders, SampleTextTypesAreTheUnionOverAllSamples) {
  // Stored out of depth order; the first stored sample has no texts at all.
  Sample("BH-1", 6.0, "S3");
  Sample("BH-1", 2.0, "S1");
  Sample("BH-1", 4.0, "S2");
  // S1 gets one text, S2 three and S3 none, so no single sample can be relied on to have the full
  // set of types.
  SampleText("BH-1", 2.0, "Colour", "brown");
  SampleText("BH-1", 4.0, "Moisture", "wet");
  SampleText("BH-1", 4.0, "Colour", "grey");
  SampleText("BH-1", 4.0, "colour", "GREY");  // types compare exactly
  SampleText("BH-1", 8.0, "Odour", "none");   // belongs to no sample
  SampleText("BH-2", 2.0, "Other", "x");      // another borehole

  std::vector<SLogSample> samples;
  std::vector<QString> types;
  ASSERT_TRUE(reader.OpenLogSample(samples, types, S("BH-1")));
  EXPECT_EQ(types, (std::vector<QString>{S("Colour"), S("Moisture"), S("colour")}));
  ASSERT_EQ(samples.size(), 3u);
  EXPECT_EQ(samples[0].SampleNumber, S("S1"));
  // Texts runs parallel to `types`: the entry at an index is the value for the type at that index.
  // A sample gets one entry for each type, empty where it has no such text, so S1 has "brown" for
  // Colour and blanks for Moisture and "colour".
  EXPECT_EQ(samples[0].Texts, (std::vector<QString>{S("brown"), S(""), S("")}));
  EXPECT_EQ(samples[1].SampleNumber, S("S2"));
  EXPECT_EQ(samples[1].Texts, (std::vector<QString>{S("grey"), S("wet"), S("GREY")}));
  EXPECT_EQ(samples[2].SampleNumber, S("S3"));
  EXPECT_EQ(samples[2].Texts, (std::vector<QString>{S(""), S(""), S("")}));
  EXPECT_EQ(samples[1].NValue, S("12"));
}

TEST_F(LogReaders, NumbersIgnoreLetterCaseButNotTrailingBlanks) {
  // Asking for "BH-1" must find the row stored as "bh-1" but not the one stored as "BH-1 ", which
  // counts as another borehole.
  Layer("bh-1", "Sand", "", 0, 1);
  Layer("BH-1 ", "Trailing", "", 0, 1);
  AddRow(db, S("WellType3"), {{S("BoreholeNumber"), S("BH-1")}, {S("WellNumber"), S("MW1")}, {S("WellDiameter"), 0.1},
                              {S("SealBorderColor"), 9}, {S("SealBorderStyle"), 3}, {S("SealBorderWidth"), 2}});
  // Two wells whose numbers differ by a trailing blank. They must stay two entries, and a
  // component must reach the one whose number has the same blank or lack of it.
  AddRow(db, S("WellType3"), {{S("BoreholeNumber"), S("BH-1")}, {S("WellNumber"), S("MW2")}});
  AddRow(db, S("WellType3"), {{S("BoreholeNumber"), S("BH-1")}, {S("WellNumber"), S("MW2 ")}});
  auto component = [&](const char* well, const char* kind) {
    AddRow(db, S("WellType3_Components"),
           {{S("BoreholeNumber"), S("BH-1")}, {S("WellNumber"), S(well)}, {S("Component"), S(kind)},
            {S("Symbol"), 4}, {S("Library"), S("USCS")}, {S("FillSize"), 2}, {S("VertLines"), 1}});
  };
  component("mw1", "Casing");  // stored in other letter case
  component("MW1", "Screen");
  component("MW2", "Seal");
  component("MW2 ", "Filter");

  std::vector<SLogLayer> layers;
  ASSERT_TRUE(reader.OpenLogLithology(layers, S("BH-1")));
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].Name, S("Sand"));

  std::vector<SLogWell3> wells;
  ASSERT_TRUE(reader.OpenLogWell(wells, S("BH-1")));
  ASSERT_EQ(wells.size(), 3u);
  EXPECT_EQ(wells[0].WellNumber, S("MW1"));
  EXPECT_EQ(wells[0].SealBorderPen, (TVornPen{9, 3, 2}));
  ASSERT_EQ(wells[0].Components.size(), 2u);  // stored order kept
  EXPECT_EQ(wells[0].Components[0].Component, S("Casing"));
  EXPECT_EQ(wells[0].Components[1].Component, S("Screen"));
  EXPECT_EQ(wells[0].Components[0].Library, S("USCS"));
  EXPECT_EQ(wells[0].Components[0].FillSize, 2);
  ASSERT_EQ(wells[1].Components.size(), 1u);
  EXPECT_EQ(wells[1].Components[0].Component, S("Seal"));
  // The wells "MW2" and "MW2 " get one component each. A comparison that trimmed blanks would give
  // both of them Seal and Filter.
  ASSERT_EQ(wells[2].Components.size(), 1u);
  EXPECT_EQ(wells[2].Components[0].Component, S("Filter"));
}

TEST_F(LogReaders, DescriptionModeNamesLayersByName2) {
  Layer("BH-1", "Sand", "SP - poorly graded sand", 0, 1);
  // The mode is switched between two reads of the same row with the same reader, so the name has
  // to be chosen anew in each call and not once for the reader. The stored row holds both names
  // throughout.
  reader.DescriptionMode = true;
  std::vector<SLogLayer> layers;
  ASSERT_TRUE(reader.OpenLogLithology(layers, S("BH-1")));
  EXPECT_EQ(layers.at(0).Name, S("SP - poorly graded sand"));
  reader.DescriptionMode = false;
  ASSERT_TRUE(reader.OpenLogLithology(layers, S("BH-1")));
  EXPECT_EQ(layers.at(0).Name, S("Sand"));
}

TEST_F(LogReaders, AnOlderLogDatabaseWithoutName2FallsBackToNameSilently) {
  // Replaces the database made by SetUp. With the mode on, the reader is asked for a column this
  // table lacks; it must give Name instead, return true and show no box.
  Open({}, true);
  AddRow(db, S("Lithology"), {{S("BoreholeNumber"), S("BH-1")}, {S("Name"), S("Clay")}, {S("TopDepth"), 1.0}});
  reader.DescriptionMode = true;
  Messages messages;
  std::vector<SLogLayer> layers;
  ASSERT_TRUE(reader.OpenLogLithology(layers, S("BH-1")));
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].Name, S("Clay"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LogReaders, GraphsGeophysicsWaterContentAndRemarks) {
  // Takes the project as an argument because the graph list, unlike the points, tells projects
  // apart.
  auto point = [&](const char* project, const char* name, int type, double depth, double value) {
    AddRow(db, S("Graph_Data"), {{S("ProjectNumber"), S(project)}, {S("BoreholeNumber"), S("BH-1")},
                                 {S("GraphName"), S(name)}, {S("GraphType"), type}, {S("Depth"), depth},
                                 {S("Value"), value}});
  };
  // The depths are stored as 3, 1, 2 with values of ten times the depth, so sorting by depth gives
  // 10, 20, 30. The row with type 15 is stored last but lies in the middle by depth, which shows
  // that the type follows stored order and not the deepest point.
  point("P1", "Blows", 4, 3.0, 30.0);
  point("P1", "Blows", 4, 1.0, 10.0);
  point("P1", "Blows", 15, 2.0, 20.0);  // the last stored row's type stays
  point("P1", "CPT", 22, 1.0, 5.0);
  point("P9", "CPT", 22, 2.0, 6.0);      // same name under another project: listed twice

  std::vector<SLogGraph> graphs;
  ASSERT_TRUE(reader.OpenLogGraph(graphs, S("BH-1")));
  ASSERT_EQ(graphs.size(), 3u);
  EXPECT_EQ(graphs[0].GraphName, S("Blows"));
  EXPECT_EQ(graphs[0].GraphType, 15);
  ASSERT_EQ(graphs[0].Points.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(graphs[0].Points[i].Value, 10.0 * double(i + 1));
  EXPECT_EQ(graphs[1].GraphName, S("CPT"));
  EXPECT_EQ(graphs[2].GraphName, S("CPT"));
  // Points are gathered by borehole and graph name without the project. CPT has one point under P1
  // and one under P9, so both entries hold both points.
  EXPECT_EQ(graphs[1].Points.size(), 2u);
  EXPECT_EQ(graphs[2].Points.size(), 2u);

  AddRow(db, S("Geophysics"), {{S("BoreholeNumber"), S("BH-1")}, {S("LogName"), S("Res")}, {S("nSample"), 3}});
  // A log with no data rows must still be listed, with an empty LogData.
  AddRow(db, S("Geophysics"), {{S("BoreholeNumber"), S("BH-1")}, {S("LogName"), S("Gamma")}, {S("nSample"), 0}});
  // Stored as 5, 1, 3 to show the sort by depth: the first entry must have depth 1, and the last,
  // at depth 5, the value 10.
  for (double d : {5.0, 1.0, 3.0})
    AddRow(db, S("Geophysic_Data"),
           {{S("BoreholeNumber"), S("BH-1")}, {S("LogName"), S("Res")}, {S("Depth"), d}, {S("Value"), d * 2}});
  std::vector<SGeophysicData> logs;
  ASSERT_TRUE(reader.OpenLogGeophysics(logs, S("BH-1")));
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0].LogName, S("Res"));
  EXPECT_EQ(logs[0].nSample, 3);
  ASSERT_EQ(logs[0].LogData.size(), 3u);
  EXPECT_DOUBLE_EQ(logs[0].LogData[0].Depth, 1.0);
  EXPECT_DOUBLE_EQ(logs[0].LogData[2].Value, 10.0);
  EXPECT_TRUE(logs[1].LogData.empty());

  // Unlike graph points and geophysical data, these rows are not sorted: 4 stays ahead of 2.
  for (double d : {4.0, 2.0})
    AddRow(db, S("WaterContent"), {{S("BoreholeNumber"), S("BH-1")}, {S("Depth"), d}, {S("WaterContent"), d},
                                   {S("PlasticLimit"), 15.0}, {S("LiquidLimit"), 30.0}});
  std::vector<SWaterContent> water;
  ASSERT_TRUE(reader.OpenWaterContent(water, S("BH-1")));
  ASSERT_EQ(water.size(), 2u);
  EXPECT_DOUBLE_EQ(water[0].Depth, 4.0);  // stored order
  EXPECT_DOUBLE_EQ(water[1].PlasticLimit, 15.0);
  EXPECT_DOUBLE_EQ(water[1].LiquidLimit, 30.0);

  // The two types are stored against alphabetical order, and the list must keep that order. Texts,
  // memos and lines come from three tables and join their entry by RemarkType, so Field notes gets
  // the memo and the line, and Drilling only the text.
  for (const char* type : {"Field notes", "Drilling"})
    AddRow(db, S("Remarks"), {{S("BoreholeNumber"), S("BH-1")}, {S("RemarkType"), S(type)}});
  AddRow(db, S("Remarks_Text"), {{S("BoreholeNumber"), S("BH-1")}, {S("RemarkType"), S("Drilling")},
                                 {S("Depth"), 3.0}, {S("Remark"), S("hard drilling")}});
  AddRow(db, S("Remarks_Memo"), {{S("BoreholeNumber"), S("BH-1")}, {S("RemarkType"), S("Field notes")},
                                 {S("Depth"), 1.0}, {S("Remark"), S("line one\nline two")}});
  AddRow(db, S("Remarks_Lines"), {{S("BoreholeNumber"), S("BH-1")}, {S("RemarkType"), S("Field notes")},
                                  {S("Depth"), 2.0}, {S("Offset"), 4}, {S("ColumnWidth"), 40}});
  std::vector<SLogText> remarks;
  ASSERT_TRUE(reader.OpenRemarkText(remarks, S("BH-1")));
  ASSERT_EQ(remarks.size(), 2u);
  EXPECT_EQ(remarks[0].RemarkType, S("Field notes"));
  EXPECT_TRUE(remarks[0].Texts.empty());
  ASSERT_EQ(remarks[0].Memos.size(), 1u);
  EXPECT_EQ(remarks[0].Memos[0].Remark, S("line one\nline two"));
  ASSERT_EQ(remarks[0].Lines.size(), 1u);
  EXPECT_EQ(remarks[0].Lines[0].Offset, 4);
  EXPECT_EQ(remarks[0].Lines[0].ColumnWidth, 40);
  ASSERT_EQ(remarks[1].Texts.size(), 1u);
  EXPECT_EQ(remarks[1].Texts[0].Remark, S("hard drilling"));
}

// A reader that fails part-way says so, naming the table, and keeps what it read.
TEST_F(LogReaders, AMissingTableIsReportedByName) {
  struct Case {
    const char* missing;
    int reader;  // 0 lithology, 1 samples, 2 wells, 3 graphs, 4 geophysics, 5 water content, 6 remarks
  };
  // The number picks the reader that needs the missing table. For samples, wells, geophysics and
  // remarks it is a second table that is gone, while the one listing the entries is still there.
  const Case cases[] = {{"Lithology", 0},      {"Sample_Text", 1},          {"WellType3_WaterLevels", 2},
                        {"Graph_Data", 3},     {"Geophysic_Data", 4},       {"WaterContent", 5},
                        {"Remarks_Memo", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // Each case starts from a new database, so one table is missing at a time. The rows that
    // follow give the readers of two or more tables an entry to find before they come to the
    // missing one.
    Open({S(c.missing)});
    Sample("BH-1", 2.0, "S1");
    AddRow(db, S("WellType3"), {{S("BoreholeNumber"), S("BH-1")}, {S("WellNumber"), S("W1")}});
    AddRow(db, S("Geophysics"), {{S("BoreholeNumber"), S("BH-1")}, {S("LogName"), S("Res")}});
    AddRow(db, S("Remarks"), {{S("BoreholeNumber"), S("BH-1")}, {S("RemarkType"), S("Notes")}});

    // Made anew for each case, so the count below covers one reader call.
    Messages messages;
    std::vector<SLogLayer> layers;
    std::vector<SLogSample> samples;
    std::vector<QString> types;
    std::vector<SLogWell3> wells;
    std::vector<SLogGraph> graphs;
    std::vector<SGeophysicData> logs;
    std::vector<SWaterContent> water;
    std::vector<SLogText> remarks;
    // Starts as true so that a case number the switch doesn't handle fails the check below instead
    // of passing as an error reported.
    bool ok = true;
    switch (c.reader) {
      case 0: ok = reader.OpenLogLithology(layers, S("BH-1")); break;
      case 1:
        ok = reader.OpenLogSample(samples, types, S("BH-1"));
        EXPECT_EQ(samples.size(), 1u);  // the samples read before the failure stay
        break;
      case 2:
        ok = reader.OpenLogWell(wells, S("BH-1"));
        EXPECT_EQ(wells.size(), 1u);
        break;
      case 3: ok = reader.OpenLogGraph(graphs, S("BH-1")); break;
      case 4: ok = reader.OpenLogGeophysics(logs, S("BH-1")); break;
      case 5: ok = reader.OpenWaterContent(water, S("BH-1")); break;
      case 6: ok = reader.OpenRemarkText(remarks, S("BH-1")); break;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.shown.size(), 1u);
    // Only the start of the text is compared, up to the error's class name; what follows may vary
    // without failing the test.
    EXPECT_TRUE(messages.shown[0].text.startsWith(S("Error reading %1. EDatabaseError").arg(S(c.missing))))
        << messages.shown[0].text.toStdString();
  }
}

// A table that lacks a column a reader takes fails as a missing field, once
// the borehole has rows, naming the table and the column, with the rows read
// before kept; a lacking column no reader takes changes nothing.
TEST_F(LogReaders, AMissingColumnIsReportedAsAMissingField) {
  struct Case {
    const char* table;
    const char* column;
    int reader;  // 0 lithology, 1 samples
    const char* message;  // empty when the rows read as always
  };
  // Four of the five cases must fail. Most of these do so when a field is taken from a row, with
  // the text "not found". Sample_Text without BoreholeNumber fails earlier, in the query that
  // selects by that column, so the text there is the database engine's own.
  const Case cases[] = {
      {"Lithology", "ContactAngle", 0, "Error reading Lithology. EDatabaseErrorField 'ContactAngle' not found."},
      {"Lithology", "ProjectNumber", 0, ""},
      {"Samples", "TypeCode", 1, "Error reading Samples. EDatabaseErrorField 'TypeCode' not found."},
      {"Sample_Text", "Value", 1, "Error reading Sample_Text. EDatabaseErrorField 'Value' not found."},
      {"Sample_Text", "BoreholeNumber", 1, "Error reading Sample_Text. EDatabaseErrorno such column: BoreholeNumber"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    Open();
    // The engine refuses to drop a column that an index still uses, so the index goes first. IF
    // EXISTS lets the statement run whether or not the index is there.
    db.Execute(S("DROP INDEX IF EXISTS cwSampleTextBorehole"));
    db.Execute(S("ALTER TABLE %1 DROP COLUMN %2").arg(S(c.table), S(c.column)));
    // A new reader for each case, so nothing kept from an earlier case can affect which messages
    // appear. It then reads both boreholes, because the second, identical failure must return
    // false again without a second box.
    TLogReader fresh(&db);
    Messages messages;
    for (const char* hole : {"BH-1", "BH-2"}) {
      if (c.reader == 0) {
        // Layer can't be used here: it writes ProjectNumber, which one of the cases has dropped.
        AddRow(db, S("Lithology"), {{S("BoreholeNumber"), S(hole)}, {S("Name"), S("Clay")}, {S("BottomDepth"), 2.0}});
        std::vector<SLogLayer> layers;
        // An empty message means success is expected, so `!*c.message` is the expected return
        // value. With ContactAngle missing, the failure comes while the first row is being read,
        // and that row does not become a layer.
        EXPECT_EQ(fresh.OpenLogLithology(layers, S(hole)), !*c.message);
        EXPECT_EQ(layers.size(), *c.message ? 0u : 1u);
      } else {
        Sample(hole, 2.0, "S1");
        QVariantMap text{{S("BoreholeNumber"), S(hole)}, {S("Depth"), 2.0}, {S("Type"), S("Moisture")},
                         {S("Value"), S("Wet")}};
        // An insert naming the dropped column would itself fail, so the value is left out. In the
        // BoreholeNumber case the text row then belongs to no borehole, and the reader still has
        // to fail.
        if (QLatin1String(c.table) == QLatin1String("Sample_Text")) text.remove(S(c.column));
        AddRow(db, S("Sample_Text"), text);
        std::vector<SLogSample> samples;
        std::vector<QString> types;
        EXPECT_EQ(fresh.OpenLogSample(samples, types, S(hole)), !*c.message);
        // Samples are read before their texts. A failure in Samples therefore leaves the list
        // empty, while one in Sample_Text leaves the sample already read.
        EXPECT_EQ(samples.size(), QLatin1String(c.table) == QLatin1String("Samples") ? 0u : 1u);
      }
    }
    // Shown once for both boreholes.
    ASSERT_EQ(messages.shown.size(), *c.message ? 1u : 0u);
    // The guard is needed because the list is empty in the case that expects no message, and there
    // is no first entry to compare.
    if (*c.message) EXPECT_EQ(messages.shown[0].text, S(c.message));
  }
}

} // namespace

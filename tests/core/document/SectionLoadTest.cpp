/*
 * Opens whole cross sections from real sample databases and checks the document that results. A
 * Sample writes a project and a program database into a temporary folder and opens them; a test
 * may then change stored rows with SQL before it calls OpenFenceDiagram on a document made by
 * Sample::Document. That order matters, because the document takes its content from the databases
 * while it opens. Messages collects the boxes shown on the way, so a test can demand a quiet load
 * or one particular message. The later tests go beyond single fields and compare strata lines with
 * the borehole logs beside them.
 */
#include "DocumentTestSupport.h"

#include "model/SampleProject.h"
#include "TemplateRecords.h"
#include "Units.h"

#include <QElapsedTimer>
#include <cmath>
#include <cstdio>

using namespace doctest;

namespace {

// The sample project (section "A-A'" over BH-01 .. BH-05, logs in metres)
// with the shipped program database.
struct Sample {
  QString folder = cwtest::TempDir("load");
  QString id = QStringLiteral("P1");
  plat::Database data;
  plat::Database program;
  plat::Database log;
  // Counts SectionLoaded calls over all documents made by this Sample, not per document, so a test
  // that expects 1 must open successfully just once.
  int loadedCalls = 0;

  // The creators run first because the handles are opened on the files they write.
  Sample() {
    schema::CreateSampleProject(folder, id);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    data.Open(schema::ProjectDatabasePath(folder, id));
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
    // The document gets no handle to the log database, just the folder and project number. This
    // handle serves the tests' own SQL, such as switching the stored units to feet.
    log.Open(schema::LogDatabasePath(folder, id));
  }

  // The project handed over points at databases owned by this Sample, and the callback captures
  // this, so the Sample must outlive the document. Declaring it first in a test ensures that. A
  // second call gives a fresh document over the same files, which lets a test compare what was
  // saved with what is read back.
  std::unique_ptr<CrossSection> Document() {
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = folder;
    auto doc = std::make_unique<CrossSection>(p);
    doc->Seams.SectionLoaded = [this](CrossSection&) { ++loadedCalls; };
    return doc;
  }
};

// Compares two documents field by field. The ASSERTs on sizes guard the indexing below them; on a
// mismatch they return from this helper, while the calling test runs on.
void ExpectSameDocument(const CrossSection& a, const CrossSection& b) {
  const DataOptions &x = a.DataOptions, &y = b.DataOptions;
  EXPECT_EQ(x.NameID, y.NameID);
  EXPECT_EQ(x.Template, y.Template);
  EXPECT_EQ(x.TopBestFit, y.TopBestFit);
  EXPECT_EQ(x.BottomBestFit, y.BottomBestFit);
  EXPECT_DOUBLE_EQ(x.TopElevation, y.TopElevation);
  EXPECT_DOUBLE_EQ(x.BottomElevation, y.BottomElevation);
  EXPECT_DOUBLE_EQ(x.CorridorWidth, y.CorridorWidth);
  EXPECT_DOUBLE_EQ(x.XScale, y.XScale);
  EXPECT_DOUBLE_EQ(x.YScale, y.YScale);
  EXPECT_DOUBLE_EQ(x.ScaleBarLength, y.ScaleBarLength);
  EXPECT_EQ(x.ScaleUnits, y.ScaleUnits);
  EXPECT_EQ(x.XSecUnits, y.XSecUnits);
  EXPECT_EQ(x.RemarkType1, y.RemarkType1);
  EXPECT_EQ(x.RemarkType3, y.RemarkType3);
  EXPECT_EQ(x.RemarkType22, y.RemarkType22);
  // These two are narrowed to float on both sides because the header stores them in single
  // precision; a value that lost digits on saving must still count as equal.
  EXPECT_FLOAT_EQ(float(x.Nmax), float(y.Nmax));
  EXPECT_FLOAT_EQ(float(x.Emin), float(y.Emin));

  ASSERT_EQ(a.SectionPath.size(), b.SectionPath.size());
  for (size_t i = 0; i < a.SectionPath.size(); ++i) {
    EXPECT_DOUBLE_EQ(a.SectionPath[i].X, b.SectionPath[i].X);
    EXPECT_DOUBLE_EQ(a.SectionPath[i].Y, b.SectionPath[i].Y);
  }
  ASSERT_EQ(a.Boreholes.size(), b.Boreholes.size());
  for (size_t i = 0; i < a.Boreholes.size(); ++i) {
    const hole &h = a.Boreholes[i], &k = b.Boreholes[i];
    SCOPED_TRACE(h.BoreholeNumber.toStdString());
    EXPECT_EQ(h.BoreholeNumber, k.BoreholeNumber);
    EXPECT_DOUBLE_EQ(h.XCoord, k.XCoord);
    EXPECT_DOUBLE_EQ(h.YCoord, k.YCoord);
    EXPECT_DOUBLE_EQ(h.Elevation, k.Elevation);
    EXPECT_DOUBLE_EQ(h.Depth, k.Depth);
    EXPECT_EQ(h.WellSymbol, k.WellSymbol);
    // A differing layer count has to stop the comparison here, since the loop indexes both lists
    // by the first one's size.
    ASSERT_EQ(h.LogLayers.size(), k.LogLayers.size());
    for (size_t j = 0; j < h.LogLayers.size(); ++j)
      EXPECT_DOUBLE_EQ(h.LogLayers[j].BottomDepth, k.LogLayers[j].BottomDepth);
    // Samples and wells are compared by count alone; a change in their contents would not show
    // here.
    EXPECT_EQ(h.LogSamples.size(), k.LogSamples.size());
    EXPECT_EQ(h.LogWells.size(), k.LogWells.size());
  }
  ASSERT_EQ(a.Strata.size(), b.Strata.size());
  for (size_t i = 0; i < a.Strata.size(); ++i) ExpectSameStratum(a.Strata[i], b.Strata[i]);
  ASSERT_EQ(a.LegendStrata.size(), b.LegendStrata.size());
  for (size_t i = 0; i < a.LegendStrata.size(); ++i) ExpectSameLook(a.LegendStrata[i], b.LegendStrata[i]);
  EXPECT_EQ(a.Paragraphs, b.Paragraphs);
  EXPECT_EQ(a.Bitmaps, b.Bitmaps);
  EXPECT_EQ(a.Lines, b.Lines);
  EXPECT_EQ(a.Rectangles, b.Rectangles);
  EXPECT_EQ(a.FenceHeaders, b.FenceHeaders);
}

} // namespace

TEST(SectionLoad, SampleSectionLoadsHeaderTemplatePathAndLogs) {
  Sample s;
  Messages m;
  auto doc = s.Document();
  ASSERT_EQ(doc->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded)
      << m.Texts().join("\n").toStdString();
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
  EXPECT_EQ(doc->EditMode, 1);
  EXPECT_EQ(doc->DataOptions.Template, "Default");
  EXPECT_EQ(doc->Template.Name, "Default");
  EXPECT_EQ(doc->DataOptions.RemarkType3, "MW-1");
  EXPECT_EQ(doc->SectionPath.size(), 3u);
  // Must be an ASSERT, because the lines below index boreholes 0 to 4.
  ASSERT_EQ(doc->Boreholes.size(), 5u);
  EXPECT_EQ(doc->Boreholes[0].BoreholeNumber, "BH-01");
  EXPECT_EQ(doc->Boreholes[4].BoreholeNumber, "BH-05");
  EXPECT_DOUBLE_EQ(doc->Boreholes[1].Elevation, 104.31);
  EXPECT_EQ(doc->Boreholes[0].WellSymbol, 36);
  // The template's slots are N-Value, Lithology and Well.
  for (const hole& h : doc->Boreholes) {
    // Logs are read for the kinds the template's slots name. Layers and samples are therefore
    // present, while graphs and texts stay empty although nothing failed.
    EXPECT_FALSE(h.LogLayers.empty());
    EXPECT_FALSE(h.LogSamples.empty());
    EXPECT_TRUE(h.LogGraphs.empty());
    EXPECT_TRUE(h.LogTexts.empty());
  }
  EXPECT_FALSE(doc->Boreholes[2].LogWells.empty());
  EXPECT_DOUBLE_EQ(doc->LogDepthFactor, 1.0);
  EXPECT_TRUE(doc->KeyMapBoreholes.empty());  // the key-map block is hidden
  EXPECT_EQ(s.loadedCalls, 1);

  // Laid out: the boreholes stand at increasing distances within the path,
  // the elevations are fitted around the data, and the page fits its box.
  const DataOptions& o = doc->DataOptions;
  EXPECT_EQ(o.MMXmin, 0.0);
  // The path has three points, so its length is the sum of two legs: about 111.36 + 109.66 =
  // 221.02. The horizontal range starts at 0 and ends at that length.
  EXPECT_NEAR(o.MMXmax, std::hypot(100.0, 49.0) + std::hypot(100.0, 45.0), 1e-3);
  EXPECT_NEAR(doc->Boreholes[0].HorzCoor, 12.597, 1e-3);
  for (size_t i = 1; i < doc->Boreholes.size(); ++i)
    EXPECT_GT(doc->Boreholes[i].HorzCoor, doc->Boreholes[i - 1].HorzCoor) << i;
  EXPECT_LT(doc->Boreholes.back().HorzCoor, o.MMXmax);
  EXPECT_DOUBLE_EQ(o.YMAX, 104.82);
  // The lower end of the data is a borehole's elevation less its depth, here 103.12 - 18.0 =
  // 85.12. The fitted elevations must enclose 85.12 to 104.82 with some margin, yet stay between
  // 70 and 120.
  EXPECT_DOUBLE_EQ(o.YMIN, 103.12 - 18.0);
  EXPECT_GT(o.TopElevation, o.YMAX);
  EXPECT_LT(o.BottomElevation, o.YMIN);
  EXPECT_LT(o.TopElevation, 120.0);
  EXPECT_GT(o.BottomElevation, 70.0);
  const TRect& page = doc->Template.Page.PageRect;
  const TRect& fence = doc->Template.Fence.FenceRect;
  EXPECT_EQ(page.Left, 0);
  EXPECT_EQ(page.Top, 0);
  EXPECT_GT(page.Width(), 100);
  EXPECT_GT(page.Height(), 100);
  EXPECT_GE(fence.Left, page.Left);
  EXPECT_LE(fence.Right, page.Right);
  EXPECT_GE(fence.Top, page.Top);
  EXPECT_LE(fence.Bottom, page.Bottom);
  EXPECT_GT(fence.Width(), 0);
  // The stored scales stay; the page spans XScale (metres per centimetre)
  // times its paper width in centimetres.
  EXPECT_DOUBLE_EQ(o.XScale, 10.0);
  EXPECT_DOUBLE_EQ(o.YScale, 2.0);
  const SPage& paper = doc->Template.Page;
  // ScaleX is ground length per page unit, so multiplying by the page width gives the ground
  // length across the sheet. At 10 metres per centimetre, paper 20 cm wide would span 200 metres.
  EXPECT_NEAR(doc->ScaleX * page.Width(), 10.0 * ConvertLength(paper.Width, paper.Units, 4), 1e-6);
  EXPECT_NEAR(doc->ScaleY * page.Height(), 2.0 * ConvertLength(paper.Height, paper.Units, 4), 1e-6);
  EXPECT_FALSE(doc->AdjustScales);
}

// AdjustScales is a one-time request: the load that honours it also clears it, so the next load
// would keep the scales it finds.
TEST(SectionLoad, AdjustScalesFitsTheDataOnceAndScalesTheBar) {
  Sample s;
  Messages m;
  auto doc = s.Document();
  // Has to be set before opening, since the fit is made as part of the load.
  doc->AdjustScales = true;
  ASSERT_EQ(doc->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  EXPECT_FALSE(doc->AdjustScales);
  const DataOptions& o = doc->DataOptions;
  const TRect& fence = doc->Template.Fence.FenceRect;
  // The section area holds the elevation span exactly, and the path length
  // with room to its right for the columns of a borehole at the end.
  const double room = fence.Width() - (o.MMXmax - o.MMXmin) / doc->ScaleX;
  // Dividing the path length by ScaleX turns it into page units; what remains of the fence width
  // is the room at the right. It must be positive but less than a quarter of the width, and it
  // comes out as a whole number of page units.
  EXPECT_GT(room, 0.0);
  EXPECT_LT(room, fence.Width() / 4.0);
  EXPECT_NEAR(room, std::round(room), 1e-6);
  // Unlike the horizontal direction, the vertical one keeps no reserve: the fence height covers
  // the elevation span from edge to edge.
  EXPECT_NEAR(doc->ScaleY * fence.Height(), o.TopElevation - o.BottomElevation, 1e-6);
  EXPECT_NE(o.XScale, 10.0);
  // The bar's ground length follows from the new XScale and the template's bar length, rounded to
  // one significant digit. For example, an XScale of 20 and a length of 30 give 20 / 10 * 30 = 60.
  EXPECT_DOUBLE_EQ(o.ScaleBarLength,
                   RoundToSignificantDigits(o.XScale / 10.0 * doc->Template.ScaleBar.Length, 1, false));
}

// Takes a document through the database and back, once per log unit. The Sample is built inside
// the loop so that the switch to feet and the saved copy do not leak into the other round.
TEST(SectionLoad, SaveThenLoadGivesAnEqualDocumentInMetresAndFeet) {
  for (bool feet : {false, true}) {
    SCOPED_TRACE(feet ? "feet" : "metres");
    Sample s;
    Messages m;
    // This changes the units the log database declares, not the depth numbers in it. It must come
    // before the first load, which converts the depths by those units.
    if (feet) s.log.Execute("UPDATE Borehole SET DepthUnits = 0, ElevUnits = 1");
    auto doc = s.Document();
    ASSERT_EQ(doc->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
    // Two upright boreholes and the deviated one; strata of every kind; a legend; page objects.
    doc->Boreholes.resize(2);
    auto other = s.Document();
    doc->DataOptions.XSecUnits = feet ? 3 : 2;
    doc->DataOptions.ScaleUnits = feet ? 2 : 0;
    // The apostrophes here, and both kinds of quotes in the section name below, check that text
    // reaches the tables and comes back unchanged.
    doc->DataOptions.RemarkType22 = "Gamma 'API'";
    // Fixed elevations: with best fit the load fits them to the boreholes again.
    doc->DataOptions.TopBestFit = false;
    doc->DataOptions.BottomBestFit = false;
    doc->DataOptions.TopElevation = 112.5;
    doc->DataOptions.BottomElevation = 76.25;
    std::vector<StrataStruct> strata = SampleStrata();
    // The rotation brings the third stratum to the front and moves the first two back by one: a,
    // b, c, d becomes c, a, b, d. The comparison goes by index, so the expected list must have the
    // order the loader produces.
    std::rotate(strata.begin(), strata.begin() + 2, strata.begin() + 3);  // the hidden one first, as loaded
    // Without this the expected stratum would still have segments that the loaded one lacks.
    strata[0].Segments.clear();  // a hidden stratum keeps no geometry
    doc->Strata = strata;
    doc->LegendStrata = {Stratum("Sand", StrataStruct::Layer, false), Stratum("Peat", StrataStruct::Lense, false)};
    doc->LegendStrata[1].Hidden = true;
    doc->Paragraphs = {{1, 2, 300, 400, "{\\rtf1 Note}", 0xFFFFFF, 0, true, 1}};
    doc->Bitmaps = {{"logo.bmp", 0, 0, 100, 100, 50, 50, true, false}};
    doc->Lines = {{0, 10, 0, 10, {0xFF, psDash, 2}, true, false, 8}};
    doc->Rectangles = {{5, 5, 50, 50, true, {}, 0x00FF00}};
    doc->FenceHeaders = {{"Project", "Harbour \"West\""}};
    // Just the number is set. The rest of this borehole is filled in on load from the project's
    // own row for BH-12.
    hole deviated;
    deviated.BoreholeNumber = "BH-12";
    doc->Boreholes.push_back(deviated);
    const QString name = "B-B' \"copy\"";
    ASSERT_TRUE(doc->SaveCrossSection(name, true));

    auto loaded = s.Document();
    ASSERT_EQ(loaded->OpenFenceDiagram(name), CrossSection::LoadResult::Loaded);
    EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
    // The deviated borehole takes its project row, as every borehole does.
    ASSERT_EQ(loaded->Boreholes.size(), 3u);
    // The document in memory knows just the number of this borehole, so it takes over the loaded
    // one before the comparison. Entry 2 is thus compared with itself, and the real check of the
    // boreholes rests on entries 0 and 1.
    doc->Boreholes[2] = loaded->Boreholes[2];
    EXPECT_EQ(loaded->Boreholes[2].DevSurvey.Readings.size(), 0u);  // the map supplies the survey
    ExpectSameDocument(*loaded, *doc);
    // One foot is 0.3048 metres, so this factor turns stored feet into the metres the document
    // works in.
    EXPECT_DOUBLE_EQ(loaded->LogDepthFactor, feet ? 0.3048 : 1.0);

    // Log depths follow the units of the log database.
    plat::Query q(&s.log, "SELECT MAX(BottomDepth) FROM Lithology WHERE BoreholeNumber = 'BH-01'");
    q.Open();
    // Taking the maximum over the layers avoids relying on the order in which they were read.
    double deepest = 0;
    for (const SLogLayer& l : loaded->Boreholes[0].LogLayers) deepest = std::max(deepest, l.BottomDepth);
    // The query returns the raw stored number, so the factor is applied here by hand: a stored
    // depth of 10 must appear as 3.048 in the feet round and as 10 in the other.
    EXPECT_NEAR(deepest, q.AsFloat(0) * (feet ? 0.3048 : 1.0), 1e-9);
  }
}

// Each case damages one piece of the project and expects a result and exactly one message. A
// missing header, template or path ends the load, whereas a missing borehole row is reported and
// the section still opens with its five boreholes.
TEST(SectionLoad, MissingPiecesEndWithAClearMessage) {
  struct Case {
    const char* what;
    const char* sql;  // applied to the project database
    // Given to every message box of the case, whether or not it is a question. IDYES is what leads
    // on to the template chooser.
    int answer;       // to the template question
    QString chosen;   // from the template chooser
    CrossSection::LoadResult result;
    // Looked for with contains, so a fragment is enough, but it must match the shown text letter
    // for letter.
    const char* message;
  };
  const Case cases[] = {
      {"no header row", "DELETE FROM XFence", plat::IDOK, "", CrossSection::LoadResult::NoSection,
       "The cross section \"A-A'\" does not exist in the project database."},
      {"template gone, not chosen", "UPDATE XFence SET Template = 'Gone'", plat::IDNO, "",
       CrossSection::LoadResult::NoTemplate,
       "The Template for this cross section doesn't not exist in the database! Do you wish to choose another"},
      {"template gone, chooser cancelled", "UPDATE XFence SET Template = 'Gone'", plat::IDYES, "",
       CrossSection::LoadResult::NoTemplate, "The Template for this cross section"},
      {"template gone, another chosen", "UPDATE XFence SET Template = 'Gone'", plat::IDYES, "Default",
       CrossSection::LoadResult::Loaded, "The Template for this cross section"},
      {"one-point path", "DELETE FROM XPath WHERE [Index] > 0", plat::IDOK, "", CrossSection::LoadResult::PathTooShort,
       "fewer than two points"},
      {"borehole row missing", "DELETE FROM Borehole WHERE BoreholeNumber = 'BH-02'", plat::IDOK, "",
       CrossSection::LoadResult::Loaded, "BH-02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sample s;
    Messages m(c.answer);
    s.data.Execute(c.sql);
    auto doc = s.Document();
    int chooserCalls = 0;
    // Stands in for the chooser dialog and counts its calls, so the test can tell that a refused
    // question never opens it.
    doc->Seams.ChooseTemplate = [&](CrossSection&) {
      ++chooserCalls;
      return c.chosen;
    };
    EXPECT_EQ(doc->OpenFenceDiagram(schema::kSampleSection), c.result);
    // An ASSERT, since the next line reads the first message. It also rules out a second box for
    // the same damage.
    ASSERT_EQ(m.seen.size(), 1) << m.Texts().join("\n").toStdString();
    EXPECT_TRUE(m.seen[0].text.contains(c.message)) << m.seen[0].text.toStdString();
    EXPECT_EQ(chooserCalls, c.answer == plat::IDYES ? 1 : 0);
    if (c.result == CrossSection::LoadResult::Loaded) {
      EXPECT_EQ(doc->DataOptions.Template, "Default");
      EXPECT_EQ(doc->Boreholes.size(), 5u);
      EXPECT_EQ(s.loadedCalls, 1);
    }
    // With too short a path the load stops part way: the template has been read by then, but no
    // boreholes are kept and the layout has not run.
    if (c.result == CrossSection::LoadResult::PathTooShort) {
      EXPECT_TRUE(doc->Boreholes.empty());
      EXPECT_EQ(doc->Template.Name, "Default");
      EXPECT_EQ(doc->DataOptions.MMXmax, 0.0);  // not laid out
    }
  }
}

// A template can name default series for its slots. They are taken where the stored section leaves
// a slot unset and ignored where it has its own choice.
TEST(SectionLoad, DefaultSeriesFillOnlyUnsetSlots) {
  Sample s;
  Messages m;
  // There is no WHERE, so this applies to whichever template the section uses. Slot 2 changes from
  // Lithology to Graph, and with no slot left that asks for lithology the layer lists are empty at
  // the end.
  s.program.Execute("UPDATE TemplateFence SET FBoreholeType1 = ' Double Graph ', FBoreholeName1 = 'G1', "
                    "FBoreholeName12 = 'G2', FBoreholeType2 = 'Graph', FBoreholeName2 = 'Solo', "
                    "FBoreholeName22 = 'Never'");
  s.data.Execute("UPDATE XFence SET RemarkType1 = ' EMPTY ', RemarkType11 = 'Kept', RemarkType2 = 'Mine'");
  auto doc = s.Document();
  ASSERT_EQ(doc->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  // Slot 1 holds EMPTY with blanks around it, which still counts as unset. The slot then takes
  // both template names, G1 and G2, so the stored 'Kept' is replaced along with it.
  EXPECT_EQ(doc->DataOptions.RemarkType1, "G1");
  EXPECT_EQ(doc->DataOptions.RemarkType11, "G2");
  // This slot already has a series, so neither 'Solo' nor 'Never' from the template is used.
  EXPECT_EQ(doc->DataOptions.RemarkType2, "Mine");
  EXPECT_EQ(doc->DataOptions.RemarkType22, "EMPTY");
  // A kind with blanks around it calls for no reader: no graphs are read.
  for (const hole& h : doc->Boreholes) EXPECT_TRUE(h.LogLayers.empty());
}

// Rebuilds the header table without the series, extent and scale-bar columns. The load must supply
// values for what is absent and add the series and extent columns to the table itself.
TEST(SectionLoad, OlderHeaderTableLoadsWithDefaultsAndGainsSeriesAndExtents) {
  Sample s;
  Messages m;
  s.data.Execute("DROP TABLE XFence");
  s.data.Execute("CREATE TABLE XFence (ProjectID TEXT (100), NameID TEXT (200), Template TEXT (200), CorridorWidth "
                 "DOUBLE, TopBestFit YESNO, TopElevation DOUBLE, BottomBestFit YESNO, BottomElevation DOUBLE, XScale "
                 "DOUBLE, YScale DOUBLE, ScaleUnits LONG, XSecUnits LONG)");
  // Columns not listed here stay null, so the load has to cope with null values as well as absent
  // columns.
  s.data.Execute("INSERT INTO XFence (NameID, Template, XScale) VALUES (:N, 'Default', 10)",
                 {{"N", schema::kSampleSection}});
  auto doc = s.Document();
  ASSERT_EQ(doc->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  EXPECT_DOUBLE_EQ(doc->DataOptions.ScaleBarLength, 25.0);
  EXPECT_EQ(doc->DataOptions.RemarkType3, "EMPTY");
  EXPECT_EQ(doc->DataOptions.RemarkType33, "EMPTY");
  // An extent with nothing stored gets a wide default range: 0 as the lower value and 99999 as the
  // upper one.
  EXPECT_DOUBLE_EQ(doc->DataOptions.Emax, 99999.0);
  EXPECT_DOUBLE_EQ(doc->DataOptions.Nmin, 0.0);
  // Read after opening, because the load itself alters the table.
  const QStringList columns = s.data.ColumnNames("XFence");
  EXPECT_FALSE(columns.contains("ScaleBarLength"));  // only the saver adds it
  for (const char* c : {"RemarkType1", "RemarkType33", "Emax", "Nmin"}) EXPECT_TRUE(columns.contains(c)) << c;
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
}

TEST(SectionLoad, SampleSectionsWithStrata) {
  struct Case {
    const char* name;
    QStringList boreholes;
    int strata;
  } cases[] = {
      {schema::kSampleSectionB, {"BH-06", "BH-07", "BH-08", "BH-09"}, 5},
      {schema::kSampleSectionC, {"BH-01", "BH-06", "BH-10"}, 6},
  };
  Sample s;
  Messages m;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = s.Document();
    // The time is printed for information and not asserted, so a slow machine cannot fail the
    // test.
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(doc->OpenFenceDiagram(c.name), CrossSection::LoadResult::Loaded) << m.Texts().join("\n").toStdString();
    std::printf("load of %s: %lld ms\n", c.name, static_cast<long long>(clock.elapsed()));
    EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
    EXPECT_EQ(doc->SectionPath.size(), 2u);
    QStringList numbers;
    for (const hole& h : doc->Boreholes) numbers << h.BoreholeNumber;
    EXPECT_EQ(numbers, c.boreholes);
    for (size_t i = 1; i < doc->Boreholes.size(); ++i)
      EXPECT_GT(doc->Boreholes[i].HorzCoor, doc->Boreholes[i - 1].HorzCoor);
    ASSERT_EQ(int(doc->Strata.size()), c.strata);
    for (const StrataStruct& st : doc->Strata) {
      // The checks below use segment 0 directly, so a stratum with no segment must stop the test
      // here.
      ASSERT_EQ(st.Segments.size(), 1u) << st.StrataName.toStdString();
      // A borrowed line keeps no points of its own.
      for (const TBoundary* line : {&st.Segments[0].Top, &st.Segments[0].Bottom})
        EXPECT_GE(line->Points.size(), line->IsBorrowed() ? 0u : 3u);
      EXPECT_TRUE(st.StrataLoc);
      // Every line lies inside the section's fitted elevations.
      for (const TBoundary* line : {&st.Segments[0].Top, &st.Segments[0].Bottom})
        for (const MyPoint& p : line->Points) {
          EXPECT_LE(p.Y, doc->DataOptions.TopElevation);
          EXPECT_GE(p.Y, doc->DataOptions.BottomElevation);
        }
    }
    // Layers go down: each own bottom lies below the stratum's own top
    // (a layer that thins out meets its top at the end).
    for (const StrataStruct& st : doc->Strata)
      if (!st.Segments[0].Top.IsBorrowed()) {
        const auto& top = st.Segments[0].Top.Points;
        const auto& bottom = st.Segments[0].Bottom.Points;
        // Top and bottom are compared point by point at the same X, which needs lists of equal
        // length. Strata with a borrowed top are skipped, as they have no top points of their own
        // to pair.
        ASSERT_EQ(top.size(), bottom.size()) << st.StrataName.toStdString();
        // The comparison in the loop allows equal elevations, so a layer with no thickness
        // anywhere would pass it. This flag demands at least one point where the bottom is truly
        // lower.
        bool thick = false;
        for (std::size_t i = 0; i < top.size(); ++i) {
          EXPECT_EQ(top[i].X, bottom[i].X);
          EXPECT_LE(bottom[i].Y, top[i].Y) << st.StrataName.toStdString();
          thick = thick || bottom[i].Y < top[i].Y;
        }
        EXPECT_TRUE(thick) << st.StrataName.toStdString();
      }
  }
  // B-B': the clay's top is the fill's bottom, borrowed.
  auto doc = s.Document();
  ASSERT_EQ(doc->OpenFenceDiagram(schema::kSampleSectionB), CrossSection::LoadResult::Loaded);
  // A borrowed line refers to its owner by stratum name and segment index, and the shared line is
  // that segment's bottom. Moving the fill's bottom therefore moves the clay's top, with no second
  // copy to keep in step.
  const TBoundary& clayTop = doc->Strata[1].Segments[0].Top;
  EXPECT_EQ(clayTop.UseThis, doc->Strata[0].StrataName);
  EXPECT_EQ(clayTop.UseThisIndex, 0);
  EXPECT_TRUE(clayTop.Points.empty());
  // The owner holds the points itself, so following the reference takes one step and ends there.
  EXPECT_FALSE(doc->Strata[0].Segments[0].Bottom.IsBorrowed());
  EXPECT_FALSE(doc->Strata[2].Segments[0].Top.IsBorrowed());
}

TEST(SectionLoad, SlotKindsAreTakenWithoutSurroundingBlanks) {
  // The logs a slot needs are read by the same rule the painters and menus
  // use: the kind text without blanks around it.
  Sample s;
  Messages m;
  s.program.Execute("UPDATE TemplateFence SET FBoreholeType3 = :Kind WHERE Name = :Name",
                    {{"Kind", " Graph "}, {"Name", QString::fromLatin1(schema::kDefaultTemplate)}});
  auto doc = s.Document();
  ASSERT_EQ(doc->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded)
      << m.Texts().join("\n").toStdString();
  // SlotKind counts from zero, so index 2 is the slot stored in FBoreholeType3.
  EXPECT_EQ(doc->Template.Fence.SlotKind(2), "Graph");
  ASSERT_FALSE(doc->Boreholes.empty());
  for (const hole& h : doc->Boreholes) EXPECT_FALSE(h.LogGraphs.empty()) << h.BoreholeNumber.toStdString();
}

TEST(SectionLoad, SampleStrataFollowTheLogsBesideThem) {
  // At every borehole of a sample section, each stratum that reaches it has
  // its top and bottom on boundaries of the borehole's lithology, and the
  // borehole's layer between them is the stratum's own.
  Sample s;
  Messages m;
  for (const char* name : {schema::kSampleSectionB, schema::kSampleSectionC}) {
    SCOPED_TRACE(name);
    auto doc = s.Document();
    ASSERT_EQ(doc->OpenFenceDiagram(name), CrossSection::LoadResult::Loaded);
    // Follows a borrowed line to the owner's bottom, one step and no further. If the owner is
    // missing it records a failure and hands back the line itself; should that line hold no
    // points, the interpolation below gives NaN and the stratum is skipped.
    const auto lineOf = [&](const TBoundary& line) -> const TBoundary& {
      if (!line.IsBorrowed()) return line;
      for (const StrataStruct& owner : doc->Strata)
        if (owner.StrataName == line.UseThis) return owner.Segments[std::size_t(line.UseThisIndex)].Bottom;
      ADD_FAILURE() << "no owner " << line.UseThis.toStdString();
      return line;
    };
    // Elevation of a line at x, straight between its points; NaN outside it.
    const auto at = [](const TBoundary& line, double x) {
      const auto& p = line.Points;
      // Written as i + 1 < size because the size is unsigned: with an empty list, size - 1 would
      // wrap round to a huge number. As an example, between (0, 100) and (50, 90) the elevation at
      // x = 20 is 100 + 20 / 50 * -10 = 96.
      for (std::size_t i = 0; i + 1 < p.size(); ++i)
        if (p[i].X <= x && x <= p[i + 1].X)
          return p[i].Y + (x - p[i].X) / (p[i + 1].X - p[i].X) * (p[i + 1].Y - p[i].Y);
      return std::nan("");
    };
    int checked = 0;
    for (const hole& h : doc->Boreholes) {
      ASSERT_FALSE(h.LogLayers.empty()) << h.BoreholeNumber.toStdString();
      QList<double> contacts;  // elevations of the borehole's layer boundaries
      // Log depths count downwards from the borehole's top, so they are subtracted from its
      // elevation. A layer from 2 to 5 in a borehole at 104 has its contacts at 102 and 99.
      for (const SLogLayer& l : h.LogLayers) contacts << h.Elevation - l.TopDepth << h.Elevation - l.BottomDepth;
      for (const StrataStruct& st : doc->Strata) {
        const double top = at(lineOf(st.Segments[0].Top), h.HorzCoor);
        const double bottom = at(lineOf(st.Segments[0].Bottom), h.HorzCoor);
        // NaN means the stratum does not extend to this borehole, and a thickness under 0.01 means
        // it has thinned out here. In both cases there is no layer to look for.
        if (std::isnan(top) || std::isnan(bottom) || top - bottom < 0.01) continue;
        SCOPED_TRACE(h.BoreholeNumber.toStdString() + " " + st.StrataName.toStdString());
        const auto onContact = [&](double y) {
          for (double c : contacts)
            if (std::fabs(c - y) < 0.02) return true;
          return false;
        };
        EXPECT_TRUE(onContact(top)) << top;
        EXPECT_TRUE(onContact(bottom)) << bottom;
        // The middle is used because it lies clear of both contacts. With a top of 102, a bottom
        // of 98 and a borehole at 104, the depth is 104 - 100 = 4.
        const double middle = h.Elevation - 0.5 * (top + bottom);  // depth below the top
        QString layer;
        // The interval includes its top and excludes its bottom, so a depth on a contact belongs
        // to the lower layer. If no layer matches, the name stays unset and the comparison below
        // fails.
        for (const SLogLayer& l : h.LogLayers)
          if (l.TopDepth <= middle && middle < l.BottomDepth) layer = l.Name;
        EXPECT_EQ(layer, st.StrataName);
        ++checked;
      }
    }
    // Skipped strata leave no trace, so a section where everything was skipped would pass.
    // Demanding ten real comparisons per section prevents that.
    EXPECT_GE(checked, 10);
  }
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
}

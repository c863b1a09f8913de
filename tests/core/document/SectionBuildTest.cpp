/*
 * Builds a new cross section from a template and checks what the document holds afterwards:
 * options, path, boreholes, strata, elevations and the callbacks raised. A test creates a Build,
 * which sets up its own project and program databases in a temporary folder, adjusts the template,
 * path or project flags, takes a document from Document() and hands it to Run(). A Messages object
 * is in place before the build runs, recording the messages and supplying the answer to a
 * question. Strata come either from a generator the test installs in the document's seams or from
 * the built-in layer joiner.
 */
#include "DocumentTestSupport.h"

#include "model/SampleProject.h"

#include <cmath>

using namespace doctest;

namespace {

// The sample project, the shipped program database and a new section along
// the sample path over BH-01, BH-03 and BH-05 (BH-02 offered, not chosen).
struct Build {
  QString folder = cwtest::TempDir("build");
  QString id = QStringLiteral("P1");
  plat::Database data;
  plat::Database program;
  int loadedCalls = 0;
  int strataChangedCalls = 0;
  // The section length follows from these points: hypot(100, 49) + hypot(100, 45) is about 111.36
  // + 109.66 = 221.02.
  std::vector<Point_2D> path{{512300.0, 5403198.0}, {512400.0, 5403247.0}, {512500.0, 5403292.0}};
  std::vector<SBorehole> boreholes{{"a", "b", "BH-01", true},
                                   {"a", "b", "BH-02", false},
                                   {"a", "b", "BH-03", true},
                                   {"a", "b", "BH-05", true}};
  // Floats this large cannot hold the tenths: 5403000.3f is stored as 5403000.5, because floats
  // are 0.5 apart in that range. Expected values must therefore be widened from this array, not
  // written out as decimals.
  std::array<float, 4> extent{512000.1f, 513000.7f, 5403000.3f, 5404000.9f};

  // The schema calls create the database files, so they come before the Open calls.
  Build() {
    schema::CreateSampleProject(folder, id);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    data.Open(schema::ProjectDatabasePath(folder, id));
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
  }

  // The document gets pointers to this object's databases and callbacks that capture this. The
  // Build must therefore outlive the document and stay at the same address, which is why tests
  // declare it first.
  std::unique_ptr<CrossSection> Document() {
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = folder;
    auto doc = std::make_unique<CrossSection>(p);
    doc->Seams.SectionLoaded = [this](CrossSection&) { ++loadedCalls; };
    doc->Seams.StrataChanged = [this](CrossSection&) { ++strataChangedCalls; };
    return doc;
  }

  // Path, boreholes and extent are read as they stand at the call, so a test changes them
  // beforehand. The section name is fixed, and the check that nothing was stored looks for that
  // same name.
  CrossSection::LoadResult Run(CrossSection& doc, const QString& templ = "Default") {
    return doc.BuildCrossSectionFromTemplate("New-1", templ, path, boreholes, extent);
  }
};

// Makes a stratum from pairs of top and bottom elevations, one pair for each segment. X grows by
// 10 with every point and is not reset between top, bottom or segments: tops {101.5, 101.0} and
// bottom {95.0} get X 10, 20 and 30. Only the Y values are meaningful. StrataType keeps its
// default, so a ground surface made here is marked by its name alone.
StrataStruct Stratum(const QString& name, std::vector<std::pair<std::vector<double>, std::vector<double>>> segments) {
  StrataStruct s;
  s.StrataName = name;
  double x = 0.0;
  for (const auto& [top, bottom] : segments) {
    TFullBoundary g;
    for (double y : top) g.Top.Points.push_back(Pt(x += 10.0, y));
    for (double y : bottom) g.Bottom.Points.push_back(Pt(x += 10.0, y));
    s.Segments.push_back(g);
  }
  return s;
}

} // namespace

TEST(SectionBuild, DefaultTemplateWithTheSampleBoreholes) {
  Build b;
  Messages m;
  // A template without a well column: the build reads the wells anyway.
  b.program.Execute("UPDATE TemplateFence SET FBoreholeType3 = 'Text' WHERE Name = 'Default'");
  auto doc = b.Document();
  doc->AdjustScales = false;
  ASSERT_EQ(b.Run(*doc), CrossSection::LoadResult::Loaded) << m.Texts().join("\n").toStdString();
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();

  const DataOptions& o = doc->DataOptions;
  EXPECT_EQ(doc->EditMode, 1);
  EXPECT_EQ(o.NameID, "New-1");
  EXPECT_EQ(o.Template, "Default");
  EXPECT_EQ(doc->Template.Name, "Default");
  EXPECT_DOUBLE_EQ(o.XScale, 10.0);
  EXPECT_DOUBLE_EQ(o.YScale, 2.0);
  EXPECT_EQ(o.XSecUnits, 2);
  EXPECT_DOUBLE_EQ(o.ScaleBarLength, 25.0);
  EXPECT_DOUBLE_EQ(o.CorridorWidth, 0.0);
  // The extent is expected to arrive as the exact widened float, hence the plain equality.
  EXPECT_EQ(o.Emin, double(b.extent[0]));
  EXPECT_EQ(o.Emax, double(b.extent[1]));
  EXPECT_EQ(o.Nmin, double(b.extent[2]));
  EXPECT_EQ(o.Nmax, double(b.extent[3]));
  for (const QString& r : {o.RemarkType1, o.RemarkType2, o.RemarkType3, o.RemarkType11, o.RemarkType22,
                           o.RemarkType33})
    EXPECT_EQ(r, "EMPTY");

  // The size assertions stop the test before an index below could run past the end.
  ASSERT_EQ(doc->SectionPath.size(), 3u);
  EXPECT_EQ(doc->SectionPath[1].X, 512400.0);
  ASSERT_EQ(doc->Boreholes.size(), 3u);
  EXPECT_EQ(doc->Boreholes[0].BoreholeNumber, "BH-01");
  EXPECT_EQ(doc->Boreholes[1].BoreholeNumber, "BH-03");
  EXPECT_EQ(doc->Boreholes[2].BoreholeNumber, "BH-05");
  EXPECT_DOUBLE_EQ(doc->Boreholes[1].Elevation, 103.77);
  // Positions along the section must rise strictly in the order of the chosen boreholes, and the
  // first borehole lies beyond the section's start.
  EXPECT_GT(doc->Boreholes[0].HorzCoor, 0.0);
  EXPECT_GT(doc->Boreholes[1].HorzCoor, doc->Boreholes[0].HorzCoor);
  EXPECT_GT(doc->Boreholes[2].HorzCoor, doc->Boreholes[1].HorzCoor);
  EXPECT_FALSE(doc->Boreholes[1].LogWells.empty());  // BH-03 has the well
  for (const hole& h : doc->Boreholes) {
    EXPECT_FALSE(h.LogLayers.empty());
    EXPECT_FALSE(h.LogSamples.empty());
    EXPECT_TRUE(h.LogGraphs.empty());
  }
  EXPECT_GT(doc->ScaleX, 0.0);
  EXPECT_GT(o.TopElevation, o.BottomElevation);
  EXPECT_EQ(b.loadedCalls, 1);

  // Nothing of the new section is stored.
  plat::Query q(&b.data, "SELECT COUNT(*) FROM XFence WHERE NameID = 'New-1'");
  q.Open();
  EXPECT_EQ(q.AsInteger(0), 0);

  // The loader, on the same template, skips the wells.
  auto loaded = b.Document();
  ASSERT_EQ(loaded->OpenFenceDiagram(schema::kSampleSection), CrossSection::LoadResult::Loaded);
  EXPECT_TRUE(loaded->Boreholes[2].LogWells.empty());
}

TEST(SectionBuild, TemplateScalesOfZeroBecomeOne) {
  Build b;
  Messages m;
  b.program.Execute("UPDATE TemplateFence SET FXScale = 0, FYScale = 0 WHERE Name = 'Default'");
  auto doc = b.Document();
  ASSERT_EQ(b.Run(*doc), CrossSection::LoadResult::Loaded);
  EXPECT_DOUBLE_EQ(doc->DataOptions.XScale, 1.0);
  EXPECT_DOUBLE_EQ(doc->DataOptions.YScale, 1.0);
}

TEST(SectionBuild, ShortPathAndMissingTemplateStopTheBuild) {
  {
    Build b;
    Messages m;
    b.path.resize(1);
    auto doc = b.Document();
    EXPECT_EQ(b.Run(*doc), CrossSection::LoadResult::PathTooShort);
    // The template and the path are already in the document when the short path is refused, but no
    // borehole has been read. A caller that gets PathTooShort therefore holds a partly filled
    // document.
    EXPECT_EQ(doc->Template.Name, "Default");
    EXPECT_TRUE(doc->Boreholes.empty());
    EXPECT_EQ(doc->SectionPath.size(), 1u);
    EXPECT_EQ(b.loadedCalls, 0);
    EXPECT_EQ(b.strataChangedCalls, 0);
  }
  {
    Build b;
    Messages m(plat::IDNO);
    auto doc = b.Document();
    EXPECT_EQ(b.Run(*doc, "Gone"), CrossSection::LoadResult::NoTemplate);
    ASSERT_EQ(m.seen.size(), 1);
    EXPECT_TRUE(m.seen[0].text.startsWith("The Template for this cross section"));
    EXPECT_EQ(b.loadedCalls, 0);
  }
}

TEST(SectionBuild, GeneratedStrataFitTheElevationsAndTheKeepQuestionDecides) {
  struct Case {
    const char* what;
    int answer;
    bool ask;
    // Listed alphabetically, because the names found are sorted before the comparison.
    QStringList kept;
  } cases[] = {
      {"not asked", plat::IDYES, false, {"Clay", "Ground Surface", "Peat", "Sand"}},
      {"kept", plat::IDYES, true, {"Clay", "Ground Surface", "Peat", "Sand"}},
      {"not kept", plat::IDNO, true, {"Ground Surface"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build b;
    Messages m(c.answer);
    auto doc = b.Document();
    doc->Project.AutoStrata = true;
    doc->Project.AutoStrataMessage = c.ask;
    doc->Project.DescriptionMode = true;
    // These two known strata are what the generator should receive as KnownStrata.
    doc->ProjectStrataList = {Stratum("Clay", {}), Stratum("Sand", {})};
    LayerJoinerInput seen;
    doc->Seams.GenerateStrata = [&](CrossSection&, const LayerJoinerInput& in) {
      seen = in;
      // Only each stratum's first segment counts: the 40 below is ignored.
      return std::vector<StrataStruct>{Stratum("Clay", {{{101.5, 101.0}, {95.0}}, {{50.0}, {40.0}}}),
                                       Stratum("Ground Surface", {{{104.25}, {}}}), Stratum("Peat", {}),
                                       Stratum("Sand", {{{94.0}, {88.5, 89.0}}})};
    };
    ASSERT_EQ(b.Run(*doc), CrossSection::LoadResult::Loaded);
    EXPECT_EQ(seen.Boreholes.size(), 3u);
    EXPECT_EQ(seen.KnownStrata.size(), 2u);
    EXPECT_NEAR(seen.SectionLength, std::hypot(100.0, 49.0) + std::hypot(100.0, 45.0), 1e-3);
    EXPECT_TRUE(seen.NameListMode);
    EXPECT_FALSE(seen.UseIntersections);
    // The extents run left, right, top, bottom, with elevation growing upwards, so the third value
    // exceeds the fourth.
    EXPECT_EQ(seen.WorldExtents[0], 0.0f);
    EXPECT_GT(seen.WorldExtents[1], seen.WorldExtents[0]);
    EXPECT_GT(seen.WorldExtents[2], seen.WorldExtents[3]);

    // The highest first-segment point is the ground's 104.25 and the lowest is Sand's 88.5; Peat,
    // having no segments, adds nothing. The same figures hold when the strata are refused, so the
    // fitted elevations outlast the strata they came from.
    EXPECT_FLOAT_EQ(float(doc->DataOptions.TopElevation), 104.25f);
    EXPECT_FLOAT_EQ(float(doc->DataOptions.BottomElevation), 88.5f);
    QStringList names;
    for (const StrataStruct& s : doc->Strata) names << s.StrataName;
    // Repeats and order are dropped here, so this checks only which strata remain.
    names.removeDuplicates();
    names.sort();
    EXPECT_EQ(names, c.kept);
    EXPECT_EQ(m.seen.size(), c.ask ? 1 : 0);
    if (c.ask) {
      EXPECT_EQ(m.seen[0].text, "Do you want to keep the Auto generated Strata?");
      EXPECT_EQ(m.seen[0].caption, "Keep Strata");
    }
    // Refusing cuts the strata down to the ground surface, and a second StrataChanged call is
    // expected for it. Testing the answer alone is enough, as the only case with IDNO is one that
    // asks.
    EXPECT_EQ(b.strataChangedCalls, c.answer == plat::IDNO ? 2 : 1);
  }
}

TEST(SectionBuild, WithoutStratumPointsTheElevationsStayAsLaidOut) {
  // No generation at all, and a joiner that gives strata without points.
  for (bool generate : {false, true}) {
    SCOPED_TRACE(generate ? "generated, no points" : "no generation");
    Build b;
    Messages m;
    auto doc = b.Document();
    doc->Project.AutoStrata = generate;
    // Installed in both passes, so the empty result without generation shows that AutoStrata
    // decides, not the presence of a generator.
    doc->Seams.GenerateStrata = [](CrossSection&, const LayerJoinerInput&) {
      // Two ways of having no points: Clay has no segments, while Sand has one segment with both
      // boundaries empty.
      return std::vector<StrataStruct>{Stratum("Clay", {}), Stratum("Sand", {{{}, {}}})};
    };
    ASSERT_EQ(b.Run(*doc), CrossSection::LoadResult::Loaded);
    const DataOptions& o = doc->DataOptions;
    EXPECT_EQ(doc->Strata.size(), generate ? 2u : 0u);
    EXPECT_GT(o.TopElevation, o.BottomElevation);
    EXPECT_GE(o.TopElevation, 104.82);          // fitted around BH-01 .. BH-05
    // 102.65 - 15.0 = 87.65, so the section must reach at least 15 below the lowest borehole top
    // used here.
    EXPECT_LE(o.BottomElevation, 102.65 - 15.0);
    // Loose limits that fail if an extreme starting value of a minimum or maximum search is left
    // in the elevations.
    EXPECT_LT(o.TopElevation, 1000.0);
    EXPECT_GT(o.BottomElevation, -1000.0);
  }
}

TEST(SectionBuild, TheLayerJoinerGeneratesTheStrataAndTheQuestionFollowsThem) {
  // Without a generator of its own the build runs the layer joiner on the
  // section's boreholes. The keep question comes only when strata besides
  // the ground surface were generated.
  struct Case {
    const char* what;
    bool autoStrata;
    bool onlyGround;  // a generator that gives the ground surface only
    bool asked;
  } cases[] = {
      {"strata from the logs", true, false, true},
      {"no generation", false, false, false},
      {"only a ground surface", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build b;
    Messages m(plat::IDYES);
    auto doc = b.Document();
    doc->Project.AutoStrata = c.autoStrata;
    doc->Project.AutoStrataMessage = true;
    if (c.onlyGround)
      doc->Seams.GenerateStrata = [](CrossSection&, const LayerJoinerInput&) {
        return std::vector<StrataStruct>{Stratum("Ground Surface", {{{}, {104.0, 103.0}}})};
      };
    ASSERT_EQ(b.Run(*doc), CrossSection::LoadResult::Loaded);
    EXPECT_EQ(m.seen.size(), c.asked ? 1 : 0) << m.Texts().join("\n").toStdString();
    // The remaining checks need strata made by the layer joiner, which only the first case has.
    if (!c.autoStrata || c.onlyGround) continue;
    QStringList names;
    for (const StrataStruct& s : doc->Strata) names << s.StrataName;
    // The three boreholes share their layers: each runs from edge to edge.
    EXPECT_EQ(names.join(','), "Fill,Clay,Silty Sand,Sand,Gravel,Limestone,Ground Surface");
    ASSERT_EQ(doc->Strata.size(), 7u);
    // Stops before the last stratum, the ground surface, which is checked separately. Writing i +
    // 1 < size also avoids the unsigned wrap that size - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < doc->Strata.size(); ++i) {
      const StrataStruct& s = doc->Strata[i];
      EXPECT_EQ(s.StrataType, StrataStruct::Layer);
      const auto& top = s.Segments[0].Top.Points;
      // Five points: the left edge, one at each of the three boreholes, and the right edge.
      ASSERT_EQ(top.size(), 5u);
      EXPECT_EQ(float(top.front().X), doc->WorldExtents[0]);
      EXPECT_EQ(float(top.back().X), doc->WorldExtents[1]);
    }
    EXPECT_EQ(doc->Strata.back().StrataType, StrataStruct::GroundSurface);
    // The ground surface runs over the boreholes' tops, edge to edge.
    const auto& ground = doc->Strata.back().Segments[0].Bottom.Points;
    ASSERT_EQ(ground.size(), 5u);
    // Index 0 is the left edge, so index 1 is BH-01 and index 3 is BH-05.
    EXPECT_FLOAT_EQ(float(ground[1].Y), 104.82f);
    EXPECT_FLOAT_EQ(float(ground[3].Y), 102.65f);
    EXPECT_EQ(float(ground.front().X), doc->WorldExtents[0]);
    EXPECT_EQ(float(ground.back().X), doc->WorldExtents[1]);
    // The elevations span the generated strata.
    EXPECT_GE(doc->DataOptions.TopElevation, 104.82);
    // The small allowance absorbs float rounding around 87.65.
    EXPECT_LE(doc->DataOptions.BottomElevation, 102.65 - 15.0 + 1e-4);
  }
}

// A new section built with its strata generated over the sample project's
// BH-01, BH-03 and BH-05, whose middle log is changed as a user's logs are:
// stopped short, missing, or with depths that overlap. The strata are
// checked as a geologist checks them.
#include "DocumentTestSupport.h"

#include "../correlation/JoinerSectionChecks.h"

using namespace doctest;

namespace {

struct Case {
  const char* what;
  QStringList change;    // statements on the log database
  QStringList messages;  // what the build says
  // Whether the generated strata pass BH-03 below its base (the layers it
  // did not reach), and the layers it has.
  bool beneath;
};

} // namespace

TEST(SectionBuildCorrelation, AMiddleLogStoppedShortMissingOrOverlapping) {
  const QString names = "Fill,Clay,Silty Sand,Sand,Gravel,Limestone,Ground Surface";
  const Case cases[] = {
      {"the middle borehole stopped in the silty sand",
       {"DELETE FROM Lithology WHERE BoreholeNumber = 'BH-03' AND Name IN ('Sand', 'Gravel', 'Limestone')",
        "UPDATE Lithology SET BottomDepth = TopDepth + 0.5 WHERE BoreholeNumber = 'BH-03' AND Name = 'Silty Sand'",
        "UPDATE Borehole SET Depth = (SELECT BottomDepth FROM Lithology WHERE BoreholeNumber = 'BH-03' AND "
        "Name = 'Silty Sand') WHERE BoreholeNumber = 'BH-03'"},
       {},
       true},
      {"the middle borehole without a log", {"DELETE FROM Lithology WHERE BoreholeNumber = 'BH-03'"}, {}, false},
      {"depths that overlap in the middle log",
       {"UPDATE Lithology SET BottomDepth = BottomDepth + 0.25 WHERE BoreholeNumber = 'BH-03' AND Name = 'Clay'"},
       {"The depths of these layers overlap in their boreholes' logs; each layer is drawn down to the top of the "
        "layer below it:\nBH-03: Clay 0.85 - 3.7 overlaps Silty Sand from 3.45"},
       false},
  };
  // Each case on its own: a failed assertion ends only its case.
  const auto check = [&names](const Case& c) {
    SampleBuild sample("correlation");
    {
      plat::Database log;
      log.Open(sample.LogPath());
      for (const QString& statement : c.change) log.Execute(statement);
    }
    CrossSection doc(sample.Context());

    Messages m;
    ASSERT_EQ(sample.Build(doc, "New-1"), CrossSection::LoadResult::Loaded);
    EXPECT_EQ(m.Texts().join("\n---\n").toStdString(), c.messages.join("\n---\n").toStdString());

    // Every layer once, from edge to edge; nothing overlaps or crosses.
    QStringList generated;
    for (const StrataStruct& s : doc.Strata) generated << s.StrataName;
    EXPECT_EQ(generated.join(','), names);
    const float left = doc.WorldExtents[0];
    const float right = doc.WorldExtents[1];
    const QStringList faults = joinertest::SectionFaults(doc.Strata, left, right);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    ASSERT_EQ(doc.Boreholes.size(), 3u);
    const hole& middle = doc.Boreholes[1];
    double base = middle.Elevation;
    for (const SLogLayer& l : middle.LogLayers) base = std::min(base, middle.Elevation - l.BottomDepth);
    for (std::size_t i = 0; i + 1 < doc.Strata.size(); ++i) {
      const StrataStruct& s = doc.Strata[i];
      SCOPED_TRACE(s.StrataName.toStdString());
      ASSERT_EQ(s.StrataType, StrataStruct::Layer);
      const auto& top = s.Segments[0].Top.Points;
      const auto& bottom = s.Segments[0].Bottom.Points;
      ASSERT_FALSE(top.empty());
      ASSERT_FALSE(bottom.empty());
      EXPECT_EQ(float(top.front().X), left);
      EXPECT_EQ(float(top.back().X), right);
      EXPECT_EQ(float(bottom.front().X), left);
      EXPECT_EQ(float(bottom.back().X), right);
      // At BH-03 each stratum has a thickness; those below its base run on
      // beneath it.
      const auto t = joinertest::At(top, middle.HorzCoor);
      const auto b = joinertest::At(bottom, middle.HorzCoor);
      ASSERT_TRUE(t && b);
      EXPECT_GT(*t, *b);
      if (c.beneath && i >= 3) {
        EXPECT_LE(*t, base + 1e-4);
      }
    }
    // The ground runs over the tops of the three boreholes.
    const auto& ground = doc.Strata.back().Segments[0].Bottom.Points;
    ASSERT_EQ(ground.size(), 5u);
    EXPECT_FLOAT_EQ(float(ground[2].Y), float(middle.Elevation));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    check(c);
  }
}

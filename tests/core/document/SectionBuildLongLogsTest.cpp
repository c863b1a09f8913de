// A new section over boreholes with very long logs: built with its strata
// generated, every layer correlated, without waiting on the whole of one
// log against the whole of the next.
#include "DocumentTestSupport.h"

#include <cmath>

using namespace doctest;

TEST(SectionBuildLongLogs, ThreeBoreholesOfTenThousandLayers) {
  constexpr int kLayers = 10000;
  SampleBuild sample("longlogs");
  const QString id = sample.id;

  // The three boreholes' logs replaced by 10,000 layers of eight
  // lithologies repeated.
  const QStringList holes{"BH-01", "BH-03", "BH-05"};
  {
    plat::Database log;
    log.Open(sample.LogPath());
    log.BeginTransaction();
    log.Execute("DELETE FROM Lithology WHERE BoreholeNumber IN ('BH-01', 'BH-03', 'BH-05')");
    for (int b = 0; b < 3; ++b) {
      double depth = 0.0;
      plat::Query insert(&log,
                         "INSERT INTO Lithology (ProjectNumber, BoreholeNumber, Name, Name2, TopDepth, BottomDepth, "
                         "StratumCode, StratumLibrary, StratumBGColor, StratumFGColor) VALUES (:p, :b, :n, :n, :t, "
                         ":d, :c, 'USCS', :g, 0)");
      for (int k = 0; k < kLayers; ++k) {
        const double thickness = 0.5 + 0.25 * std::sin(0.7 * k) + 0.05 * std::sin(b + k);
        insert.SetParam("p", id);
        insert.SetParam("b", holes[b]);
        insert.SetParam("n", QStringLiteral("Layer kind %1").arg(k % 8));
        insert.SetParam("t", depth);
        insert.SetParam("d", depth + thickness);
        insert.SetParam("c", 1 + k % 8);
        insert.SetParam("g", 0x1F1F1F * (k % 8));
        insert.ExecSQL();
        depth += thickness;
      }
      log.Execute(QStringLiteral("UPDATE Borehole SET Depth = %1 WHERE BoreholeNumber = '%2'").arg(depth).arg(holes[b]));
    }
    log.Commit();
  }

  Messages m;
  CrossSection doc(sample.Context());
  ASSERT_EQ(sample.Build(doc, "Long", holes), CrossSection::LoadResult::Loaded);
  EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join('\n').toStdString();

  // One stratum per layer, each through the three boreholes, and the ground.
  ASSERT_EQ(doc.Strata.size(), std::size_t(kLayers) + 1);
  for (int k = 0; k < kLayers; ++k) {
    const StrataStruct& s = doc.Strata[std::size_t(k)];
    ASSERT_EQ(s.StrataType, StrataStruct::Layer) << k;
    const auto& top = s.Segments[0].Top.Points;
    ASSERT_EQ(top.size(), 5u) << k;
    for (int b = 0; b < 3; ++b) {
      ASSERT_EQ(top[std::size_t(b) + 1].BoreholeIndex, b) << k;
      ASSERT_EQ(top[std::size_t(b) + 1].LayerIndex, k) << k;
    }
  }
  EXPECT_EQ(doc.Strata.back().StrataType, StrataStruct::GroundSurface);
}

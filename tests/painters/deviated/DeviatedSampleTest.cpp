// The sample project's inclined borehole on a section built from the
// default template, drawn along its survey.
#include "Database.h"
#include "DeviatedFixture.h"
#include "Dialogs.h"
#include "LogSurveys.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "drawing/BoreholePlot.h"
#include "drawing/DeviatedColumns.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace cwtest;

namespace {

// Installs the shipped sample data in a temporary folder, builds a section through two boreholes
// from the "Default" template and paints both. The trace of the second one is then computed from
// the same view and used as a guide: pixels are probed along it, so the test fails if the painted
// strip and the computed trace part ways.
TEST(DeviatedSample, InclinedBoreholeIsDrawnAlongItsSurvey) {
  const QString root = TempDir("sample");
  const QString dbFolder = QDir(root).filePath("db");
  const QString bmpFolder = QDir(root).filePath("bitmaps");
  QDir().mkpath(dbFolder);
  QDir().mkpath(bmpFolder);
  const schema::InstallResult installed = schema::InstallShippedData(dbFolder, bmpFolder);
  // Any message request is answered with OK until the test ends, so no step waits for a user.
  plat::ScopedAnswerers answers{[](const plat::MessageRequest&) { return plat::IDOK; }};

  plat::Database data, program, log;
  data.Open(schema::ProjectDatabasePath(installed.projectFolder, installed.projectId));
  program.Open(QDir(dbFolder).filePath(schema::kProgramDatabaseFile));
  log.Open(schema::LogDatabasePath(installed.projectFolder, installed.projectId));
  // The project keeps plain pointers to the databases, which are declared earlier and so outlive
  // both it and the view.
  CrossSectionProject p;
  p.DataDB = &data;
  p.CordwaneDB = &program;
  p.ProjectNumber = installed.projectId;
  p.Directory = installed.projectFolder;
  TFenceView view(p);
  view.BitmapFolder = bmpFolder;
  view.Doc.AdjustScales = false;
  // The map's record: the survey rows of the log database.
  view.Doc.Seams.GetBoreholeFromMap = [&log](CrossSection&, hole& h) { cwtest::ReadSurveyFromLog(log, h); };
  // The path runs 120 east and 45 north, about 128 long, inside the extents passed to the build.
  const std::vector<Point_2D> path{{512380.0, 5403110.0}, {512500.0, 5403155.0}};
  const std::vector<SBorehole> holes{{"a", "b", "BH-11", true}, {"a", "b", "BH-12", true}};
  ASSERT_EQ(view.Doc.BuildCrossSectionFromTemplate("Dev-1", "Default", path, holes,
                                                  {512000.0f, 513000.0f, 5403000.0f, 5404000.0f}),
            CrossSection::LoadResult::Loaded);
  view.SyncSites();
  SFence& f = view.Doc.Template.Fence;
  f.FBoreholeType1 = "None";
  f.FBoreholeType2 = "Lithology";
  f.FBoreholeType3 = "None";
  ASSERT_EQ(view.Doc.Boreholes.size(), 2u);
  ASSERT_EQ(view.Doc.Boreholes[1].BoreholeNumber, "BH-12");

  const TRect page = view.Doc.Template.Page.PageRect;
  QImage image = WhitePage(page.Right + 10, page.Bottom + 10);
  {
    plat::Canvas canvas(&image);
    for (int i = 0; i < 2; ++i) PlotBars(view, canvas, i, false);
  }
  const hole& h = view.Doc.Boreholes[1];
  ASSERT_FALSE(h.DevSurvey.Readings.empty());
  const TDevTrace trace = BuildDeviatedTrace(view, h, 1.0);
  ASSERT_GE(trace.size(), 3u);
  // The survey runs away from the collar along the section: the trace leans.
  EXPECT_GT(trace.back().Centre.x(), trace.front().Centre.x());
  EXPECT_GT(trace.back().Centre.y(), trace.front().Centre.y());
  // The lithology patterns fill the borehole strip along the trace.
  int painted = 0, rows = 0;
  for (int y = trace.front().Centre.y() + 2; y < trace.back().Centre.y() - 2; y += 5) {
    const int x = StripLineXAtY(y, trace, 1);
    // Rows where the trace leaves the image are not counted, so they cannot lower the painted
    // share.
    if (y < 0 || y >= image.height() || x < 0 || x >= image.width())
      continue;
    ++rows;
    // Three neighbouring pixels are tried because a pattern has white gaps between its strokes.
    if (!IsWhite(image, x, y) || !IsWhite(image, x + 1, y) || !IsWhite(image, x - 1, y))
      ++painted;
  }
  ASSERT_GT(rows, 5);
  // Integer division rounds the limit down: with 6 rows it is 4, so 5 must be painted.
  EXPECT_GT(painted, rows * 3 / 4);
}

} // namespace

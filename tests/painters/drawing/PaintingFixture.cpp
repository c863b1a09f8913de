/*
 * Builds a sample project on disk and opens one section of it in a view that is ready to paint.
 * SampleFiles creates the files and then opens its databases; OpenSection hands the view pointers
 * to two of them, so the SampleFiles object must outlive the use of that view.
 */
#include "PaintingFixture.h"

#include "model/DatabaseSchema.h"
#include "model/PatternBitmaps.h"
#include "model/SampleProject.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace painttest {

SampleFiles::SampleFiles() : folder(cwtest::TempDir("paint")) {
  bitmaps = folder + "/Bitmaps";
  schema::CreateSampleProject(folder, id);
  schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
  patterns::WritePatternBitmaps(bitmaps);
  data.Open(schema::ProjectDatabasePath(folder, id));
  program.Open(folder + "/" + schema::kProgramDatabaseFile);
  log.Open(schema::LogDatabasePath(folder, id));
}

std::unique_ptr<TFenceView> OpenSection(SampleFiles& files, const QString& name) {
  CrossSectionProject p;
  p.DataDB = &files.data;
  p.CordwaneDB = &files.program;
  p.ProjectNumber = files.id;
  p.Directory = files.folder;
  auto view = std::make_unique<TFenceView>(p);
  view->Doc.PageView.Width = 1000;
  view->Doc.PageView.Height = 700;
  view->Doc.PageView.PixelsPerInch = 96;
  // EXPECT, since ASSERT cannot be used in a function that returns a value: a failed load is
  // recorded and the view is still returned.
  EXPECT_EQ(view->Doc.OpenFenceDiagram(name), CrossSection::LoadResult::Loaded);
  view->SyncSites();
  view->Geo.ScrollBox.Width = 1000;
  view->Geo.ScrollBox.Height = 700;
  view->Geo.ScreenPixelsPerInch = 96;
  view->BitmapFolder = files.bitmaps;
  return view;
}

void WriteSolidPattern(const QString& folder, const QString& file, QRgb color) {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(color);
  ASSERT_TRUE(image.save(folder + "/" + file, "BMP"));
}

// Swaps the stored byte order and drops alpha: 0x2040C0 becomes 0xC04020, comparable with a pixel.
QRgb Rgb(TColor color) { return plat::ToQColor(color).rgb() & 0xFFFFFFu; }

} // namespace painttest

// The page exported from the editor window: the generated sections of 10, 60
// and 200 boreholes exported onto an A3 sheet at 100 pixels per centimetre
// (4200 x 2970 pixels, in the orientation of the template's page), as a
// Windows bitmap file and as an enhanced metafile. Floor of the bitmap: a
// white image of the same size written as a bitmap file; of the metafile: a
// file of the same number of bytes written.
#include "BenchProject.h"
#include "EditorPageView.h"
#include "PairedTiming.h"

#include "TemplateRecords.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {


// An A3 sheet at 100 pixels per centimetre in the orientation of the page.
QSize A3Pixels(EditorPageView& page) {
  return page.View().Doc.Template.Page.Direction == SPage::Portrait ? QSize(2970, 4200) : QSize(4200, 2970);
}

QString OutputFile(const BenchProject& project, const char* name) {
  return QDir(QFileInfo(project.ProjectDb).absolutePath()).filePath(QString::fromLatin1(name));
}

void SectionSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("boreholes")->Arg(10)->Arg(60)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
}

void BM_PageExportBitmap(benchmark::State& state) {
  EditorPageView* const shown = EditorPageView::Shown(int(state.range(0)));
  if (!shown) {
    state.SkipWithError("The section did not load.");
    return;
  }
  const QSize pixels = A3Pixels(*shown);
  const QString file = OutputFile(BenchProject::Section(int(state.range(0))), "export.bmp");
  const QString floorFile = OutputFile(BenchProject::Section(int(state.range(0))), "floor.bmp");
  bool written = true;
  PairedTiming::Run(
      state, [&] { written = shown->ExportBitmap(file, pixels) && written; },
      [&] {
        QImage blank(pixels, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QString error;
        plat::WriteWholeFile(floorFile, [&blank](QIODevice& d) { return blank.save(&d, "BMP"); }, error);
      });
  if (!written) state.SkipWithError("The bitmap was not written.");
  state.counters["pixels"] = double(pixels.width()) * pixels.height();
  QFile::remove(file);
  QFile::remove(floorFile);
}
BENCHMARK(BM_PageExportBitmap)->Apply(SectionSizes);

void BM_PageExportMetafile(benchmark::State& state) {
  EditorPageView* const shown = EditorPageView::Shown(int(state.range(0)));
  if (!shown) {
    state.SkipWithError("The section did not load.");
    return;
  }
  const QString file = OutputFile(BenchProject::Section(int(state.range(0))), "export.emf");
  const QString floorFile = OutputFile(BenchProject::Section(int(state.range(0))), "floor.emf");
  const QSize pixels = A3Pixels(*shown);
  bool written = shown->ExportMetafile(file, pixels);  // once, for the floor's size
  const QByteArray same(QFileInfo(file).size(), '\0');
  PairedTiming::Run(
      state, [&] { written = shown->ExportMetafile(file, pixels) && written; },
      [&] {
        QString error;
        plat::WriteWholeFile(floorFile, [&same](QIODevice& d) { return d.write(same) == same.size(); }, error);
      });
  if (!written) state.SkipWithError("The metafile was not written.");
  state.counters["bytes"] = double(same.size());
  QFile::remove(file);
  QFile::remove(floorFile);
}
BENCHMARK(BM_PageExportMetafile)->Apply(SectionSizes);

} // namespace

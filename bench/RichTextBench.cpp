// Time to draw a paragraph text of 1,800 short paragraphs into its box on the
// page as the page is zoomed in (100 % to 30,000 %, the last some 1,200
// zoom-in clicks): the stored text read, laid out for the box and drawn,
// as the first paint after a zoom does. Only what the lines that fit into
// the box need should be laid out, however large the fonts are scaled.
#include "BenchApplication.h"
#include "RunBenchmarks.h"
#include "Rtf.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

QByteArray ShortParagraphs(int count) {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 ";
  for (int i = 0; i < count; ++i) rtf += "ab " + QByteArray::number(i) + "\\par ";
  return rtf + "}";
}

// The argument is the percentage. The box is 2 x 2 inches of the page at
// that zoom, its top left corner in a screen of 1600 x 1000 pixels.
void BM_RichTextZoomed(benchmark::State& state) {
  const int percent = int(state.range(0));
  const QByteArray text = ShortParagraphs(1800);
  QImage screen(1600, 1000, QImage::Format_RGB32);
  const int side = 192 * percent / 100;
  int variant = 0;
  qint64 characters = 0;
  for (auto _ : state) {
    screen.fill(Qt::white);
    QPainter painter(&screen);
    // A box of another height each time: the layout is not kept from the
    // run before.
    const QRect box(100, 100, side, side + (variant++ % 1000));
    const qint64 before = plat::RichTextCharactersLaidOut();
    benchmark::DoNotOptimize(plat::RenderRichText(painter, box, text, percent));
    characters = plat::RichTextCharactersLaidOut() - before;
  }
  state.counters["laid_out_chars"] = double(characters);
}
BENCHMARK(BM_RichTextZoomed)->Arg(100)->Arg(1000)->Arg(5000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  const BenchApplication app(argv);
  return RunBenchmarks(argc, argv);
}

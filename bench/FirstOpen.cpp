// The first-open benchmark's child: a fresh process that opens one
// generated section as the editor window does when it is the first opened
// since the program started (nothing kept from an earlier load or paint),
// then opens it once more in the same process, and prints the times on one
// line:
//
//   cw-first-open load=NS paint=NS show=NS cpu=NS again=NS
//
// load: the databases' connections aside (the program holds them open
// before any section opens), the new view and the section's load; paint:
// the page laid out and painted into the raster the window shows; show: that
// raster drawn into a window-sized picture, as the window's paint does;
// cpu: the processor time of the three; again: the three once more.
//
// The window-sized picture stands for the main window's backing store,
// which the program makes and paints when its main window first shows,
// long before a section opens: it is made and painted before the first
// opening, and each show paints into it again.
//
//   cw_first_open DATABASE-FOLDER BITMAP-FOLDER PROGRAM-DB ID FOLDER PROJECT-DB LOG-DB SECTION N LOG-N
#include "BenchApplication.h"
#include "BenchProject.h"
#include "EditorPageView.h"

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <ctime>

namespace {

long long Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Times {
  long long load = 0, paint = 0, show = 0, cpu = 0;
  bool loaded = false;
};

Times OpenOnce(EditorPageView& page, QImage& window) {
  Times t;
  const long long cpu0 = Now(CLOCK_PROCESS_CPUTIME_ID);
  const long long t0 = Now(CLOCK_MONOTONIC);
  page.NewView();
  t.loaded = page.Load();
  const long long t1 = Now(CLOCK_MONOTONIC);
  page.RepaintPage();
  const long long t2 = Now(CLOCK_MONOTONIC);
  {
    window.fill(Qt::white);
    QPainter p(&window);
    p.drawPixmap(0, 0, page.ShowPicture());
  }
  const long long t3 = Now(CLOCK_MONOTONIC);
  t.load = t1 - t0;
  t.paint = t2 - t1;
  t.show = t3 - t2;
  t.cpu = Now(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
  return t;
}

} // namespace

int main(int argc, char** argv) {
  const BenchApplication app(argv);
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const BenchProject project = BenchProject::FromArguments(args);
  if (project.SectionName.isEmpty()) {
    std::fprintf(stderr, "cw_first_open: the project's folders and files are missing\n");
    return 2;
  }
  EditorPageView page(project);
  page.OpenDatabases();
  QImage window(EditorPageView::kBoxWidth, EditorPageView::kBoxHeight, QImage::Format_ARGB32_Premultiplied);
  window.fill(Qt::white);
  const Times first = OpenOnce(page, window);
  const Times again = OpenOnce(page, window);
  if (!first.loaded || !again.loaded) {
    std::fprintf(stderr, "cw_first_open: the section did not load\n");
    return 1;
  }
  std::printf("cw-first-open load=%lld paint=%lld show=%lld cpu=%lld again=%lld\n", first.load, first.paint,
              first.show, first.cpu, again.load + again.paint + again.show);
  return 0;
}

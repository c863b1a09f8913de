// Opening a section that other sections cross thousands of times: the
// generated section of 60 boreholes, crossed by a section whose path of
// 29,999 points zigzags across it (every tenth point clicked onto the
// crossed line itself), with 40 strata that run the whole length of that
// path, as a section built on it holds them. Each crossing is a column of
// the crossing section's 40 strata on the page.
//
// BM_CrossedSectionIntersections times the intersections step of the
// opening alone (finding the crossings, resolving and cutting the crossing
// section's strata, ordering and checking them); BM_CrossedSectionOpen the
// whole opening up to the picture the editor window shows (load_ms the
// load with its intersections step, paint_ms the page with every column).
// Floor: the same section opened and painted without the crossing section.
//
// BM_TwiceCrossedSectionPictures: the same section crossed some 60,000
// times by two such sections whose paths of 29,999 points each shuttle to
// and fro along it, every segment crossing it: the page's columns stand
// some forty to a pixel.
#include "BenchProject.h"
#include "Database.h"
#include "EditorPageView.h"
#include "LayeredStrata.h"
#include "PairedTiming.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "drawing/PageExport.h"
#include "model/CrossSection.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kPathPoints = 29999;
constexpr int kLinePoints = 600;  // points of each stratum line along the crossing section
constexpr double kX0 = 500000.0, kY0 = 5400000.0;  // where the generated sections lie
constexpr double kSectionLength = 25.0 * 61;        // the generated section of 60 boreholes, from kX0 east
const QString kCrossing = QStringLiteral("Winding");

using MapPath = std::vector<std::pair<double, double>>;

// The crossing section's path as the map stores it: points on the map's
// pixel lattice (half a metre), zigzagging 50 m to either side of the
// crossed section's line while it runs east along it, every tenth point on
// the line.
MapPath ZigzagPath() {
  MapPath path;
  path.reserve(kPathPoints);
  for (int i = 0; i < kPathPoints; ++i) {
    const double x = kX0 - 200.0 + 0.5 * i;
    const double y = i % 10 == 0 ? kY0 : kY0 + (i % 2 ? 50.0 : -50.0);
    path.push_back({x, y});
  }
  return path;
}

// A path zigzagging 50 m to either side of the crossed section's line on
// the same lattice, every segment across it, while it shuttles between the
// section's ends (12.5 m in from each) half a metre a point; `start` is the
// step of the shuttle it starts at.
MapPath ShuttlePath(int start) {
  const int steps = int((kSectionLength - 25.0) / 0.5);  // from one end to the other
  MapPath path;
  path.reserve(kPathPoints);
  for (int i = 0; i < kPathPoints; ++i) {
    const int step = (i + start) % (2 * steps);
    const double x = kX0 + 12.5 + 0.5 * (step <= steps ? step : 2 * steps - step);
    path.push_back({x, kY0 + (i % 2 ? 50.0 : -50.0)});
  }
  return path;
}

double PathLength(const MapPath& path) {
  double length = 0.0;
  for (std::size_t i = 1; i < path.size(); ++i)
    length += std::hypot(path[i].first - path[i - 1].first, path[i].second - path[i - 1].second);
  return length;
}

double Top(int k, double x) { return 100.0 - 2.0 * k + 0.4 * std::sin(0.0007 * x + 0.3 * k); }

// 40 strata along the whole crossing section (LayeredStrata.h), the lenses
// from a fifth to four fifths of it.
std::vector<StrataStruct> CrossingStrata(double length) { return LayeredStrata(kLinePoints, length, 0.2, 0.8, Top); }

// The generated section's project copied, with the crossing sections added
// (each its path and its strata).
struct CrossedProject {
  QTemporaryDir dir;
  BenchProject project = BenchProject::Section(60);

  explicit CrossedProject(const std::vector<std::pair<QString, MapPath>>& crossing) {
    const BenchProject& source = BenchProject::Section(60);
    project.Folder = dir.path();
    project.ProjectDb = QDir(dir.path()).filePath(QFileInfo(source.ProjectDb).fileName());
    project.LogDb = QDir(dir.path()).filePath(QFileInfo(source.LogDb).fileName());
    if (!QFile::copy(source.ProjectDb, project.ProjectDb) || !QFile::copy(source.LogDb, project.LogDb))
      throw plat::EDatabaseError(QStringLiteral("The bench's project could not be copied."));
    plat::Database data(project.ProjectDb);
    plat::Database program(project.ProgramDb);
    data.Open();
    program.Open();
    for (const auto& [name, path] : crossing) {
      {
        plat::Transaction t(data);
        plat::Query row(&data, "INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) VALUES (:P, "
                               ":N, :I, :X, :Y)");
        row.SetParam(QStringLiteral("P"), project.Id);
        row.SetParam(QStringLiteral("N"), name);
        for (int i = 0; i < int(path.size()); ++i) {
          row.SetParam(QStringLiteral("I"), i);
          row.SetParam(QStringLiteral("X"), path[std::size_t(i)].first);
          row.SetParam(QStringLiteral("Y"), path[std::size_t(i)].second);
          row.ExecSQL();
        }
        t.Commit();
      }
      CrossSectionProject p;
      p.DataDB = &data;
      p.CordwaneDB = &program;
      p.ProjectNumber = project.Id;
      p.Directory = project.Folder;
      CrossSection section(p);
      section.Strata = CrossingStrata(PathLength(path));
      if (!section.SaveStrata(name, false))
        throw plat::EDatabaseError(QStringLiteral("The bench's crossing strata could not be saved."));
    }
  }
};

CrossedProject& Crossed() {
  static CrossedProject made({{kCrossing, ZigzagPath()}});
  return made;
}

// Crossed by two shuttling paths, the second starting at the other end.
CrossedProject& TwiceCrossed() {
  const int steps = int((kSectionLength - 25.0) / 0.5);
  static CrossedProject made({{QStringLiteral("Shuttle East"), ShuttlePath(0)},
                              {QStringLiteral("Shuttle West"), ShuttlePath(steps)}});
  return made;
}

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_CrossedSectionIntersections(benchmark::State& state) {
  CrossedProject& crossed = Crossed();
  EditorPageView page(crossed.project);
  page.OpenDatabases();
  page.FindCrossings = true;
  page.NewView();
  if (!page.Load()) {
    state.SkipWithError("The section did not load.");
    return;
  }
  EditorPageView plain(crossed.project);
  plain.OpenDatabases();
  CrossSection& doc = page.View().Doc;
  std::size_t crossings = 0;
  PairedTiming::Run(
      state,
      [&] {
        doc.BuildIntersections(QString());
        crossings = doc.Intersections ? doc.Intersections->Crossings.size() : 0;
      },
      [&] {
        plain.NewView();
        benchmark::DoNotOptimize(plain.Load());
      });
  state.counters["crossings"] = double(crossings);
  if (crossings < 1000) state.SkipWithError("The section is crossed too few times.");
}
BENCHMARK(BM_CrossedSectionIntersections)
    ->Name("BM_CrossedSectionIntersections/path_points:29999")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_CrossedSectionOpen(benchmark::State& state) {
  CrossedProject& crossed = Crossed();
  EditorPageView page(crossed.project), plain(crossed.project);
  page.OpenDatabases();
  plain.OpenDatabases();
  page.FindCrossings = true;
  bool loaded = true;
  double load = 0.0, paint = 0.0;
  std::size_t crossings = 0;
  PairedTiming::Run(
      state, [&] { page.NewView(); },
      [&] {
        const auto t0 = Clock::now();
        loaded = page.Load() && loaded;
        const auto t1 = Clock::now();
        page.RepaintPage();
        QPixmap shown = page.ShowPicture();
        benchmark::DoNotOptimize(shown);
        const auto t2 = Clock::now();
        load += Ms(t1 - t0);
        paint += Ms(t2 - t1);
      },
      [&] {
        plain.NewView();
        benchmark::DoNotOptimize(plain.Load());
        plain.RepaintPage();
        QPixmap shown = plain.ShowPicture();
        benchmark::DoNotOptimize(shown);
      });
  const CrossSection& doc = page.View().Doc;
  crossings = doc.Intersections ? doc.Intersections->Crossings.size() : 0;
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["load_ms"] = load / n;
  state.counters["paint_ms"] = paint / n;
  state.counters["crossings"] = double(crossings);
  if (!loaded) state.SkipWithError("The section did not load.");
  else if (crossings < 1000) state.SkipWithError("The section is crossed too few times.");
}
BENCHMARK(BM_CrossedSectionOpen)
    ->Name("BM_CrossedSectionOpen/path_points:29999")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The section opened twice, with its crossing sections (`page`) and without
// them (`plain`), each painted once; false, with the benchmark's error set,
// when it did not load.
bool LoadWithAndWithoutCrossings(EditorPageView& page, EditorPageView& plain, benchmark::State& state) {
  page.OpenDatabases();
  plain.OpenDatabases();
  page.FindCrossings = true;
  page.NewView();
  plain.NewView();
  if (!page.Load() || !plain.Load()) {
    state.SkipWithError("The section did not load.");
    return false;
  }
  page.RepaintPage();
  plain.RepaintPage();
  return true;
}

// The page's other pictures after the opening: the recorded page (the
// picture the exports and checks replay, picture_ms), the page exported as
// an enhanced metafile (metafile_ms) and as a bitmap (bitmap_ms), each of
// the page's default size. Floor: the same three of the section without the
// crossing section (floor_picture_ms its recorded page).
void BM_CrossedSectionPictures(benchmark::State& state) {
  CrossedProject& crossed = Crossed();
  EditorPageView page(crossed.project), plain(crossed.project);
  if (!LoadWithAndWithoutCrossings(page, plain, state)) return;
  const QString file = crossed.dir.filePath(QStringLiteral("page.out"));
  bool made = true;
  double picture = 0.0, metafile = 0.0, bitmap = 0.0, plainPicture = 0.0;
  const auto pictures = [&](EditorPageView& view, bool timed) {
    const QSize size = view.PictureSize();
    view.RepaintPage();  // a fresh paint: the picture is recorded anew
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(view.View().Picture.size());
    const auto t1 = Clock::now();
    made = view.ExportMetafile(file, size) && made;
    const auto t2 = Clock::now();
    made = view.ExportBitmap(file, size) && made;
    const auto t3 = Clock::now();
    if (timed) {
      picture += Ms(t1 - t0);
      metafile += Ms(t2 - t1);
      bitmap += Ms(t3 - t2);
    } else {
      plainPicture += Ms(t1 - t0);
    }
  };
  PairedTiming::Run(state, [&] { pictures(page, true); }, [&] { pictures(plain, false); });
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["picture_ms"] = picture / n;
  state.counters["metafile_ms"] = metafile / n;
  state.counters["bitmap_ms"] = bitmap / n;
  state.counters["floor_picture_ms"] = plainPicture / (n + 1);  // the floor also runs once untimed
  if (!made) state.SkipWithError("A picture was not made.");
}
BENCHMARK(BM_CrossedSectionPictures)
    ->Name("BM_CrossedSectionPictures/path_points:29999")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The memory the process holds, and the most it held since the last
// ResetPeakMemory, in MiB (Linux; 0 where the system does not tell).
double ResidentMiB(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0.0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0.0;
}
void ResetPeakMemory() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// The page's pictures of a section crossed some 60,000 times, each with the
// most memory it took on top of what the process held before it: the
// recorded page (picture_ms, picture_mib), the page exported as an
// enhanced metafile of the page's default size (metafile_ms, metafile_mib),
// painted onto an image of that size as the clipboard takes it
// (clipboard_ms, clipboard_mib) and printed into a PDF file of 300 dots per
// inch (print_ms, print_mib). Floor: the same four of the section without
// the crossing sections (floor_picture_ms its recorded page).
void BM_TwiceCrossedSectionPictures(benchmark::State& state) {
  CrossedProject& crossed = TwiceCrossed();
  EditorPageView page(crossed.project), plain(crossed.project);
  if (!LoadWithAndWithoutCrossings(page, plain, state)) return;
  const QString file = crossed.dir.filePath(QStringLiteral("page.out"));
  bool made = true;
  enum { Picture, Metafile, Clipboard, Print, Steps };
  std::array<double, Steps> ms{}, mib{};
  double plainPicture = 0.0;
  const auto pictures = [&](EditorPageView& view, bool timed) {
    const QSize size = DefaultPagePixels(view.View().Doc.Template.Page);
    const QSizeF mm = PageMillimetres(view.View().Doc.Template.Page);
    view.RepaintPage();  // a fresh paint: the picture is recorded anew
    std::array<double, Steps> took{}, grew{};
    const auto step = [&](int k, const std::function<bool()>& work) {
      const double before = ResidentMiB("VmRSS:");
      ResetPeakMemory();
      const auto t0 = Clock::now();
      made = work() && made;
      took[std::size_t(k)] = Ms(Clock::now() - t0);
      grew[std::size_t(k)] = std::max(0.0, ResidentMiB("VmHWM:") - before);
    };
    step(Picture, [&] { return view.View().Picture.size() > 0; });
    step(Metafile, [&] { return view.ExportMetafile(file, size); });
    step(Clipboard, [&] {
      QImage image = NewPageImage(view.View().Doc.Template.Page, size);
      return !image.isNull() && PaintPageForExport(view.View(), image);
    });
    step(Print, [&] {
      QPdfWriter sheet(file);
      sheet.setResolution(300);
      sheet.setPageSize(QPageSize(mm, QPageSize::Millimeter));
      sheet.setPageMargins(QMarginsF());
      view.PrintOn(sheet, 300);
      return QFileInfo(file).size() > 0;
    });
    if (timed) {
      for (int k = 0; k < Steps; ++k) {
        ms[std::size_t(k)] += took[std::size_t(k)];
        mib[std::size_t(k)] = std::max(mib[std::size_t(k)], grew[std::size_t(k)]);
      }
    } else {
      plainPicture += took[Picture];
    }
  };
  PairedTiming::Run(state, [&] { pictures(page, true); }, [&] { pictures(plain, false); });
  const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
  const char* names[Steps] = {"picture", "metafile", "clipboard", "print"};
  for (int k = 0; k < Steps; ++k) {
    state.counters[std::string(names[k]) + "_ms"] = ms[std::size_t(k)] / n;
    state.counters[std::string(names[k]) + "_mib"] = mib[std::size_t(k)];
  }
  state.counters["floor_picture_ms"] = plainPicture / (n + 1);  // the floor also runs once untimed
  const CrossSection& doc = page.View().Doc;
  state.counters["crossings"] = double(doc.Intersections ? doc.Intersections->Crossings.size() : 0);
  if (!made) state.SkipWithError("A picture was not made.");
}
BENCHMARK(BM_TwiceCrossedSectionPictures)
    ->Name("BM_TwiceCrossedSectionPictures/path_points:29999")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

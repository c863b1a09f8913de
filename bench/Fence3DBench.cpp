// The 3D view on the sample project, offscreen on Mesa's software renderer:
// the time from asking for the view to its first complete frame (the four
// sections loaded one after another, their panels textured, the boreholes
// of the location map standing as cylinders, grid and sliders built and the
// state stored at the last close read), and the frame rate while the view
// turns under the user's hand. The view is the package's own window, driven
// by the two messages the main window sends it, beside the location map of
// the map package as the program opens it.
//
// Run: build/bin/fence3d_bench. Settings and user data go to a temporary
// folder; the shipped data set is written there once.
#include "TFenceDiagram3DForm.h"
#include "TFenceDiagram3DRenderCanvas.h"

#include "Application.h"
#include "Cordwane3DInit.h"
#include "CurrentDb.h"
#include "Database.h"
#include "Dialogs.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Modules.h"
#include "Prefer.h"
#include "RunBenchmarks.h"
#include "ScopedAnswerers.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "render_internal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 1280;  // the scene's size on the screen
constexpr int kHeight = 800;

// The shipped data set in a temporary folder, the settings pointing at it,
// and a pristine copy of the sample project's database that each opening
// starts from (the view stores its state in it when it closes).
struct DataSet {
  QTemporaryDir root;
  QString databaseFolder, bitmapFolder, projectDb, pristineDb, logDb, programDb;
  schema::InstallResult installed;

  DataSet() {
    databaseFolder = root.filePath(QStringLiteral("database"));
    bitmapFolder = root.filePath(QStringLiteral("bitmaps"));
    QDir().mkpath(databaseFolder);
    QDir().mkpath(bitmapFolder);
    installed = schema::InstallShippedData(databaseFolder, bitmapFolder);
    projectDb = schema::ProjectDatabasePath(installed.projectFolder, installed.projectId);
    logDb = schema::LogDatabasePath(installed.projectFolder, installed.projectId);
    programDb = QDir(databaseFolder).filePath(QString::fromLatin1(schema::kProgramDatabaseFile));
    pristineDb = root.filePath(QStringLiteral("pristine.mdb"));
    QFile::copy(projectDb, pristineDb);
    TPrefer prefs;
    TMainFormSettings main;
    LoadSettings(prefs, &main);
    prefs.DatabaseDirectory = databaseFolder;
    prefs.BitmapDirectory = bitmapFolder;
    SaveSettings(prefs, main);
  }
  bool Ready() const { return QFileInfo(projectDb).isFile() && QFileInfo(logDb).isFile(); }
  // The project as it was shipped, without a stored view.
  void Restore() const {
    QFile::remove(projectDb);
    QFile::copy(pristineDb, projectDb);
  }
};

DataSet& Data() {
  static DataSet data;
  return data;
}

// The location map of the sample project, as the main window opens it
// before any 3D view: the map package loaded, its window made and started
// with the project and the settings. It lends the view its boreholes.
struct LocationMap {
  plat::HMODULE package = nullptr;
  QPointer<QWidget> window;
  TCurrentDb project;
  TPrefer prefs;

  explicit LocationMap(const DataSet& d) {
    package = plat::LoadModule(QString::fromLocal8Bit(CW_MAPWERK_PACKAGE));
    const plat::ClassRef* cls = package ? plat::FindClass(QStringLiteral("TLocationMapForm")) : nullptr;
    if (!cls) return;
    window = cls->CreateWidget(nullptr);
    if (!window) return;
    window->show();
    LoadSettings(prefs);
    project.ProjectNumber = d.installed.projectId;
    project.ProjectName = d.installed.projectName;
    project.Directory = d.installed.projectFolder;
    tagLOCMAPINIT init;
    init.Settings = prefs;
    init.Project = project;
    const plat::HWND h = plat::WindowHandle(window.data());
    plat::SendMessage(h, WM_LOCMAP_NEWSECTIONBAR, LOCMAP_NEWSECTIONBAR_HIDE, LOCMAP_NEWSECTIONBAR_HIDE);
    plat::SendMessage(h, WM_LOCMAP_CURRENTDB, 0, reinterpret_cast<plat::LPARAM>(&project));
    plat::SendMessage(h, WM_LOCMAP_PREFERENCES, 0, reinterpret_cast<plat::LPARAM>(&prefs));
    plat::SendMessage(h, WM_LOCMAP_INIT, 0, reinterpret_cast<plat::LPARAM>(&init));
    QCoreApplication::processEvents();
  }
  ~LocationMap() {
    delete window.data();
    if (package) plat::FreeModule(package);
  }
  bool Ready() const { return !window.isNull(); }
};

std::unique_ptr<LocationMap> g_map;  // goes before the application does

LocationMap& Map() {
  if (!g_map) g_map = std::make_unique<LocationMap>(Data());
  return *g_map;
}

// The main window's side of an opening: its databases and the record of
// "Display Fence Diagram" with every section of the sample project checked.
struct Opening {
  plat::Database dataDb, programDb, logDb;
  tagCORDWANE3DINIT record;

  explicit Opening(const DataSet& d) {
    for (auto [db, file] : {std::pair{&dataDb, d.projectDb}, {&programDb, d.programDb}, {&logDb, d.logDb}}) {
      db->SetFileName(file);
      db->Open();
    }
    record.DataDB = &dataDb;
    record.CordwaneDB = &programDb;
    record.LodrinDB = &logDb;
    record.Prefer.BitmapDirectory = d.bitmapFolder;
    record.Prefer.DatabaseDirectory = d.databaseFolder;
    record.ProjectName = d.installed.projectName;
    record.ProjectID = d.installed.projectId;
    for (const char* name : {schema::kSampleSection, schema::kSampleSectionB, schema::kSampleSectionC,
                             schema::kSampleSectionE})
      record.SectionNames << QString::fromLatin1(name);
    record.LastListedSection = record.SectionNames.last();
  }
};

// Makes and shows the view with a scene area of kWidth × kHeight and starts
// it; null when it closed itself.
TFenceDiagram3DForm* OpenView(const Opening& opening) {
  auto* view = new TFenceDiagram3DForm;
  view->show();
  QCoreApplication::processEvents();
  if (view->RenderCanvas) {
    const QSize canvas = view->RenderCanvas->size();
    view->resize(view->width() - canvas.width() + kWidth, view->height() - canvas.height() + kHeight);
    QCoreApplication::processEvents();
  }
  QPointer<TFenceDiagram3DForm> alive(view);
  const plat::HWND h = plat::WindowHandle(view);
  plat::SendMessage(h, WM_3D_SETMAPWINDOW, 0, reinterpret_cast<plat::LPARAM>(static_cast<QObject*>(Map().window.data())));
  plat::SendMessage(h, WM_3D_INIT, reinterpret_cast<plat::WPARAM>(&opening.record), 0);
  return alive && alive->Scene ? alive.data() : nullptr;
}

// The scene's panels and cylinders.
std::pair<int, int> SceneObjects(GLScene* scene) {
  int panels = 0, cylinders = 0;
  PauseGLScene(scene, 1);
  for (const GLObject* o = scene->objects; o; o = o->next) (o->kind == 1 ? panels : cylinders) += 1;
  PauseGLScene(scene, 0);
  return {panels, cylinders};
}

void CloseView(TFenceDiagram3DForm* view) {
  if (!view) return;
  view->close();  // deletes itself
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Waits until the render thread has drawn everything asked of it: no change
// waits for a pass and no pass is running. The thread draws nothing more
// until something changes. The wait sleeps until the thread ends a pass (it
// tells its waiters then), so that the benchmark's own waiting costs no
// processor time beside the drawing it measures.
void WaitUntilDrawn(GLScene* scene) {
  std::unique_lock<std::mutex> lock(scene->sync.m);
  while (scene->sync.changed || scene->sync.inPass || scene->sync.holds != 0)
    scene->sync.cv.wait_for(lock, std::chrono::milliseconds(5));
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

bool Ready(benchmark::State& state) {
  if (!Data().Ready()) {
    state.SkipWithError("the sample project could not be written");
    return false;
  }
  if (!Map().Ready()) {
    state.SkipWithError(("the location map could not be made: " + plat::LastModuleError()).toStdString().c_str());
    return false;
  }
  return true;
}

// From the request to the first frame that shows the whole scene, with the
// state the view stored when it closed the time before (the first opening
// of a run, which finds none and asks for the template while Mesa still
// compiles its shaders, is reported apart).
void BM_Fence3DFirstFrame(benchmark::State& state) {
  if (!Ready(state)) return;
  DataSet& d = Data();
  d.Restore();
  double first = -1.0;
  {
    Opening opening(d);
    QElapsedTimer clock;
    clock.start();
    TFenceDiagram3DForm* view = OpenView(opening);
    if (!view) {
      state.SkipWithError("the 3D view could not create its scene (no OpenGL?)");
      return;
    }
    WaitUntilDrawn(view->Scene);
    first = double(clock.nsecsElapsed()) * 1e-6;
    CloseView(view);  // stores its state
  }
  double started = 0.0;  // ms until the start has ended
  double cpu = 0.0;      // processor seconds of the whole process
  QSize size;
  std::pair<int, int> objects;
  for (auto _ : state) {
    auto opening = std::make_unique<Opening>(d);
    const double cpuBefore = ProcessSeconds();
    QElapsedTimer clock;
    clock.start();
    TFenceDiagram3DForm* view = OpenView(*opening);
    if (!view) {
      state.SkipWithError("the 3D view could not create its scene (no OpenGL?)");
      return;
    }
    started += double(clock.nsecsElapsed()) * 1e-6;
    WaitUntilDrawn(view->Scene);
    state.SetIterationTime(double(clock.nsecsElapsed()) * 1e-9);
    cpu += ProcessSeconds() - cpuBefore;
    size = view->RenderCanvas->size();
    objects = SceneObjects(view->Scene);
    CloseView(view);
  }
  state.counters["start_ms"] = started / double(state.iterations());
  state.counters["first_ms"] = first;
  // Processor time of all threads (the view's, the render thread's and
  // Mesa's) per opening: on a busy machine the wall time says more about the
  // other work than about the opening.
  state.counters["cpu_ms"] = cpu * 1e3 / double(state.iterations());
  state.counters["panels"] = objects.first;
  state.counters["cylinders"] = objects.second;
  state.counters["width"] = size.width();
  state.counters["height"] = size.height();
  if (objects.second == 0) state.SkipWithError("the scene has no borehole cylinders");
}
BENCHMARK(BM_Fence3DFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames drawn while the camera goes round the scene by half a degree between
// frames.
void BM_Fence3DTurning(benchmark::State& state) {
  if (!Ready(state)) return;
  Opening opening(Data());
  TFenceDiagram3DForm* view = OpenView(opening);
  if (!view) {
    state.SkipWithError("the 3D view could not create its scene (no OpenGL?)");
    return;
  }
  WaitUntilDrawn(view->Scene);
  const std::pair<int, int> objects = SceneObjects(view->Scene);
  // The camera goes round the point it looks at, as when the user drags it
  // round the scene on the scene map: the scene stays in the picture.
  GLCamera* camera = GetGLActiveCamera(view->Scene);
  tagGLCAMERAINFO start{};
  GetGLCameraInfo(view->Scene, camera, &start);
  const double dx = start.position[0] - start.viewPoint[0], dz = start.position[2] - start.viewPoint[2];
  uint64_t frames = 0;
  const double cpu = ProcessSeconds();
  const double own = ThreadSeconds();
  for (auto _ : state) {
    tagGLCAMERAINFO at = start;
    const double a = double(frames % 720) * 0.5 * 3.14159265358979 / 180.0;
    at.position[0] = float(start.viewPoint[0] + dx * std::cos(a) - dz * std::sin(a));
    at.position[2] = float(start.viewPoint[2] + dx * std::sin(a) + dz * std::cos(a));
    SetGLCameraInfo(view->Scene, camera, &at);
    WaitUntilDrawn(view->Scene);
    ++frames;
  }
  state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
  // Processor time of the whole process (the render thread and Mesa's
  // rasteriser threads) per frame: on a busy machine the frame rate says
  // more about the other work than about the drawing.
  state.counters["cpu_ms_per_frame"] = frames ? (ProcessSeconds() - cpu) * 1e3 / double(frames) : 0.0;
  state.counters["caller_cpu_ms_per_frame"] = frames ? (ThreadSeconds() - own) * 1e3 / double(frames) : 0.0;
  state.counters["panels"] = objects.first;
  state.counters["cylinders"] = objects.second;
  CloseView(view);
}
BENCHMARK(BM_Fence3DTurning)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The user's own settings, data and logs are never touched.
  QTemporaryDir home;
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
    qputenv(var, home.filePath(QString::fromLatin1(var)).toLocal8Bit());
  qputenv("HOME", home.path().toLocal8Bit());
  int qtArgc = 1;
  plat::TApplication app(qtArgc, argv);
  // A benchmark that meets a message box is not measuring what it should;
  // the template chooser of the first opening is confirmed.
  plat::ScopedAnswerers answer(
      [](const plat::MessageRequest& r) {
        std::fprintf(stderr, "message box: %s | %s\n", qPrintable(r.caption), qPrintable(r.text));
        return int(plat::IDOK);
      },
      [](QDialog& form) {
        if (qstrcmp(form.metaObject()->className(), "fence3d::TSelectTemplateForm") == 0) return int(plat::mrOk);
        std::fprintf(stderr, "message box: unexpected form %s\n", form.metaObject()->className());
        return int(plat::mrCancel);
      });

  const int result = RunBenchmarks(argc, argv);
  g_map.reset();
  return result;
}

// The 3D view on the sample project, offscreen on Mesa's software renderer:
// the time from asking for the view to its first complete frame (the four
// sections loaded one after another, their panels textured, the boreholes,
// grid and sliders built and the stored state read), and the frame rate
// while the view turns under the user's hand. The view is the package's own
// window, driven by the two messages the main window sends it.
//
// Run: build/bin/fence3d_bench. Settings and user data go to a temporary
// folder; the shipped data set is written there once.
#include "TFenceDiagram3DForm.h"
#include "TFenceDiagram3DRenderCanvas.h"

#include "Application.h"
#include "Cordwane3DInit.h"
#include "Database.h"
#include "Dialogs.h"
#include "MessageNumbers.h"
#include "Messages.h"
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
#include <QThread>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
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
  plat::SendMessage(plat::WindowHandle(view), WM_3D_INIT, reinterpret_cast<plat::WPARAM>(&opening.record), 0);
  return alive && alive->Scene ? alive.data() : nullptr;
}

void CloseView(TFenceDiagram3DForm* view) {
  if (!view) return;
  view->close();  // deletes itself
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Waits until the render thread has ended `passes` more passes.
void WaitForPasses(GLScene* scene, uint64_t passes) {
  const uint64_t target = scene->passCount.load() + passes;
  while (scene->passCount.load() < target) QThread::usleep(200);
}

// From the request to the first frame that shows the whole scene: the pass
// running when the start ends may have begun before its last changes, so
// the frame after it is the first complete one.
void BM_Fence3DFirstFrame(benchmark::State& state) {
  DataSet& d = Data();
  if (!d.Ready()) {
    state.SkipWithError("the sample project could not be written");
    return;
  }
  double started = 0.0;  // ms until the start has ended
  double first = -1.0;   // ms of the first opening, while Mesa still compiles its shaders
  QSize size;
  for (auto _ : state) {
    d.Restore();
    auto opening = std::make_unique<Opening>(d);
    QElapsedTimer clock;
    clock.start();
    TFenceDiagram3DForm* view = OpenView(*opening);
    if (!view) {
      state.SkipWithError("the 3D view could not create its scene (no OpenGL?)");
      return;
    }
    started += double(clock.nsecsElapsed()) * 1e-6;
    WaitForPasses(view->Scene, 2);
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    state.SetIterationTime(seconds);
    if (first < 0) first = seconds * 1e3;
    size = view->RenderCanvas->size();
    CloseView(view);
  }
  state.counters["start_ms"] = started / double(state.iterations());
  state.counters["first_ms"] = first;
  state.counters["width"] = size.width();
  state.counters["height"] = size.height();
}
BENCHMARK(BM_Fence3DFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Frames drawn while the camera turns by half a degree between frames.
void BM_Fence3DTurning(benchmark::State& state) {
  DataSet& d = Data();
  if (!d.Ready()) {
    state.SkipWithError("the sample project could not be written");
    return;
  }
  d.Restore();
  Opening opening(d);
  TFenceDiagram3DForm* view = OpenView(opening);
  if (!view) {
    state.SkipWithError("the 3D view could not create its scene (no OpenGL?)");
    return;
  }
  WaitForPasses(view->Scene, 3);  // the first frames settle
  uint64_t frames = 0;
  for (auto _ : state) {
    WaitForPasses(view->Scene, 1);
    ++frames;
    LookCamera(view->Scene, 1, 0.5f);
  }
  state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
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

  return RunBenchmarks(argc, argv);
}

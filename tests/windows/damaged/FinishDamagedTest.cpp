// Stored values that once made a paint or a load take seconds or flood the
// user: a template page without a usable size, graph columns with a tiny
// tick spacing against a huge range, well symbols of extreme depths and
// diameters, the map's conversion faults on a second load, and a page too
// large to be made. Every case runs under a watchdog that ends the test
// program with a message when the case does not finish, so that a hang
// fails instead of blocking the run.
#include "DamagedProjectSupport.h"
#include "Database.h"
#include "Dialogs.h"
#include "LocationMapForm.h"
#include "MessageNumbers.h"
#include "MapMainWindowEnv.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"
#include "shell/OpenXSecForm.h"
#include "shell/SelectTemplateForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QScrollArea>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace {

using damagedtest::Db;
using damagedtest::DbPath;
using damagedtest::OpenSection;
using damagedtest::OpenTemplate;
using mapmain_test::HandOverEnv;

// Ends the test program when a case has not finished after a long while (a
// hang then fails the run instead of blocking it).
class HangGuard {
public:
  explicit HangGuard(const char* what, std::chrono::seconds limit = std::chrono::seconds(120)) : what_(what) {
    thread_ = std::thread([this, limit] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
        std::fprintf(stderr, "HangGuard: %s did not finish\n", what_.c_str());
        std::fflush(stderr);
        std::_Exit(3);
      }
    });
  }
  ~HangGuard() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_all();
    thread_.join();
  }

private:
  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;
};

int Apply(const HandOverEnv& env, Db which, const std::vector<const char*>& statements) {
  plat::Database db;
  db.Open(DbPath(env, which));
  int changed = 0;
  for (const char* s : statements) changed += db.Execute(QString::fromUtf8(s));
  return changed;
}

QString Joined(const QStringList& l) { return l.join(QStringLiteral("\n---\n")); }

struct Case {
  const char* name;
  Db db;
  std::vector<const char*> sql;
  // Columns: how many times the undamaged page the damaged one may record.
  int growth = 3;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// ---- the template's page ------------------------------------------------------

class DamagedTemplatePage : public ::testing::TestWithParam<Case> {};

// Texts, fonts and patterns are laid out at about the screen's size: a page
// of a few millimetres made them many times as large, and filling the strata
// took tens of seconds.
void ExpectScreenSizedLayout(TFenceDiagramForm& form) {
  const strata::TStrataGeometry& geo = form.View.Geo;
  EXPECT_GT(geo.RichTextScale, 0.05);
  EXPECT_LT(geo.RichTextScale, 4.0);
}

// The page is laid out at a sane size whatever its row holds, and each load
// of the template (with a section, then alone) says so once, naming it.
TEST_P(DamagedTemplatePage, OpensAtAUsablePageWithOneMessagePerLoad) {
  const Case& c = GetParam();
  HandOverEnv env;
  ASSERT_GT(Apply(env, c.db, c.sql), 0);
  HangGuard guard(c.name);
  TFenceDiagramForm* section = OpenSection(env, QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(section, nullptr) << Joined(env.messages).toStdString();
  ExpectScreenSizedLayout(*section);
  EXPECT_EQ(env.messages.size(), 1) << Joined(env.messages).toStdString();
  const qsizetype afterSection = env.messages.size();
  TFenceDiagramForm* form = OpenTemplate(env, QString::fromLatin1(schema::kDefaultTemplate));
  ASSERT_NE(form, nullptr) << Joined(env.messages).toStdString();
  ASSERT_NE(form, section);
  const SPage& page = form->Doc().Template.Page;
  EXPECT_LE(page.Type, SPage::Custom);
  EXPECT_LE(page.Units, SPage::Inches);
  EXPECT_LE(page.Direction, SPage::Portrait);
  EXPECT_TRUE(std::isfinite(page.Width) && page.Width > 0.0);
  EXPECT_TRUE(std::isfinite(page.Height) && page.Height > 0.0);
  ExpectScreenSizedLayout(*form);
  ASSERT_EQ(env.messages.size(), afterSection + 1) << Joined(env.messages).toStdString();
  for (const QString& m : env.messages)
    EXPECT_TRUE(m.contains(QLatin1String(schema::kDefaultTemplate))) << m.toStdString();
  // Painted again, the pages say nothing more.
  form->RepaintPage();
  section->RepaintPage();
  QCoreApplication::processEvents();
  EXPECT_EQ(env.messages.size(), afterSection + 1) << Joined(env.messages).toStdString();
}

const Case kPageDamage[] = {
    {"AllNull", Db::Program,
     {"UPDATE TemplatePage SET PType = NULL, PWidth = NULL, PHeight = NULL, PUnits = NULL, PDirection = NULL"}},
    {"CustomZeroSize", Db::Program, {"UPDATE TemplatePage SET PType = 5, PWidth = 0, PHeight = 0"}},
    {"CustomNegativeSize", Db::Program, {"UPDATE TemplatePage SET PType = 5, PWidth = -11, PHeight = -8.5"}},
    {"CustomNaNSize", Db::Program, {"UPDATE TemplatePage SET PType = 5, PWidth = 'NaN', PHeight = 'NaN'"}},
    {"CustomHugeSize", Db::Program, {"UPDATE TemplatePage SET PType = 5, PWidth = 1e300, PHeight = 8.5"}},
    {"CustomTinySize", Db::Program, {"UPDATE TemplatePage SET PType = 5, PWidth = 1e-300, PHeight = 8.5"}},
    {"UnknownType", Db::Program, {"UPDATE TemplatePage SET PType = 77, PWidth = 0, PHeight = 0"}},
    {"UnknownUnits", Db::Program, {"UPDATE TemplatePage SET PUnits = 9"}},
    {"UnknownDirection", Db::Program, {"UPDATE TemplatePage SET PDirection = 9"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedTemplatePage, ::testing::ValuesIn(kPageDamage),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// ---- graph columns and well symbols on the section -------------------------

// The size of what one paint of the section records: it grows with every
// line and text drawn.
qint64 PaintedSize(TFenceDiagramForm& form) {
  form.RepaintPage();
  return form.View.Picture.size();
}

// The boreholes with graphs, a geophysical log and a well, added to the
// section that every case opens.
const char* const kBoreholesWithLogs =
    "INSERT INTO XWell (ProjectID, NameID, BoreholeNumber) VALUES ('Samples', 'B-B''', 'BH-01'), "
    "('Samples', 'B-B''', 'BH-02'), ('Samples', 'B-B''', 'BH-03')";

// Graph columns instead of the template's columns, on all three slots.
const char* const kGraphColumns =
    "UPDATE TemplateFence SET FBoreholeType1 = 'Graph', FBoreholeName1 = 'Moisture Content', "
    "FBoreholeType2 = 'Bar Graph', FBoreholeName2 = 'Core Recovery', FBoreholeType3 = 'Geophysical Log', "
    "FBoreholeName3 = 'Gamma Ray', FBoreholeWidth1 = 20, FBoreholeWidth2 = 20, FBoreholeWidth3 = 20";

class DamagedColumns : public ::testing::TestWithParam<Case> {};

// A damaged column paints no more than a column of the same size can show
// (a line and a label per pixel at most): the recorded page stays within a
// small multiple of the undamaged one.
TEST_P(DamagedColumns, PaintWhatTheColumnCanShow) {
  const Case& c = GetParam();
  qint64 clean = 0;
  {
    HandOverEnv env;
    Apply(env, Db::Program, {kGraphColumns});
    Apply(env, Db::Project, {kBoreholesWithLogs});
    TFenceDiagramForm* form = OpenSection(env, QString::fromLatin1(schema::kSampleSectionB));
    ASSERT_NE(form, nullptr) << Joined(env.messages).toStdString();
    clean = PaintedSize(*form);
    ASSERT_GT(clean, 0);
  }
  HandOverEnv env;
  Apply(env, Db::Program, {kGraphColumns});
  Apply(env, Db::Project, {kBoreholesWithLogs});
  const qsizetype before = env.messages.size();
  ASSERT_GT(Apply(env, c.db, c.sql), 0);
  HangGuard guard(c.name);
  TFenceDiagramForm* form = OpenSection(env, QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr) << Joined(env.messages).toStdString();
  const qint64 damaged = PaintedSize(*form);
  EXPECT_LE(damaged, c.growth * clean) << "clean " << clean;
  EXPECT_LE(env.messages.size() - before, 1) << Joined(env.messages).toStdString();
  const qsizetype afterLoad = env.messages.size();
  (void)form->ScrollBox->widget()->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(env.messages.size(), afterLoad) << Joined(env.messages.mid(afterLoad)).toStdString();
}

const Case kColumnDamage[] = {
    {"GraphTicksTinyAgainstHugeRange", Db::Program,
     {"UPDATE TemplateGraphs SET ShowTitles = 1, Grid = 1, Minimum = 0, Maximum = 1e6, GridVertSpacing = 10.0001, "
      "LogScale = 0"}},
    {"GraphGridRowsTiny", Db::Program,
     {"UPDATE TemplateGraphs SET ShowTitles = 1, Grid = 1, Minimum = 0, Maximum = 100, GridVertSpacing = 10, "
      "GridHorzSpacing = 0.0005, LogScale = 0"}},
    {"GraphLogDecadesMany", Db::Program,
     {"UPDATE TemplateGraphs SET ShowTitles = 1, Grid = 1, Minimum = 1e-300, Maximum = 1e300, LogScale = 1"}},
    {"GraphNegativeTinyStep", Db::Program,
     {"UPDATE TemplateGraphs SET ShowTitles = 1, Grid = 1, Minimum = 1e6, Maximum = 0, GridVertSpacing = -10.0001, "
      "LogScale = 0"}},
    // Not a graph, but drawn the same way: the section's axes and grid.
    {"AxisTicksTinyAgainstTheSection", Db::Program,
     {"UPDATE TemplateFence SET FHorzAxisMajor = 0.005, FHorzAxisMinor = 0.001, FVertAxisMajor = 0.0005, "
      "FVertAxisMinor = 0.0001, FShowHorzGrid = 1, FShowVertGrid = 1, FHorzAxisPos = 5, FVertAxisPos = 5"},
     // A tick and a label on every pixel of both sides of both axes.
     20},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedColumns, ::testing::ValuesIn(kColumnDamage),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Well columns on all three slots.
const char* const kWellColumns =
    "UPDATE TemplateFence SET FBoreholeType1 = 'Well', FBoreholeType2 = 'Well', FBoreholeType3 = 'Well', "
    "FBoreholeWidth1 = 20, FBoreholeWidth2 = 20, FBoreholeWidth3 = 20";

class DamagedWells : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedWells, PaintWithinTheColumn) {
  const Case& c = GetParam();
  HandOverEnv env;
  Apply(env, Db::Program, {kWellColumns});
  Apply(env, Db::Project, {kBoreholesWithLogs});
  ASSERT_GT(Apply(env, c.db, c.sql), 0);
  HangGuard guard(c.name);
  TFenceDiagramForm* form = OpenSection(env, QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr) << Joined(env.messages).toStdString();
  EXPECT_GT(PaintedSize(*form), 0);
  EXPECT_LE(env.messages.size(), 1) << Joined(env.messages).toStdString();
  const qsizetype afterLoad = env.messages.size();
  (void)form->ScrollBox->widget()->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(env.messages.size(), afterLoad) << Joined(env.messages.mid(afterLoad)).toStdString();
}

const Case kWellDamage[] = {
    {"ComponentDepthsHuge", Db::Log, {"UPDATE WellType3_Components SET StartDepth = 0, EndDepth = 1e9"}},
    {"ComponentDepthsBeyondFloat", Db::Log, {"UPDATE WellType3_Components SET StartDepth = -1e30, EndDepth = 1e30"}},
    {"ComponentDepthsNaN", Db::Log, {"UPDATE WellType3_Components SET StartDepth = 'NaN', EndDepth = 'NaN'"}},
    {"TotalDepthHuge", Db::Log, {"UPDATE Borehole SET Depth = 1e30"}},
    {"TotalDepthNegative", Db::Log, {"UPDATE Borehole SET Depth = -1e9"}},
    {"TotalDepthTiny", Db::Log, {"UPDATE Borehole SET Depth = 1e-300"}},
    {"WellDiameterTiny", Db::Log, {"UPDATE WellType3 SET WellDiameter = 1e-300"}},
    {"WellDiameterHuge", Db::Log, {"UPDATE WellType3 SET WellDiameter = 1e300"}},
    {"ComponentDiametersHuge", Db::Log,
     {"UPDATE WellType3_Components SET OuterDiameter = 1e30, InnerDiameter = 1e29, Offset = -1e30"}},
    {"ComponentDiametersNegative", Db::Log,
     {"UPDATE WellType3_Components SET OuterDiameter = -1e9, InnerDiameter = -5, Offset = 1e9"}},
    {"SymbolLineWidthHuge", Db::Log, {"UPDATE WellType3_Components SET FillSize = 1e9"}},
    {"SymbolLineWidthNearIntMax", Db::Log, {"UPDATE WellType3_Components SET FillSize = 536870000"}},
    {"SymbolLineWidthNegative", Db::Log, {"UPDATE WellType3_Components SET FillSize = -7"}},
    {"WaterLevelsFar", Db::Log,
     {"UPDATE WellType3_WaterLevels SET Depth = 1e30, Size = 1e30, Offset = -1e30"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DamagedWells, ::testing::ValuesIn(kWellDamage),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// ---- a page too large to be made ------------------------------------------------

// A page that cannot be made at any zoom (a strip nine metres long and a
// centimetre high) is reported once, after the paint, not from inside it:
// the window zooms out as far as it goes without a word more.
TEST(PageTooLarge, ReportedOnceAfterThePaint) {
  HandOverEnv env;
  ASSERT_GT(Apply(env, Db::Program,
                  {"UPDATE TemplatePage SET PType = 5, PWidth = 9000, PHeight = 10, PUnits = 0, PDirection = 1"}),
            0);
  HangGuard guard("PageTooLarge");
  TFenceDiagramForm* form = OpenSection(env, QString::fromLatin1(schema::kSampleSectionB));
  ASSERT_NE(form, nullptr) << Joined(env.messages).toStdString();
  QCoreApplication::processEvents();
  const QString text = QStringLiteral("Warning|Not enough resources to resize Fence Diagram.");
  ASSERT_EQ(Joined(env.messages).toStdString(), text.toStdString());
  EXPECT_DOUBLE_EQ(form->Zoom, 0.25);
  // The window's own paints show nothing, and the fault, once reported,
  // is not reported again while no paint succeeds.
  form->RepaintPage();
  form->RepaintPage();
  EXPECT_EQ(env.messages.size(), 1) << Joined(env.messages).toStdString();
  QCoreApplication::processEvents();
  (void)form->ScrollBox->widget()->grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(env.messages.size(), 1) << Joined(env.messages).toStdString();
}

// ---- the map's conversion faults ----------------------------------------------

// Map objects far beyond what a screen position can hold: the map cannot
// place them and says so.
const std::vector<const char*> kMapFaults = {
    "DELETE FROM MapPolylines",
    "INSERT INTO MapPolylines (ProjectNumber, PolyNumber, PIndex, X, Y, Width, Style, Color) VALUES ('Samples', 1, "
    "1, 1e15, 1e15, 1, 0, 0)",
    "INSERT INTO MapPolylines (ProjectNumber, PolyNumber, PIndex, X, Y, Width, Style, Color) VALUES ('Samples', 1, "
    "2, -1e15, -1e15, 1, 0, 0)",
};

int FaultMessages(const QStringList& messages) {
  int n = 0;
  for (const QString& m : messages)
    if (m.contains(QLatin1String("method. E"))) ++n;
  return n;
}

// Each load of the map reports its faults once: a second load of the same
// damaged project in the same window reports them again, once.
TEST(DamagedMapFaults, ReportedOncePerLoad) {
  HandOverEnv env;
  ASSERT_GT(Apply(env, Db::Log, kMapFaults), 0);
  HangGuard guard("DamagedMapFaults");
  const auto load = [&env] {
    mapwerk::TLocationMapForm* map = env.Map();
    EXPECT_NE(map, nullptr);
    if (!map) return;
    tagLOCMAPINIT init;
    init.Settings = Prefs();
    init.Project = env.window->CurrentDb;
    plat::SendMessage(plat::WindowHandle(map), WM_LOCMAP_INIT, 0, reinterpret_cast<plat::LPARAM>(&init));
    QCoreApplication::processEvents();
    for (int i = 0; i < 3; ++i) {
      (void)map->grab();
      QCoreApplication::processEvents();
    }
  };
  load();
  const int first = FaultMessages(env.messages);
  ASSERT_GE(first, 1) << "the damage gives no conversion fault: " << Joined(env.messages).toStdString();
  EXPECT_LE(env.messages.size(), 3) << Joined(env.messages).toStdString();
  load();
  EXPECT_EQ(FaultMessages(env.messages), 2 * first) << Joined(env.messages).toStdString();
}

} // namespace

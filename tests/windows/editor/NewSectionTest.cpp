// A new section from a path drawn on the map: the main window's dialogs
// (name, template, boreholes), the scales question, the build in a new
// editor window, and the chain's end at each dialog.
#include "EditorTestSupport.h"

#include "MapRecords.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "Modules.h"
#include "shell/CrossSecName.h"
#include "shell/SelectBoreholesForm.h"
#include "shell/SelectTemplateForm.h"
#include "model/CrossSection.h"
#include "shell/StrataQuickBar.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

// The record the map sends: a path across the sample project's first row of
// boreholes and three of them, the middle one not proposed.
tagNEWXSECTION MapRecord() {
  tagNEWXSECTION r;
  r.MinHor = 512300.123456789;
  r.MaxHor = 512500.987654321;
  r.MinVert = 5403100.5;
  r.MaxVert = 5403300.25;
  r.Path = {{512300.0, 5403200.0}, {512450.0, 5403275.0}};
  for (const char* n : {"BH-01", "BH-02", "BH-03"}) {
    SBorehole b;
    b.ProjectID = QStringLiteral("Samples");
    b.BoreholeNumber = QString::fromLatin1(n);
    b.Selected = QString::fromLatin1(n) == QLatin1String("BH-02") ? 0 : 1;
    r.Boreholes.push_back(b);
  }
  return r;
}

int EditorCount(TMainForm& main) {
  int n = 0;
  for (QWidget* w : main.Children())
    if (qobject_cast<TFenceDiagramForm*>(w)) ++n;
  return n;
}

void SendRecord(Env& env, tagNEWXSECTION record) {
  plat::SendMessage(plat::WindowHandle(env.window.get()), WM_MAINFORM_NEWXSECTION, 0,
                    reinterpret_cast<plat::LPARAM>(&record));
}

void QuietSettings() {
  Prefs().AutoStrata = false;
  Prefs().AutoStrataMessage = false;
  Prefs().CreateInterSections = false;
}

} // namespace

TEST(NewSectionFromMap, TheDialogsLeadToANewUnsavedSectionWindow) {
  Env env;
  QuietSettings();
  AnswerNewSectionDialogs(env, QStringLiteral("N-N'"));
  env.answers = {plat::IDNO}; // keep the template's scales
  SendRecord(env, MapRecord());

  EXPECT_EQ(env.modals, (QStringList{"TCrossSecName", "shell::TSelectTemplateForm", "shell::TSelectBoreholesForm"}));
  ASSERT_FALSE(env.messages.isEmpty());
  EXPECT_EQ(env.messages.first(),
            QStringLiteral("Adjust Scales|Would you like to automatically adjust the scales for this cross-section?."));
  TFenceDiagramForm* form = env.Active();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(EditorCount(*env.window), 1);
  const CrossSection& d = form->Doc();
  EXPECT_EQ(d.DataOptions.NameID, QStringLiteral("N-N'"));
  EXPECT_EQ(d.DataOptions.Template, QStringLiteral("Default"));
  EXPECT_FALSE(form->Saved);
  EXPECT_EQ(form->EditMode, 1);
  ASSERT_EQ(d.SectionPath.size(), 2u);
  EXPECT_EQ(d.SectionPath[1].X, 512450.0);
  // Only the proposed boreholes, in the map's order.
  ASSERT_EQ(d.Boreholes.size(), 2u);
  EXPECT_EQ(d.Boreholes[0].BoreholeNumber, QStringLiteral("BH-01"));
  EXPECT_EQ(d.Boreholes[1].BoreholeNumber, QStringLiteral("BH-03"));
  // The extent arrives in single precision.
  EXPECT_EQ(d.DataOptions.Emin, double(float(512300.123456789)));
  EXPECT_EQ(d.DataOptions.Nmax, double(float(5403300.25)));
  // The project's strata were read for the layer joiner.
  EXPECT_EQ(d.ProjectStrataList.size(), env.window->StrataList.size());
  // Nothing was stored.
  EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM XFence WHERE NameID = :n", {{"n", "N-N'"}}).toInt(), 0);
}

TEST(NewSectionFromMap, GeneratedStrataShowInTheNewEditorWindow) {
  // "Auto-Generate Strata" on: the new window holds strata correlated
  // between BH-01 and BH-03 and offers them in the strata-name list.
  struct Case {
    const char* what;
    int keep;
    QStringList names;
  } cases[] = {
      {"kept", plat::IDYES, {"Fill", "Clay", "Silty Sand", "Sand", "Gravel", "Limestone", "Ground Surface"}},
      {"not kept", plat::IDNO, {"Ground Surface"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Env env;
    QuietSettings();
    Prefs().AutoStrata = true;
    Prefs().AutoStrataMessage = true;
    AnswerNewSectionDialogs(env, QStringLiteral("S-S'"));
    env.answers = {plat::IDNO, c.keep};  // keep the template's scales; keep the strata?
    SendRecord(env, MapRecord());
    EXPECT_EQ(env.messages, (QStringList{
                                "Adjust Scales|Would you like to automatically adjust the scales for this cross-section?.",
                                "Keep Strata|Do you want to keep the Auto generated Strata?"}));
    TFenceDiagramForm* form = env.Active();
    ASSERT_NE(form, nullptr);
    const CrossSection& d = form->Doc();
    QStringList names;
    for (const StrataStruct& s : d.Strata) names << s.StrataName;
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(d.Strata.back().StrataType, StrataStruct::GroundSurface);
    // The strata run from edge to edge of the section area as the window
    // shows it (within the pixel or two by which the window's own layout
    // rounds differently).
    const auto& ground = d.Strata.back().Segments.front().Bottom.Points;
    ASSERT_EQ(ground.size(), 4u);
    const double pixels = 2.0 * form->View.Geo.UnitsPerPixelX;
    EXPECT_NEAR(ground.front().X, d.WorldExtents[0], pixels);
    EXPECT_NEAR(ground.back().X, d.WorldExtents[1], pixels);
    // The main window's strata list offers them.
    QComboBox* list = env.window->StrataQuickBar()->StrataNames();
    ASSERT_NE(list, nullptr);
    QStringList listed;
    for (int i = 1; i < list->count(); ++i) listed << list->itemText(i);
    EXPECT_EQ(listed, c.names);
    // The page shows them: half-way between the two boreholes, from just
    // below the ground to just above the shallower bottom, the kept strata
    // fill the page with their coloured patterns; without them it is blank.
    QWidget* image = form->findChild<QWidget*>(QStringLiteral("Image"));
    ASSERT_NE(image, nullptr);
    const QImage page = image->grab().toImage();
    ASSERT_EQ(d.Boreholes.size(), 2u);
    const hole& a = d.Boreholes[0];
    const hole& b = d.Boreholes[1];
    const strata::TStrataGeometry& geo = form->View.Geo;
    const int x = geo.FromRealToPixX(0.5 * (a.HorzCoor + b.HorzCoor));
    const int top = geo.FromRealToPixY(std::min(a.Elevation, b.Elevation) - 0.5);
    const int bottom = geo.FromRealToPixY(std::max(a.Elevation - a.Depth, b.Elevation - b.Depth) + 0.5);
    ASSERT_LT(top + 20, bottom);
    int painted = 0, all = 0;
    for (int px = x - 4; px <= x + 4; ++px)
      for (int py = top; py <= bottom; ++py, ++all)
        if ((page.pixel(px, py) & 0xFFFFFFu) != 0xFFFFFFu) ++painted;
    if (c.keep == plat::IDYES)
      EXPECT_GT(painted, all * 9 / 10);
    else
      EXPECT_LT(painted, all / 10);
    EXPECT_FALSE(form->Saved);
  }
}

TEST(NewSectionFromMap, UncheckingEveryBoreholeBuildsASectionWithout) {
  Env env;
  QuietSettings();
  AnswerNewSectionDialogs(env, QStringLiteral("Empty"));
  env.forms["shell::TSelectBoreholesForm"] = [](QDialog& d) {
    auto& form = static_cast<shell::TSelectBoreholesForm&>(d);
    EXPECT_EQ(form.BoreHoleBox->count(), 3);
    EXPECT_EQ(form.BoreHoleBox->item(1)->checkState(), Qt::Unchecked);
    for (int i = 0; i < form.BoreHoleBox->count(); ++i) form.BoreHoleBox->item(i)->setCheckState(Qt::Unchecked);
    form.OKBtnClick();
    for (const SBorehole& b : form.BoreholeList) EXPECT_EQ(b.Selected, 0);
    return int(plat::mrNone);
  };
  SendRecord(env, MapRecord());
  TFenceDiagramForm* form = env.Active();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Doc().Boreholes.empty());
}

// A path of one point (or of one point given twice) has no direction along
// which boreholes could stand: it is refused with one message before any
// dialog, and no window or stored section is made.
TEST(NewSectionFromMap, APathOfFewerThanTwoPointsIsRefused) {
  const std::vector<Point_2D> paths[] = {
      {},
      {{512300.0, 5403200.0}},
      {{512300.0, 5403200.0}, {512300.0, 5403200.0}},
  };
  for (const std::vector<Point_2D>& path : paths) {
    SCOPED_TRACE(path.size());
    Env env;
    QuietSettings();
    Prefs().AutoStrata = true;
    AnswerNewSectionDialogs(env, QStringLiteral("P-P'"));
    env.answers = {plat::IDNO, plat::IDYES};
    tagNEWXSECTION record = MapRecord();
    record.Path = path;
    SendRecord(env, record);
    ASSERT_EQ(env.messages.size(), 1) << env.messages.join('\n').toStdString();
    EXPECT_TRUE(env.messages[0].startsWith(QLatin1String("Error - New Cross Section|"))) << env.messages[0].toStdString();
    EXPECT_TRUE(env.modals.isEmpty()) << env.modals.join(' ').toStdString();
    EXPECT_EQ(EditorCount(*env.window), 0);
    EXPECT_EQ(Scalar(env.ProjectDbPath(), "SELECT COUNT(*) FROM XFence WHERE NameID = :n", {{"n", "P-P'"}}).toInt(), 0);
  }
}

TEST(NewSectionFromMap, CancelAtAnyDialogMakesNoWindow) {
  for (const char* cancelled : {"TCrossSecName", "shell::TSelectTemplateForm", "shell::TSelectBoreholesForm"}) {
    Env env;
    QuietSettings();
    AnswerNewSectionDialogs(env, QStringLiteral("C-C"));
    env.forms.remove(QString::fromLatin1(cancelled)); // forms without a handler are cancelled
    SendRecord(env, MapRecord());
    EXPECT_EQ(env.modals.last(), QString::fromLatin1(cancelled));
    EXPECT_EQ(EditorCount(*env.window), 0) << cancelled;
    EXPECT_TRUE(env.messages.isEmpty()) << cancelled;
  }
}

TEST(NewSectionFromMap, ATemplateGoneBeforeTheBuildLeavesNoWindow) {
  Env env;
  QuietSettings();
  AnswerNewSectionDialogs(env, QStringLiteral("G-G"));
  const QString programDb = env.ProgramDbPath();
  const auto choose = env.forms["shell::TSelectTemplateForm"];
  env.forms["shell::TSelectTemplateForm"] = [choose, programDb](QDialog& d) {
    const int result = choose(d);
    plat::Database db;
    db.Open(programDb);
    db.Execute(QStringLiteral("DELETE FROM TemplateFence WHERE Name = 'Default'"));
    return result;
  };
  // "Adjust Scales": No; the question about another template: No.
  env.answers = {plat::IDNO, plat::IDNO};
  SendRecord(env, MapRecord());
  EXPECT_EQ(EditorCount(*env.window), 0);
  EXPECT_EQ(env.messages.size(), 2);
}

TEST(NewSectionFromMap, TheNewSectionCommandOpensTheMapsToolbarAndIsEnabledWithAProject) {
  Env env;
  EXPECT_TRUE(env.window->Action("NewXSecBtn")->isEnabled());
  EXPECT_TRUE(env.window->Action("NewXSec")->isEnabled());
  // A map stand-in records what it is told.
  QWidget map;
  QList<std::pair<plat::WPARAM, plat::LPARAM>> told;
  plat::RegisterWindow(&map, [&](plat::UINT msg, plat::WPARAM w, plat::LPARAM l) -> plat::LRESULT {
    if (msg == WM_LOCMAP_NEWSECTIONBAR) told.append({w, l});
    return 0;
  });
  // Without the map package the command only refreshes the menus.
  env.window->LocationMap = &map;
  env.window->Action("NewXSecBtn")->trigger();
  EXPECT_TRUE(told.isEmpty());
  const plat::ClassRef fakeClass{QStringLiteral("TLocationMapForm"), nullptr, {}};
  env.window->LocationMapClass = &fakeClass;
  env.window->Action("NewXSec")->trigger();
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].first, 0u);
  EXPECT_EQ(told[0].second, LOCMAP_NEWSECTIONBAR_NEWSECTION);
  env.window->LocationMapClass = nullptr;
  env.window->LocationMap = nullptr;
  plat::UnregisterWindow(&map);
}

TEST(NewSectionFromMap, TheEditorAsksTheMapForSurveysAndTellsItAboutSavedPaths) {
  Env env;
  QWidget map;
  int reloads = 0;
  plat::RegisterWindow(&map, [&](plat::UINT msg, plat::WPARAM w, plat::LPARAM l) -> plat::LRESULT {
    if (msg == WM_LOCMAP_RELOADPATHS) ++reloads;
    if (msg == WM_LOCMAP_FINDBOREHOLE) {
      if (reinterpret_cast<const QString*>(l)->trimmed() == QLatin1String("BH-01")) {
        auto* log = reinterpret_cast<SLog*>(w);
        log->DevSurvey.Deviated = true;
        log->DevSurvey.Readings.resize(3);
      }
    }
    return 0;
  });
  TFenceDiagramForm* form = env.OpenSection(QString::fromLatin1(schema::kSampleSection));
  ASSERT_NE(form, nullptr);
  env.window->LocationMap = &map;
  CrossSection& d = form->Doc();
  ASSERT_TRUE(d.Seams.GetBoreholeFromMap);
  hole h;
  h.BoreholeNumber = QStringLiteral("BH-01");
  d.Seams.GetBoreholeFromMap(d, h);
  EXPECT_EQ(h.DevSurvey.Readings.size(), 3u);
  hole other;
  other.BoreholeNumber = QStringLiteral("BH-05");
  other.DevSurvey.Readings.resize(1);
  d.Seams.GetBoreholeFromMap(d, other);
  EXPECT_TRUE(other.DevSurvey.Readings.empty());
  ASSERT_TRUE(d.Seams.SectionPathsChanged);
  d.Seams.SectionPathsChanged();
  EXPECT_EQ(reloads, 1);
  env.window->LocationMap = nullptr;
  plat::UnregisterWindow(&map);
}

namespace {
// The rows stored under a section name, as counts per table.
QString StoredRows(Env& env, const QString& name) {
  QStringList counts;
  for (const char* table : {"XFence", "XPath", "XWell", "Paragraphs"})
    counts << QString::number(Scalar(env.ProjectDbPath(),
                                     QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NameID = :N COLLATE NOCASE")
                                         .arg(QLatin1String(table)),
                                     {{"N", name}})
                                  .toInt());
  return counts.join(QLatin1Char(' '));
}
const QString kOpenElsewhere =
    QStringLiteral("Error - Cross Section Name Used|A cross section named \"%1\" is open in another window. Enter a "
                   "unique name.");
} // namespace

// A name held by another open section window, saved or never saved, is
// refused by the name dialog as a stored name is: a new section and a Save
// As cannot take it. A section not yet stored whose name the project has
// meanwhile come to hold (another run of the program saved one) asks for a
// name on Save instead of replacing that section's rows.
TEST(NewSectionFromMap, NoTwoSectionsShareANameAndNoSaveReplacesAnotherSectionsRows) {
  Env env;
  QuietSettings();
  AnswerNewSectionDialogs(env, QStringLiteral("Foo"));
  env.answers = {plat::IDNO};
  SendRecord(env, MapRecord());
  TFenceDiagramForm* first = env.Active();
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->Saved);
  ASSERT_EQ(StoredRows(env, "Foo"), "0 0 0 0");

  // A second new section under the same name (letter case aside): refused,
  // no second window.
  env.messages.clear();
  AnswerNewSectionDialogs(env, QStringLiteral("FOO"));
  SendRecord(env, MapRecord());
  EXPECT_EQ(env.messages, QStringList{kOpenElsewhere.arg("FOO")});
  EXPECT_EQ(EditorCount(*env.window), 1);

  // Save As of a stored section to that name: refused; the section keeps
  // its own name and nothing is stored under the other.
  TFenceDiagramForm* stored = env.OpenSection(QString::fromLatin1(schema::kSampleSection));
  ASSERT_NE(stored, nullptr);
  ASSERT_NE(stored, first);
  env.messages.clear();
  AnswerNewSectionDialogs(env, QStringLiteral("foo"));
  stored->SaveAsXSecClick();
  EXPECT_EQ(env.messages, QStringList{kOpenElsewhere.arg("foo")});
  EXPECT_EQ(stored->Doc().DataOptions.NameID, QString::fromLatin1(schema::kSampleSection));
  EXPECT_EQ(StoredRows(env, "Foo"), "0 0 0 0");

  // The window's own name is no obstacle to its Save As.
  env.messages.clear();
  AnswerNewSectionDialogs(env, QStringLiteral("Foo"));
  first->SaveAsXSecClick();
  EXPECT_TRUE(env.messages.isEmpty()) << env.messages.join("\n").toStdString();
  EXPECT_TRUE(first->Saved);
  EXPECT_NE(StoredRows(env, "Foo"), "0 0 0 0");
  delete Frame(first);

  // Another run of the program stores a section "Bar" while this run builds
  // one of that name: its Save asks for a name, and Cancel there writes nothing.
  AnswerNewSectionDialogs(env, QStringLiteral("Bar"));
  env.answers = {plat::IDNO};
  SendRecord(env, MapRecord());
  TFenceDiagramForm* unstored = env.Active();
  ASSERT_NE(unstored, nullptr);
  ASSERT_EQ(unstored->Doc().DataOptions.NameID, "Bar");
  {
    plat::Database data(env.ProjectDbPath());
    plat::Database program(env.ProgramDbPath());
    CrossSectionProject project;
    project.DataDB = &data;
    project.CordwaneDB = &program;
    project.ProjectNumber = env.installed.projectId;
    project.Directory = env.installed.projectFolder;
    CrossSection elsewhere(project);
    ASSERT_NE(elsewhere.OpenFenceDiagram(QString::fromLatin1(schema::kSampleSection)),
              CrossSection::LoadResult::NoSection);
    ASSERT_TRUE(elsewhere.SaveCrossSection(QStringLiteral("Bar"), true));
  }
  const QString theirs = StoredRows(env, "Bar");
  ASSERT_NE(theirs, "0 0 0 0");
  env.modals.clear();
  env.forms.remove("TCrossSecName");  // the name dialog is cancelled
  unstored->SaveXSecClick();
  EXPECT_EQ(env.modals, QStringList{"TCrossSecName"});
  EXPECT_FALSE(unstored->Saved);
  EXPECT_EQ(StoredRows(env, "Bar"), theirs);
}

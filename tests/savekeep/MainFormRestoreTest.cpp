// Restoring the open project's database through the main window, with its
// map shown and section windows open: each window with unsaved work asks
// before anything is replaced, and nothing read before the restore stays on
// screen afterwards, so nothing stale can be saved back over what was
// restored.
#include "LocationMapForm.h"
#include "MainWindowEnv.h"
#include "Modules.h"
#include "SavekeepTestSupport.h"
#include "SelectBackupDatabaseForm.h"
#include "SelectProjectForm.h"
#include "StringGrid.h"
#include "editor/FenceDiagramForm.h"
#include "editor/ParagraphTextForm.h"
#include "model/SampleProject.h"
#include "shell/CrossSecName.h"
#include "Query.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The sample project open with its map, and the real backup library.
struct RestoreEnv : cwtest::MainWindowEnv {
  plat::ClassRegistrar<mapwerk::TLocationMapForm> registrar{"TLocationMapForm"};

  RestoreEnv()
      : MainWindowEnv([](TPrefer& p) {
          p.ShowLocationMap = false;
          p.CreateInterSections = false;
        }) {
    QFile::copy(QStringLiteral(CW_SAVEKEEP_MODULE), QDir(programFolder).filePath(QStringLiteral("Savekeep.so")));
    StartWindow();
    window->LocationMapClass = plat::FindClass(QStringLiteral("TLocationMapForm"));
    window->OpenLocationMap();
    QCoreApplication::processEvents();
    messages.clear();
  }
  ~RestoreEnv() { window.reset(); }

  mapwerk::TLocationMapForm* Map() const { return qobject_cast<mapwerk::TLocationMapForm*>(window->LocationMap.data()); }
  QStringList MapSections() const {
    QStringList names;
    if (Map())
      for (const SCrossSection& s : Map()->Document->Paths()) names << s.NameID;
    return names;
  }
  QList<TFenceDiagramForm*> Editors() const {
    QList<TFenceDiagramForm*> out;
    for (QWidget* w : window->Children())
      if (auto* e = qobject_cast<TFenceDiagramForm*>(w)) out << e;
    return out;
  }

  // File > Projects > Restore Database > Project Database, choosing the
  // sample project and its newest backup; the message boxes get `replies`.
  void RestoreProject(const QList<int>& replies = {plat::IDYES, plat::IDOK}) {
    answers = replies;
    forms[QStringLiteral("TSelectProjectForm")] = [this](QDialog& d) {
      auto& f = static_cast<TSelectProjectForm&>(d);
      for (int row = 1; row <= int(f.Projects().size()); ++row)
        if (f.Projects()[size_t(row - 1)].ProjectNumber == installed.projectId) f.SelectRow(row);
      return int(plat::mrOk);
    };
    forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
      static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
      return int(plat::mrOk);
    };
    window->Action(QStringLiteral("RestoreProjectDatabase"))->trigger();
    QCoreApplication::processEvents();
  }

  // The sample section opened with a paragraph added through its dialog and
  // not saved.
  TFenceDiagramForm* OpenSectionWithUnsavedParagraph() {
    window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
    TFenceDiagramForm* form = Editors().value(0);
    if (!form) return nullptr;
    forms[QStringLiteral("TParagraphTextForm")] = [](QDialog& d) {
      SParaText p;
      p.Left = 1000, p.Top = 1000, p.Right = 3000, p.Bottom = 2000;
      p.Text = QStringLiteral("kept before the restore");
      static_cast<TParagraphTextForm&>(d).Paragraphs.push_back(p);
      return int(plat::mrOk);
    };
    form->ParagraphTextClick();
    forms.remove(QStringLiteral("TParagraphTextForm"));
    return form->Saved ? nullptr : form;
  }
  QString BackupFolder() const { return QDir(databaseFolder).filePath(QStringLiteral("BackupDBs")); }
  QString Success() const {
    return QStringLiteral("Information|Successfully restored the ") + installed.projectId +
           QStringLiteral("cordwane.mdb File");
  }
};

const QString kConfirmProject = QStringLiteral("Confirm|Are you sure you want to restore a backup copy of the ");
const QString kSectionQuestion =
    QStringLiteral("Warning|Changes to the Cross Section have not been saved. Do you wish to save them now?");
const QString kTemplateQuestion =
    QStringLiteral("Warning|Changes to the Template have not been saved. Do you wish to save them now?");

// The paragraphs a project database stores for the sample section.
int StoredParagraphs(const QString& databaseFile) {
  plat::Database db(databaseFile);
  plat::Query q(&db, QStringLiteral("SELECT COUNT(*) FROM Paragraphs WHERE NameID = :N"));
  q.SetParam(QStringLiteral("N"), QString::fromLatin1(schema::kSampleSection));
  q.Open();
  const int n = q.AsInteger(0);
  q.Close();
  return n;
}

} // namespace

TEST(MainFormRestore, ARestoredOpenProjectIsOpenedAgainWithoutTheWindowsOfBefore) {
  RestoreEnv env;
  ASSERT_NE(env.window->BackupObject, nullptr);
  ASSERT_NE(env.Map(), nullptr);
  const QString later = QStringLiteral("Z-Z'");
  ASSERT_FALSE(env.MapSections().contains(later));
  env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJ"));

  // After the backup: a section saved under a new name, drawn on the map,
  // and left open with further changes.
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  ASSERT_EQ(env.Editors().size(), 1);
  env.forms[QStringLiteral("TCrossSecName")] = [&](QDialog& d) {
    auto& f = static_cast<TCrossSecName&>(d);
    f.NameEdit->setText(later);
    f.OKBtnClick();
    return int(plat::mrNone);
  };
  env.window->Action(QStringLiteral("SecSaveAsBtn"))->trigger();
  ASSERT_TRUE(env.MapSections().contains(later));
  env.Editors().first()->MarkUnsaved();
  const QPointer<mapwerk::TLocationMapForm> mapBefore = env.Map();

  env.messages.clear();
  // The changes are given up when the window asks.
  env.RestoreProject({plat::IDYES, plat::IDNO, plat::IDOK});
  EXPECT_EQ(env.messages, (QStringList{kConfirmProject + env.installed.projectId + QStringLiteral("cordwane.mdb File"),
                                       kSectionQuestion, env.Success()}));
  // The windows of before are gone.
  EXPECT_TRUE(env.Editors().isEmpty());
  // The project is open again, its map read again from the restored database.
  EXPECT_TRUE(env.window->CurrentDb.IsProjectOpen());
  ASSERT_NE(env.Map(), nullptr);
  EXPECT_TRUE(mapBefore.isNull());
  EXPECT_FALSE(env.MapSections().contains(later));
  EXPECT_TRUE(env.MapSections().contains(QString::fromLatin1(schema::kSampleSection)));
  EXPECT_TRUE(env.window->DataDB->Connected());
}

// Before the open project's database is replaced, a section window with
// unsaved work asks as at quit: Yes saves it first (the copy of the file as
// it was just before the restore holds the saved work), No gives it up,
// Escape cancels the restore, and so does a save that does not happen. A
// cancelled restore replaces nothing and leaves the window with its work
// and the map as they were.
TEST(MainFormRestore, AWindowWithUnsavedWorkAsksBeforeTheOpenProjectIsRestored) {
  struct Case {
    const char* what;
    int reply;        // to the window's question
    bool failingSave; // the save does not happen
    bool restored;
    bool savedFirst;  // the file held the window's work just before it was replaced
  };
  const Case cases[] = {
      {"Yes saves first", plat::IDYES, false, true, true},
      {"No gives the work up", plat::IDNO, false, true, false},
      {"Escape cancels", plat::IDCANCEL, false, false, false},
      {"a save that fails cancels", plat::IDYES, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreEnv env;
    env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJ"));
    const QString projectFile = env.window->DataDB->FileName();
    const int inBackup = StoredParagraphs(projectFile);
    TFenceDiagramForm* form = env.OpenSectionWithUnsavedParagraph();
    ASSERT_NE(form, nullptr);
    const std::size_t paragraphs = form->Doc().Paragraphs.size();
    ASSERT_NE(int(paragraphs), inBackup);
    if (c.failingSave) env.window->DataDB->Execute(QStringLiteral("DROP TABLE XPath"));
    const QByteArray before = sktest::Bytes(projectFile);
    const QPointer<mapwerk::TLocationMapForm> map = env.Map();
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    const QString safety = QDir(env.BackupFolder()).filePath(env.installed.projectId + QStringLiteral("cordwane.tbk"));

    env.messages.clear();
    env.RestoreProject({plat::IDYES, c.reply, plat::IDOK, plat::IDOK});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(env.messages.value(1), kSectionQuestion) << env.messages.join("\n").toStdString();
    EXPECT_EQ(env.messages.contains(env.Success()), c.restored);
    if (c.restored) {
      // Asked before anything was replaced; the windows of before are gone.
      EXPECT_EQ(env.messages.indexOf(kSectionQuestion), env.messages.indexOf(env.Success()) - 1);
      EXPECT_EQ(StoredParagraphs(safety), c.savedFirst ? int(paragraphs) : inBackup);
      EXPECT_EQ(StoredParagraphs(projectFile), inBackup);
      EXPECT_TRUE(frame.isNull());
      EXPECT_TRUE(env.Editors().isEmpty());
      // The project was opened again, with a map of its own.
      EXPECT_TRUE(map.isNull());
      EXPECT_NE(env.Map(), nullptr);
    } else {
      EXPECT_EQ(sktest::Bytes(projectFile), before);
      EXPECT_FALSE(QFile::exists(safety));
      ASSERT_FALSE(frame.isNull());
      EXPECT_EQ(env.Editors(), QList<TFenceDiagramForm*>{form});
      EXPECT_FALSE(form->Saved);
      EXPECT_EQ(form->Doc().Paragraphs.size(), paragraphs);
      ASSERT_FALSE(map.isNull());
      EXPECT_EQ(env.Map(), map.data());
      EXPECT_TRUE(env.window->DataDB->Connected());
    }
  }
}

TEST(MainFormRestore, ARestoreThatChangedNothingOpenLeavesTheWindows) {
  RestoreEnv env;
  env.window->OpenSectionWindow(QString::fromLatin1(schema::kSampleSection), true);
  ASSERT_EQ(env.Editors().size(), 1);
  const QPointer<mapwerk::TLocationMapForm> map = env.Map();
  // Cancelled at the first question: nothing restored.
  env.answers = {plat::IDNO};
  env.window->Action(QStringLiteral("RestoreProjectDatabase"))->trigger();
  EXPECT_EQ(env.Editors().size(), 1);
  EXPECT_FALSE(map.isNull());
  EXPECT_EQ(env.Map(), map.data());
}

// Restoring another project's database: the open project's windows were not
// read from it, so they neither ask nor close.
TEST(MainFormRestore, RestoringAnotherProjectLeavesTheOpenWindowsAlone) {
  RestoreEnv env;
  const QString otherFolder = QDir(env.databaseFolder).filePath(QStringLiteral("Other"));
  schema::CreateSampleProject(otherFolder, QStringLiteral("10"));
  schema::RegisterProject(*env.window->ProjectsDB, QStringLiteral("10"), QStringLiteral("Other"), otherFolder);
  TAutoBackUpClass& backup = *env.window->BackupObject;
  backup.SetProjectID(QStringLiteral("10"));
  backup.SetProjDBDir(otherFolder);
  backup.CreateBackupFile(QStringLiteral("PROJ"));
  backup.SetProjectID(env.installed.projectId);
  backup.SetProjDBDir(env.installed.projectFolder);
  TFenceDiagramForm* form = env.OpenSectionWithUnsavedParagraph();
  ASSERT_NE(form, nullptr);
  const QPointer<mapwerk::TLocationMapForm> map = env.Map();

  env.messages.clear();
  env.answers = {plat::IDYES, plat::IDOK};
  env.forms[QStringLiteral("TSelectProjectForm")] = [](QDialog& d) {
    auto& f = static_cast<TSelectProjectForm&>(d);
    for (int row = 1; row <= int(f.Projects().size()); ++row)
      if (f.Projects()[size_t(row - 1)].ProjectNumber == QLatin1String("10")) f.SelectRow(row);
    return int(plat::mrOk);
  };
  env.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
    static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
    return int(plat::mrOk);
  };
  env.window->Action(QStringLiteral("RestoreProjectDatabase"))->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(env.messages.contains(QStringLiteral("Information|Successfully restored the 10cordwane.mdb File")))
      << env.messages.join("\n").toStdString();
  EXPECT_FALSE(env.messages.contains(kSectionQuestion));
  EXPECT_EQ(env.Editors(), QList<TFenceDiagramForm*>{form});
  EXPECT_FALSE(form->Saved);
  EXPECT_FALSE(map.isNull());
  EXPECT_EQ(env.Map(), map.data());
}

// The program database holds the templates the section and template windows
// were read with: before it is replaced they ask, and close afterwards;
// Escape cancels the restore and leaves them. The project's own windows (the
// map) stay either way.
TEST(MainFormRestore, ARestoredProgramDatabaseAsksTheTemplateWindowsFirstAndClosesThem) {
  struct Case {
    const char* what;
    int reply;
    bool restored;
  };
  const Case cases[] = {{"No", plat::IDNO, true}, {"Escape", plat::IDCANCEL, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreEnv env;
    env.window->BackupObject->CreateBackupFile(QStringLiteral("MAIN"));
    env.window->CordwaneDB->Execute(QStringLiteral("CREATE TABLE AddedLater (Id INTEGER)"));
    env.window->OpenTemplateWindow(QStringLiteral("Default"));
    ASSERT_EQ(env.Editors().size(), 1);
    env.Editors().first()->MarkUnsaved();
    const QPointer<mapwerk::TLocationMapForm> map = env.Map();
    env.messages.clear();
    env.answers = {plat::IDYES, c.reply, plat::IDOK};
    env.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
      static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
      return int(plat::mrOk);
    };
    env.window->Action(QStringLiteral("RestoreMainDatabase"))->trigger();
    QStringList expected{QStringLiteral("Confirm|Are you sure you want to restore a backup copy of the cordwane2.mdb File"),
                         kTemplateQuestion};
    if (c.restored) expected << QStringLiteral("Information|Successfully restored the cordwane2.mdb File");
    EXPECT_EQ(env.messages, expected);
    EXPECT_EQ(env.window->CordwaneDB->TableNames().contains(QStringLiteral("AddedLater")), !c.restored);
    EXPECT_EQ(env.Editors().isEmpty(), c.restored);
    EXPECT_FALSE(map.isNull());
    EXPECT_EQ(env.Map(), map.data());
  }
}

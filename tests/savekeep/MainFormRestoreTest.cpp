// Restoring the databases through the main window, with the project's map
// shown and section, template and library windows open: the windows read
// from the database being restored that hold unsaved work are named in one
// question before anything is replaced, and none of them stays on screen
// afterwards, so nothing stale can be saved back over what was restored.
// The windows of the other databases are neither asked nor closed.
#include "../mapwerk/MapMainWindowEnv.h"
#include "../windows/libraries/LibraryWindowSupport.h"
#include "LocationMapForm.h"
#include "MainWindowEnv.h"
#include "Help.h"
#include "Modules.h"
#include "PrintQString.h"
#include "SavekeepTestSupport.h"
#include "SelectBackupDatabaseForm.h"
#include "SelectProjectForm.h"
#include "StringGrid.h"
#include "editor/FenceDiagramForm.h"
#include "editor/ParagraphTextForm.h"
#include "libraries/LibraryForm.h"
#include "model/SampleProject.h"
#include "shell/CrossSecName.h"
#include "shell/PasswordForm.h"
#include "shell/Passwords.h"
#include "shell/StrataLists.h"
#include "Query.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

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

  QList<TFenceDiagramForm*> Templates() const {
    QList<TFenceDiagramForm*> out;
    for (TFenceDiagramForm* e : Editors())
      if (e->DocumentKind() == 2) out << e;
    return out;
  }
  QList<TLibraryForm*> Libraries() const {
    QList<TLibraryForm*> out;
    for (QWidget* w : window->Children())
      if (TLibraryForm* l = TMainForm::LibraryWindowOf(w)) out << l;
    return out;
  }

  // A restore command of File > Projects > Restore Database ("PROJ" the
  // project database, "MAIN" the main database, "PROJLIST" the project list
  // database), choosing the sample project and the newest backup; the
  // message boxes get `replies`.
  void Restore(const QString& kind, const QList<int>& replies) {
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
    const QString command = kind == QLatin1String("PROJ")   ? QStringLiteral("RestoreProjectDatabase")
                            : kind == QLatin1String("MAIN") ? QStringLiteral("RestoreMainDatabase")
                                                            : QStringLiteral("RestoreProjectListDatabase");
    window->Action(command)->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void RestoreProject(const QList<int>& replies = {plat::IDYES, plat::IDOK}) {
    Restore(QStringLiteral("PROJ"), replies);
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
  // The sample template opened and changed, not saved.
  TFenceDiagramForm* OpenTemplateWithUnsavedChange() {
    window->OpenTemplateWindow(QStringLiteral("Default"));
    TFenceDiagramForm* form = Templates().value(0);
    if (form) form->MarkUnsaved();
    return form;
  }

  // The shipped library opened and its first description changed, not saved.
  TLibraryForm* OpenLibraryWithUnsavedChange(const QString& description) {
    TLibraryForm* form = libtest::OpenLibrary(*this, QStringLiteral("USCS"));
    if (!form || form->Lib.Groups.empty() || form->Lib.Groups[0].Descriptions.empty()) return nullptr;
    form->Lib.Groups[0].Descriptions[0].Description = description;
    form->MarkModified();
    return form->Saved ? nullptr : form;
  }
  // A library made with New Library and saved; its window stays open.
  TLibraryForm* SaveNewLibrary(const QString& id) {
    libtest::AnswerNewLibrary(*this, id, QString());
    window->Action(QStringLiteral("NewLibBtn"))->trigger();
    window->Action(QStringLiteral("SaveLibBtn"))->trigger();
    TLibraryForm* form = window->ActiveLibrary();
    return form && form->Saved ? form : nullptr;
  }

  // Open Project on the sample project.
  void OpenTheProject() {
    ChooseOnOpenProject(installed.projectId);
    window->Action(QStringLiteral("FileOpenItem"))->trigger();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString BackupFolder() const { return QDir(databaseFolder).filePath(QStringLiteral("BackupDBs")); }
  QString MasterList() const { return QDir(databaseFolder).filePath(QStringLiteral("derazavadev.izo")); }
  QString Success() const {
    return QStringLiteral("Information|Successfully restored the ") + installed.projectId +
           QStringLiteral("cordwane.mdb File");
  }
};

const QString kConfirmProject = QStringLiteral("Confirm|Are you sure you want to restore a backup copy of the ");
// The question before a restore gives up the unsaved work of one window.
QString RestoreQuestion(const QString& file, const QString& window) {
  return QStringLiteral("Warning|Restoring the backup replaces ") + file +
         QStringLiteral(", the database this window was read from. Its unsaved changes will be lost:\n\n") + window +
         QStringLiteral("\n\nRestore the backup?");
}
const QString kSampleSectionWindow = QStringLiteral("Sec: A-A'");

// The two answers to the question before a restore.
struct Answer {
  const char* what;
  int reply;
  bool restored;
};
const Answer kAnswers[] = {{"OK", plat::IDOK, true}, {"Cancel", plat::IDCANCEL, false}};

// The project password dialog answered with a password.
std::function<int(QDialog&)> GivePassword(const QString& password) {
  return [password](QDialog& d) {
    auto& form = static_cast<TPasswordForm&>(d);
    form.PasswordEdit->setText(password);
    form.LoginClick();
    return int(plat::mrNone);
  };
}

// The descriptions the project list stores for a library, in symbol order.
QStringList StoredDescriptions(plat::Database& projectList, const QString& id) {
  plat::Query q(&projectList, QStringLiteral("SELECT Description FROM LibraryDescriptions WHERE [Name] = :Id "
                                             "ORDER BY [Number]"));
  q.SetParam(QStringLiteral("Id"), id);
  q.Open();
  QStringList texts;
  for (q.First(); !q.Eof(); q.Next()) texts << q.AsString(0);
  q.Close();
  return texts;
}

// Whether the library list of the library commands has the library.
bool Listed(const QString& id) {
  for (const TLibrary& l : LibraryList)
    if (l.ID == id) return true;
  return false;
}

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
  // The changes are given up when the question names the window.
  env.RestoreProject({plat::IDYES, plat::IDOK, plat::IDOK});
  EXPECT_EQ(env.messages, (QStringList{kConfirmProject + env.installed.projectId + QStringLiteral("cordwane.mdb File"),
                                       RestoreQuestion(env.installed.projectId + QStringLiteral("cordwane.mdb"),
                                                       QStringLiteral("Sec: ") + later),
                                       env.Success()}));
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
// unsaved work is named in a question that offers no save: OK gives the work
// up (the file is replaced as it was before the question, which wrote
// nothing into it), Cancel (or Escape) cancels the restore. A cancelled
// restore replaces nothing and leaves the window with its work and the map
// as they were.
TEST(MainFormRestore, AWindowWithUnsavedWorkAsksBeforeTheOpenProjectIsRestored) {
  for (const Answer& c : kAnswers) {
    SCOPED_TRACE(c.what);
    RestoreEnv env;
    env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJ"));
    const QString projectFile = env.window->DataDB->FileName();
    const int inBackup = StoredParagraphs(projectFile);
    TFenceDiagramForm* form = env.OpenSectionWithUnsavedParagraph();
    ASSERT_NE(form, nullptr);
    const std::size_t paragraphs = form->Doc().Paragraphs.size();
    ASSERT_NE(int(paragraphs), inBackup);
    const QByteArray before = sktest::Bytes(projectFile);
    const QPointer<mapwerk::TLocationMapForm> map = env.Map();
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    const QString safety = QDir(env.BackupFolder()).filePath(env.installed.projectId + QStringLiteral("cordwane.tbk"));

    env.messages.clear();
    env.RestoreProject({plat::IDYES, c.reply, plat::IDOK, plat::IDOK});
    const QString question =
        RestoreQuestion(env.installed.projectId + QStringLiteral("cordwane.mdb"), kSampleSectionWindow);
    EXPECT_EQ(env.messages.value(1), question) << env.messages.join("\n").toStdString();
    EXPECT_EQ(env.buttons.value(question), unsigned(plat::MB_OKCANCEL));
    EXPECT_EQ(env.messages.contains(env.Success()), c.restored);
    if (c.restored) {
      // Asked before anything was replaced; the windows of before are gone.
      EXPECT_EQ(env.messages.indexOf(question), env.messages.indexOf(env.Success()) - 1);
      EXPECT_EQ(sktest::Bytes(safety), before);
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
  for (const QString& m : env.messages) EXPECT_FALSE(m.startsWith(QLatin1String("Warning|"))) << m.toStdString();
  EXPECT_EQ(env.Editors(), QList<TFenceDiagramForm*>{form});
  EXPECT_FALSE(form->Saved);
  EXPECT_FALSE(map.isNull());
  EXPECT_EQ(env.Map(), map.data());
}

// The program database holds the templates the template windows were read
// from and save into: before it is replaced a template window with unsaved
// work is named in the question, and closes afterwards; Cancel cancels the
// restore and leaves it. The project's own windows (the map) stay either way.
TEST(MainFormRestore, ARestoredProgramDatabaseAsksTheTemplateWindowsFirstAndClosesThem) {
  for (const Answer& c : kAnswers) {
    SCOPED_TRACE(c.what);
    RestoreEnv env;
    env.window->BackupObject->CreateBackupFile(QStringLiteral("MAIN"));
    env.window->CordwaneDB->Execute(QStringLiteral("CREATE TABLE AddedLater (Id INTEGER)"));
    env.window->OpenTemplateWindow(QStringLiteral("Default"));
    ASSERT_EQ(env.Editors().size(), 1);
    env.Editors().first()->MarkUnsaved();
    const QPointer<mapwerk::TLocationMapForm> map = env.Map();
    env.messages.clear();
    env.Restore(QStringLiteral("MAIN"), {plat::IDYES, c.reply, plat::IDOK});
    QStringList expected{QStringLiteral("Confirm|Are you sure you want to restore a backup copy of the cordwane2.mdb File"),
                         RestoreQuestion(QStringLiteral("cordwane2.mdb"), QStringLiteral("Tem: Default"))};
    if (c.restored) expected << QStringLiteral("Information|Successfully restored the cordwane2.mdb File");
    EXPECT_EQ(env.messages, expected);
    EXPECT_EQ(env.window->CordwaneDB->TableNames().contains(QStringLiteral("AddedLater")), !c.restored);
    EXPECT_EQ(env.Editors().isEmpty(), c.restored);
    EXPECT_FALSE(map.isNull());
    EXPECT_EQ(env.Map(), map.data());
  }
}

// Each database has its own windows: the section windows (with the map and
// the 3D views) were read from the open project's database and save into
// it, the template windows the program database, the library windows the
// project list. A restore names and closes only the windows of the database
// it replaces; the others keep their unsaved work and stay open.
TEST(MainFormRestore, ARestoreAsksAndClosesOnlyTheWindowsOfTheDatabaseItReplaces) {
  struct Case {
    const char* kind;
    const char* file;     // the file replaced ("" the open project's)
    const char* display;  // the backup library's name of it ("" the open project's)
    const char* window;   // the only window asked and closed
  };
  const Case cases[] = {
      {"PROJ", "", "", "Sec: A-A'"},
      {"MAIN", "cordwane2.mdb", "cordwane2.mdb File", "Tem: Default"},
      {"PROJLIST", "derazavadev.izo", "vozudeziviv.mdb File", "Library: USCS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RestoreEnv env;
    const QString kind = QString::fromLatin1(c.kind);
    const QString file = *c.file ? QString::fromLatin1(c.file) : env.installed.projectId + QStringLiteral("cordwane.mdb");
    const QString display = *c.display ? QString::fromLatin1(c.display) : file + QStringLiteral(" File");
    env.window->BackupObject->CreateBackupFile(kind);
    const QPointer<TFenceDiagramForm> section = env.OpenSectionWithUnsavedParagraph();
    const QPointer<TFenceDiagramForm> templ = env.OpenTemplateWithUnsavedChange();
    const QPointer<TLibraryForm> library = env.OpenLibraryWithUnsavedChange(QStringLiteral("changed, not saved"));
    ASSERT_FALSE(section.isNull());
    ASSERT_FALSE(templ.isNull());
    ASSERT_FALSE(library.isNull());
    const QPointer<mapwerk::TLocationMapForm> map = env.Map();

    env.messages.clear();
    env.Restore(kind, {plat::IDYES, plat::IDOK, plat::IDOK});
    EXPECT_EQ(env.messages, (QStringList{kConfirmProject + display, RestoreQuestion(file, QString::fromLatin1(c.window)),
                                         QStringLiteral("Information|Successfully restored the ") + display}));
    EXPECT_EQ(section.isNull(), kind == QLatin1String("PROJ"));
    EXPECT_EQ(map.isNull(), kind == QLatin1String("PROJ"));
    EXPECT_EQ(templ.isNull(), kind == QLatin1String("MAIN"));
    EXPECT_EQ(library.isNull(), kind == QLatin1String("PROJLIST"));
    // The windows of the other databases keep their work.
    if (section) {
      EXPECT_FALSE(section->Saved);
    }
    if (templ) {
      EXPECT_FALSE(templ->Saved);
    }
    if (library) {
      EXPECT_FALSE(library->Saved);
      EXPECT_EQ(library->Lib.Groups[0].Descriptions[0].Description, QStringLiteral("changed, not saved"));
    }
    EXPECT_TRUE(env.window->CurrentDb.IsProjectOpen());
    EXPECT_NE(env.Map(), nullptr);
  }
}

// The symbol libraries live in the project list. Before it is restored, a
// library window with unsaved work is named in the question: Cancel leaves
// the file and the windows as they were. OK closes every library window,
// also one whose work was saved (what it shows was read before the
// restore), and the library commands list the libraries of the restored
// file; nothing that was open before can write its descriptions back.
TEST(MainFormRestore, ARestoredProjectListClosesTheLibraryWindowsAndListsItsLibraries) {
  for (const Answer& c : kAnswers) {
    SCOPED_TRACE(c.what);
    RestoreEnv env;
    plat::Database& list = *env.window->ProjectsDB;
    const QStringList shipped = StoredDescriptions(list, QStringLiteral("USCS"));
    ASSERT_EQ(shipped.size(), 18);
    // A library saved before the backup and deleted after it.
    ASSERT_NE(env.SaveNewLibrary(QStringLiteral("EARLIER")), nullptr);
    env.window->Action(QStringLiteral("CloseLibBtn"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJLIST"));
    libtest::AnswerSelect(env, QStringLiteral("EARLIER"));
    env.window->Action(QStringLiteral("DeleteLibraryItem"))->trigger();
    // A library saved after the backup, its window left open.
    const QPointer<TLibraryForm> later = env.SaveNewLibrary(QStringLiteral("LATER"));
    ASSERT_FALSE(later.isNull());
    // The shipped library's descriptions saved after the backup, then
    // changed again.
    const QPointer<TLibraryForm> uscs = env.OpenLibraryWithUnsavedChange(QStringLiteral("saved after the backup"));
    ASSERT_FALSE(uscs.isNull());
    env.window->Action(QStringLiteral("SaveLibBtn"))->trigger();
    ASSERT_EQ(StoredDescriptions(list, QStringLiteral("USCS")).value(0), QStringLiteral("saved after the backup"));
    uscs->Lib.Groups[0].Descriptions[1].Description = QStringLiteral("not saved");
    uscs->MarkModified();
    ASSERT_TRUE(Listed(QStringLiteral("LATER")));
    ASSERT_FALSE(Listed(QStringLiteral("EARLIER")));
    const QByteArray before = sktest::Bytes(env.MasterList());

    env.messages.clear();
    env.Restore(QStringLiteral("PROJLIST"), {plat::IDYES, c.reply, plat::IDOK});
    const QString question = RestoreQuestion(QStringLiteral("derazavadev.izo"), QStringLiteral("Library: USCS"));
    QStringList expected{
        QStringLiteral("Confirm|Are you sure you want to restore a backup copy of the vozudeziviv.mdb File"), question};
    if (c.restored) expected << QStringLiteral("Information|Successfully restored the vozudeziviv.mdb File");
    EXPECT_EQ(env.messages, expected);
    EXPECT_EQ(env.buttons.value(question), unsigned(plat::MB_OKCANCEL));
    EXPECT_TRUE(list.Connected());
    if (c.restored) {
      EXPECT_TRUE(env.Libraries().isEmpty());
      EXPECT_TRUE(Listed(QStringLiteral("EARLIER")));
      EXPECT_FALSE(Listed(QStringLiteral("LATER")));
      EXPECT_EQ(StoredDescriptions(list, QStringLiteral("USCS")), shipped);
      // What was shown before cannot be saved back.
      env.window->Action(QStringLiteral("SaveLibBtn"))->trigger();
      EXPECT_EQ(StoredDescriptions(list, QStringLiteral("USCS")), shipped);
    } else {
      EXPECT_EQ(sktest::Bytes(env.MasterList()), before);
      EXPECT_EQ(env.Libraries().size(), 2);
      ASSERT_FALSE(later.isNull());
      ASSERT_FALSE(uscs.isNull());
      EXPECT_FALSE(uscs->Saved);
      EXPECT_EQ(uscs->Lib.Groups[0].Descriptions[1].Description, QStringLiteral("not saved"));
      EXPECT_TRUE(Listed(QStringLiteral("LATER")));
      EXPECT_FALSE(Listed(QStringLiteral("EARLIER")));
    }
  }
}

// The project opened again after a restore may fail with an error (here the
// password dialog of the restored database). The application reports it and
// goes on; a later project switch must still ask about the windows' unsaved
// work and close them, as it does after a reopening that succeeded.
TEST(MainFormRestore, AReopeningThatFailsLeavesLaterProjectSwitchesAskingAndClosingTheWindows) {
  RestoreEnv env;
  shell::StoreProjectPassword(*env.window->DataDB, QStringLiteral("Till"));
  env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJ"));
  // The restore asks for the password before it replaces the file; the
  // opening after it fails.
  int asked = 0;
  env.forms[QStringLiteral("TPasswordForm")] = [&asked](QDialog& d) {
    if (++asked > 1) throw std::runtime_error("The password could not be asked for.");
    return GivePassword(QStringLiteral("Till"))(d);
  };
  env.messages.clear();
  env.answers = {plat::IDYES, plat::IDOK, plat::IDOK};
  env.forms[QStringLiteral("TSelectProjectForm")] = [&env](QDialog& d) {
    auto& f = static_cast<TSelectProjectForm&>(d);
    for (int row = 1; row <= int(f.Projects().size()); ++row)
      if (f.Projects()[size_t(row - 1)].ProjectNumber == env.installed.projectId) f.SelectRow(row);
    return int(plat::mrOk);
  };
  env.forms[QStringLiteral("TSelectBackupDatabaseForm")] = [](QDialog& d) {
    static_cast<TSelectBackupDatabaseForm&>(d).FileList->setCurrentCell(1, 0);
    return int(plat::mrOk);
  };
  // A click on the menu item: the command runs from the event loop, which
  // reports what escapes it.
  QAction* restore = env.window->Action(QStringLiteral("RestoreProjectDatabase"));
  QMetaObject::invokeMethod(restore, &QAction::trigger, Qt::QueuedConnection);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(asked, 2);
  ASSERT_TRUE(env.messages.contains(env.Success())) << env.messages.join("\n").toStdString();
  ASSERT_TRUE(env.messages.contains(
      QStringLiteral("Error - Unexpected Error|The password could not be asked for.")))
      << env.messages.join("\n").toStdString();

  // The project was not opened again: none is shown as open.
  EXPECT_FALSE(env.window->CurrentDb.IsProjectOpen());
  EXPECT_EQ(env.window->windowTitle(), QStringLiteral("Cordwane"));

  // Opened again, a section with unsaved work, then Open Project: the
  // window is asked about its work and, answered No, closes with the switch.
  env.forms[QStringLiteral("TPasswordForm")] = GivePassword(QStringLiteral("Till"));
  env.OpenTheProject();
  ASSERT_TRUE(env.window->CurrentDb.IsProjectOpen());
  const QPointer<TFenceDiagramForm> section = env.OpenSectionWithUnsavedParagraph();
  ASSERT_FALSE(section.isNull());
  env.messages.clear();
  env.answers = {plat::IDNO};
  env.OpenTheProject();
  EXPECT_EQ(env.messages,
            QStringList{QStringLiteral("Warning|Changes to the Cross Section have not been saved. Do you wish to save "
                                       "them now?")});
  EXPECT_TRUE(section.isNull());
  EXPECT_TRUE(env.Editors().isEmpty());
  EXPECT_TRUE(env.window->CurrentDb.IsProjectOpen());
}

// The restored project database asks for its password when the project is
// opened again. Cancelled there, the project is not open: the user is told
// so, the caption names no project, the project's commands are off, and
// Open Project opens it again.
TEST(MainFormRestore, AReopeningThatIsCancelledSaysSoAndLeavesNoProjectOpen) {
  RestoreEnv env;
  shell::StoreProjectPassword(*env.window->DataDB, QStringLiteral("Till"));
  env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJ"));
  int asked = 0;
  env.forms[QStringLiteral("TPasswordForm")] = [&asked](QDialog& d) {
    return ++asked > 1 ? int(plat::mrCancel) : GivePassword(QStringLiteral("Till"))(d);
  };
  env.messages.clear();
  env.RestoreProject({plat::IDYES, plat::IDOK, plat::IDOK});
  ASSERT_EQ(asked, 2);
  const QString told = QStringLiteral("Warning|The project \"") + env.installed.projectName +
                       QStringLiteral("\" was not opened again after the restore. No project is open; use Open "
                                      "Project to open it.");
  EXPECT_EQ(env.messages, (QStringList{kConfirmProject + env.installed.projectId + QStringLiteral("cordwane.mdb File"),
                                       env.Success(), told}));
  EXPECT_FALSE(env.window->CurrentDb.IsProjectOpen());
  EXPECT_EQ(env.window->windowTitle(), QStringLiteral("Cordwane"));
  EXPECT_FALSE(env.window->DataDB->Connected());
  EXPECT_EQ(env.Map(), nullptr);
  EXPECT_FALSE(env.window->Action(QStringLiteral("OpenXSec"))->isEnabled());
  EXPECT_FALSE(env.window->Action(QStringLiteral("CloseProject"))->isEnabled());

  env.forms[QStringLiteral("TPasswordForm")] = GivePassword(QStringLiteral("Till"));
  env.OpenTheProject();
  EXPECT_TRUE(env.window->CurrentDb.IsProjectOpen());
  EXPECT_TRUE(env.window->windowTitle().startsWith(QStringLiteral("Cordwane - ") + env.installed.projectName))
      << env.window->windowTitle().toStdString();
  EXPECT_NE(env.Map(), nullptr);
}

// The location map holds drawings of its own until its Save Project: before
// the open project's database is restored (the project and its map are
// then read again), a map with changes not yet saved is named in the
// question with the other windows. Cancel keeps the map and its changes.
TEST(MainFormRestore, AMapWithChangesNotYetSavedIsNamedBeforeTheOpenProjectIsRestored) {
  for (const Answer& c : kAnswers) {
    SCOPED_TRACE(c.what);
    RestoreEnv env;
    env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJ"));
    ASSERT_NE(env.Map(), nullptr);
    const std::size_t paragraphs = env.Map()->Document->ParagraphObjects.Items.size();
    mapmain_test::DrawParagraph(env, env.Map(), QStringLiteral("Quarry"));
    ASSERT_EQ(env.Map()->Document->ParagraphObjects.Items.size(), paragraphs + 1);
    const QPointer<mapwerk::TLocationMapForm> map = env.Map();
    env.messages.clear();
    env.RestoreProject({plat::IDYES, c.reply, plat::IDOK});
    const QString question = RestoreQuestion(env.installed.projectId + QStringLiteral("cordwane.mdb"),
                                             QStringLiteral("Location Map"));
    EXPECT_EQ(env.messages.value(1), question) << env.messages.join("\n").toStdString();
    EXPECT_EQ(env.messages.contains(env.Success()), c.restored);
    EXPECT_EQ(map.isNull(), c.restored);
    if (!c.restored) {
      EXPECT_TRUE(map->Document->Modified());
    }
  }
}

// The restore's help page quotes the question the program asks before a
// restore: the one before the project list is replaced, with a library
// window holding unsaved work.
TEST(MainFormRestore, TheRestoreHelpPageQuotesTheQuestionAskedBeforeARestore) {
  RestoreEnv env;
  env.window->BackupObject->CreateBackupFile(QStringLiteral("PROJLIST"));
  ASSERT_NE(env.OpenLibraryWithUnsavedChange(QStringLiteral("changed, not saved")), nullptr);
  env.messages.clear();
  env.Restore(QStringLiteral("PROJLIST"), {plat::IDYES, plat::IDCANCEL});
  ASSERT_EQ(env.messages.size(), 2) << env.messages.join("\n").toStdString();
  // The question without its caption and its list of windows.
  const QString asked = env.messages[1].section(QLatin1Char('|'), 1);
  const QString opening = asked.section(QStringLiteral("\n\n"), 0, 0);
  const QString closing = asked.section(QStringLiteral("\n\n"), -1);
  ASSERT_TRUE(opening.startsWith(QLatin1String("Restoring the backup replaces derazavadev.izo"))) << asked.toStdString();

  plat::SetHelpFolder(QString());  // the pages installed beside the program
  QFile page(plat::HelpPagePath(plat::HelpContext::RestoreProject));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
  QTextDocument shown;
  shown.setHtml(QString::fromUtf8(page.readAll()));
  const QString text = shown.toPlainText().simplified();
  EXPECT_TRUE(text.contains(opening)) << text.toStdString();
  EXPECT_TRUE(text.contains(closing)) << text.toStdString();
}

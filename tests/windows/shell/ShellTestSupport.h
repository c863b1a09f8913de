#pragma once
// A main window started in a temporary program folder with its databases
// in a temporary database folder; dialogs answered and recorded.
#include "Database.h"
#include "PrintQString.h"
#include "ScopedAnswerers.h"
#include "model/DatabaseSchema.h"
#include "Dialogs.h"
#include "shell/MainForm.h"
#include "Prefer.h"
#include "TestSupport.h"
#include "fakes/FakeEvents.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>
#include <ostream>

namespace shelltest {

// Copies a stand-in module under a real file name into a folder.
inline void PutModule(const QString& fake, const QString& folder, const QString& fileName) {
  QDir().mkpath(folder);
  const QString target = QDir(folder).filePath(fileName);
  QFile::remove(target);
  QFile::copy(QDir(QStringLiteral(CW_SHELL_FAKES_DIR)).filePath(fake + QStringLiteral(".so")), target);
}

// Makes an empty database file.
inline void MakeDatabase(const QString& path) {
  plat::Database db;
  db.Open(path, plat::Database::OpenMode::CreateIfMissing);
  db.Execute(QStringLiteral("CREATE TABLE Dummy (Id INTEGER)"));
  db.Close();
}

// Makes a program database with the current tables.
inline void MakeProgramDatabase(const QString& path) { schema::CreateProgramDatabase(path); }

struct Env {
  QString programFolder = cwtest::TempDir("program");
  QString databaseFolder = cwtest::TempDir("database");
  QStringList messages;  // "caption|text" of every message box
  QStringList modals;    // class names of the modal forms shown
  int startUpAnswer = 105;
  int messageAnswer = plat::IDNO;
  std::unique_ptr<plat::ScopedAnswerers> answerers;
  TMainFormSettings main;

  Env() {
    MakeDatabase(QDir(databaseFolder).filePath(QStringLiteral("derazavadev.izo")));
    MakeProgramDatabase(QDir(databaseFolder).filePath(QStringLiteral("cordwane2.mdb")));
    answerers = std::make_unique<plat::ScopedAnswerers>(
        [this](const plat::MessageRequest& r) {
          messages << r.caption + QLatin1Char('|') + r.text;
          return messageAnswer;
        },
        [this](QDialog& form) {
          modals << QString::fromLatin1(form.metaObject()->className());
          return startUpAnswer;
        });
    ClearFakeEvents();
    Prefs() = TPrefer{};
    LoadSettings(Prefs(), &main);
    Prefs().DatabaseDirectory = databaseFolder;
  }

  // Stores the settings as a test changed them (the window reads them at
  // its start) and gives the window's start options.
  TMainFormOptions Options(const QStringList& params = {}) {
    SaveSettings(Prefs(), main);
    TMainFormOptions o;
    o.Params = params;
    o.ProgramFolder = programFolder;
    o.SectionOpenDelayMs = 0;
    return o;
  }
};

} // namespace shelltest

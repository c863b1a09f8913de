#pragma once
// The backup library's compaction object: compacts a chosen project's
// database, or the log program's main database and the master project list
// of the database folder, each with a kept backup beside it.
#include "Compact_RepairDBClass.h"

#include <QString>

class QWidget;

class TCompactRepairDB final : public TCompact_RepairDBClass {
public:
  void CompactProjectDatabase(QString programName, plat::Database* projectDb, QString folder) override;
  void CompactMainDatabases(QString programName, plat::Database* logDb, plat::Database* projectListDb,
                            QString folder) override;
  void SetProjListFileName(QString text) override { ProjListFileName = text; }
  void SetHelpID(int helpId) override { HelpID = helpId; }
  void SetHelpFileName(QString text) override { HelpFileName = text; }
  virtual ~TCompactRepairDB() = default;

  QString ProjListPath; // the master list of the last project compaction
  QString ProjListFileName;
  QString HelpFileName;
  int HelpID = 0;
  // Owner of the dialogs and messages: the program's main window, looked up
  // when they are shown (the object is made while the main window is still
  // being built, when another window may be the active one); null without
  // one.
  QWidget* Owner() const;

private:
  // Compacts one file F with its companions of the given stem in F's folder,
  // the component closed while it runs; shows the success or error text.
  void CompactOne(const QString& file, const QString& companionStem, plat::Database* component,
                  const QString& success, const QString& error);
};

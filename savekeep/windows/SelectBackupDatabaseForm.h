#pragma once
// The backup chooser: the dated backups of one database, newest last; the
// caller reads the chosen row after OK (0: no backup was chosen). OK is
// enabled only while a listed backup is chosen.
#include "BackupFile.h"

#include <QDialog>
#include <vector>

class QPushButton;
class TStringGrid;

class TSelectBackupDatabaseForm : public QDialog {
  Q_OBJECT
public:
  explicit TSelectBackupDatabaseForm(QWidget* owner = nullptr);

  // Set by the caller before showing.
  std::vector<SBackupFile> Backups;
  int HelpID = 0;
  QString HelpFileName;

  TStringGrid* FileList;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The row the user selected (1 for the first backup); 0 when none.
  int ChosenRow() const { return chosenRow_; }
  // The chosen backup, null when no listed backup was chosen.
  const SBackupFile* Chosen() const;

  void FormActivate();
  void FileListSelectCell(int row);
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  int chosenRow_ = 0;
};

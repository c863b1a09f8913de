#pragma once
// The project chooser of the backup library: the projects of the master
// project list in a grid, sorted by number; the caller reads the chosen
// row's number, name and folder after OK.
#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;
class QToolButton;
class TStringGrid;

struct SProjectEntry {
  QString ProjectNumber;
  QString ProjectName;
  QString Directory;
};

class TSelectProjectForm : public QDialog {
  Q_OBJECT
public:
  explicit TSelectProjectForm(QWidget* owner = nullptr);

  // Set by the caller before showing.
  QString MasterDatabase;
  int HelpID = 0;
  QString HelpFileName;
  // The number of the project that is open in the program: its row is the
  // one selected when the list is shown (the first row without one).
  QString OpenProjectNumber;

  // The number of the project whose database a file is, from the file's
  // name: the number is what comes before `fileNameEnd` (the program's
  // part of every project database's name and the extension, compared
  // without regard to case). Empty for no file or another file.
  static QString ProjectNumberOfFile(const QString& databaseFile, const QString& fileNameEnd);

  TStringGrid* ProjectList;
  QToolButton* StartBtn;
  QToolButton* PrevBtn;
  QToolButton* NextBtn;
  QToolButton* EndBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  // The projects read at the last activation, in grid order.
  const std::vector<SProjectEntry>& Projects() const { return projects_; }
  // The chosen row (1 for the first project); 0 when the grid is empty.
  int ChosenRow() const;
  // The chosen project; empty texts when there is none.
  SProjectEntry Chosen() const;
  // Selects a row of the grid (1 for the first project).
  void SelectRow(int row);

  void FormActivate();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  std::vector<SProjectEntry> projects_;
};

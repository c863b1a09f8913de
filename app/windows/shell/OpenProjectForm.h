#pragma once
// "Open Project": the projects of the master list, the chosen one opened
// (with the folder edit).
#include "HelpContexts.h"
#include "Projects.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QPushButton;
class QTableWidget;
class TRecordNavigator;

// Lists the projects of the master list and opens the chosen one. Ends
// with OK when a project was opened, Cancel otherwise.
class TOpenProjectForm : public QDialog {
  Q_OBJECT
public:
  explicit TOpenProjectForm(shell::ProjectState& state, QWidget* parent = nullptr);

  QTableWidget* ProjectList = nullptr;
  TRecordNavigator* Navigator = nullptr;
  QAbstractButton* StartBtn = nullptr;
  QAbstractButton* PrevBtn = nullptr;
  QAbstractButton* NextBtn = nullptr;
  QAbstractButton* EndBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  QPushButton* EditDirBtn = nullptr;

  // Fills the grid from the master list (run on every showing).
  virtual void FormActivate();
  // Acts on the selected row.
  virtual void OKBtnClick();
  // Changes the selected project's folder (after its password).
  void EditDirBtnClick();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void HelpBtnClick();

  // The rows shown, in grid order; the selected one (nullptr when none).
  const std::vector<shell::ProjectRow>& Rows() const { return rows_; }
  const shell::ProjectRow* SelectedRow() const;
  void SelectRow(int index);

protected:
  void showEvent(QShowEvent* event) override;
  virtual plat::HelpContext HelpContext() const { return plat::HelpContext::OpenProject; }
  QString DatabaseFolder() const;

  shell::ProjectState& state_;
  std::vector<shell::ProjectRow> rows_;
};

extern TOpenProjectForm* OpenProjectForm;

namespace shell {
// The main window's command: creates the dialog, shows it modally, frees it
// and returns its result.
int OpenProjectDialog(ProjectState& state);
} // namespace shell

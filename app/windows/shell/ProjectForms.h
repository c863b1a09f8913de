#pragma once
// The project dialogs: open (with the folder edit), delete and import.
#include "HelpContexts.h"
#include "Projects.h"

#include <QDialog>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace plat {
class Database;
}

// Lists the projects of the master list and opens the chosen one. Ends
// with OK when a project was opened, Cancel otherwise.
class TOpenProjectForm : public QDialog {
  Q_OBJECT
public:
  explicit TOpenProjectForm(shell::ProjectState& state, QWidget* parent = nullptr);

  QTableWidget* ProjectList = nullptr;
  QToolButton* StartBtn = nullptr;
  QToolButton* PrevBtn = nullptr;
  QToolButton* NextBtn = nullptr;
  QToolButton* EndBtn = nullptr;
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

// Deletes the chosen project: its password, a question, then its row of the
// master list and its database files.
class TDeleteProjectForm : public TOpenProjectForm {
  Q_OBJECT
public:
  explicit TDeleteProjectForm(shell::ProjectState& state, QWidget* parent = nullptr);
  void FormActivate() override;
  void OKBtnClick() override;

protected:
  plat::HelpContext HelpContext() const override { return plat::HelpContext::DeleteProject; }
};

// Registers an existing project folder: the user picks its project
// database file; the id and folder are taken from its name and place.
class TImportProjectForm : public QDialog {
  Q_OBJECT
public:
  TImportProjectForm(plat::Database& projectsDb, const QString& databaseFolder, QWidget* parent = nullptr);

  QLineEdit* ProjectFileName = nullptr;
  QToolButton* BrowseBtn = nullptr;
  QLineEdit* ProjectNumber = nullptr;
  QLineEdit* Directory = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CANCELBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  void FormActivate();
  void ProjectFileNameChange();
  // The uniqueness check; true when the id is not used yet.
  bool ProjectNumberExit();
  void BrowseClick();
  void OKBtnClick();
  void CANCELBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::Database& projectsDb_;
  QString databaseFolder_;
};

extern TOpenProjectForm* OpenProjectForm;
extern TImportProjectForm* ImportProjectForm;
extern TDeleteProjectForm* DeleteProjectForm;

namespace shell {
// The main window's commands: each creates its dialog, shows it modally
// and frees it. The open command returns the dialog's result.
int OpenProjectDialog(ProjectState& state);
void ImportProjectDialog(ProjectState& state);
void DeleteProjectDialog(ProjectState& state);
} // namespace shell

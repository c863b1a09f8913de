#pragma once
// "Import Project".
#include "Projects.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace plat {
class Database;
}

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

extern TImportProjectForm* ImportProjectForm;

namespace shell {
// The main window's command: creates the dialog, shows it modally and frees it.
void ImportProjectDialog(ProjectState& state);
} // namespace shell

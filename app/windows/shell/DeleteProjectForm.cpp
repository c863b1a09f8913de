/*
 * Turns the open-project dialog into one that deletes the chosen project. FormActivate backs up
 * the master list before the base class's activation runs. OKBtnClick goes from a refusal that
 * changes nothing, through the password and the question, to closing the project if it is open and
 * deleting its data. Once a row is selected, OKBtnClick ends with mrOk whatever the outcome, so
 * that result does not tell the caller that anything was deleted.
 */
#include "DeleteProjectForm.h"

#include "Dialogs.h"
#include "model/DatabaseSchema.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>

TDeleteProjectForm* DeleteProjectForm = nullptr;

TDeleteProjectForm::TDeleteProjectForm(shell::ProjectState& state, QWidget* parent) : TOpenProjectForm(state, parent) {
  setObjectName(QStringLiteral("DeleteProjectForm"));
  setWindowTitle(QStringLiteral("Delete Project"));
  EditDirBtn->hide();
  EditDirBtn->setEnabled(false);
}

void TDeleteProjectForm::FormActivate() {
  if (!QFileInfo(shell::MasterListPath(DatabaseFolder())).isFile()) {
    // rows_ and the table are emptied together so that no project of an earlier activation is left
    // to choose. OK is disabled too, and the base activation is skipped.
    rows_.clear();
    ProjectList->setRowCount(0);
    plat::MessageBox(QStringLiteral("Master Project database does not exist."),
                     QStringLiteral("Error - Database Does Not Exist"), plat::MB_OKCANCEL | plat::MB_ICONERROR, this);
    OKBtn->setEnabled(false);
    return;
  }
  shell::BackUpMasterList(*state_.ProjectsDB, DatabaseFolder());
  EditDirBtn->hide();
  TOpenProjectForm::FormActivate();
}

void TDeleteProjectForm::OKBtnClick() {
  const shell::ProjectRow* selected = SelectedRow();
  if (!selected) return;
  // A copy, so that the questions and the closing of the project below cannot change which project
  // is deleted.
  const shell::ProjectRow row = *selected;
  const TCurrentDb& current = *state_.CurrentDb;
  // An empty ProjectNumber means that no project is open; without that test a row with an empty
  // number would count as the open one. An open "P100" matches a row "p100".
  const bool isOpen =
      !current.ProjectNumber.isEmpty() && current.ProjectNumber.compare(row.Number, Qt::CaseInsensitive) == 0;
  // The open project is closed before its files go. Changes its windows
  // have not saved would be asked about there (a save writing into the
  // files about to be deleted), and a window kept would stop the deletion
  // after all: such a project is refused first, before any question.
  if (isOpen && state_.UnsavedWindows) {
    if (const QStringList unsaved = state_.UnsavedWindows(); !unsaved.isEmpty()) {
      plat::MessageBox(QStringLiteral("The project '%1' is open, and these windows hold changes that have not been "
                                      "saved:\n\n%2\n\nSave or close them, or close the project, before deleting "
                                      "it. Nothing was deleted.")
                           .arg(row.Name, unsaved.join(QLatin1Char('\n'))),
                       QStringLiteral("Delete Project"), plat::MB_OK | plat::MB_ICONWARNING, this);
      plat::SetModalResult(*this, plat::mrOk);
      return;
    }
  }
  // Nothing is touched before the password and the question.
  if (shell::IsValidProjectId(row.Number) &&
      !shell::CheckProjectFilePassword(schema::ProjectDatabasePath(row.Directory, row.Number), row.Number, this)) {
    // Reached when the password check fails. An ID that is not a valid file name skips that check
    // and goes straight on to the question.
    plat::SetModalResult(*this, plat::mrOk);
    return;
  }
  const int answer = plat::MessageBox(QStringLiteral("Are you sure you want to delete the project '") + row.Name +
                                          QStringLiteral("'"),
                                      QStringLiteral("Delete Project?"), plat::MB_YESNO | plat::MB_ICONWARNING, this);
  if (answer != plat::IDYES) {
    plat::SetModalResult(*this, plat::mrOk);
    return;
  }
  if (isOpen) {
    if (!shell::CloseProject(state_)) {
      plat::MessageBox(QStringLiteral("The project is still open in a window and was not deleted."),
                       QStringLiteral("Delete Project"), plat::MB_OK | plat::MB_ICONWARNING, this);
      plat::SetModalResult(*this, plat::mrOk);
      return;
    }
  }
  const shell::DeleteOutcome outcome = shell::DeleteProjectData(*state_.ProjectsDB, row);
  QString text = shell::DeleteOutcomeMessage(outcome);
  // Both must hold: with the row gone but one file left, the message carries the warning icon.
  const bool complete = outcome.RowRemoved && outcome.NotRemoved.isEmpty();
  if (outcome.RowRemoved && !shell::IsValidProjectId(row.Number))
    text = QStringLiteral("The project was removed from the project list. Its ID is not a valid file name, so no "
                          "files were deleted.");
  plat::MessageBox(text, QString(), complete ? plat::MB_OK : plat::MB_OK | plat::MB_ICONWARNING, this);
  plat::SetModalResult(*this, plat::mrOk);
}

namespace shell {

void DeleteProjectDialog(ProjectState& state) {
  TDeleteProjectForm form(state, state.Window);
  // Points at the dialog on the stack only while it is shown, so it is cleared before the form
  // goes.
  DeleteProjectForm = &form;
  plat::ShowModal(form);
  DeleteProjectForm = nullptr;
}

} // namespace shell

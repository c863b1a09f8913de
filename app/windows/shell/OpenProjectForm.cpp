/*
 * Shows the projects of the master list in a table and opens the selected one or changes its
 * folder. FormActivate reads the records into rows_ and fills the table in the same order, so a
 * table row number is also an index into rows_. SelectRow moves the selection, SelectedRow turns
 * it back into a record, and the OK and Edit Directory handlers work on a copy of that record.
 * OpenProjectDialog runs the form modally and reports whether a project was opened.
 */
#include "OpenProjectForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "Prefer.h"
#include "RecordNavigator.h"
#include "SelectDirForm.h"
#include "RegIniFile.h"
#include "model/DatabaseSchema.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

// Set by OpenProjectDialog for the length of its modal loop, null otherwise.
TOpenProjectForm* OpenProjectForm = nullptr;

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const char* hint) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(QLatin1String(hint));
  // Keeps a focused button from becoming the default; the constructor makes OK the default
  // afterwards.
  b->setAutoDefault(false);
  return b;
}

// The folder chooser, starting in a folder (the user's home when the
// folder does not exist). Empty when cancelled.
QString ChooseFolder(QWidget* owner, const QString& start) {
  TSelectDirForm chooser(owner);
  // The global points at a local object, so it is cleared again before this function returns.
  SelectDirForm = &chooser;
  if (QFileInfo(start).isDir()) chooser.SetDirectory(start);
  const bool chosen = plat::ShowModal(chooser) == plat::mrOk;
  SelectDirForm = nullptr;
  return chosen ? chooser.Directory() : QString();
}

} // namespace

// ---- open -------------------------------------------------------------------------

TOpenProjectForm::TOpenProjectForm(shell::ProjectState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setObjectName(QStringLiteral("OpenProjectForm"));
  setWindowTitle(QStringLiteral("Open Project"));
  auto* col = new QVBoxLayout(this);

  auto* nav = new QHBoxLayout;
  TRecordNavigator::Options navOptions;
  navOptions.Hints = {QStringLiteral("Move to first project"), QStringLiteral("Move to previous project"),
                      QStringLiteral("Move to next project"), QStringLiteral("Move to last project")};
  navOptions.StepOnly = true;
  navOptions.Faces = TRecordNavigator::Face::Arrows;
  navOptions.ToolButtons = true;
  navOptions.RowLayout = true;
  Navigator = new TRecordNavigator(navOptions, this);
  // Shortcuts to the navigator's own buttons, which the connections below use.
  StartBtn = Navigator->StartBtn;
  PrevBtn = Navigator->PrevBtn;
  NextBtn = Navigator->NextBtn;
  EndBtn = Navigator->EndBtn;
  nav->addWidget(Navigator);
  nav->addStretch();
  EditDirBtn = Button(this, "EditDirBtn", QStringLiteral("Edit Directory"),
                      "Change the directory for the currently selected project.");
  nav->addWidget(EditDirBtn);
  col->addLayout(nav);

  ProjectList = new QTableWidget(0, 3, this);
  ProjectList->setObjectName(QStringLiteral("ProjectList"));
  ProjectList->setToolTip(QStringLiteral("Select project from list"));
  ProjectList->setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("Directory")});
  ProjectList->setSelectionBehavior(QAbstractItemView::SelectRows);
  ProjectList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells are display only. A folder changes through EditDirBtnClick, which keeps the database,
  // rows_ and the cell in step.
  ProjectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ProjectList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ProjectList->verticalHeader()->hide();
  ProjectList->setColumnWidth(0, 129);
  ProjectList->setColumnWidth(1, 151);
  ProjectList->setColumnWidth(2, 215);
  col->addWidget(ProjectList);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = Button(this, "OKBtn", QStringLiteral("OK"), "Press to save changes and exit");
  OKBtn->setDefault(true);
  CancelBtn = Button(this, "CancelBtn", QStringLiteral("Cancel"), "Press to exit without saving changes");
  HelpBtn = Button(this, "HelpBtn", QStringLiteral("Help"), "Press for more information on using this form");
  for (QPushButton* b : {OKBtn, CancelBtn, HelpBtn}) buttons->addWidget(b);
  col->addLayout(buttons);

  connect(StartBtn, &QAbstractButton::clicked, this, &TOpenProjectForm::StartBtnClick);
  connect(PrevBtn, &QAbstractButton::clicked, this, &TOpenProjectForm::PrevBtnClick);
  connect(NextBtn, &QAbstractButton::clicked, this, &TOpenProjectForm::NextBtnClick);
  connect(EndBtn, &QAbstractButton::clicked, this, &TOpenProjectForm::EndBtnClick);
  connect(EditDirBtn, &QPushButton::clicked, this, &TOpenProjectForm::EditDirBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(HelpBtn, &QPushButton::clicked, this, &TOpenProjectForm::HelpBtnClick);
  connect(ProjectList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    // The row has to be current first, since OKBtnClick takes its project from the current row. A
    // disabled OK blocks the double-click as well.
    SelectRow(row);
    if (OKBtn->isEnabled()) OKBtnClick();
  });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, &TOpenProjectForm::HelpBtnClick);
  resize(540, 360);
}

// Empty when no preferences are loaded.
QString TOpenProjectForm::DatabaseFolder() const { return state_.Prefs ? state_.Prefs->DatabaseDirectory : QString(); }

void TOpenProjectForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TOpenProjectForm::FormActivate() {
  // Both are emptied before the early returns below, so no rows from an earlier showing stay
  // behind.
  rows_.clear();
  ProjectList->setRowCount(0);
  // Tested before the database is read, so a missing master list gets its own message and not a
  // database error.
  if (!QFileInfo(shell::MasterListPath(DatabaseFolder())).isFile()) {
    plat::MessageBox(QStringLiteral("Master Project database does not exist."),
                     QStringLiteral("Error - Database Does Not Exist"), plat::MB_OKCANCEL | plat::MB_ICONERROR, this);
    OKBtn->setEnabled(false);
    return;
  }
  try {
    rows_ = shell::ReadProjectRows(*state_.ProjectsDB);
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    // Leaves the list empty, so after a failed read the branch below also runs: its warning
    // follows the error message and OK is disabled.
    rows_.clear();
  }
  if (rows_.empty()) {
    plat::MessageBox(QStringLiteral("There are no projects in the database."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    OKBtn->setEnabled(false);
    return;
  }
  // Undoes the disabling that an earlier showing may have left.
  OKBtn->setEnabled(true);
  ProjectList->setRowCount(int(rows_.size()));
  // The table takes ownership of the items. The columns follow the header labels, and
  // EditDirBtnClick relies on the folder being in column 2.
  for (int i = 0; i < int(rows_.size()); ++i) {
    ProjectList->setItem(i, 0, new QTableWidgetItem(rows_[i].Number));
    ProjectList->setItem(i, 1, new QTableWidgetItem(rows_[i].Name));
    ProjectList->setItem(i, 2, new QTableWidgetItem(rows_[i].Directory));
  }
  SelectRow(0);
}

// The pointer leads into rows_ and is valid only until rows_ is refilled, which is why the callers
// copy the record. Null when the table has no current row, as when it is empty.
const shell::ProjectRow* TOpenProjectForm::SelectedRow() const {
  const int r = ProjectList->currentRow();
  if (r < 0 || r >= int(rows_.size())) return nullptr;
  return &rows_[std::size_t(r)];
}

void TOpenProjectForm::SelectRow(int index) {
  if (index < 0 || index >= ProjectList->rowCount()) return;
  // Sets the current row, which SelectedRow and the Previous and Next buttons read; selectRow then
  // highlights the full row.
  ProjectList->setCurrentCell(index, 0);
  ProjectList->selectRow(index);
}

void TOpenProjectForm::StartBtnClick() { SelectRow(0); }
void TOpenProjectForm::PrevBtnClick() {
  if (ProjectList->currentRow() > 0) SelectRow(ProjectList->currentRow() - 1);
}
void TOpenProjectForm::NextBtnClick() {
  // On an empty table this compares -1 with -1 and does nothing.
  if (ProjectList->currentRow() < ProjectList->rowCount() - 1) SelectRow(ProjectList->currentRow() + 1);
}
void TOpenProjectForm::EndBtnClick() { SelectRow(ProjectList->rowCount() - 1); }
void TOpenProjectForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext()); }

void TOpenProjectForm::OKBtnClick() {
  const shell::ProjectRow* selected = SelectedRow();
  if (!selected) return;
  const shell::ProjectRow row = *selected;
  const shell::OpenResult r = shell::OpenProject(state_, row);
  // The dialog closes whatever the outcome. A result other than Opened is reported as mrCancel, so
  // the caller sees mrOk only for an opened project.
  plat::SetModalResult(*this, r == shell::OpenResult::Opened ? plat::mrOk : plat::mrCancel);
}

void TOpenProjectForm::EditDirBtnClick() {
  const shell::ProjectRow* selected = SelectedRow();
  if (!selected) return;
  // Taken before the password and folder dialogs run, so the update at the end goes to the row the
  // user started from.
  const int index = ProjectList->currentRow();
  const shell::ProjectRow row = *selected;
  // The project's password guards its folder as it guards the project.
  if (shell::IsValidProjectId(row.Number)) {
    // Built from the folder still on record, since the project file with the password is looked up
    // there, not in the folder about to be chosen.
    const QString folder = shell::ProjectFolderFor(row.Number, row.Directory, DatabaseFolder());
    if (!shell::CheckProjectFilePassword(schema::ProjectDatabasePath(folder, row.Number), row.Number, this)) return;
  }
  const QString chosen = ChooseFolder(this, row.Directory);
  // Cancelling the chooser leaves the record as it was.
  if (chosen.isEmpty()) return;
  // Stores one tidy spelling of the path: on Windows "C:/data//wells/../logs" becomes
  // "C:\data\logs".
  const QString folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
  try {
    // The database is written before the form's own copies, so on an error both rows_ and the
    // table still show the old folder.
    shell::SetProjectDirectory(*state_.ProjectsDB, row.Number, folder);
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  // OKBtnClick opens from rows_, not from the table text. Without this line the new folder would
  // be shown but the old one passed to OpenProject.
  rows_[std::size_t(index)].Directory = folder;
  ProjectList->item(index, 2)->setText(folder);
}

namespace shell {

int OpenProjectDialog(ProjectState& state) {
  TOpenProjectForm form(state, state.Window);
  // Cleared again once the modal loop ends, before the local form is destroyed.
  OpenProjectForm = &form;
  const int result = plat::ShowModal(form);
  OpenProjectForm = nullptr;
  return result;
}

} // namespace shell

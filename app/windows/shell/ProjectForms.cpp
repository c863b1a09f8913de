/*
 * Provides the modal dialogs that open, delete and import projects kept in the master project
 * list. The open dialog reads the list into rows_ and shows it in a table, row for row, and its
 * buttons act on the current row. The delete dialog derives from it and puts its own steps in
 * front of the fill and in place of OK. The import dialog works out a project's ID and folder from
 * the name of its database file and adds them to the list. The three commands at the end run a
 * dialog each and are the way in.
 */
#include "ProjectForms.h"

#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "Prefer.h"
#include "SelectDirForm.h"
#include "RegIniFile.h"
#include "model/DatabaseSchema.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the commands at the end while their dialog is running, and null again afterwards. The
// dialogs live on the stack, so a pointer kept longer would dangle.
TOpenProjectForm* OpenProjectForm = nullptr;
TImportProjectForm* ImportProjectForm = nullptr;
TDeleteProjectForm* DeleteProjectForm = nullptr;

namespace {

QToolButton* NavButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(name));
  b->setArrowType(arrow);
  b->setToolTip(QLatin1String(hint));
  return b;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const char* hint) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setToolTip(QLatin1String(hint));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press
  // whichever has the focus. With this off, Enter goes to the button made default explicitly,
  // which is OK.
  b->setAutoDefault(false);
  return b;
}

// The folder chooser, starting in a folder (the user's home when the
// folder does not exist). Empty when cancelled.
QString ChooseFolder(QWidget* owner, const QString& start) {
  TSelectDirForm chooser(owner);
  // The global points at the local chooser while it is shown and is cleared before the chooser
  // goes out of scope.
  SelectDirForm = &chooser;
  if (QFileInfo(start).isDir()) chooser.SetDirectory(start);
  const bool chosen = plat::ShowModal(chooser) == plat::mrOk;
  SelectDirForm = nullptr;
  return chosen ? chooser.Directory() : QString();
}

} // namespace

// ---- open -------------------------------------------------------------------------

TOpenProjectForm::TOpenProjectForm(shell::ProjectState& state, QWidget* parent) : QDialog(parent), state_(state) {
  // Builds the controls and leaves the table empty; the projects are read when the dialog is
  // shown.
  setObjectName(QStringLiteral("OpenProjectForm"));
  setWindowTitle(QStringLiteral("Open Project"));
  auto* col = new QVBoxLayout(this);

  auto* nav = new QHBoxLayout;
  StartBtn = NavButton(this, "StartBtn", Qt::UpArrow, "Move to first project");
  PrevBtn = NavButton(this, "PrevBtn", Qt::LeftArrow, "Move to previous project");
  NextBtn = NavButton(this, "NextBtn", Qt::RightArrow, "Move to next project");
  EndBtn = NavButton(this, "EndBtn", Qt::DownArrow, "Move to last project");
  for (QToolButton* b : {StartBtn, PrevBtn, NextBtn, EndBtn}) nav->addWidget(b);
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
  // Cells cannot be typed into. A folder is changed through EditDirBtnClick, which asks for the
  // password and updates the database too.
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

  connect(StartBtn, &QToolButton::clicked, this, &TOpenProjectForm::StartBtnClick);
  connect(PrevBtn, &QToolButton::clicked, this, &TOpenProjectForm::PrevBtnClick);
  connect(NextBtn, &QToolButton::clicked, this, &TOpenProjectForm::NextBtnClick);
  connect(EndBtn, &QToolButton::clicked, this, &TOpenProjectForm::EndBtnClick);
  connect(EditDirBtn, &QPushButton::clicked, this, &TOpenProjectForm::EditDirBtnClick);
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(HelpBtn, &QPushButton::clicked, this, &TOpenProjectForm::HelpBtnClick);
  // A double click selects the row first, because OKBtnClick works on the current row. It respects
  // a disabled OK button, so it cannot get past a list that failed to load.
  connect(ProjectList, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    SelectRow(row);
    if (OKBtn->isEnabled()) OKBtnClick();
  });
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, &TOpenProjectForm::HelpBtnClick);
  resize(540, 360);
}

// Without preferences the folder is empty, and the master list is then looked for under an empty
// folder name.
QString TOpenProjectForm::DatabaseFolder() const { return state_.Prefs ? state_.Prefs->DatabaseDirectory : QString(); }

// The list is read afresh with each show event, which also moves the selection back to the first
// project.
void TOpenProjectForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TOpenProjectForm::FormActivate() {
  // The rows and the table are emptied together before any check, so an early return cannot leave
  // old projects in one of them.
  rows_.clear();
  ProjectList->setRowCount(0);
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
    // A failed read goes on into the branch for an empty list, which switches OK off.
    rows_.clear();
  }
  if (rows_.empty()) {
    plat::MessageBox(QStringLiteral("There are no projects in the database."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    OKBtn->setEnabled(false);
    return;
  }
  // An earlier fill may have switched OK off, so a good one has to switch it on again.
  OKBtn->setEnabled(true);
  // Table row i shows rows_[i]. SelectedRow and EditDirBtnClick depend on this, so sorting the
  // table alone would make them act on the wrong project.
  ProjectList->setRowCount(int(rows_.size()));
  for (int i = 0; i < int(rows_.size()); ++i) {
    ProjectList->setItem(i, 0, new QTableWidgetItem(rows_[i].Number));
    ProjectList->setItem(i, 1, new QTableWidgetItem(rows_[i].Name));
    ProjectList->setItem(i, 2, new QTableWidgetItem(rows_[i].Directory));
  }
  SelectRow(0);
}

// Gives null when no row is current, as in an empty table, where currentRow is -1. The pointer
// leads into rows_ and is good until the list is filled again, so the callers copy the row before
// doing more.
const shell::ProjectRow* TOpenProjectForm::SelectedRow() const {
  const int r = ProjectList->currentRow();
  if (r < 0 || r >= int(rows_.size())) return nullptr;
  return &rows_[std::size_t(r)];
}

// An index outside the table is ignored, which lets the buttons call this without checking: in an
// empty table EndBtnClick passes -1 and nothing happens.
void TOpenProjectForm::SelectRow(int index) {
  if (index < 0 || index >= ProjectList->rowCount()) return;
  ProjectList->setCurrentCell(index, 0);
  ProjectList->selectRow(index);
}

void TOpenProjectForm::StartBtnClick() { SelectRow(0); }
void TOpenProjectForm::PrevBtnClick() {
  if (ProjectList->currentRow() > 0) SelectRow(ProjectList->currentRow() - 1);
}
void TOpenProjectForm::NextBtnClick() {
  // With 5 rows the last index is 4, and from there the call does nothing. With no current row the
  // index is -1, so Next selects the first project.
  if (ProjectList->currentRow() < ProjectList->rowCount() - 1) SelectRow(ProjectList->currentRow() + 1);
}
void TOpenProjectForm::EndBtnClick() { SelectRow(ProjectList->rowCount() - 1); }
void TOpenProjectForm::HelpBtnClick() { plat::ShowHelpContext(HelpContext()); }

void TOpenProjectForm::OKBtnClick() {
  const shell::ProjectRow* selected = SelectedRow();
  if (!selected) return;
  // A copy, so the row stays good whatever happens to rows_ while the project is being opened.
  const shell::ProjectRow row = *selected;
  const shell::OpenResult r = shell::OpenProject(state_, row);
  // The dialog closes either way. Anything but Opened is reported as a cancel, so callers can take
  // mrOk to mean that a project is open.
  plat::SetModalResult(*this, r == shell::OpenResult::Opened ? plat::mrOk : plat::mrCancel);
}

void TOpenProjectForm::EditDirBtnClick() {
  const shell::ProjectRow* selected = SelectedRow();
  if (!selected) return;
  // The index and the row are taken before the password and folder dialogs run, so the result goes
  // back to the project that was selected at the start.
  const int index = ProjectList->currentRow();
  const shell::ProjectRow row = *selected;
  // The project's password guards its folder as it guards the project.
  if (shell::IsValidProjectId(row.Number)) {
    const QString folder = shell::ProjectFolderFor(row.Number, row.Directory, DatabaseFolder());
    // A refused password ends the command before the folder chooser appears, with nothing changed.
    if (!shell::CheckProjectFilePassword(schema::ProjectDatabasePath(folder, row.Number), row.Number, this)) return;
  }
  const QString chosen = ChooseFolder(this, row.Directory);
  if (chosen.isEmpty()) return;
  // Stored tidied and with the system's separators: on Windows "C:/Jobs/../Data/" becomes
  // "C:\Data".
  const QString folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
  try {
    shell::SetProjectDirectory(*state_.ProjectsDB, row.Number, folder);
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  // The row and the table follow once the database has taken the change. After an error the method
  // has already returned, and the screen still shows the stored folder.
  rows_[std::size_t(index)].Directory = folder;
  ProjectList->item(index, 2)->setText(folder);
}

// ---- delete -----------------------------------------------------------------------

TDeleteProjectForm::TDeleteProjectForm(shell::ProjectState& state, QWidget* parent) : TOpenProjectForm(state, parent) {
  // The base constructor has already built the controls and given them the open dialog's name and
  // title, so these are replaced here. The folder button is disabled as well as hidden, as
  // deleting has no use for it.
  setObjectName(QStringLiteral("DeleteProjectForm"));
  setWindowTitle(QStringLiteral("Delete Project"));
  EditDirBtn->hide();
  EditDirBtn->setEnabled(false);
}

void TDeleteProjectForm::FormActivate() {
  // The base class makes the same check, but it has to be made here first, because the backup that
  // follows needs the master list to exist.
  if (!QFileInfo(shell::MasterListPath(DatabaseFolder())).isFile()) {
    rows_.clear();
    ProjectList->setRowCount(0);
    plat::MessageBox(QStringLiteral("Master Project database does not exist."),
                     QStringLiteral("Error - Database Does Not Exist"), plat::MB_OKCANCEL | plat::MB_ICONERROR, this);
    OKBtn->setEnabled(false);
    return;
  }
  // The master list is backed up before the projects are shown, so there is a copy from before
  // anything chosen in this dialog is deleted.
  shell::BackUpMasterList(*state_.ProjectsDB, DatabaseFolder());
  EditDirBtn->hide();
  TOpenProjectForm::FormActivate();
}

// Goes through password, question, closing and deletion in that order, and a refusal at one step
// ends the command before the next. The dialog then closes with mrOk whatever the outcome;
// messages tell the user what happened, not the result code.
void TDeleteProjectForm::OKBtnClick() {
  const shell::ProjectRow* selected = SelectedRow();
  if (!selected) return;
  const shell::ProjectRow row = *selected;
  // Nothing is touched before the password and the question.
  if (shell::IsValidProjectId(row.Number) &&
      !shell::CheckProjectFilePassword(schema::ProjectDatabasePath(row.Directory, row.Number), row.Number, this)) {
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
  const TCurrentDb& current = *state_.CurrentDb;
  // The project that is open now has to be closed before its files can go. IDs are compared
  // without regard to case, so "ab1" and "AB1" count as the same project. If closing fails,
  // nothing is deleted.
  if (!current.ProjectNumber.isEmpty() && current.ProjectNumber.compare(row.Number, Qt::CaseInsensitive) == 0) {
    if (!shell::CloseProject(state_)) {
      plat::MessageBox(QStringLiteral("The project is still open in a window and was not deleted."),
                       QStringLiteral("Delete Project"), plat::MB_OK | plat::MB_ICONWARNING, this);
      plat::SetModalResult(*this, plat::mrOk);
      return;
    }
  }
  const shell::DeleteOutcome outcome = shell::DeleteProjectData(*state_.ProjectsDB, row);
  QString text = shell::DeleteOutcomeMessage(outcome);
  // The list entry and the files can fail separately. Success needs the entry gone and no file
  // left over; otherwise the message carries a warning icon.
  const bool complete = outcome.RowRemoved && outcome.NotRemoved.isEmpty();
  if (outcome.RowRemoved && !shell::IsValidProjectId(row.Number))
    text = QStringLiteral("The project was removed from the project list. Its ID is not a valid file name, so no "
                          "files were deleted.");
  plat::MessageBox(text, QString(), complete ? plat::MB_OK : plat::MB_OK | plat::MB_ICONWARNING, this);
  plat::SetModalResult(*this, plat::mrOk);
}

// ---- import -----------------------------------------------------------------------

TImportProjectForm::TImportProjectForm(plat::Database& projectsDb, const QString& databaseFolder, QWidget* parent)
    : QDialog(parent), projectsDb_(projectsDb), databaseFolder_(databaseFolder) {
  // The database is held by reference and must outlive the dialog.
  setObjectName(QStringLiteral("ImportProjectForm"));
  setWindowTitle(QStringLiteral("Import Project"));
  auto* grid = new QGridLayout(this);
  ProjectFileName = new QLineEdit(this);
  ProjectFileName->setObjectName(QStringLiteral("ProjectFileName"));
  BrowseBtn = new QToolButton(this);
  BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
  BrowseBtn->setText(QStringLiteral("..."));
  ProjectNumber = new QLineEdit(this);
  ProjectNumber->setObjectName(QStringLiteral("ProjectNumber"));
  ProjectNumber->setToolTip(QStringLiteral("Unique project identification"));
  // This first text is a placeholder that FormActivate clears before the user can work with the
  // dialog.
  Directory = new QLineEdit(QStringLiteral("Directory"), this);
  Directory->setObjectName(QStringLiteral("Directory"));
  Directory->setToolTip(QStringLiteral("Directory to Store Project Data"));
  grid->addWidget(new QLabel(QStringLiteral("Project Database:"), this), 0, 0);
  grid->addWidget(ProjectFileName, 0, 1);
  grid->addWidget(BrowseBtn, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Project ID:"), this), 1, 0);
  grid->addWidget(ProjectNumber, 1, 1, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Directory:"), this), 2, 0);
  grid->addWidget(Directory, 2, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = Button(this, "OKBtn", QStringLiteral("Ok"), "Save New Project and Exit");
  OKBtn->setDefault(true);
  CANCELBtn = Button(this, "CANCELBtn", QStringLiteral("Cancel"), "Exit and Do Not Save New Project");
  HelpBtn = Button(this, "HelpBtn", QStringLiteral("Help"), "Press for more information on using this form");
  for (QPushButton* b : {OKBtn, CANCELBtn, HelpBtn}) buttons->addWidget(b);
  grid->addLayout(buttons, 3, 0, 1, 3);
  grid->setColumnMinimumWidth(1, 320);

  // The file name kept from the last run.
  ProjectFileName->setText(
      plat::TRegIniFile().ReadString(QStringLiteral("File"), QStringLiteral("ProjectFileName"), QString()));

  // Connected after the kept file name is put in, so restoring it does not run
  // ProjectFileNameChange and its ID check before the dialog is shown.
  connect(ProjectFileName, &QLineEdit::textChanged, this, &TImportProjectForm::ProjectFileNameChange);
  // The return value is dropped here: leaving the field warns about a used ID but does not hold
  // the user back. OKBtnClick repeats the check and does stop.
  connect(ProjectNumber, &QLineEdit::editingFinished, this, [this] { ProjectNumberExit(); });
  connect(BrowseBtn, &QToolButton::clicked, this, &TImportProjectForm::BrowseClick);
  connect(OKBtn, &QPushButton::clicked, this, &TImportProjectForm::OKBtnClick);
  connect(CANCELBtn, &QPushButton::clicked, this, &TImportProjectForm::CANCELBtnClick);
  connect(HelpBtn, &QPushButton::clicked, this, &TImportProjectForm::HelpBtnClick);
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, &TImportProjectForm::HelpBtnClick);
}

void TImportProjectForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TImportProjectForm::FormActivate() {
  // The backup comes before the user can press OK, so it holds the list without the new project.
  shell::BackUpMasterList(projectsDb_, databaseFolder_);
  ProjectNumber->clear();
  Directory->clear();
  ProjectFileName->setFocus();
}

// Derives the ID and the folder from the file name. Both fields are enabled while this runs, so
// that ProjectNumberExit can move the focus to the ID, and are locked again at the end because
// their contents follow from the file.
void TImportProjectForm::ProjectFileNameChange() {
  ProjectNumber->setEnabled(true);
  Directory->setEnabled(true);
  const QString text = ProjectFileName->text().trimmed();
  const QFileInfo file(text);
  const QString name = file.fileName();
  const qsizetype at = name.indexOf(QLatin1String(schema::kProjectDatabaseSuffix), 0, Qt::CaseSensitive);
  // The ID is what stands before the suffix: "P12" followed by the suffix gives "P12". A name
  // without the suffix gives an empty ID, which OKBtnClick refuses.
  ProjectNumber->setText(at >= 0 ? name.left(at) : QString());
  // The empty case is handled apart, so a cleared file name clears the folder too. A bare file
  // name is resolved against the working directory.
  Directory->setText(text.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(file.absolutePath())));
  if (!ProjectNumber->text().isEmpty()) ProjectNumberExit();
  ProjectNumber->setEnabled(false);
  Directory->setEnabled(false);
}

// Returns true when the ID is free, and otherwise shows a message. It runs when the file name
// changes, when the ID field is left and once more on OK, as the list may have changed in between.
bool TImportProjectForm::ProjectNumberExit() {
  bool used = false;
  try {
    used = shell::ProjectIdUsed(projectsDb_, ProjectNumber->text());
  } catch (const plat::EDatabaseError&) {
    // A failed lookup counts as not used, so this check shows no database error. The insert in
    // OKBtnClick reports its own.
    used = false;
  }
  if (used) {
    plat::MessageBox(QStringLiteral("Project ID has already been used. A unique ID must be specified."),
                     QStringLiteral("Project ID Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    if (ProjectNumber->isEnabled()) ProjectNumber->setFocus();
  }
  return !used;
}

void TImportProjectForm::BrowseClick() {
  const QString start = QFileInfo(ProjectFileName->text()).absolutePath();
  const QString chosen = plat::GetOpenFileName(QStringLiteral("Project Database"),
                                               QFileInfo(start).isDir() ? start : QDir::homePath(),
                                               QStringLiteral("Project Files (*cordwane.mdb)"), this);
  // Setting the text triggers ProjectFileNameChange, which fills in the ID and the folder.
  if (!chosen.isEmpty()) ProjectFileName->setText(chosen);
}

// Checks for a blank ID, then an invalid one, then one already used. Each failure shows a message
// and leaves the dialog open for another try.
void TImportProjectForm::OKBtnClick() {
  const QString id = ProjectNumber->text();
  const QString folder = Directory->text();
  if (id.isEmpty()) {
    plat::MessageBox(QStringLiteral("Project ID must not be blank."), QStringLiteral("Project ID Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    if (ProjectNumber->isEnabled()) ProjectNumber->setFocus();
    return;
  }
  if (!shell::IsValidProjectId(id)) {
    shell::ShowInvalidProjectId(id, this);
    return;
  }
  if (!ProjectNumberExit()) return;
  if (QFileInfo(folder).isDir()) {
    try {
      shell::InsertImportedProject(projectsDb_, id, folder);
    } catch (const plat::EDatabaseError& e) {
      plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QStringLiteral("Error"),
                       plat::MB_OK | plat::MB_ICONERROR, this);
      // A failed insert keeps the dialog open with its entries, and the file name is not
      // remembered.
      return;
    }
  } else {
    plat::MessageBox(QStringLiteral("The project directory ") + folder +
                         QStringLiteral(" does not exist. Project could not be imported."),
                     QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONERROR, this);
  }
  plat::TRegIniFile().WriteString(QStringLiteral("File"), QStringLiteral("ProjectFileName"), ProjectFileName->text());
  projectsDb_.Close();
  plat::SetModalResult(*this, plat::mrOk);
}

// Closes the database as OK does, but adds no project and does not remember the file name.
void TImportProjectForm::CANCELBtnClick() {
  projectsDb_.Close();
  plat::SetModalResult(*this, plat::mrCancel);
}

void TImportProjectForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::ImportProject); }

// ---- commands ---------------------------------------------------------------------

namespace shell {

// Returns the dialog's result, which after OK is mrOk if the project was opened and mrCancel if it
// was not.
int OpenProjectDialog(ProjectState& state) {
  TOpenProjectForm form(state, state.Window);
  OpenProjectForm = &form;
  const int result = plat::ShowModal(form);
  OpenProjectForm = nullptr;
  return result;
}

void ImportProjectDialog(ProjectState& state) {
  // Without preferences the dialog gets an empty database folder.
  TImportProjectForm form(*state.ProjectsDB, state.Prefs ? state.Prefs->DatabaseDirectory : QString(), state.Window);
  ImportProjectForm = &form;
  plat::ShowModal(form);
  ImportProjectForm = nullptr;
}

void DeleteProjectDialog(ProjectState& state) {
  TDeleteProjectForm form(state, state.Window);
  DeleteProjectForm = &form;
  // The result is not passed on, because the delete dialog also answers mrOk when the user
  // declines or the password is refused.
  plat::ShowModal(form);
  DeleteProjectForm = nullptr;
}

} // namespace shell

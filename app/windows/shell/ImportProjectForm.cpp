/*
 * Registers a project that already exists on disk by adding its ID and folder to the master
 * project list. A change of the file name makes ProjectFileNameChange derive both values, and
 * ProjectNumberExit then looks the ID up in the list. OKBtnClick checks the ID again before the
 * insert, so it does not depend on the earlier lookup. The file name is kept in the settings for
 * the next run. OK, once it gets through, and Cancel both close projectsDb_, a connection that
 * belongs to the caller.
 */
#include "ImportProjectForm.h"

#include "Database.h"
#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"
#include "Prefer.h"
#include "RegIniFile.h"
#include "model/DatabaseSchema.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

TImportProjectForm* ImportProjectForm = nullptr;

TImportProjectForm::TImportProjectForm(plat::Database& projectsDb, const QString& databaseFolder, QWidget* parent)
    : QDialog(parent), projectsDb_(projectsDb), databaseFolder_(databaseFolder) {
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
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Ok"), QStringLiteral("Save New Project and Exit"),
                                                   QStringLiteral("Exit and Do Not Save New Project"));
  OKBtn = buttons.Ok;
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setAutoDefault(false);
  CANCELBtn = buttons.Cancel;
  CANCELBtn->setObjectName(QStringLiteral("CANCELBtn"));
  HelpBtn = buttons.Help;
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  grid->addLayout(DialogButtonRow(buttons), 3, 0, 1, 3);
  grid->setColumnMinimumWidth(1, 320);

  // The file name kept from the last run.
  ProjectFileName->setText(
      plat::TRegIniFile().ReadString(QStringLiteral("File"), QStringLiteral("ProjectFileName"), QString()));

  // Connected only after the kept name has been set, so construction itself does not look up an
  // ID. The ID and folder stay open to typing until the file name first changes.
  connect(ProjectFileName, &QLineEdit::textChanged, this, &TImportProjectForm::ProjectFileNameChange);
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
  // Runs at each show, before an import can change the list. The ID and folder are then emptied,
  // while the file name kept from the last run stays.
  shell::BackUpMasterList(projectsDb_, databaseFolder_);
  ProjectNumber->clear();
  Directory->clear();
  ProjectFileName->setFocus();
}

void TImportProjectForm::ProjectFileNameChange() {
  ProjectNumber->setEnabled(true);
  Directory->setEnabled(true);
  const QString text = ProjectFileName->text().trimmed();
  const QFileInfo file(text);
  const QString name = file.fileName();
  // The ID is what stands before the first occurrence of the suffix, and case matters. With the
  // suffix "cordwane.mdb", "/data/P100cordwane.mdb" gives the ID "P100" and the folder "/data"; a
  // name without the suffix gives an empty ID, which skips the lookup below.
  const qsizetype at = name.indexOf(QLatin1String(schema::kProjectDatabaseSuffix), 0, Qt::CaseSensitive);
  ProjectNumber->setText(at >= 0 ? name.left(at) : QString());
  Directory->setText(text.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(file.absolutePath())));
  if (!ProjectNumber->text().isEmpty()) ProjectNumberExit();
  // From here on the two fields only show what the file name gives; they are enabled again just
  // while they are refilled.
  ProjectNumber->setEnabled(false);
  Directory->setEnabled(false);
}

bool TImportProjectForm::ProjectNumberExit() {
  bool used = false;
  try {
    used = shell::ProjectIdUsed(projectsDb_, ProjectNumber->text());
  } catch (const plat::EDatabaseError&) {
    // A list that cannot be read does not count as a used ID. A database error on the insert in
    // OKBtnClick is shown there.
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
  // Cancelling gives an empty name and leaves the field alone. A different name fires textChanged,
  // which fills the ID and folder.
  if (!chosen.isEmpty()) ProjectFileName->setText(chosen);
}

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
  // Asked again because the ID may have been typed by hand or the list changed since the first
  // lookup; ProjectNumberExit has already shown the message.
  if (!ProjectNumberExit()) return;
  if (QFileInfo(folder).isDir()) {
    try {
      shell::InsertImportedProject(projectsDb_, id, folder);
    } catch (const plat::EDatabaseError& e) {
      plat::MessageBox(QString::fromLatin1(plat::EDatabaseError::ClassName()) + e.Message(), QStringLiteral("Error"),
                       plat::MB_OK | plat::MB_ICONERROR, this);
      // The dialog stays open, the file name is not stored and the connection is not closed, so
      // the user can try again or cancel.
      return;
    }
  } else {
    // Nothing is inserted on this path, yet the dialog closes with mrOk as it does after an
    // import, so that result alone does not prove that a project was added.
    plat::MessageBox(QStringLiteral("The project directory ") + folder +
                         QStringLiteral(" does not exist. Project could not be imported."),
                     QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONERROR, this);
  }
  plat::TRegIniFile().WriteString(QStringLiteral("File"), QStringLiteral("ProjectFileName"), ProjectFileName->text());
  projectsDb_.Close();
  plat::SetModalResult(*this, plat::mrOk);
}

void TImportProjectForm::CANCELBtnClick() {
  projectsDb_.Close();
  plat::SetModalResult(*this, plat::mrCancel);
}

void TImportProjectForm::HelpBtnClick() { plat::ShowHelpContext(plat::HelpContext::ImportProject); }

namespace shell {

void ImportProjectDialog(ProjectState& state) {
  // Without preferences the database folder is passed as an empty text. The global pointer set
  // next is valid only while the dialog is shown.
  TImportProjectForm form(*state.ProjectsDB, state.Prefs ? state.Prefs->DatabaseDirectory : QString(), state.Window);
  ImportProjectForm = &form;
  plat::ShowModal(form);
  ImportProjectForm = nullptr;
}

} // namespace shell

/*
 * Asks for the ID and name of a new library, with the IDs already taken listed beside the edits.
 * The constructor keeps its own copy of the existing libraries and builds the fixed layout; OK
 * runs OkBtnClick, which tests the typed ID against that copy and accepts only when no problem is
 * found. The dialog creates no library itself: after acceptance the entries are still in IdEdit
 * and NameEdit.
 */
#include "libraries/NewLibraryForm.h"

#include "Dialogs.h"
#include "Help.h"
#include "editor/PageObjectFormParts.h"
#include "libraries/LibraryStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The window hints ask for a title bar without a close button, so the user leaves by OK, Cancel or
// Escape.
TNewLibraryForm::TNewLibraryForm(const std::vector<TLibrary>& existing, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), existing_(existing) {
  setObjectName(QStringLiteral("NewLibraryForm"));
  setWindowTitle(QStringLiteral("Create New Lithologic Library"));
  setFixedSize(400, 260);
  auto* head = new QLabel(QStringLiteral("Existing Library IDs"), this);
  QFont bold = head->font();
  bold.setBold(true);
  head->setFont(bold);
  head->setGeometry(8, 8, 150, 18);
  IdList = new QListWidget(this);
  IdList->setObjectName(QStringLiteral("IdList"));
  IdList->setGeometry(8, 28, 150, 180);
  QPalette info = IdList->palette();
  info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
  IdList->setPalette(info);
  for (const TLibrary& l : existing_) IdList->addItem(l.ID);
  auto* idLabel = new QLabel(QStringLiteral("Unique Library ID:"), this);
  idLabel->setGeometry(170, 28, 200, 18);
  IdEdit = new QLineEdit(this);
  IdEdit->setObjectName(QStringLiteral("IdEdit"));
  IdEdit->setToolTip(QStringLiteral("Enter a unique identification for the library"));
  // Typing and pasting stop at this length, so the user cannot bring a longer ID to the OK check.
  IdEdit->setMaxLength(libraries::kMaxIdLength);
  IdEdit->setGeometry(170, 48, 220, 22);
  auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
  nameLabel->setGeometry(170, 80, 200, 18);
  NameEdit = new QLineEdit(this);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  NameEdit->setToolTip(QStringLiteral("Name of the library"));
  NameEdit->setGeometry(170, 100, 220, 22);
  OkBtn = FormButton(this, "OkBtn", QStringLiteral("OK"), QStringLiteral("Press to save changes and exit"), 140, 224);
  OkBtn->setDefault(true);
  CancelBtn = FormButton(this, "CancelBtn", QStringLiteral("Cancel"), QStringLiteral("Press to exit without saving changes"),
                         225, 224);
  HelpBtn = FormButton(this, "HelpBtn", QStringLiteral("Help"),
                       QStringLiteral("Press for more information on using this form"), 310, 224);
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, [] { plat::ShowHelpContext(plat::HelpContext::NewLibrary); });
}

void TNewLibraryForm::OkBtnClick() {
  const QString id = IdEdit->text();
  // An empty ID is caught first because it has its own message and caption. Returning without
  // accept keeps the dialog open with its entries.
  if (id.isEmpty()) {
    plat::MessageBox(QStringLiteral("Library ID cannot be empty."), QStringLiteral("Error - Legend ID Empty"),
                     plat::MB_ICONERROR, this);
    return;
  }
  const QString problem = libraries::NewLibraryIdProblem(id, existing_);
  if (!problem.isEmpty()) {
    // The problem text is already chosen; this picks only the caption. "Used" needs a well-formed
    // ID that collides with an existing one, so a malformed ID gets the general caption even if it
    // collides too.
    const bool used = !libraries::CollidingLibraryId(id, existing_).isEmpty() && libraries::IsValidLibraryId(id);
    plat::MessageBox(problem, used ? QStringLiteral("Error - Library ID Used") : QStringLiteral("Error - Library ID"),
                     plat::MB_ICONERROR, this);
    return;
  }
  accept();
}

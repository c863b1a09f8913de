/*
 * Asks for a template name in a modal dialog that closes with OK only when the name is neither
 * empty nor already listed. AskTemplateName creates the form and shows it; showEvent then fills
 * the list through FormActivate and clears the edit field. OkBtnClick checks the typed name
 * against that loaded list and not against the database, so the list has to be filled before OK is
 * pressed.
 */
#include "editor/TemplateNameForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "DialogButtons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

constexpr plat::HelpContext kHelpContext = plat::HelpContext::TemplateName;

// The size is settled before the move because the centre is taken from the widget's own rectangle.
// Without a primary screen the widget stays where it is.
void CenterOnScreen(QWidget& w) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    w.adjustSize();
    w.move(screen->availableGeometry().center() - w.rect().center());
  }
}

} // namespace

TTemplateNameForm::TTemplateNameForm(plat::Database* programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint),
      programDb_(programDb) {
  setWindowTitle(QStringLiteral("Enter Template Name"));
  setModal(true);

  Label2 = new QLabel(QStringLiteral("Existing Templates"), this);
  TemplateList = new QListWidget(this);
  TemplateList->setSortingEnabled(true);
  // The list only shows names; being disabled, it takes no selection and no focus.
  TemplateList->setEnabled(false);
  QPalette info = TemplateList->palette();
  // The Disabled group is set too, since the list is disabled and would otherwise keep its greyed
  // background. The tooltip colour is read from the Active group so that the three groups look
  // alike.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    info.setColor(group, QPalette::Base, info.color(QPalette::Active, QPalette::ToolTipBase));
  TemplateList->setPalette(info);
  Label1 = new QLabel(QStringLiteral("Unique Template Name:"), this);
  NameEdit = new QLineEdit(this);
  NameEdit->setToolTip(QStringLiteral("Specify a unique name for the template"));
  Label1->setBuddy(NameEdit);

  const TDialogButtons buttonSet = MakeDialogButtons(this, QStringLiteral("OK"));
  OkBtn = buttonSet.Ok;
  CancelBtn = buttonSet.Cancel;
  HelpBtn = buttonSet.Help;
  QHBoxLayout* buttons = DialogButtonRow(buttonSet);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Label2);
  all->addWidget(TemplateList, 1);
  all->addWidget(Label1);
  all->addWidget(NameEdit);
  all->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, &TTemplateNameForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpBtn, &QPushButton::clicked, this, &TTemplateNameForm::HelpBtnClick);
}

void TTemplateNameForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
  NameEdit->setFocus();
  CenterOnScreen(*this);
}

// Clearing first keeps names from doubling when the form is shown again. With a null database the
// list stays empty and OkBtnClick can refuse only an empty name.
void TTemplateNameForm::FormActivate() {
  TemplateList->clear();
  if (programDb_) {
    try {
      plat::Query q(programDb_, "SELECT Name FROM TemplateFence ORDER BY rowid");
      q.Open();
      for (q.First(); !q.Eof(); q.Next())
        TemplateList->addItem(q.AsString("Name"));
    } catch (const std::exception& e) {
      // A database error brings its own message text; what() of other exceptions is a narrow
      // string and is decoded with the local encoding.
      const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e);
      plat::MessageBox(QStringLiteral("Error reading the template names. ") +
                           (db ? db->Message() : QString::fromLocal8Bit(e.what())),
                       QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    }
  }
  NameEdit->clear();
}

void TTemplateNameForm::OkBtnClick() {
  const QString name = NameEdit->text();
  if (name.isEmpty()) {
    plat::MessageBox(QStringLiteral("Template name cannot be empty."), QStringLiteral("Error - Template Name Empty"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  // Case is ignored: with "Site A" listed, "site a" is refused. Returning without accept() leaves
  // the dialog open with the typed text intact.
  for (int i = 0; i < TemplateList->count(); ++i) {
    if (TemplateList->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
      plat::MessageBox(QStringLiteral("Template name has been used. Enter a unique name."),
                       QStringLiteral("Error - Template Name Used"), plat::MB_OK | plat::MB_ICONERROR, this);
      return;
    }
  }
  accept();
}

void TTemplateNameForm::HelpBtnClick() { plat::ShowHelpContext(kHelpContext); }

// The name is read after the modal loop ends, while the form still exists, and is returned by
// value.
std::optional<QString> AskTemplateName(plat::Database& programDb, QWidget* owner) {
  TTemplateNameForm form(&programDb, owner);
  if (plat::ShowModal(form) != plat::mrOk)
    return std::nullopt;
  return form.NameEdit->text();
}

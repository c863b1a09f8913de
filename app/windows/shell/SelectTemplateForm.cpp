/*
 * Lists the template names read from TemplateFence and acts on the user's choice when OK is
 * pressed. FormActivate resets the results of the previous showing, sets up single or multiple
 * selection from ChooserMode and fills the list. OkBtnClick then deletes, opens or merely records,
 * so ChooserMode and OpenOnOK must be set before the form is shown.
 */
#include "SelectTemplateForm.h"

#include "ChooserDetail.h"
#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "shell/Passwords.h"
#include "templates/TemplateStore.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace shell {

bool DeleteTemplate(plat::Database& programDb, const QString& name, QWidget* parent) {
  // The password guards the template against change; removing it is the
  // greatest change of all.
  if (!CheckTemplatePassword(programDb, name, parent)) return false;
  // One transaction; a failing table is named in a message box.
  return DeleteNamedRows(programDb, QStringLiteral("Name"), name, TemplateTableNames);
}

// The base form owns the list and buttons; the members set here are only further names for them.
// The database is held by reference and must outlive the form.
TSelectTemplateForm::TSelectTemplateForm(plat::Database& programDb, QWidget* owner)
    : TNameListForm(QStringLiteral("Templates"), owner), CordwaneDB(programDb) {
  setObjectName(QStringLiteral("SelectTemplateForm"));
  setWindowTitle(QStringLiteral("Select Template"));
  TemplateList = NameList;
  TemplateList->setObjectName(QStringLiteral("TemplateList"));
  OkBtn = OkButton;
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setToolTip(QStringLiteral("Press to select template and exit"));
  CancelBtn = CancelButton;
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setToolTip(QStringLiteral("Press to exit without selecting a template"));
  HelpBtn = HelpButton;
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setToolTip(QStringLiteral("Press for more information on using this form"));
  connect(HelpBtn, &QPushButton::clicked, this, &TSelectTemplateForm::HelpBtnClick);
}

void TSelectTemplateForm::FormActivate() {
  // A form shown again must not report the choice or deletions of its last showing.
  chosen_.clear();
  deleted_.clear();
  const bool deleting = ChooserMode == 1;
  SetMultiSelect(deleting);
  setWindowTitle(deleting ? QStringLiteral("Delete Template") : QStringLiteral("Select Template"));
  QStringList names;
  try {
    plat::Query StyleTable(&CordwaneDB, QStringLiteral("SELECT [Name] FROM TemplateFence") + plat::TableOrderClause);
    StyleTable.Open();
    for (StyleTable.First(); !StyleTable.Eof(); StyleTable.Next()) names << StyleTable.AsString(QStringLiteral("Name"));
  } catch (const std::exception& e) {
    TemplateList->clear();
    // With no names to offer, OK is disabled here and in the empty case below; a later activation
    // that finds templates enables it again.
    OkBtn->setEnabled(false);
    plat::MessageBox(detail::ErrorText(e), QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR, this);
    return;
  }
  if (names.isEmpty()) {
    TemplateList->clear();
    plat::MessageBox(QStringLiteral("There are no templates in the database."), QStringLiteral("Warning"),
                     plat::MB_OK | plat::MB_ICONWARNING, this);
    OkBtn->setEnabled(false);
    return;
  }
  OkBtn->setEnabled(true);
  FillList(names);
}

void TSelectTemplateForm::OkBtnClick() {
  // OkClick also leads here, so the button's state is tested rather than relied on.
  if (!OkBtn->isEnabled()) return;
  if (ChooserMode == 1) {
    deleted_.clear();
    // Each template stands alone: if the second of three is refused, the first and third still go.
    // The form ends with OK even when none went, so callers must read DeletedTemplates().
    for (const QString& name : SelectedNames())
      if (DeleteTemplate(CordwaneDB, name, this)) deleted_ << name;
    plat::SetModalResult(*this, plat::mrOk);
    return;
  }
  const QString name = CurrentName();
  if (name.isEmpty()) return;  // nothing chosen: the form stays open
  if (ChooserMode == 0 && OpenOnOK) {
    if (!CheckTemplatePassword(CordwaneDB, name, this)) {
      // chosen_ is still empty here, so a refused template is not reported as chosen.
      plat::SetModalResult(*this, plat::mrCancel);
      return;
    }
    // Set before the hook runs, so ChosenTemplate() is already valid inside it; the form ends only
    // after the hook returns.
    chosen_ = name;
    if (OpenTemplate) OpenTemplate(name);
    plat::SetModalResult(*this, plat::mrOk);
    return;
  }
  chosen_ = name;
  plat::SetModalResult(*this, plat::mrOk);
}

void TSelectTemplateForm::HelpBtnClick() { plat::ShowHelpContext(HelpTopic); }

} // namespace shell

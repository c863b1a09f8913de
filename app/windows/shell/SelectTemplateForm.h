#pragma once
// The template chooser: lists the templates of the program database and
// either opens one for design, deletes the chosen ones, or only reports the
// choice to its caller.
//
// ChooserMode 0 with OpenOnOK: OK asks the template's password; when it is
// given the OpenTemplate hook runs with the name (the main window's open
// command creates the editor window in template mode from it) and the form
// ends with OK; when it is refused nothing is opened and the form ends with
// Cancel.
// ChooserMode 1: every selected template is deleted in list order; a
// template with a password is deleted only after its password is given.
// DeletedTemplates() names those that went.
// ChooserMode 0 without OpenOnOK, and 2: OK only ends the form; the caller
// reads ChosenTemplate(). No password is asked.
#include "HelpContexts.h"
#include "NameListForm.h"

#include <QStringList>
#include <cstdint>
#include <functional>

namespace plat {
class Database;
}

namespace shell {

// Deletes template `name` from every table of TemplateTableNames in one
// transaction, after its password when it has one. False, with nothing
// deleted, when the password is refused or a table fails (the failure shown).
bool DeleteTemplate(plat::Database& programDb, const QString& name, QWidget* parent = nullptr);

class TSelectTemplateForm : public TNameListForm {
  Q_OBJECT
public:
  explicit TSelectTemplateForm(plat::Database& programDb, QWidget* owner = nullptr);

  // Set by the caller before showing.
  std::uint8_t ChooserMode = 0;  // 0 choose, 1 delete, 2 choose (for the section loader and builder)
  bool OpenOnOK = false;         // mode 0: open the chosen template for design
  // Runs in the OK handler of mode 0 with OpenOnOK, after the password.
  std::function<void(const QString& name)> OpenTemplate;

  QListWidget* TemplateList;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  static constexpr plat::HelpContext HelpTopic = plat::HelpContext::TemplateChooser;

  // After OK: the chosen template ("" in delete mode).
  QString ChosenTemplate() const { return chosen_; }
  // After OK in delete mode: the templates that were removed, in list order.
  QStringList DeletedTemplates() const { return deleted_; }

  void FormActivate() override;
  void OkBtnClick();
  void HelpBtnClick();

protected:
  void OkClick() override { OkBtnClick(); }

private:
  plat::Database& CordwaneDB;
  QString chosen_;
  QStringList deleted_;
};

} // namespace shell

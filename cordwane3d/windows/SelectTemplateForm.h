#pragma once
// The 3D view's template chooser ("Select Template"): the templates of the
// program database in alphabetical order, one of which the user picks. It
// only reports the choice; the view loads the template itself.
//
// Use: create it on the view's program database, run it with plat::ShowModal
// and, on mrOk, take ChosenTemplate(). Without templates it says so and only
// Cancel and Help stay usable.
#include <QDialog>

class QListWidget;
class QPushButton;

namespace plat {
class Database;
}

namespace fence3d {

class TSelectTemplateForm : public QDialog {
  Q_OBJECT
public:
  explicit TSelectTemplateForm(plat::Database& programDb, QWidget* owner = nullptr);

  // The selected entry of the list ("" when none).
  QString ChosenTemplate() const;

  // Fills the list from TemplateFence; runs when the form is shown.
  void FormActivate();
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void TemplateListDblClick();
  void HelpBtnClick();

  QListWidget* TemplateList;
  QPushButton* StartBtn;
  QPushButton* PrevBtn;
  QPushButton* NextBtn;
  QPushButton* EndBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::Database& CordwaneDB;
};

} // namespace fence3d

#pragma once
// The frame the section chooser and the template chooser share: a sorted
// list of names under a label, four navigation buttons (first, previous,
// next, last) and OK, Cancel and Help. Each chooser connects Help to its
// own topic.
#include <QDialog>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QListWidget;
class QPushButton;
class TRecordNavigator;

namespace shell {

class TNameListForm : public QDialog {
  Q_OBJECT
public:
  QLabel* ListLabel;
  QListWidget* NameList;
  TRecordNavigator* Navigator;
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();

  // Replaces the items by `names`, sorted without regard to letter case, and
  // selects the first one.
  void FillList(QStringList names);
  // Several items selectable (Shift and Ctrl) or one.
  void SetMultiSelect(bool multi);
  // The selected items' texts in list order.
  QStringList SelectedNames() const;
  // The current item's text when it is selected, else "".
  QString CurrentName() const;

protected:
  TNameListForm(const QString& listLabel, QWidget* owner);
  // Runs when the form is shown (the list is read here).
  virtual void FormActivate() = 0;
  virtual void OkClick() = 0;
  void showEvent(QShowEvent* event) override;

private:
  void selectRow(int row);
};

} // namespace shell

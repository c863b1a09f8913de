#pragma once
// The skeleton every table dialog of the map's objects shares: a working
// list shown one record at a time, a position grid, the six navigation
// buttons (first, previous, next, last, insert, delete) and OK / Cancel /
// Help. Every action that leaves the shown record stores it first, and an
// action whose store is refused does not happen. In the cells, "0" marks a
// value not yet given.
//
// A dialog derives from TMapTableDialogOf<Record> and supplies the record's
// display (ShowCurrentRow), its store (StoreCurrentRow), the record Insert
// appends (AppendNew) and the controls after the last record was deleted
// (ShowEmpty).
#include "HelpContexts.h"
#include "Color.h"
#include "RecordStepping.h"

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QAbstractButton;
class QPushButton;
class TRecordNavigator;
class TShape;
class TStringGrid;

namespace mapwerk {

// The texts of a real or whole number as the conversions of the cells read
// them (blanks around the number allowed, "." or "," as decimal separator).
bool TextToReal(const QString& text, double& value);
bool TextToInteger(const QString& text, int& value);
// The same, reporting a text that is no number in an error box.
bool ReadReal(const QString& text, double& value);
bool ReadInteger(const QString& text, int& value);
// A value as the position cells show it: fixed point with two decimals.
QString FixedText(double value);

// The colour chooser seeded with sixteen custom colours ("ColorA=..."
// texts, empty or "FFFFFFFF" for an unset slot) and opened on the swatch's
// colour. When the user confirms, the swatch takes the choice and the
// chooser's custom colours are copied back into the texts; true then.
// The chooser's own list outside this call is left as it was.
bool ChooseSwatchColor(TShape& swatch, std::array<QString, 16>& customColors, QWidget* owner);

class TMapTableDialog : public QDialog {
public:
  // The six navigation hints in button order.
  using NavHints = std::array<QString, 6>;

  int CurrentIndex = 0;

  TStringGrid* Grid = nullptr;
  TRecordNavigator* Navigator = nullptr;
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn;
  QAbstractButton* DeleteBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  virtual int Count() const = 0;
  bool HasRecord() const { return CurrentIndex >= 0 && CurrentIndex < Count(); }

  // Shows the current record (the dialog's activation).
  virtual void FormActivate();
  virtual void ShowCurrentRow() = 0;
  // Checks the controls and, when acceptable, writes them into the current
  // record; false when refused. Success without storing on an empty list.
  virtual bool StoreCurrentRow() = 0;

  virtual void OkBtnClick();
  void StartBtnClick() { Navigate(recordstep::Step::First); }
  void PrevBtnClick() { Navigate(recordstep::Step::Prev); }
  void NextBtnClick() { Navigate(recordstep::Step::Next); }
  void EndBtnClick() { Navigate(recordstep::Step::Last); }
  virtual void InsertBtnClick();
  virtual void DeleteBtnClick();
  void HelpBtnClick();
  // Replaces cells of the grid's editable part that hold no number by "0".
  virtual void GridExit();

protected:
  TMapTableDialog(QWidget* owner, const QString& caption, plat::HelpContext helpContext);

  // Creates the navigation buttons in a row at (x, y) and OK / Cancel / Help
  // in a row at (x, y) of their own.
  void MakeNavigation(QWidget* parent, const NavHints& hints, int x, int y);
  void MakeButtons(int x, int y, const QString& okHint, const QString& cancelHint, const QString& helpHint);
  // Watches the grid for losing the focus (GridExit).
  void WatchGridExit();

  // Guarded navigation: first / previous only away from the first record,
  // next / last only while a record follows; a button that cannot move
  // neither stores nor redisplays.
  bool GuardedNavigation = false;
  void Navigate(recordstep::Step step);

  // Appends the record Insert makes, makes it current and sets the controls.
  virtual void AppendNew() = 0;
  // Removes the current record (the last one takes its place) and moves the
  // index to the record to show; false when no record is left.
  virtual bool RemoveCurrent() = 0;
  // The controls once the list has become empty.
  virtual void ShowEmpty() = 0;

  void showEvent(QShowEvent* event) override;

private:
  plat::HelpContext helpContext_;
};

} // namespace mapwerk

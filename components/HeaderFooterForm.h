#pragma once
// "Cross Section Data": the header lines of an open cross-section, each a
// data type (normally one of the titles of the template's title bar) and
// the value the section shows beside that title. Works on a copy that the
// caller fills and takes back after OK.
#include "HelpContexts.h"
#include "PageObjectRecords.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QPushButton;
class TStringGrid;

class THeaderFooterForm : public QDialog {
  Q_OBJECT
public:
  explicit THeaderFooterForm(QWidget* owner = nullptr);

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::SectionHeaderLines;

  // The working list: filled by the caller, rebuilt by OK.
  std::vector<SFenceHeader> Headers;

  TStringGrid* HeaderGrid;  // data type (fixed) and value; one row per line, no headings
  QAbstractButton* StartBtn;
  QAbstractButton* PrevBtn;
  QAbstractButton* NextBtn;
  QAbstractButton* EndBtn;
  QAbstractButton* InsertBtn;
  QAbstractButton* DeleteBtn;
  QPushButton* EditTypeBtn;  // "Edit Data Type"
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  // Row commands (rows counted from 0).
  void StartBtnClick();
  void PrevBtnClick();
  void NextBtnClick();
  void EndBtnClick();
  void InsertBtnClick();
  void DeleteBtnClick();
  void EditTypeBtnClick();
  // Refuses two rows of the same data type; otherwise rebuilds the list
  // from the rows that have a data type and ends with OK.
  void OkBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Asks for a data type with "Edit Data Type"; false when cancelled.
  bool AskDataType(QString& type);
  void SetCurrentRow(int row);
  int CurrentRow() const;
};

// The section's "Title Bar" command: shows the dialog on a copy of the
// header lines; true after OK, when the copy holds the user's lines.
bool EditSectionHeaderLines(std::vector<SFenceHeader>& headers, QWidget* owner = nullptr);

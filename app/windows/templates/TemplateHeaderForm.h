#pragma once
// "Template Title Bar": the title bar of a template (position, background,
// frame, justification, the three fonts, visibility) and its header rows,
// each a title placed at a point of the page. The first row is the bar's
// main title; beside the others a cross-section shows its header values.
// The dialog works on copies that its caller fills and takes back after OK.
#include "HelpContexts.h"
#include "TemplateRecords.h"

#include <QDialog>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFontButton;
class TPenPreview;
class TShape;
class TStringGrid;

class TTemplateHeaderForm : public QDialog {
  Q_OBJECT
public:
  explicit TTemplateHeaderForm(QWidget* owner = nullptr);

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::TemplateTitleBar;

  // The working copies: filled by the caller, read back after OK.
  STitle TitleBar;
  std::vector<STitleHeaders> Headers;

  QTabWidget* Pages;
  QWidget* HeaderSheet;         // "Titles"
  QWidget* Layout;              // "Layout"
  TStringGrid* HeaderGrid;      // "Title", "Left", "Top"; one row per header row
  QAbstractButton* StartBtnH1;
  QAbstractButton* PrevBtnH1;
  QAbstractButton* NextBtnH1;
  QAbstractButton* EndBtnH1;
  QAbstractButton* InsertBtnH1;
  QAbstractButton* DeleteBtnH1;
  TShape* HeaderColorRect;
  QPushButton* HeaderColorBtn;
  TPenPreview* HeaderLinePreview;
  QPushButton* HeaderLineBtn;
  TFontButton* TitleFontBtn;    // "Main Title Font"
  TFontButton* HeadingFontBtn;  // "Title Font"
  TFontButton* DataFontBtn;     // "Data Font"
  TStringGrid* HeaderBlockGrid; // "Border" / "Position": Left, Right, Top, Bottom
  QGroupBox* Justification;
  QToolButton* HeaderLeftBtn;
  QToolButton* HeaderRightBtn;
  QCheckBox* ShowHeader;        // "Show Title Bar"
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void LoadControls();
  void UpdateVisibility();
  void ShowHeaderClick();
  // Row commands of the "Titles" page (rows counted from 1 below the headings).
  void StartBtnH1Click();
  void PrevBtnH1Click();
  void NextBtnH1Click();
  void EndBtnH1Click();
  void InsertBtnH1Click();
  void DeleteBtnH1Click();
  void HeaderColorBtnClick();
  void HeaderLineBtnClick();
  void TitleFontBtnClick();
  void HeadingFontBtnClick();
  void DataFontBtnClick();
  // Writes the controls into the working copies; false (after its message)
  // when the block's position is not entered properly.
  bool StoreControls();
  void OkBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void SetCurrentRow(int row);
  int CurrentRow() const;
  int LastRow() const;
};

// The template's "Title Bar" command: shows the dialog on copies of the
// title bar and its header rows; true after OK, when the copies hold the
// user's changes.
bool EditTemplateTitleBar(STitle& titleBar, std::vector<STitleHeaders>& headers, QWidget* owner = nullptr);

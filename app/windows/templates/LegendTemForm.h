#pragma once
// "Template Legend": the legend block of a template. Its "Layout" page holds
// the block's look and position, its "Strata" page the strata the
// template's legend lists, chosen from the program database's Strata table
// and ordered as in the section's legend dialog.
//
// Use: copy the template's legend block into Legend and the template
// window's strata (in template mode the legend strata) into StrataList, run
// the form with plat::ShowModal and, after mrOk, take both back: StrataList
// then holds one stratum per legend entry, in legend order, numbered 0, 1,
// 2 ..., each with the look the program database stores for its name.
// Cancel leaves the caller's copies as they were.
#include "HelpContexts.h"
#include "StrataRecords.h"
#include "TemplateRecords.h"
#include "LegendStrataStructs.h"

#include <QDialog>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFloatEdit;
class TFontButton;
class TIntegerEdit;
class TLegendStrataLists;
class TPenPreview;
class TShape;
class TStringGrid;

namespace plat {
class Database;
}

class TLegendTemForm : public QDialog {
  Q_OBJECT
public:
  // programDb: the program database, whose Strata table offers the strata
  // and gives them their look (null: none are offered).
  explicit TLegendTemForm(plat::Database* programDb, QWidget* owner = nullptr);
  ~TLegendTemForm() override;

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::TemplateLegend;

  SLegend Legend;
  std::vector<StrataStruct> StrataList;
  // The lists mirrored by the two list boxes, row for row.
  std::vector<TAvailable> Available;
  std::vector<TIncluded> Included;

  QTabWidget* Pages;
  QWidget* LayoutPage;          // "Layout"
  QWidget* StrataPage;          // "Strata"
  QCheckBox* ShowLegend;        // "Show Legend"
  QLineEdit* Title;
  TStringGrid* TitlePosition;   // "X", "Y"
  TFontButton* TitleFontBtn;    // "Title Font"
  QCheckBox* ShowNames;         // "Show Strata Names"
  TFontButton* NameFontBtn;     // "Name Font"
  TIntegerEdit* NumberOfColumns;
  TFloatEdit* ColumnWidth;
  TIntegerEdit* SymbolHeight;
  TIntegerEdit* SymbolWidth;
  QPushButton* ColorBtn;
  TShape* ColorRect;
  QPushButton* LineBtn;
  TPenPreview* LinePreview;
  TStringGrid* LegendGrid;      // "Border" / "Position": Left, Right, Top, Bottom
  QListWidget* AvailList;       // "Available Strata:"
  QListWidget* IncList;         // "Strata In Legend Template:"
  QToolButton* ToLegendBtn;
  QToolButton* FromLegendBtn;
  QToolButton* UpBtn;
  QToolButton* DownBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void FormActivate();
  void FillControls();
  void FillLists();
  void UpdateButtons();
  void ToLegendBtnClick();
  void FromLegendBtnClick();
  void UpBtnClick();
  void DownBtnClick();
  void TitleFontBtnClick();
  void NameFontBtnClick();
  void ColorBtnClick();
  void LineBtnClick();
  // Checks the block's and the title's position, then writes the controls
  // into Legend and rebuilds StrataList; false (after its message) when a
  // position is not entered properly, nothing written then.
  bool ApplyChanges();
  void OkBtnClick();
  void HelpBtnClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  plat::Database* CordwaneDB;
  std::unique_ptr<TLegendStrataLists> lists_;
};

// The template's "Legend" command: true after OK, when the two copies hold
// the user's legend block and legend strata.
bool EditTemplateLegend(SLegend& legend, std::vector<StrataStruct>& legendStrata, plat::Database* programDb,
                        QWidget* owner = nullptr);

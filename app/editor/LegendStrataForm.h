#pragma once
// The "Strata in Legend" dialog: chooses which strata a section's legend
// shows and in which order.
//
// Use: set the two databases, copy the section's strata into StrataList and
// its legend strata into LegendStrataList, run the form with plat::ShowModal
// and, when it returns mrOk, take LegendStrataList back as the section's
// legend strata (full copies of the chosen strata of StrataList, numbered
// 0, 1, 2 ... in legend order). Cancel leaves the caller's lists as they were.
//
// The available list offers the names of both Strata tables (the project's
// first; a name both hold is offered once, as a project stratum) that are
// not in the legend. A chosen name that is not a stratum of the section
// (names compared without regard to letter case) is
// left out of the legend on OK.
#include "StrataRecords.h"
#include "editor/LegendStrataStructs.h"

#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace plat {
class Database;
}

class TLegendForm : public QDialog {
  Q_OBJECT
public:
  // projectDb: the open project's database; programDb: the program database.
  // Either may be null (its table then offers nothing).
  TLegendForm(plat::Database* projectDb, plat::Database* programDb, QWidget* owner = nullptr);

  static constexpr int HelpContext = 443;

  // The lists mirrored by the two list boxes, row for row.
  std::vector<TAvailable> Available;
  std::vector<TIncluded> Included;
  // Copies of the section's strata (read only) and legend strata (rebuilt by OK).
  std::vector<StrataStruct> StrataList;
  std::vector<StrataStruct> LegendStrataList;

  QLabel* AvailLabel;       // "Available Strata:"
  QLabel* IncLabel;         // "Strata In Legend:"
  QListWidget* AvailList;
  QListWidget* IncList;
  QToolButton* ToLegendBtn;
  QToolButton* FromLegendBtn;
  QToolButton* UpBtn;
  QToolButton* DownBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* BitBtn1;     // help

  void FormActivate();
  void FillLists();
  void SortIncluded();
  void UpdateButtons();
  void ToLegendBtnClick();
  void FromLegendBtnClick();
  void UpBtnClick();
  void DownBtnClick();
  void OkBtnClick();
  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void AddAvailableFrom(plat::Database* db, bool fromProject);
  bool Listed(const QString& name) const;

  plat::Database* DataDB;
  plat::Database* CordwaneDB;
};

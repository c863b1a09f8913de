#pragma once
// The "Strata in Legend" dialog: chooses which strata a section's legend
// shows and in which order.
//
// Use: set the two databases, copy the section's strata into StrataList and
// its legend strata into LegendStrataList, run the form with plat::ShowModal
// and, when it returns mrOk, take LegendStrataList back as the section's
// legend strata, numbered 0, 1, 2 ... in legend order. Cancel leaves the
// caller's lists as they were.
//
// The available list offers the names of both Strata tables (the project's
// first; a name both hold is offered once, as a project stratum) that are
// not in the legend. On OK every chosen name stays in the legend: a stratum
// of the section (names compared without regard to letter case) as a full
// copy of it; any other name with the look it already had in the legend, or
// else with its definition in the Strata table it was offered from (a blank
// symbol when that table no longer holds it). Such a legend-only stratum has
// no segments and is marked hidden, so it is never drawn in the section.
#include "HelpContexts.h"
#include "StrataRecords.h"
#include "LegendStrataStructs.h"

#include <QDialog>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TLegendStrataLists;

namespace plat {
class Database;
}

class TLegendForm : public QDialog {
  Q_OBJECT
public:
  // projectDb: the open project's database; programDb: the program database.
  // Either may be null (its table then offers nothing).
  TLegendForm(plat::Database* projectDb, plat::Database* programDb, QWidget* owner = nullptr);
  ~TLegendForm() override;

  static constexpr plat::HelpContext HelpContext = plat::HelpContext::LegendStrata;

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
  StrataStruct LegendOnlyStratum(const TIncluded& entry, const std::vector<StrataStruct>& previous);

  plat::Database* DataDB;
  plat::Database* CordwaneDB;
  std::unique_ptr<TLegendStrataLists> lists_;
};

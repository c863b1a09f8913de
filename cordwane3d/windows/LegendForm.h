#pragma once
// The 3D view's "Strata in Legend" dialog: chooses which strata the page
// legend of the view shows and in which order.
//
// Use: give it the view's legend strata list (LegendStrataList) and the two
// databases, run it with plat::ShowModal and, on mrOk, take LegendStrataList
// back as the view's list. Cancel leaves the view's list as it was.
//
// Unlike the section editor's dialog it keeps the entries of the list: OK
// renumbers their legend places (-1 for those not in the legend), adds an
// entry, read from the Strata table the name was offered from, for each
// name the list does not hold yet (marked hidden: legend only), and drops
// the legend-only entries that left the legend. Entries the view's sections
// brought stay when they leave the legend.
#include "LegendStrataStructs.h"
#include "StrataRecords.h"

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

namespace fence3d {

class TLegendForm : public QDialog {
  Q_OBJECT
public:
  // projectDb: the project database (the project's Strata table);
  // programDb: the program database (the master Strata table). Either may be null.
  TLegendForm(plat::Database* projectDb, plat::Database* programDb, QWidget* owner = nullptr);
  ~TLegendForm() override;

  std::vector<StrataStruct> LegendStrataList;
  // The lists mirrored by the two list boxes, row for row.
  std::vector<TAvailable> Available;
  std::vector<TIncluded> Included;

  void FormActivate();
  void ToLegendBtnClick();
  void FromLegendBtnClick();
  void UpBtnClick();
  void DownBtnClick();
  void OkBtnClick();
  void BitBtn1Click();

  QLabel* Label1;  // "Available Strata:"
  QLabel* Label2;  // "Strata In Legend:"
  QListWidget* AvailList;
  QListWidget* IncList;
  QToolButton* ToLegendBtn;
  QToolButton* FromLegendBtn;
  QToolButton* UpBtn;
  QToolButton* DownBtn;
  QPushButton* OkBtn;
  QPushButton* CancelBtn;
  QPushButton* BitBtn1;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void AddAvailableFrom(plat::Database* db, bool fromProject);
  // A new legend-only entry for an included name, its look read from the
  // Strata table it was offered from (the defaults when that table no
  // longer holds it).
  StrataStruct NewLegendEntry(const TIncluded& item, int place);

  plat::Database* DataDB;
  plat::Database* CordwaneDB;
  std::unique_ptr<TLegendStrataLists> lists_;
};

} // namespace fence3d

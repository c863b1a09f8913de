/*
 * Lets the user choose which strata a legend shows and in what order, and writes the choice back
 * into LegendStrataList. Showing the dialog fills Included from the entries that have a legend
 * place, then Available from the two databases; the buttons move rows between them through lists_.
 * OK turns each row's position in Included into a legend place. LegendStrataList must be set
 * before the dialog is shown and left alone until OK, because the rows of Included refer to its
 * entries by index.
 */
#include "LegendForm.h"

#include "Database.h"
#include "DialogButtons.h"
#include "Dialogs.h"
#include "Help.h"
#include "LegendStrataLists.h"
#include "model/StrataLook.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace fence3d {

TLegendForm::TLegendForm(plat::Database* projectDb, plat::Database* programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      DataDB(projectDb),
      CordwaneDB(programDb) {
  setObjectName(QStringLiteral("LegendForm3D"));
  setWindowTitle(QStringLiteral("Strata in Legend"));
  setModal(true);

  const TLegendListControls lists = MakeLegendListControls(this, QStringLiteral("Strata In Legend:"));
  Label1 = lists.AvailLabel;
  Label2 = lists.IncLabel;
  AvailList = lists.AvailList;
  IncList = lists.IncList;
  ToLegendBtn = lists.ToLegendBtn;
  FromLegendBtn = lists.FromLegendBtn;
  UpBtn = lists.UpBtn;
  DownBtn = lists.DownBtn;
  const TDialogButtons buttons = MakeDialogButtons(this, QStringLiteral("Ok"));
  OkBtn = buttons.Ok;
  CancelBtn = buttons.Cancel;
  BitBtn1 = buttons.Help;
  auto* all = new QVBoxLayout(this);
  all->addLayout(lists.Layout, 1);
  all->addLayout(DialogButtonRow(buttons));

  // Built last because it takes the finished list boxes and buttons. It works on the form's own
  // Available and Included, which is how ToLegendBtnClick and OkBtnClick see the moves it makes.
  lists_ = std::make_unique<TLegendStrataLists>(AvailList, IncList, ToLegendBtn, FromLegendBtn, UpBtn, DownBtn,
                                                Available, Included);
  connect(ToLegendBtn, &QToolButton::clicked, this, [this] { ToLegendBtnClick(); });
  connect(FromLegendBtn, &QToolButton::clicked, this, [this] { FromLegendBtnClick(); });
  connect(UpBtn, &QToolButton::clicked, this, [this] { UpBtnClick(); });
  connect(DownBtn, &QToolButton::clicked, this, [this] { DownBtnClick(); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

// Defined here, where LegendStrataLists.h is included: the header only declares
// TLegendStrataLists, and unique_ptr needs the complete type to delete it.
TLegendForm::~TLegendForm() = default;

void TLegendForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Refilling the lists then would discard the user's unsaved choices.
  if (!event->spontaneous()) FormActivate();
}

// Appends to Available and AvailList together so that their rows keep matching. A null database
// adds nothing, and a name already listed is skipped, so what was filled earlier takes precedence.
void TLegendForm::AddAvailableFrom(plat::Database* db, bool fromProject) {
  if (!db) return;
  plat::Query q(db, QStringLiteral("SELECT StrataName FROM Strata") + QLatin1String(plat::TableOrderClause));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) {
    const QString name = q.AsString("StrataName");
    if (lists_->Listed(name)) continue;
    Available.emplace_back(name, fromProject);
    AvailList->addItem(name);
  }
}

void TLegendForm::FormActivate() {
  // The entries in the legend, in legend order. A place outside the list
  // (a damaged stored row) keeps the entry in the legend after the others
  // of lower places.
  std::vector<std::size_t> placed;
  // Collects indexes rather than entries, since each row must remember its source entry. With
  // places 2, -1 and 0, placed starts as {0, 2} and is sorted to {2, 0}. Equal places keep their
  // list order because the sort is stable.
  for (std::size_t k = 0; k < LegendStrataList.size(); ++k)
    if (LegendStrataList[k].IndexForLegend != -1) placed.push_back(k);
  std::stable_sort(placed.begin(), placed.end(), [this](std::size_t a, std::size_t b) {
    return LegendStrataList[a].IndexForLegend < LegendStrataList[b].IndexForLegend;
  });
  Included.clear();
  IncList->clear();
  for (std::size_t k : placed) {
    const StrataStruct& s = LegendStrataList[k];
    Included.emplace_back(s.StrataName, s.StrataLoc, int(k));
    IncList->addItem(s.StrataName);
  }
  Available.clear();
  AvailList->clear();
  // Included is already filled at this point, and the project's table is read before the
  // program's; both matter to the Listed test in AddAvailableFrom.
  AddAvailableFrom(DataDB, true);
  AddAvailableFrom(CordwaneDB, false);
  lists_->UpdateButtons();
}

void TLegendForm::ToLegendBtnClick() {
  // Growth of Included is the sign that a row was really moved. Without this test, back() below
  // could touch an old row or an empty vector.
  const std::size_t before = Included.size();
  lists_->ToLegend();
  if (Included.size() == before) return;
  // A name the list already holds (exactly) keeps that entry.
  TIncluded& added = Included.back();
  for (std::size_t k = 0; k < LegendStrataList.size(); ++k)
    if (LegendStrataList[k].StrataName == added.StrataName) {
      // With the index set, OK renumbers the existing entry instead of appending a second one of
      // the same name. This also covers a stratum that was taken out of the legend and put back.
      added.LegendIndex = int(k);
      break;
    }
}

void TLegendForm::FromLegendBtnClick() { lists_->FromLegend(); }
void TLegendForm::UpBtnClick() { lists_->Up(); }
void TLegendForm::DownBtnClick() { lists_->Down(); }

StrataStruct TLegendForm::NewLegendEntry(const TIncluded& item, int place) {
  StrataStruct s;
  s.StrataName = item.StrataName;
  s.StrataLoc = item.FromProject;
  s.Hidden = true;
  s.IndexForLegend = place;
  if (plat::Database* db = item.FromProject ? DataDB : CordwaneDB) {
    // The definition is read into a separate record and copied field by field, so the name,
    // source, Hidden mark and place set above cannot be overwritten. With no database or a failed
    // read, s keeps its defaults for the look.
    StrataStruct look;
    if (ReadStrataDefinition(*db, item.StrataName, look)) {
      s.Description = look.Description;
      s.StrataType = look.StrataType;
      s.Color1 = look.Color1;
      s.Color2 = look.Color2;
      s.Pattern = look.Pattern;
      s.StretchFactor = look.StretchFactor;
      s.Library = look.Library;
      s.BP = look.BP;
      s.BBP = look.BBP;
    }
  }
  return s;
}

void TLegendForm::OkBtnClick() {
  // Works on a copy in which every place is first reset to -1. For example, with A, B and a hidden
  // C in the list and Included holding C then A, C gets 0, A gets 1 and B stays with -1; had C
  // been left out, it would be erased. Erasing must wait until after the loop because it shifts
  // the indexes held in LegendIndex.
  std::vector<StrataStruct> list = LegendStrataList;
  for (StrataStruct& s : list) s.IndexForLegend = -1;
  for (std::size_t k = 0; k < Included.size(); ++k) {
    const TIncluded& item = Included[k];
    // The bound is the original list, not the growing copy, so an index can only reach an entry
    // that existed before OK. Anything else becomes a new entry at the end.
    if (item.LegendIndex >= 0 && std::size_t(item.LegendIndex) < LegendStrataList.size())
      list[std::size_t(item.LegendIndex)].IndexForLegend = int(k);
    else
      list.push_back(NewLegendEntry(item, int(k)));
  }
  // Legend-only entries that left the legend go; the rest keep their order.
  std::erase_if(list, [](const StrataStruct& s) { return s.Hidden && s.IndexForLegend == -1; });
  LegendStrataList = std::move(list);
  plat::SetModalResult(*this, plat::mrOk);
}

void TLegendForm::BitBtn1Click() { plat::ShowHelpContext(plat::HelpContext::LegendStrata); }

} // namespace fence3d

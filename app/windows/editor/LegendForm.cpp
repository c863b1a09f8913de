/*
 * Lets the user move strata names between an available list and an ordered legend list, and on OK
 * rebuilds the legend strata from the result. Showing the dialog fills both lists from
 * LegendStrataList and the two databases. The arrow buttons then hand their work to one
 * TLegendStrataLists object, which is given both list boxes and both vectors. OK takes the order
 * from the rows of the legend box and looks up a full record for each chosen name.
 */
#include "editor/LegendForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
#include "LegendStrataLists.h"
#include "model/StrataLook.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <utility>


TLegendForm::TLegendForm(plat::Database* projectDb, plat::Database* programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      DataDB(projectDb),
      CordwaneDB(programDb) {
  setWindowTitle(QStringLiteral("Strata in Legend"));
  setModal(true);

  const TLegendListControls lists = MakeLegendListControls(this, QStringLiteral("Strata In Legend:"));
  AvailLabel = lists.AvailLabel;
  IncLabel = lists.IncLabel;
  AvailList = lists.AvailList;
  IncList = lists.IncList;
  ToLegendBtn = lists.ToLegendBtn;
  FromLegendBtn = lists.FromLegendBtn;
  UpBtn = lists.UpBtn;
  DownBtn = lists.DownBtn;

  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  // Push buttons in a dialog are auto-default, so with the focus on Cancel or Help the Enter key
  // would press them instead of Ok.
  CancelBtn->setAutoDefault(false);
  BitBtn1 = new QPushButton(QStringLiteral("Help"), this);
  BitBtn1->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(BitBtn1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(lists.Layout, 1);
  all->addLayout(buttons);

  // Needs the controls made above. The click handlers and Listed use lists_ without a null check,
  // so it has to exist before the dialog is shown.
  lists_ = std::make_unique<TLegendStrataLists>(AvailList, IncList, ToLegendBtn, FromLegendBtn, UpBtn, DownBtn,
                                                Available, Included);

  connect(ToLegendBtn, &QToolButton::clicked, this, &TLegendForm::ToLegendBtnClick);
  connect(FromLegendBtn, &QToolButton::clicked, this, &TLegendForm::FromLegendBtnClick);
  connect(UpBtn, &QToolButton::clicked, this, &TLegendForm::UpBtnClick);
  connect(DownBtn, &QToolButton::clicked, this, &TLegendForm::DownBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TLegendForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(BitBtn1, &QPushButton::clicked, this, &TLegendForm::BitBtn1Click);
}

// Defined here, where TLegendStrataLists is a complete type; the header only forward-declares it,
// and unique_ptr cannot delete an incomplete type.
TLegendForm::~TLegendForm() = default;

void TLegendForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored. Refilling then would throw away the moves the user has made but not yet confirmed.
  if (!event->spontaneous()) FormActivate();
}

void TLegendForm::FormActivate() {
  FillLists();
  UpdateButtons();
}

bool TLegendForm::Listed(const QString& name) const { return lists_->Listed(name); }

// Names already listed are skipped, so the order of calls decides which source a shared name is
// credited to. Each new name goes into the vector and the list box together to keep their rows
// matched. If reading fails part way, the names added so far stay and the caller carries on.
void TLegendForm::AddAvailableFrom(plat::Database* db, bool fromProject) {
  if (!db) return;
  try {
    plat::Query q(db, QStringLiteral("SELECT StrataName FROM Strata") + QLatin1String(plat::TableOrderClause));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const QString name = q.AsString("StrataName");
      if (Listed(name)) continue;
      Available.emplace_back(name, fromProject);
      AvailList->addItem(name);
    }
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QStringLiteral("Error reading Strata. ") + e.Message(), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
  }
}

// The legend side is filled first because AddAvailableFrom leaves out names that are already
// listed. An IndexForLegend of -1 means not in the legend: strata A, B, C with indexes 2, -1, 0
// give the rows C, A.
void TLegendForm::FillLists() {
  Included.clear();
  IncList->clear();
  for (const StrataStruct& s : LegendStrataList)
    if (s.IndexForLegend != -1) Included.emplace_back(s.StrataName, s.StrataLoc, s.IndexForLegend);
  SortIncluded();
  for (const TIncluded& inc : Included) IncList->addItem(inc.StrataName);

  Available.clear();
  AvailList->clear();
  AddAvailableFrom(DataDB, true);
  AddAvailableFrom(CordwaneDB, false);
}

// The sort is stable, so entries with equal indexes keep the order they had in LegendStrataList.
void TLegendForm::SortIncluded() {
  std::stable_sort(Included.begin(), Included.end(),
                   [](const TIncluded& a, const TIncluded& b) { return a.LegendIndex < b.LegendIndex; });
}

void TLegendForm::UpdateButtons() { lists_->UpdateButtons(); }
void TLegendForm::ToLegendBtnClick() { lists_->ToLegend(); }
void TLegendForm::FromLegendBtnClick() { lists_->FromLegend(); }
void TLegendForm::UpBtnClick() { lists_->Up(); }
void TLegendForm::DownBtnClick() { lists_->Down(); }

// A legend entry that is no stratum of the section: the entry's stored look
// when it was in the legend already, else its definition in the Strata table
// the name was offered from. A name that table no longer holds keeps its
// place with a blank symbol; the user's choice is never dropped.
StrataStruct TLegendForm::LegendOnlyStratum(const TIncluded& entry, const std::vector<StrataStruct>& previous) {
  const QString name = entry.StrataName.trimmed();
  // The copy still has its old IndexForLegend; OkBtnClick overwrites it with the new row number.
  for (const StrataStruct& s : previous)
    if (s.IndexForLegend != -1 && s.StrataName.trimmed().compare(name, Qt::CaseInsensitive) == 0) return s;
  StrataStruct s;
  s.StrataName = name;
  // Keeps the source table with the stratum, so FillLists can pass it to the new entry when the
  // dialog is next filled.
  s.StrataLoc = entry.FromProject;
  s.Hidden = true;  // not drawn in the section: it has no segments there
  plat::Database* db = entry.FromProject ? DataDB : CordwaneDB;
  try {
    if (db) {
      ReadStrataDefinition(*db, name, s);
      return s;
    }
  } catch (const plat::EDatabaseError& e) {
    plat::MessageBox(QStringLiteral("Error reading Strata. ") + e.Message(), QStringLiteral("Error"),
                     plat::MB_OK | plat::MB_ICONERROR, this);
  }
  // Reached when there is no database or the read threw. Resetting both fields keeps a partly read
  // definition from leaving a symbol behind.
  s.Pattern = 0;
  s.Library.clear();
  return s;
}

void TLegendForm::OkBtnClick() {
  // Strata names compare without regard to letter case, as the databases
  // they come from compare them: the catalogue's "Clay" is the section's "clay".
  const std::vector<StrataStruct> previous = std::move(LegendStrataList);
  // A moved-from vector is valid but its contents are unspecified, so it is emptied explicitly
  // before being refilled. The old entries live on in previous, where LegendOnlyStratum looks for
  // stored looks.
  LegendStrataList.clear();
  // Row numbers become the legend indexes, which closes any gaps: entries that came in as 0, 3, 7
  // leave as 0, 1, 2 if nothing was moved.
  for (int p = 0; p < IncList->count(); ++p) {
    const QString row = IncList->item(p)->text().trimmed();
    for (TIncluded& inc : Included)
      if (SameStrataName(inc.StrataName.trimmed(), row)) {
        inc.LegendIndex = p;
        break;
      }
  }
  for (const TIncluded& inc : Included) {
    const QString name = inc.StrataName.trimmed();
    const auto it = std::find_if(StrataList.begin(), StrataList.end(),
                                 [&](const StrataStruct& s) { return SameStrataName(s.StrataName, name); });
    // The section's own stratum comes first, so a look changed there replaces the one stored in
    // the legend. The copy brings its own IndexForLegend along, which is why the index is set
    // after the push.
    LegendStrataList.push_back(it != StrataList.end() ? *it : LegendOnlyStratum(inc, previous));
    LegendStrataList.back().IndexForLegend = inc.LegendIndex;
  }
  plat::SetModalResult(*this, plat::mrOk);
}

void TLegendForm::BitBtn1Click() { plat::ShowHelpContext(HelpContext); }

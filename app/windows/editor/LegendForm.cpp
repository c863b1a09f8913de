#include "editor/LegendForm.h"

#include "Database.h"
#include "Dialogs.h"
#include "Help.h"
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

namespace {

QToolButton* ToolButton(QWidget* owner, const char* name, QStyle::StandardPixmap icon) {
  auto* b = new QToolButton(owner);
  b->setObjectName(QLatin1String(name));
  b->setIcon(owner->style()->standardIcon(icon));
  return b;
}

void SelectRow(QListWidget* list, int row) {
  if (row >= 0 && row < list->count()) {
    list->setCurrentRow(row);
  } else {
    list->setCurrentRow(-1);
    list->clearSelection();
  }
}

int SelectedRow(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->currentRow() : -1;
}

} // namespace

TLegendForm::TLegendForm(plat::Database* projectDb, plat::Database* programDb, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      DataDB(projectDb),
      CordwaneDB(programDb) {
  setWindowTitle(QStringLiteral("Strata in Legend"));
  setModal(true);

  AvailLabel = new QLabel(QStringLiteral("Available Strata:"), this);
  IncLabel = new QLabel(QStringLiteral("Strata In Legend:"), this);
  AvailList = new QListWidget(this);
  AvailList->setObjectName(QStringLiteral("AvailList"));
  IncList = new QListWidget(this);
  IncList->setObjectName(QStringLiteral("IncList"));
  for (QListWidget* l : {AvailList, IncList}) {
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumSize(180, 220);
  }
  AvailLabel->setBuddy(AvailList);
  IncLabel->setBuddy(IncList);

  ToLegendBtn = ToolButton(this, "ToLegendBtn", QStyle::SP_ArrowRight);
  FromLegendBtn = ToolButton(this, "FromLegendBtn", QStyle::SP_ArrowLeft);
  UpBtn = ToolButton(this, "UpBtn", QStyle::SP_ArrowUp);
  DownBtn = ToolButton(this, "DownBtn", QStyle::SP_ArrowDown);

  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setAutoDefault(false);
  BitBtn1 = new QPushButton(QStringLiteral("Help"), this);
  BitBtn1->setAutoDefault(false);

  auto* transfer = new QVBoxLayout;
  transfer->addStretch();
  transfer->addWidget(ToLegendBtn);
  transfer->addWidget(FromLegendBtn);
  transfer->addStretch();
  auto* order = new QVBoxLayout;
  order->addStretch();
  order->addWidget(UpBtn);
  order->addWidget(DownBtn);
  order->addStretch();
  auto* lists = new QGridLayout;
  lists->addWidget(AvailLabel, 0, 0);
  lists->addWidget(IncLabel, 0, 2);
  lists->addWidget(AvailList, 1, 0);
  lists->addLayout(transfer, 1, 1);
  lists->addWidget(IncList, 1, 2);
  lists->addLayout(order, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(BitBtn1);
  auto* all = new QVBoxLayout(this);
  all->addLayout(lists, 1);
  all->addLayout(buttons);

  connect(ToLegendBtn, &QToolButton::clicked, this, &TLegendForm::ToLegendBtnClick);
  connect(FromLegendBtn, &QToolButton::clicked, this, &TLegendForm::FromLegendBtnClick);
  connect(UpBtn, &QToolButton::clicked, this, &TLegendForm::UpBtnClick);
  connect(DownBtn, &QToolButton::clicked, this, &TLegendForm::DownBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TLegendForm::OkBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(BitBtn1, &QPushButton::clicked, this, &TLegendForm::BitBtn1Click);
}

void TLegendForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormActivate();
}

void TLegendForm::FormActivate() {
  FillLists();
  UpdateButtons();
}

// Whether a name is a row of either list (the lists' own search ignores letter case).
bool TLegendForm::Listed(const QString& name) const {
  for (const QListWidget* list : {IncList, AvailList})
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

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

void TLegendForm::SortIncluded() {
  std::stable_sort(Included.begin(), Included.end(),
                   [](const TIncluded& a, const TIncluded& b) { return a.LegendIndex < b.LegendIndex; });
}

void TLegendForm::UpdateButtons() {
  const bool inLegend = IncList->count() > 0;
  for (QWidget* w : {static_cast<QWidget*>(UpBtn), static_cast<QWidget*>(DownBtn),
                     static_cast<QWidget*>(FromLegendBtn), static_cast<QWidget*>(IncList)})
    w->setEnabled(inLegend);
  if (inLegend) SelectRow(IncList, 0);
  const bool available = AvailList->count() > 0;
  ToLegendBtn->setEnabled(available);
  AvailList->setEnabled(available);
  if (available) SelectRow(AvailList, 0);
}

void TLegendForm::ToLegendBtnClick() {
  const int i = SelectedRow(AvailList);
  if (i < 0 || i >= AvailList->count() || i >= int(Available.size())) return;
  Included.emplace_back(Available[size_t(i)]);
  IncList->addItem(Included.back().StrataName);
  delete AvailList->takeItem(i);
  Available.erase(Available.begin() + i);
  UpdateButtons();
  SelectRow(AvailList, i < AvailList->count() ? i : AvailList->count() - 1);
  SelectRow(IncList, IncList->count() - 1);
}

void TLegendForm::FromLegendBtnClick() {
  const int i = SelectedRow(IncList);
  if (i < 0 || i >= IncList->count() || i >= int(Included.size())) return;
  Available.emplace_back(Included[size_t(i)]);
  AvailList->addItem(Available.back().StrataName);
  delete IncList->takeItem(i);
  Included.erase(Included.begin() + i);
  UpdateButtons();
  SelectRow(IncList, i < IncList->count() ? i : IncList->count() - 1);
  SelectRow(AvailList, AvailList->count() - 1);
}

void TLegendForm::UpBtnClick() {
  const int i = SelectedRow(IncList);
  if (i < 1 || i >= IncList->count()) return;
  std::swap(Included[size_t(i - 1)], Included[size_t(i)]);
  const QString text = IncList->item(i - 1)->text();
  IncList->item(i - 1)->setText(IncList->item(i)->text());
  IncList->item(i)->setText(text);
  SelectRow(IncList, i - 1);
}

void TLegendForm::DownBtnClick() {
  const int i = SelectedRow(IncList);
  if (i < 0 || i >= IncList->count() - 1) return;
  std::swap(Included[size_t(i)], Included[size_t(i + 1)]);
  const QString text = IncList->item(i + 1)->text();
  IncList->item(i + 1)->setText(IncList->item(i)->text());
  IncList->item(i)->setText(text);
  SelectRow(IncList, i + 1);
}

// A legend entry that is no stratum of the section: the entry's stored look
// when it was in the legend already, else its definition in the Strata table
// the name was offered from. A name that table no longer holds keeps its
// place with a blank symbol; the user's choice is never dropped.
StrataStruct TLegendForm::LegendOnlyStratum(const TIncluded& entry, const std::vector<StrataStruct>& previous) {
  const QString name = entry.StrataName.trimmed();
  for (const StrataStruct& s : previous)
    if (s.IndexForLegend != -1 && s.StrataName.trimmed().compare(name, Qt::CaseInsensitive) == 0) return s;
  StrataStruct s;
  s.StrataName = name;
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
  s.Pattern = 0;
  s.Library.clear();
  return s;
}

void TLegendForm::OkBtnClick() {
  // Strata names compare without regard to letter case, as the databases
  // they come from compare them: the catalogue's "Clay" is the section's "clay".
  const std::vector<StrataStruct> previous = std::move(LegendStrataList);
  LegendStrataList.clear();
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
    LegendStrataList.push_back(it != StrataList.end() ? *it : LegendOnlyStratum(inc, previous));
    LegendStrataList.back().IndexForLegend = inc.LegendIndex;
  }
  plat::SetModalResult(*this, plat::mrOk);
}

void TLegendForm::BitBtn1Click() { plat::ShowHelpContext(HelpContext); }

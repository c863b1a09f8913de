/*
 * Moves strata between an available and an included list and reorders the included one. Row i of
 * each list widget stands for element i of its vector, so every command changes both in the same
 * way. The constructor only stores pointers and references: the widgets and vectors must outlive
 * the object and already agree in order before a command runs. After a move, UpdateButtons resets
 * the enabled states and selections, and the command then picks its own rows.
 */
#include "LegendStrataLists.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

QToolButton* ArrowButton(QWidget* owner, const char* name, QStyle::StandardPixmap icon) {
  auto* b = new QToolButton(owner);
  b->setObjectName(QLatin1String(name));
  b->setIcon(owner->style()->standardIcon(icon));
  return b;
}

// A row outside the list clears the selection. Callers rely on this when they pass count - 1 for a
// list that has just become empty.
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
  // Qt keeps the current item and the selection apart, so a current item may be unselected. That
  // counts as no row, and the commands then do nothing.
  return item && item->isSelected() ? list->currentRow() : -1;
}

// Only the texts change places. The items and the selection stay where they are, so the caller
// must select the row the text moved to.
void SwapTexts(QListWidget* list, int a, int b) {
  const QString text = list->item(a)->text();
  list->item(a)->setText(list->item(b)->text());
  list->item(b)->setText(text);
}

} // namespace

TLegendListControls MakeLegendListControls(QWidget* parent, const QString& includedCaption) {
  TLegendListControls c{};
  c.AvailList = new QListWidget(parent);
  c.AvailList->setObjectName(QStringLiteral("AvailList"));
  c.IncList = new QListWidget(parent);
  c.IncList->setObjectName(QStringLiteral("IncList"));
  for (QListWidget* list : {c.AvailList, c.IncList}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(180, 220);
  }
  c.AvailLabel = new QLabel(QStringLiteral("Available Strata:"), parent);
  c.AvailLabel->setBuddy(c.AvailList);
  c.IncLabel = new QLabel(includedCaption, parent);
  c.IncLabel->setBuddy(c.IncList);
  c.ToLegendBtn = ArrowButton(parent, "ToLegendBtn", QStyle::SP_ArrowRight);
  c.FromLegendBtn = ArrowButton(parent, "FromLegendBtn", QStyle::SP_ArrowLeft);
  c.UpBtn = ArrowButton(parent, "UpBtn", QStyle::SP_ArrowUp);
  c.DownBtn = ArrowButton(parent, "DownBtn", QStyle::SP_ArrowDown);
  auto* transfer = new QVBoxLayout;
  transfer->addStretch();
  transfer->addWidget(c.ToLegendBtn);
  transfer->addWidget(c.FromLegendBtn);
  transfer->addStretch();
  auto* order = new QVBoxLayout;
  order->addStretch();
  order->addWidget(c.UpBtn);
  order->addWidget(c.DownBtn);
  order->addStretch();
  // Created without a parent: the caller has to put it into a layout of its own, which then owns
  // it. The lists take columns 0 and 2, the transfer arrows column 1 and the order arrows column
  // 3.
  c.Layout = new QGridLayout;
  c.Layout->addWidget(c.AvailLabel, 0, 0);
  c.Layout->addWidget(c.IncLabel, 0, 2);
  c.Layout->addWidget(c.AvailList, 1, 0);
  c.Layout->addLayout(transfer, 1, 1);
  c.Layout->addWidget(c.IncList, 1, 2);
  c.Layout->addLayout(order, 1, 3);
  return c;
}

TLegendStrataLists::TLegendStrataLists(QListWidget* availList, QListWidget* incList, QAbstractButton* toLegendBtn,
                                       QAbstractButton* fromLegendBtn, QAbstractButton* upBtn,
                                       QAbstractButton* downBtn, std::vector<TAvailable>& available,
                                       std::vector<TIncluded>& included)
    : availList_(availList),
      incList_(incList),
      toLegendBtn_(toLegendBtn),
      fromLegendBtn_(fromLegendBtn),
      upBtn_(upBtn),
      downBtn_(downBtn),
      available_(available),
      included_(included) {}

// Searches both lists and ignores case, so "Clay" is found when "CLAY" is listed.
bool TLegendStrataLists::Listed(const QString& name) const {
  for (const QListWidget* list : {incList_, availList_})
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Disables the controls that have nothing to act on. It also selects the first row of each list
// that is not empty, so a caller wanting another row must select it afterwards.
void TLegendStrataLists::UpdateButtons() {
  const bool inLegend = incList_->count() > 0;
  for (QWidget* w : {static_cast<QWidget*>(upBtn_), static_cast<QWidget*>(downBtn_),
                     static_cast<QWidget*>(fromLegendBtn_), static_cast<QWidget*>(incList_)})
    w->setEnabled(inLegend);
  if (inLegend) SelectRow(incList_, 0);
  const bool available = availList_->count() > 0;
  toLegendBtn_->setEnabled(available);
  availList_->setEnabled(available);
  if (available) SelectRow(availList_, 0);
}

void TLegendStrataLists::ToLegend() {
  const int i = SelectedRow(availList_);
  // The row is checked against both the widget and the vector before either is changed.
  if (i < 0 || i >= availList_->count() || i >= int(available_.size())) return;
  // The included record is built from the available one, so this has to come before the erase
  // below.
  included_.emplace_back(available_[size_t(i)]);
  incList_->addItem(included_.back().StrataName);
  // takeItem detaches the item and hands over its ownership, so it must be deleted here.
  delete availList_->takeItem(i);
  available_.erase(available_.begin() + i);
  UpdateButtons();
  // The selection stays at the same place, ready for the next move. With A, B, C and B moved, C
  // slides into row 1 and is selected; if C is moved instead, row 1 with B is selected.
  SelectRow(availList_, i < availList_->count() ? i : availList_->count() - 1);
  SelectRow(incList_, incList_->count() - 1);
}

// The reverse of ToLegend. The stratum goes to the end of the available list, not back to its
// earlier place.
void TLegendStrataLists::FromLegend() {
  const int i = SelectedRow(incList_);
  if (i < 0 || i >= incList_->count() || i >= int(included_.size())) return;
  available_.emplace_back(included_[size_t(i)]);
  availList_->addItem(available_.back().StrataName);
  delete incList_->takeItem(i);
  included_.erase(included_.begin() + i);
  UpdateButtons();
  SelectRow(incList_, i < incList_->count() ? i : incList_->count() - 1);
  SelectRow(availList_, availList_->count() - 1);
}

void TLegendStrataLists::Up() {
  const int i = SelectedRow(incList_);
  // Covers both no selection (-1) and the top row, which has nothing above it to swap with.
  if (i < 1 || i >= incList_->count()) return;
  std::swap(included_[size_t(i - 1)], included_[size_t(i)]);
  SwapTexts(incList_, i - 1, i);
  SelectRow(incList_, i - 1);
}

void TLegendStrataLists::Down() {
  const int i = SelectedRow(incList_);
  if (i < 0 || i >= incList_->count() - 1) return;
  std::swap(included_[size_t(i)], included_[size_t(i + 1)]);
  SwapTexts(incList_, i, i + 1);
  // Selecting the new row lets repeated presses carry the same stratum further down.
  SelectRow(incList_, i + 1);
}

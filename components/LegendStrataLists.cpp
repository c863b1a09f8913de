#include "LegendStrataLists.h"

#include <QAbstractButton>
#include <QListWidget>
#include <utility>

namespace {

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

void SwapTexts(QListWidget* list, int a, int b) {
  const QString text = list->item(a)->text();
  list->item(a)->setText(list->item(b)->text());
  list->item(b)->setText(text);
}

} // namespace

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

bool TLegendStrataLists::Listed(const QString& name) const {
  for (const QListWidget* list : {incList_, availList_})
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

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
  if (i < 0 || i >= availList_->count() || i >= int(available_.size())) return;
  included_.emplace_back(available_[size_t(i)]);
  incList_->addItem(included_.back().StrataName);
  delete availList_->takeItem(i);
  available_.erase(available_.begin() + i);
  UpdateButtons();
  SelectRow(availList_, i < availList_->count() ? i : availList_->count() - 1);
  SelectRow(incList_, incList_->count() - 1);
}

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
  SelectRow(incList_, i + 1);
}

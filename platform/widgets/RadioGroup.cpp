/*
 * Makes one radio button per text and addresses the buttons by their position in buttons_. A
 * user's click and Click both end in Notify, which runs OnClick and then emits Clicked;
 * SetItemIndex changes the choice without telling anyone.
 */
#include "RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(0);
  for (const QString& text : items) {
    auto* b = new QRadioButton(text, this);
    b->setObjectName(text);
    layout->addWidget(b);
    buttons_.append(b);
    // The clicked signal, unlike toggled, stays quiet on setChecked, so setting the index from
    // code raises no notification.
    connect(b, &QRadioButton::clicked, this, [this] { Notify(); });
  }
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < buttons_.size(); ++i)
    if (buttons_[i]->isChecked()) return i;
  return -1;
}

void TRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < buttons_.size()) {
    buttons_[index]->setChecked(true);
    return;
  }
  // No selection: auto-exclusive buttons refuse to uncheck one by one.
  for (QRadioButton* b : buttons_) {
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  }
}

void TRadioGroup::Click(int index) {
  if (index < 0 || index >= buttons_.size()) return;
  buttons_[index]->setChecked(true);
  Notify();
}

void TRadioGroup::Notify() {
  if (OnClick) OnClick();
  emit Clicked();
}

#pragma once
// A captioned group of radio buttons addressed by item index, as the
// classic radio-group control: ItemIndex -1 means no item is chosen.
#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <functional>

class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
  int ItemIndex() const;
  void SetItemIndex(int index);
  // Clicks item `index` as the user would (tests, keyboard).
  void Click(int index);
  QRadioButton* Button(int index) const { return buttons_.value(index); }
  // Runs after the user clicked an item (besides the Clicked signal).
  std::function<void()> OnClick;

signals:
  void Clicked();

private:
  void Notify();
  QList<QRadioButton*> buttons_;
};

#include "RecordNavigator.h"

#include <QPushButton>
#include <QToolButton>

TRecordNavigator::TRecordNavigator(const Options& options, QWidget* parent) : QWidget(parent) {
  static const char* const names[] = {"StartBtn", "PrevBtn", "NextBtn", "EndBtn", "InsertBtn", "DeleteBtn"};
  static const char* const texts[] = {"|<", "<", ">", ">|", "+", "-"};
  QAbstractButton* made[6];
  int right = 0;
  for (int i = 0; i < 6; ++i) {
    QAbstractButton* b;
    if (options.ToolButtons) {
      auto* t = new QToolButton(this);
      t->setAutoRaise(options.Flat);
      b = t;
    } else {
      auto* p = new QPushButton(this);
      p->setAutoDefault(false);
      b = p;
    }
    b->setObjectName(QLatin1String(names[i]));
    b->setText(QLatin1String(texts[i]));
    if (!options.Hints[std::size_t(i)].isEmpty()) b->setToolTip(options.Hints[std::size_t(i)]);
    if (options.NoFocus) b->setFocusPolicy(Qt::NoFocus);
    const int x = i * options.Spacing + (i >= 4 ? options.GroupGap : 0);
    b->setGeometry(x, 0, options.ButtonWidth, 25);
    right = x + options.ButtonWidth;
    made[i] = b;
  }
  StartBtn = made[0];
  PrevBtn = made[1];
  NextBtn = made[2];
  EndBtn = made[3];
  InsertBtn = made[4];
  DeleteBtn = made[5];
  setFixedSize(right, 25);
}

/*
 * Builds the button row in one loop over parallel tables, so index i picks the same button's name,
 * face and hint. Options decide the button class, the face, and whether a layout or computed
 * coordinates place the buttons. The finished buttons are then handed to the public pointers. No
 * signals are connected here.
 */
#include "RecordNavigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

TRecordNavigator::TRecordNavigator(const Options& options, QWidget* parent) : QWidget(parent) {
  static const char* const names[] = {"StartBtn", "PrevBtn", "NextBtn", "EndBtn", "InsertBtn", "DeleteBtn"};
  static const char* const texts[] = {"|<", "<", ">", ">|", "+", "-"};
  static const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                                 QStyle::SP_MediaSeekForward,  QStyle::SP_MediaSkipForward,
                                                 QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon};
  static const Qt::ArrowType arrows[] = {Qt::UpArrow, Qt::LeftArrow, Qt::RightArrow, Qt::DownArrow};
  const int count = options.StepOnly ? 4 : 6;
  QHBoxLayout* row = nullptr;
  if (options.RowLayout) {
    row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
  }
  // Starts all null, so with StepOnly the last two entries stay null and so do InsertBtn and
  // DeleteBtn.
  QAbstractButton* made[6] = {};
  int right = 0;
  for (int i = 0; i < count; ++i) {
    QAbstractButton* b;
    if (options.ToolButtons) {
      auto* t = new QToolButton(this);
      t->setAutoRaise(options.Flat);
      // The arrow table has only four entries, so the index must stay below 4.
      if (options.Faces == Face::Arrows && i < 4) t->setArrowType(arrows[i]);
      b = t;
    } else {
      auto* p = new QPushButton(this);
      // Keeps Enter in a dialog from pressing a stepping button.
      p->setAutoDefault(false);
      b = p;
    }
    b->setObjectName(QLatin1String(names[i]));
    if (options.Faces == Face::Texts) b->setText(QLatin1String(texts[i]));
    if (options.Faces == Face::Icons) b->setIcon(style()->standardIcon(icons[i]));
    if (!options.Hints[std::size_t(i)].isEmpty()) b->setToolTip(options.Hints[std::size_t(i)]);
    if (options.NoFocus) b->setFocusPolicy(Qt::NoFocus);
    if (row) {
      row->addWidget(b);
    } else {
      // With the default options insert (i = 4) lands at 4 * 32 + 8 = 136 and delete at 168,
      // making the bar 198 wide.
      const int x = i * options.Spacing + (i >= 4 ? options.GroupGap : 0);
      b->setGeometry(x, 0, options.ButtonWidth, 25);
      right = x + options.ButtonWidth;
    }
    made[i] = b;
  }
  StartBtn = made[0];
  PrevBtn = made[1];
  NextBtn = made[2];
  EndBtn = made[3];
  InsertBtn = made[4];
  DeleteBtn = made[5];
  if (!row) setFixedSize(right, 25);
}

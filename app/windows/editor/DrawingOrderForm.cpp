/*
 * Lists the visible strata of one type and lets Up and Down swap neighbouring rows directly in
 * WorkingStrata, while OK and Cancel set just the modal result. Showing the form sizes
 * ListToStrata, selects the first type and fills the list; choosing another type refills both. The
 * buttons then turn a row into a stratum position through that map, so rows and map have to be
 * rebuilt together.
 */
#include "editor/DrawingOrderForm.h"

#include "Dialogs.h"
#include "Help.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

TDrawingOrderForm::TDrawingOrderForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Drawing Order"));
  setModal(true);

  StrataType = new QComboBox(this);
  StrataType->setObjectName(QStringLiteral("StrataType"));
  // The order matters: StrataTypeChange compares the combo index with the numeric StrataType of
  // the strata.
  StrataType->addItems({QStringLiteral("Layer"), QStringLiteral("Lense"), QStringLiteral("Intrusion"),
                        QStringLiteral("Fault"), QStringLiteral("Alteration Zone")});
  StrataNames = new QListWidget(this);
  StrataNames->setObjectName(QStringLiteral("StrataNames"));
  StrataNames->setSelectionMode(QAbstractItemView::SingleSelection);
  StrataNames->setMinimumSize(200, 200);

  UpBtn = new QToolButton(this);
  UpBtn->setObjectName(QStringLiteral("UpBtn"));
  UpBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  DownBtn = new QToolButton(this);
  DownBtn->setObjectName(QStringLiteral("DownBtn"));
  DownBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  // Without auto-default, Enter still presses OK while this button has the focus.
  CancelBtn->setAutoDefault(false);
  BitBtn1 = new QPushButton(QStringLiteral("Help"), this);
  BitBtn1->setAutoDefault(false);

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  moves->addWidget(UpBtn);
  moves->addWidget(DownBtn);
  moves->addStretch();
  auto* list = new QHBoxLayout;
  list->addWidget(StrataNames, 1);
  list->addLayout(moves);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(BitBtn1);
  auto* all = new QVBoxLayout(this);
  all->addWidget(StrataType);
  all->addLayout(list, 1);
  all->addLayout(buttons);

  // Connected after addItems, whose change of index would otherwise already trigger a fill.
  connect(StrataType, &QComboBox::currentIndexChanged, this, [this] { StrataTypeChange(); });
  connect(UpBtn, &QToolButton::clicked, this, &TDrawingOrderForm::UpBtnClick);
  connect(DownBtn, &QToolButton::clicked, this, &TDrawingOrderForm::DownBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrCancel); });
  connect(BitBtn1, &QPushButton::clicked, this, &TDrawingOrderForm::BitBtn1Click);
}

void TDrawingOrderForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, for example on restoring a minimized window;
  // they must not reset the chosen type.
  if (!event->spontaneous()) FormShow();
}

void TDrawingOrderForm::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Clearing the map on a spontaneous hide would leave rows on screen with no positions behind
  // them.
  if (!event->spontaneous()) FormClose();
}

void TDrawingOrderForm::FormShow() {
  ListToStrata.assign(WorkingStrata.size(), 0);
  {
    // Blocked so that the list is filled once, by the call below, whether or not the index
    // changes.
    const QSignalBlocker quiet(StrataType);
    StrataType->setCurrentIndex(0);
  }
  StrataTypeChange();
}

void TDrawingOrderForm::FormClose() { ListToStrata.clear(); }

void TDrawingOrderForm::StrataTypeChange() {
  StrataNames->clear();
  if (ListToStrata.size() < WorkingStrata.size()) ListToStrata.assign(WorkingStrata.size(), 0);
  const int type = StrataType->currentIndex();
  int k = 0;
  for (int i = 0; i < int(WorkingStrata.size()); ++i) {
    const StrataStruct& s = WorkingStrata[size_t(i)];
    if (int(s.StrataType) == type && !s.Hidden) {
      StrataNames->addItem(s.StrataName);
      // With types 0, 3, 0 and type 0 chosen, rows 0 and 1 get positions 0 and 2. Entries past the
      // last row are leftovers and mean nothing.
      ListToStrata[size_t(k++)] = i;
    }
  }
  StrataNames->setCurrentRow(-1);
  StrataNames->clearSelection();
}

// Exchanges the strata shown in two rows (whole records, regions included)
// and the two rows' texts; ListToStrata keeps its positions.
void TDrawingOrderForm::Exchange(int row, int otherRow) {
  // Both strata are visible and of the same type, so the mapped positions stay right after the
  // swap. With positions 0 and 2, the stratum at 1 stays put.
  std::swap(WorkingStrata[size_t(ListToStrata[size_t(row)])], WorkingStrata[size_t(ListToStrata[size_t(otherRow)])]);
  const QString text = StrataNames->item(row)->text();
  StrataNames->item(row)->setText(StrataNames->item(otherRow)->text());
  StrataNames->item(otherRow)->setText(text);
}

void TDrawingOrderForm::UpBtnClick() {
  // A current item can be unselected, so both are checked; -1 means nothing to move.
  const int s = StrataNames->currentItem() && StrataNames->currentItem()->isSelected() ? StrataNames->currentRow() : -1;
  if (s <= 0) return;
  Exchange(s - 1, s);
  // The selection follows the moved stratum, so repeated clicks carry it further.
  StrataNames->setCurrentRow(s - 1);
}

void TDrawingOrderForm::DownBtnClick() {
  const int s = StrataNames->currentItem() && StrataNames->currentItem()->isSelected() ? StrataNames->currentRow() : -1;
  // The last row has no neighbour below: with 3 rows, row 2 stops here.
  if (s < 0 || s >= StrataNames->count() - 1) return;
  Exchange(s, s + 1);
  StrataNames->setCurrentRow(s + 1);
}

void TDrawingOrderForm::BitBtn1Click() { plat::ShowHelpContext(HelpContext); }

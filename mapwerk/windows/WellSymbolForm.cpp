/*
 * Lets the user pick a well symbol by its place in a grid of characters. The place alone carries
 * the value: the constructor fills the cells with the same row and column arithmetic that
 * SetCurrentIndex and CurrentCode use, so the three must change together. CurrentCode reads the
 * current cell however the dialog was closed, so the dialog's result tells whether the choice
 * counts.
 */
#include "WellSymbolForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mapwerk {

namespace {
constexpr int kColumns = 10;
constexpr int kRows = 8;
constexpr int kFirstCode = 43;
} // namespace

int SymbolIndexOfCode(int code) {
  const int index = code - kFirstCode;
  // Code 65 gives 22. Code 43 gives 0 just as a code out of range does, so the result does not
  // tell them apart.
  return (index >= 1 && index <= 79) ? index : 0;
}

TWellSymbolForm::TWellSymbolForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("WellSymbolForm"));
  setWindowTitle(QStringLiteral("Well Symbols"));
  SymbolGrid = new QTableWidget(kRows, kColumns, this);
  SymbolGrid->setObjectName(QStringLiteral("SymbolGrid"));
  SymbolGrid->horizontalHeader()->hide();
  SymbolGrid->verticalHeader()->hide();
  SymbolGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SymbolGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SymbolGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SymbolGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  QFont symbols(QStringLiteral("Vorn Symbols"));
  symbols.setPixelSize(30);
  symbols.setStyleStrategy(QFont::PreferQuality);
  SymbolGrid->setFont(symbols);
  for (int r = 0; r < kRows; ++r) {
    SymbolGrid->setRowHeight(r, 35);
    for (int c = 0; c < kColumns; ++c) {
      // A column's width holds for all rows, so the first pass sets it.
      if (r == 0) SymbolGrid->setColumnWidth(c, 35);
      auto* item = new QTableWidgetItem(QString(QChar(r * kColumns + c + kFirstCode)));
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
      SymbolGrid->setItem(r, c, item);
    }
  }
  // With the scroll bars off the whole grid has to fit: 352 by 282 pixels.
  SymbolGrid->setFixedSize(kColumns * 35 + 2, kRows * 35 + 2);

  OkBtn = new QPushButton(QStringLiteral("Ok"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* v = new QVBoxLayout(this);
  v->addWidget(SymbolGrid);
  v->addLayout(buttons);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(SymbolGrid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
}

void TWellSymbolForm::SetCurrentIndex(int index) {
  // Index 22 selects row 2, column 2; one out of range selects the first cell.
  if (index < 0 || index >= kRows * kColumns) index = 0;
  SymbolGrid->setCurrentCell(index / kColumns, index % kColumns);
}

int TWellSymbolForm::CurrentCode() const {
  // With no current cell both are -1; raised to 0 they give code 43.
  const int r = std::max(0, SymbolGrid->currentRow()), c = std::max(0, SymbolGrid->currentColumn());
  return r * kColumns + c + kFirstCode;
}

} // namespace mapwerk

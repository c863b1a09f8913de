/*
 * Shows the characters 0x20 to 0xFF in a table of sixteen columns and reports the one picked. Code
 * and cell are tied by arithmetic alone: the offset from kFirst gives row and column, both when
 * the constructor fills the table and when Choose selects a cell. OK and a double click close the
 * dialog with mrOk, after which the caller asks Chosen.
 */
#include "SymbolForm.h"

#include "Dialogs.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int kColumns = 16;
constexpr int kFirst = 0x20, kLast = 0xFF;

QPushButton* Button(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(x, y, 75, 25);
  // Only the button made default explicitly should answer Enter.
  b->setAutoDefault(false);
  return b;
}

} // namespace

TSymbolForm::TSymbolForm(const QString& fontFamily, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("SymbolForm"));
  setWindowTitle(QStringLiteral("Symbol"));
  setFixedSize(420, 300);
  // The row count is rounded up: (255 - 32 + 16) / 16 = 14 rows for 224 characters.
  Symbols = new QTableWidget((kLast - kFirst + kColumns) / kColumns, kColumns, this);
  Symbols->setObjectName(QStringLiteral("Symbols"));
  Symbols->setGeometry(8, 8, 404, 246);
  Symbols->horizontalHeader()->hide();
  Symbols->verticalHeader()->hide();
  Symbols->horizontalHeader()->setDefaultSectionSize(24);
  Symbols->verticalHeader()->setDefaultSectionSize(24);
  Symbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Symbols->setSelectionMode(QAbstractItemView::SingleSelection);
  const QFont font(fontFamily);
  for (int code = kFirst; code <= kLast; ++code) {
    auto* item = new QTableWidgetItem(QString(QChar(code)));
    item->setFont(font);
    item->setTextAlignment(Qt::AlignCenter);
    // The control characters get disabled cells instead of being left out, so the cell arithmetic
    // holds for the codes after them.
    if (code == 0x7F || (code >= 0x80 && code < 0xA0)) item->setFlags(Qt::NoItemFlags);
    Symbols->setItem((code - kFirst) / kColumns, (code - kFirst) % kColumns, item);
  }
  OkBtn = Button(this, "OkBtn", QStringLiteral("OK"), 250, 264);
  OkBtn->setDefault(true);
  CancelBtn = Button(this, "CancelBtn", QStringLiteral("Cancel"), 335, 264);
  connect(OkBtn, &QPushButton::clicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Symbols, &QTableWidget::cellDoubleClicked, this, [this] { plat::SetModalResult(*this, plat::mrOk); });
}

// Gives an empty string when no cell is current or the current cell is disabled, so callers must
// test for it even after OK.
QString TSymbolForm::Chosen() const {
  const QTableWidgetItem* item = Symbols->currentItem();
  return item && (item->flags() & Qt::ItemIsEnabled) ? item->text() : QString();
}

void TSymbolForm::Choose(QChar c) {
  // "A" (0x41) has offset 33 and so is at row 2, column 1. U+03A9 has offset 905, above the limit
  // of 223, and is ignored.
  const int code = c.unicode() - kFirst;
  if (code < 0 || code > kLast - kFirst) return;
  Symbols->setCurrentCell(code / kColumns, code % kColumns);
}

/*
 * Reads and writes whole numbers for an edit box, accepting an optional sign and the digits 0 to
 * 9. Parse leaves its output alone when it refuses a text.
 */
#include "IntegerEdit.h"

#include <QByteArray>
#include <limits>

TIntegerEdit::TIntegerEdit(QWidget* owner) : TNumberEditBase(owner) {}

void TIntegerEdit::WriteValue(int value) {
  value_ = value;
  writeValidText(QString::number(value));
}

bool TIntegerEdit::Parse(const QString& text, int& value) {
  const QByteArray a = text.toLatin1();
  const char* b = a.constData();
  const char* e = b + a.size();
  if (text.size() != a.size()) return false;
  bool negative = false;
  if (b < e && (*b == '+' || *b == '-')) negative = *b++ == '-';
  if (b == e) return false;
  long long v = 0;
  for (const char* p = b; p < e; ++p) {
    if (*p < '0' || *p > '9') return false;
    v = v * 10 + (*p - '0');
    // The limit is one above the largest int because the sign is applied later: "-2147483648" must
    // pass, while the same digits without the minus fail below. Stopping here also keeps long
    // digit strings from overflowing v.
    if (v > 1LL + std::numeric_limits<int>::max()) return false;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return false;
  value = int(v);
  return true;
}

bool TIntegerEdit::takeText(const QString& text) { return Parse(text, value_); }

bool TIntegerEdit::ValidChar(QChar c, int position) const {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
  return position == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
}

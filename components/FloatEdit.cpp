/*
 * Converts between double and text for an edit box without using the locale, and remembers the
 * text last written together with its full number. Both WriteValue forms go through writeShown,
 * which stores that pair. When the box's text is taken back, it is compared with the stored text
 * first and parsed only if it differs. ValidChar looks at one character and its left neighbour,
 * while Parse judges the whole text.
 */
#include "FloatEdit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

TFloatEdit::TFloatEdit(QWidget* owner) : TNumberEditBase(owner) {}

bool TFloatEdit::IsDecimalPoint(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }

QString TFloatEdit::FormatValue(double value) {
  // Negative zero compares equal to 0 and would otherwise be written as "-0".
  if (value == 0) return QStringLiteral("0");
  // Not the C library's printf: it writes the decimal separator of the
  // user's regional settings.
  char buf[64];
  // Fifteen digits drop the binary remainder: 0.1 + 0.2 is written as 0.3.
  const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  QString t = QString::fromLatin1(buf, written.ptr - buf);
  // "1e-05" -> "1E-5", "1e+15" -> "1E15"
  const qsizetype e = t.indexOf(QLatin1Char('e'));
  if (e >= 0) {
    QString mantissa = t.left(e), exponent = t.mid(e + 1);
    bool negative = exponent.startsWith(QLatin1Char('-'));
    if (exponent.startsWith(QLatin1Char('+')) || negative) exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0'))) exponent.remove(0, 1);
    t = mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
  }
  return t;
}

void TFloatEdit::writeShown(double value, const QString& text) {
  // The pair is stored before the text reaches the box, so a takeText call for this text already
  // finds it.
  value_ = value;
  written_ = text;
  writtenValue_ = value;
  writeValidText(text);
}

void TFloatEdit::WriteValue(double value) { writeShown(value, FormatValue(value)); }

void TFloatEdit::WriteValue(double value, int decimals) {
  writeShown(value, QString::number(value, 'f', std::clamp(decimals, 0, 15)));
}

// Rebuilds the text in the form std::from_chars accepts, with "." for a comma and no leading plus:
// "+2,5E+3" becomes "2.5e+3" and gives 2500. The value is written only on success.
bool TFloatEdit::Parse(const QString& text, double& value) {
  std::string s;
  s.reserve(text.size());
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto isDigit = [&](qsizetype k) { return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9'); };
  if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
    if (text.at(i) == QLatin1Char('-')) s += '-';
    ++i;
  }
  int digits = 0;
  while (isDigit(i)) s += char(text.at(i++).unicode()), ++digits;
  if (i < n && IsDecimalPoint(text.at(i))) {
    s += '.';
    ++i;
    while (isDigit(i)) s += char(text.at(i++).unicode()), ++digits;
  }
  // Digits on both sides of the point are counted together, so ".5" and "5." pass while "." and
  // "-" fail.
  if (digits == 0) return false;
  if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
    s += 'e';
    ++i;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) s += char(text.at(i++).unicode());
    if (!isDigit(i)) return false;
    while (isDigit(i)) s += char(text.at(i++).unicode());
  }
  if (i != n) return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // A number too large for a double, such as 1e999, is refused here.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool TFloatEdit::takeText(const QString& text) {
  // The text the program wrote stands for the number it was written for.
  if (text == written_) {
    // After WriteValue(3.14159, 2) the box shows "3.14", and taking that text gives 3.14159 again.
    // Edited to "3.140", it reads as 3.14.
    value_ = writtenValue_;
    return true;
  }
  return Parse(text, value_);
}

bool TFloatEdit::ValidChar(QChar c, int position) const {
  const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
  const bool sign = c == QLatin1Char('+') || c == QLatin1Char('-');
  const bool point = IsDecimalPoint(c);
  if (position == 0) return digit || sign || point;
  if (digit) return true;
  const QChar before = charBefore(position);
  if (sign) return before == QLatin1Char('e') || before == QLatin1Char('E');
  if (point) return !IsDecimalPoint(before);
  if (c == QLatin1Char('e') || c == QLatin1Char('E')) return before >= QLatin1Char('0') && before <= QLatin1Char('9');
  return false;
}

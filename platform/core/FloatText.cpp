#include "FloatText.h"

#include <QLocale>

namespace plat {

QString FloatToText(double value) { return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest); }

double TextToFloat(const QString& text, bool* ok) {
  QString t = text.trimmed();
  t.replace(u',', u'.');
  bool good = false;
  const double v = QLocale::c().toDouble(t, &good);
  if (ok) *ok = good && !t.isEmpty();
  return good ? v : 0.0;
}

QString FloatToGeneralText(double value) {
  // Never the C library's printf: it follows the process's regional settings.
  QString text = QLocale::c().toString(value, 'G', 15);
  // The exponent is padded to two digits: 1E-07 becomes 1E-7.
  const qsizetype e = text.indexOf(u'E');
  if (e >= 0 && e + 2 < text.size()) {
    qsizetype digits = e + 2;
    while (digits + 1 < text.size() && text.at(digits) == u'0') text.remove(digits, 1);
  }
  return text;
}

} // namespace plat

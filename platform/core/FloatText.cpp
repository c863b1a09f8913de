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

} // namespace plat

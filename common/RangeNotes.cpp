/*
 * Brings numbers into their ranges and gathers a text for each place that was outside, until
 * Report shows them in one warning and empties the list.
 */
#include "RangeNotes.h"

#include "Dialogs.h"

#include <cmath>

void TRangeNotes::Note(const QString& place, const QString& low, const QString& high) {
  const QString text = QStringLiteral("%1 (%2 to %3)").arg(place, low, high);
  // The range is part of the compared text, so one place checked against two different ranges is
  // listed twice.
  if (!places_.contains(text)) places_ << text;
}

int TRangeNotes::Int(int value, int low, int high, const QString& place) {
  if (value >= low && value <= high) return value;
  Note(place, QString::number(low), QString::number(high));
  return value < low ? low : high;
}

double TRangeNotes::Real(double value, double low, double high, const QString& place) {
  // NaN needs its own test: it fails both comparisons and would otherwise come back as high.
  // Infinities are brought to the nearer end.
  if (std::isnan(value) || (value >= low && value <= high)) return value;
  Note(place, QString::number(low), QString::number(high));
  return value < low ? low : high;
}

QString TRangeNotes::Message(const QString& what) const {
  return QStringLiteral("Some stored values of %1 are out of range and were brought to the nearest value in range "
                        "(the stored rows are unchanged until saved): ")
             .arg(what) +
         places_.join(QStringLiteral(", ")) + QLatin1Char('.');
}

bool TRangeNotes::Report(const QString& what) {
  if (places_.isEmpty()) return false;
  plat::MessageBox(Message(what), QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING);
  // Cleared so that the next opening reports only its own places.
  places_.clear();
  return true;
}

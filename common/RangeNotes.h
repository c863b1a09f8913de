#pragma once
// Numbers read from stored rows and files, which damage or editing outside
// the program may have set to anything: each is brought to the nearest end
// of the range a real file never leaves, and each place found out of range
// is named once, so that an opening says in one message what it changed.
// Values in range pass unchanged; nothing is written back until a save.
#include <QString>
#include <QStringList>

// Font sizes in points, either sign (a font block's negative height is its
// point size): the largest size the font dialogs offer to type.
inline constexpr int kMaxFontPoints = 1638;
// Symbol, point, arrow and north-arrow sizes: the most the dialogs take.
inline constexpr int kMaxSymbolSize = 1000;
// Page places and sizes in hundredths of the page unit: ten times the
// largest page a template may have (10 m), so an object may lie well off the
// sheet, while any zoom still maps it to a pixel without overflow.
inline constexpr int kMaxPageCoordinate = 10'000'000;
// Map places (eastings, northings) in metres or feet: no place on earth
// lies this far from any grid's origin, and the section and map transforms
// still keep every pixel within range.
inline constexpr double kMaxWorldCoordinate = 1e9;
// Legend columns and scale-bar divisions: on the largest page more would be
// narrower than a centimetre each.
inline constexpr int kMaxBlockCount = 1000;

class TRangeNotes {
public:
  // `value` brought into [low, high]; when it was outside, `place` (such as
  // "TemplateLegend.LNumberOfColumns") is noted once with the range.
  int Int(int value, int low, int high, const QString& place);
  // The same for a real number; NaN passes unchanged (read as missing elsewhere).
  double Real(double value, double low, double high, const QString& place);

  int FontSize(int value, const QString& place) { return Int(value, -kMaxFontPoints, kMaxFontPoints, place); }
  int SymbolSize(int value, const QString& place) { return Int(value, 0, kMaxSymbolSize, place); }
  int PageCoordinate(int value, const QString& place) {
    return Int(value, -kMaxPageCoordinate, kMaxPageCoordinate, place);
  }
  double WorldCoordinate(double value, const QString& place) {
    return Real(value, -kMaxWorldCoordinate, kMaxWorldCoordinate, place);
  }

  bool IsEmpty() const { return places_.isEmpty(); }
  const QStringList& Places() const { return places_; }
  void Clear() { places_.clear(); }
  // Notes what `other` noted, each place once.
  void Add(const TRangeNotes& other) {
    for (const QString& p : other.places_)
      if (!places_.contains(p)) places_ << p;
  }

  // The one message of an opening: `what` names what was opened (such as
  // "the template \"Default\""), followed by every place noted.
  QString Message(const QString& what) const;
  // Shows that message as a warning when anything was noted, then forgets
  // the notes; true when it showed one.
  bool Report(const QString& what);

private:
  void Note(const QString& place, const QString& low, const QString& high);
  QStringList places_;
};

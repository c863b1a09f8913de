#pragma once
// Small helpers the section document's table readers and writers share.
#include "Database.h"
#include "Dialogs.h"
#include "RangeNotes.h"
#include "StrataRecords.h"
#include "VornPen.h"

#include <QString>
#include <QVariantMap>
#include <exception>
#include <utility>

namespace sectiontables {

// "<prefix><class name><message>", the text of a failed table step.
inline QString ErrorText(const QString& prefix, const std::exception& e) {
  if (const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e))
    return prefix + plat::EDatabaseError::ClassName() + db->Message();
  return prefix + QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
}

inline void ShowError(const QString& text) {
  plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
}

inline void ShowWarning(const QString& text) {
  plat::MessageBox(text, QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING);
}

// Forgets what a load noted before, and at the end of the load (not when
// a read error leaves it) shows in one message what it noted.
class LoadNotesReport {
public:
  LoadNotesReport(TRangeNotes& notes, QString what) : notes_(notes), what_(std::move(what)) { notes_.Clear(); }
  ~LoadNotesReport() {
    if (std::uncaught_exceptions() == exceptions_) notes_.Report(what_);
    notes_.Clear();
  }
  LoadNotesReport(const LoadNotesReport&) = delete;
  LoadNotesReport& operator=(const LoadNotesReport&) = delete;

private:
  TRangeNotes& notes_;
  QString what_;
  int exceptions_ = std::uncaught_exceptions();
};

// A place on the page (hundredths of the page unit) from a column.
inline int ReadCoord(const plat::Query& q, const QString& table, const QString& column, TRangeNotes& notes) {
  return notes.PageCoordinate(q.AsInteger(column), table + QLatin1Char('.') + column);
}

// A pen from three columns (<prefix>Color, <prefix>Style, <prefix>Width).
inline TVornPen ReadPen(const plat::Query& q, const QString& prefix) {
  TVornPen pen;
  pen.Color = q.AsInteger(prefix + QStringLiteral("Color"));
  pen.Style = std::uint8_t(q.AsInteger(prefix + QStringLiteral("Style")));
  pen.Width = PenWidthFromData(q.AsInteger(prefix + QStringLiteral("Width")));
  return pen;
}

// The same, a width out of range noted as "<table>.<prefix>Width".
inline TVornPen ReadPen(const plat::Query& q, const QString& prefix, const QString& table, TRangeNotes& notes) {
  TVornPen pen = ReadPen(q, prefix);
  const QString width = prefix + QStringLiteral("Width");
  pen.Width = notes.Int(q.AsInteger(width), 0, kMaxPenWidth, table + QLatin1Char('.') + width);
  return pen;
}

// The parameters of a stratum's name and look, as the strata definition and
// legend tables store them (:S, :T, :Desc, :C1, :C2, :Pat, :Lib, :SF, :CF,
// :MS, :BPC, :BPW, :BPS, :BBPC, :BBPW, :BBPS); callers add their own keys.
inline QVariantMap StrataLookParams(const StrataStruct& s) {
  return {{"S", s.StrataName},
          {"T", int(s.StrataType)},
          {"Desc", s.Description},
          {"C1", s.Color1},
          {"C2", s.Color2},
          {"Pat", s.Pattern},
          {"Lib", s.Library},
          {"SF", s.StretchFactor},
          {"CF", s.UseCurveFit},
          {"MS", s.MultipleSegments},
          {"BPC", s.BP.Color},
          {"BPW", s.BP.Width},
          {"BPS", int(s.BP.Style)},
          {"BBPC", s.BBP.Color},
          {"BBPW", s.BBP.Width},
          {"BBPS", int(s.BBP.Style)}};
}

} // namespace sectiontables

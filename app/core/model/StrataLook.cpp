/*
 * Fills the look of a stratum from a query row, either one the caller has open or the one found by
 * name in a Strata table.
 */
#include "model/StrataLook.h"
#include "model/SectionTableHelpers.h"

#include "Database.h"

namespace {

StrataKind KindFromCode(int code) {
  // Codes outside 0 to 5, such as 7 or -1, become Layer.
  return code >= 0 && code <= 5 ? StrataKind(code) : StrataStruct::Layer;
}

} // namespace

void ReadStrataLook(const plat::Query& q, StrataStruct& s) {
  s.Description = q.AsString("Description");
  s.StrataType = KindFromCode(q.AsInteger("StrataType"));
  s.Color1 = q.AsInteger("Color1");
  s.Color2 = q.AsInteger("Color2");
  s.Pattern = q.AsInteger("Pattern");
  s.StretchFactor = q.AsFloat("StretchFactor");
  s.Library = q.AsString("Library");
  s.UseCurveFit = q.AsBoolean("UseCurveFit");
  s.MultipleSegments = q.AsBoolean("MultipleSegments");
  s.BP = sectiontables::ReadPen(q, "BP");
  s.BBP = sectiontables::ReadPen(q, "BBP");
}

bool ReadStrataDefinition(plat::Database& db, const QString& name, StrataStruct& s) {
  plat::Query q(&db, QStringLiteral("SELECT * FROM Strata WHERE StrataName = :NameParam") +
                         QLatin1String(plat::TableOrderClause));
  q.SetParam("NameParam", name);
  q.Open();
  // Taken before Close, while the result is still open; the look is read even when this is false.
  const bool found = !q.IsEmpty();
  ReadStrataLook(q, s);
  q.Close();
  return found;
}

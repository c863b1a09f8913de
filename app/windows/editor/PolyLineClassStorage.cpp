// The section's polylines in the project database: one Polylines row per
// line (its pen) and one PolylinePoints row per point, keyed by the
// section's name. Every value is a bound parameter.
#include "editor/PolyLineClass.h"

#include "Database.h"
#include "editor/LineTableStorage.h"

namespace {

const linetables::Tables kTables{QStringLiteral("Polylines"), QStringLiteral("PolylinePoints"),
                                 QStringLiteral("PolyNumber")};

} // namespace

bool TPolyLineClass::SaveToDatabase(const QString& sectionName, plat::Database& db) {
  return linetables::Save(
      db, kTables, sectionName, int(Polylines.size()),
      [&](int i) {
        const SRealPolyline& line = Polylines[std::size_t(i)];
        db.Execute("INSERT INTO Polylines (FenceName, PolyNumber, Color, Style, Width) VALUES (:N, :P, :C, :S, :W)",
                   {{"N", sectionName},
                    {"P", i},
                    {"C", int(line.Pen.Color)},
                    {"S", int(line.Pen.Style)},
                    {"W", line.Pen.Width}});
      },
      [&](int i) -> const std::vector<SDoublePoints>& { return Polylines[std::size_t(i)].Points; },
      QStringLiteral("Error saving PolylinesTable. "));
}

void TPolyLineClass::LoadFromDatabase(const QString& sectionName, plat::Database& db) {
  linetables::Load(
      db, kTables, sectionName, [&] { Polylines.clear(); },
      [&](const plat::Query&) -> SRealPolyline& { return Polylines.emplace_back(); },
      QStringLiteral("Error reading PolylinesTable. "));
}

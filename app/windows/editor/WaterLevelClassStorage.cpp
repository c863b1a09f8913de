// The section's water levels in the project database: one WaterLevel row per
// water level (its line pen and symbol settings) and one WaterLevelPoints
// row per point of its line, keyed by the section's name. Every value is a
// bound parameter.
#include "editor/WaterLevelClass.h"

#include "Database.h"
#include "editor/LineTableStorage.h"

namespace {

// Save and Load share these names, so both work on the same pair of tables and the same numbering
// column.
const linetables::Tables kTables{QStringLiteral("WaterLevel"), QStringLiteral("WaterLevelPoints"),
                                 QStringLiteral("WaterNumber")};

} // namespace

// The number of lines decides how many water levels are saved. The first callback inserts the row
// of water level i, the second hands over its points. The list position is stored as WaterNumber.
bool TWaterLevelClass::SaveToDatabase(const QString& sectionName, plat::Database& db) {
  return linetables::Save(
      db, kTables, sectionName, int(Polylines.size()),
      [&](int i) {
        const SRealPolyline& line = Polylines[std::size_t(i)];
        // A line without a paired entry is saved with default settings, so its row is still
        // complete.
        const SWaterLevel level = i < int(WaterLevels.size()) ? WaterLevels[std::size_t(i)] : SWaterLevel{};
        db.Execute("INSERT INTO WaterLevel (FenceName, WaterNumber, Color, Style, Width, ShowSymbol, ShowWaterLevel, "
                   "[Percent], SymSize, SymLineWidth, SymColor, [Type]) VALUES (:N, :W, :C, :S, :PW, :SS, :SW, :P, "
                   ":Size, :LW, :SC, :T)",
                   {{"N", sectionName},
                    {"W", i},
                    {"C", int(line.Pen.Color)},
                    {"S", int(line.Pen.Style)},
                    {"PW", line.Pen.Width},
                    {"SS", level.ShowSymbol},
                    {"SW", level.ShowWaterLevel},
                    {"P", double(level.Percent)},
                    {"Size", double(level.SymSize)},
                    {"LW", level.SymLineWidth},
                    {"SC", int(level.SymColor)},
                    {"T", int(level.Type)}});
      },
      [&](int i) -> const std::vector<SDoublePoints>& { return Polylines[std::size_t(i)].Points; },
      QStringLiteral("Error saving Water Level. "));
}

void TWaterLevelClass::LoadFromDatabase(const QString& sectionName, plat::Database& db) {
  linetables::Load(
      db, kTables, sectionName,
      [&] {
        // Both lists are emptied together, so no old settings remain beside newly read lines.
        Polylines.clear();
        WaterLevels.clear();
      },
      [&](const plat::Query& row) -> SRealPolyline& {
        // One entry is appended to each list per row, which keeps index i paired. The returned
        // reference holds only until the next row, since growing Polylines may move its elements.
        SRealPolyline& line = Polylines.emplace_back();
        SWaterLevel& level = WaterLevels.emplace_back();
        level.ShowSymbol = row.AsBoolean("ShowSymbol");
        level.ShowWaterLevel = row.AsBoolean("ShowWaterLevel");
        level.Percent = float(row.AsFloat("Percent"));
        level.SymSize = float(row.AsFloat("SymSize"));
        const double symbolLine = row.AsFloat("SymLineWidth");
        // The upper limit is applied while the value is still a double, because converting one too
        // large for int is undefined. A negative width becomes 0.
        level.SymLineWidth = symbolLine >= 0.0 ? PenWidthFromData(int(std::min(symbolLine, double(kMaxPenWidth)))) : 0;
        level.SymColor = row.AsInteger("SymColor");
        level.Type = std::int8_t(row.AsInteger("Type"));
        return line;
      },
      QStringLiteral("Error reading Water Level. "));
}

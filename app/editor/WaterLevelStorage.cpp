// The section's water levels in the project database: one WaterLevel row per
// water level (its line pen and symbol settings) and one WaterLevelPoints
// row per point of its line, keyed by the section's name. Every value is a
// bound parameter.
#include "editor/WaterLevelClass.h"

#include "Database.h"
#include "model/SectionTableHelpers.h"
#include "shell/SchemaUpgrade.h"

#include <exception>

namespace {

// Creates whichever of the two tables is lacking, so that the statements after it find both.
void EnsureTables(plat::Database& db) {
  for (const char* table : {"WaterLevel", "WaterLevelPoints"})
    if (!schema::TableExists(QString::fromLatin1(table), db)) db.Execute(schema::ProjectTableSql(QString::fromLatin1(table)));
}

} // namespace

// Writes the section's water levels anew in one transaction. Commit comes after the last insert,
// so an exception before it skips the commit and ends in the message and a false result.
bool TWaterLevelClass::SaveToDatabase(const QString& sectionName, plat::Database& db) {
  try {
    plat::Transaction transaction(db);
    EnsureTables(db);
    db.Execute("DELETE FROM WaterLevel WHERE FenceName = :N", {{"N", sectionName}});
    db.Execute("DELETE FROM WaterLevelPoints WHERE FenceName = :N", {{"N", sectionName}});
    // Polylines sets the number of rows; entries of WaterLevels beyond its length are not written.
    for (int i = 0; i < int(Polylines.size()); ++i) {
      const SRealPolyline& line = Polylines[std::size_t(i)];
      // Line and symbol settings belong together by index. A line that has no settings entry is
      // saved with the defaults of SWaterLevel.
      const SWaterLevel level = i < int(WaterLevels.size()) ? WaterLevels[std::size_t(i)] : SWaterLevel{};
      // The line width is bound as :PW because :W already holds the water level's number. The
      // brackets make Percent and Type plain column names.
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
      // WaterNumber and PIndex are positions from 0; loading finds a line's points by the first
      // and orders them by the second.
      for (int j = 0; j < int(line.Points.size()); ++j)
        db.Execute("INSERT INTO WaterLevelPoints (FenceName, WaterNumber, PIndex, X, Y) VALUES (:N, :W, :I, :X, :Y)",
                   {{"N", sectionName},
                    {"W", i},
                    {"I", j},
                    {"X", line.Points[std::size_t(j)].X},
                    {"Y", line.Points[std::size_t(j)].Y}});
    }
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(QStringLiteral("Error saving Water Level. "), e));
    return false;
  }
}

// Reads the rows back in the order of their numbers. An error before the lists are cleared is
// shown and leaves them untouched; a later one ends the reading quietly.
void TWaterLevelClass::LoadFromDatabase(const QString& sectionName, plat::Database& db) {
  plat::Query levels(&db);
  try {
    EnsureTables(db);
    levels.SetSQL("SELECT * FROM WaterLevel WHERE FenceName = :N ORDER BY WaterNumber, rowid");
    levels.SetParam("N", sectionName);
    levels.Open();
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(QStringLiteral("Error reading WaterLevel. "), e));
    return;
  }
  // Both lists are emptied together, since an index must mean the same water level in each.
  Polylines.clear();
  WaterLevels.clear();
  try {
    plat::Query points(&db, "SELECT * FROM WaterLevelPoints WHERE FenceName = :N AND WaterNumber = :W "
                            "ORDER BY PIndex, rowid");
    for (levels.First(); !levels.Eof(); levels.Next()) {
      // Both lists grow before any column is read, so they keep equal length even when a read
      // fails halfway through a row.
      Polylines.emplace_back();
      WaterLevels.emplace_back();
      SRealPolyline& line = Polylines.back();
      SWaterLevel& level = WaterLevels.back();
      line.Pen.Color = levels.AsInteger("Color");
      line.Pen.Style = std::uint8_t(levels.AsInteger("Style"));
      line.Pen.Width = levels.AsInteger("Width");
      level.ShowSymbol = levels.AsBoolean("ShowSymbol");
      level.ShowWaterLevel = levels.AsBoolean("ShowWaterLevel");
      level.Percent = float(levels.AsFloat("Percent"));
      level.SymSize = float(levels.AsFloat("SymSize"));
      // Read as a floating-point number and cut to a whole one: a stored 1.7 becomes 1.
      level.SymLineWidth = int(levels.AsFloat("SymLineWidth"));
      level.SymColor = levels.AsInteger("SymColor");
      level.Type = std::int8_t(levels.AsInteger("Type"));
      // The points belong to the row's own number.
      points.Close();
      points.SetParam("N", sectionName);
      // The number comes from the row and not from the loop's count, so gaps in the numbering do
      // no harm.
      points.SetParam("W", levels.AsInteger("WaterNumber"));
      points.Open();
      for (points.First(); !points.Eof(); points.Next()) line.Points.push_back({points.AsFloat("X"), points.AsFloat("Y")});
    }
  } catch (const std::exception&) {
    // The water levels read so far stay.
  }
}

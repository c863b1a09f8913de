// The section's polylines in the project database: one Polylines row per
// line (its pen) and one PolylinePoints row per point, keyed by the
// section's name. Every value is a bound parameter.
#include "editor/PolyLineClass.h"

#include "Database.h"
#include "model/SectionTableHelpers.h"
#include "shell/SchemaUpgrade.h"

#include <exception>

namespace {

// Creates the tables a project database of an older version may lack.
void EnsureTables(plat::Database& db) {
  // The two tables are checked one by one, so a database that has just one of them gets the other.
  for (const char* table : {"Polylines", "PolylinePoints"})
    if (!schema::TableExists(QString::fromLatin1(table), db)) db.Execute(schema::ProjectTableSql(QString::fromLatin1(table)));
}

} // namespace

// Replaces the section's rows as a whole: the old ones are deleted and the lines in memory
// inserted inside one transaction. An exception at any of these steps skips Commit, shows the
// message and returns false.
bool TPolyLineClass::SaveToDatabase(const QString& sectionName, plat::Database& db) {
  try {
    plat::Transaction transaction(db);
    EnsureTables(db);
    // Without the deletes, saving 2 lines over 5 stored ones would leave the rows numbered 2 to 4
    // behind.
    db.Execute("DELETE FROM Polylines WHERE FenceName = :N", {{"N", sectionName}});
    db.Execute("DELETE FROM PolylinePoints WHERE FenceName = :N", {{"N", sectionName}});
    // PolyNumber and PIndex are list positions counted from 0, which is how the order of lines and
    // points survives the round trip.
    for (int i = 0; i < int(Polylines.size()); ++i) {
      const SRealPolyline& line = Polylines[std::size_t(i)];
      db.Execute("INSERT INTO Polylines (FenceName, PolyNumber, Color, Style, Width) VALUES (:N, :P, :C, :S, :W)",
                 {{"N", sectionName},
                  {"P", i},
                  {"C", int(line.Pen.Color)},
                  {"S", int(line.Pen.Style)},
                  {"W", line.Pen.Width}});
      // A line without points writes its pen row alone and comes back as an empty line.
      for (int j = 0; j < int(line.Points.size()); ++j)
        db.Execute("INSERT INTO PolylinePoints (FenceName, PolyNumber, PIndex, X, Y) VALUES (:N, :P, :I, :X, :Y)",
                   {{"N", sectionName},
                    {"P", i},
                    {"I", j},
                    {"X", line.Points[std::size_t(j)].X},
                    {"Y", line.Points[std::size_t(j)].Y}});
    }
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(QStringLiteral("Error saving PolylinesTable. "), e));
    return false;
  }
}

void TPolyLineClass::LoadFromDatabase(const QString& sectionName, plat::Database& db) {
  plat::Query lines(&db);
  try {
    EnsureTables(db);
    // The rowid settles the order of rows that share a number.
    lines.SetSQL("SELECT * FROM Polylines WHERE FenceName = :N ORDER BY PolyNumber, rowid");
    lines.SetParam("N", sectionName);
    lines.Open();
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(QStringLiteral("Error reading PolylinesTable. "), e));
    return;
  }
  // Cleared after the query has opened: when opening fails, the lines in memory stay as they were.
  Polylines.clear();
  try {
    plat::Query points(&db, "SELECT * FROM PolylinePoints WHERE FenceName = :N AND PolyNumber = :P "
                            "ORDER BY PIndex, rowid");
    for (lines.First(); !lines.Eof(); lines.Next()) {
      Polylines.emplace_back();
      // The reference holds for this pass; the next emplace_back may move the elements.
      SRealPolyline& line = Polylines.back();
      line.Pen.Color = lines.AsInteger("Color");
      line.Pen.Style = std::uint8_t(lines.AsInteger("Style"));
      line.Pen.Width = lines.AsInteger("Width");
      // The points belong to the row's own number.
      points.Close();
      // One points query serves the whole loop, closed and opened again with the new number.
      points.SetParam("N", sectionName);
      points.SetParam("P", lines.AsInteger("PolyNumber"));
      points.Open();
      for (points.First(); !points.Eof(); points.Next()) line.Points.push_back({points.AsFloat("X"), points.AsFloat("Y")});
    }
  } catch (const std::exception&) {
    // The lines read so far stay.
  }
}

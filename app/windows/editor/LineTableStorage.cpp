/*
 * Writes a section's numbered lines to two tables and reads them back, leaving the owner's own
 * columns and list to callbacks. Save numbers the lines by their position, and that number ties a
 * point row to its line row. Load takes the number from each line row to fetch the matching
 * points. The names in Tables are pasted into the SQL text, since names cannot be bound, while
 * values go in as parameters.
 */
#include "editor/LineTableStorage.h"

#include "Database.h"
#include "model/SectionTableHelpers.h"
#include "model/SchemaUpgrade.h"

#include <exception>

namespace linetables {

namespace {

// Creates the tables a project database of an older version may lack.
void EnsureTables(plat::Database& db, const Tables& tables) {
  for (const QString& table : {tables.Lines, tables.Points})
    if (!schema::TableExists(table, db)) db.Execute(schema::ProjectTableSql(table));
}

} // namespace

bool Save(plat::Database& db, const Tables& tables, const QString& sectionName, int count,
          const std::function<void(int)>& insertLine,
          const std::function<const std::vector<SDoublePoints>&(int)>& pointsOf, const QString& errorPrefix) {
  try {
    // The transaction lives inside the try, so it has ended by the time the handler opens the
    // error message.
    plat::Transaction transaction(db);
    EnsureTables(db, tables);
    // Both tables are emptied for the section first, so a list that went from five lines to three
    // leaves no rows numbered 3 or 4 behind.
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE FenceName = :N").arg(tables.Lines), {{"N", sectionName}});
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE FenceName = :N").arg(tables.Points), {{"N", sectionName}});
    const QString insertPoint =
        QStringLiteral("INSERT INTO %1 (FenceName, %2, PIndex, X, Y) VALUES (:N, :L, :I, :X, :Y)")
            .arg(tables.Points, tables.Number);
    for (int i = 0; i < count; ++i) {
      // The row insertLine writes must carry i as its number, because the points below are stored
      // under i and Load finds them through it.
      insertLine(i);
      const std::vector<SDoublePoints>& points = pointsOf(i);
      for (int j = 0; j < int(points.size()); ++j)
        db.Execute(insertPoint, {{"N", sectionName},
                                 {"L", i},
                                 {"I", j},
                                 {"X", points[std::size_t(j)].X},
                                 {"Y", points[std::size_t(j)].Y}});
    }
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(errorPrefix, e));
    return false;
  }
}

void Load(plat::Database& db, const Tables& tables, const QString& sectionName, const std::function<void()>& clear,
          const std::function<SRealPolyline&(const plat::Query& row)>& addLine, const QString& errorPrefix) {
  plat::Query lines(&db);
  try {
    EnsureTables(db, tables);
    lines.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE FenceName = :N ORDER BY %2, rowid").arg(tables.Lines, tables.Number));
    lines.SetParam("N", sectionName);
    lines.Open();
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(errorPrefix, e));
    return;
  }
  clear();
  try {
    plat::Query points(&db, QStringLiteral("SELECT * FROM %1 WHERE FenceName = :N AND %2 = :L ORDER BY PIndex, rowid")
                                .arg(tables.Points, tables.Number));
    for (lines.First(); !lines.Eof(); lines.Next()) {
      // The reference is used only until the next addLine, so addLine may append to a vector that
      // reallocates.
      SRealPolyline& line = addLine(lines);
      line.Pen.Color = lines.AsInteger("Color");
      line.Pen.Style = std::uint8_t(lines.AsInteger("Style"));
      line.Pen.Width = PenWidthFromData(lines.AsInteger("Width"));
      // The points belong to the row's own number.
      points.Close();
      points.SetParam("N", sectionName);
      points.SetParam("L", lines.AsInteger(tables.Number));
      points.Open();
      for (points.First(); !points.Eof(); points.Next()) line.Points.push_back({points.AsFloat("X"), points.AsFloat("Y")});
    }
  } catch (const std::exception&) {
    // The lines read so far stay.
  }
}

} // namespace linetables

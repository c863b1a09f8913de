#pragma once
// The section's lines kept in two project tables: one row per line (its
// number, its pen and whatever else the owner stores) and one row per point
// (FenceName, the line's number, PIndex, X, Y). The polylines and the water
// levels are kept this way; each names its own tables and writes its own
// line rows. Every value is a bound parameter; the table and field names are
// the owners' constants.
#include "editor/PolyLineClass.h"

#include <QString>
#include <functional>
#include <vector>

namespace plat {
class Database;
class Query;
} // namespace plat

namespace linetables {

struct Tables {
  QString Lines;  // the table with one row per line
  QString Points; // the table with one row per point
  QString Number; // the field holding the line's number in both tables
};

// Replaces the section's rows in both tables within one transaction:
// insertLine(i) writes the row of line i, then the points of line i are
// written. On a failure nothing is changed, "<errorPrefix><reason>" is shown
// and false returned.
bool Save(plat::Database& db, const Tables& tables, const QString& sectionName, int count,
          const std::function<void(int)>& insertLine,
          const std::function<const std::vector<SDoublePoints>&(int)>& pointsOf, const QString& errorPrefix);

// Reads the section's lines in number order. When the line table cannot be
// read, "<errorPrefix><reason>" is shown and the lists stay as they are;
// otherwise clear() is called and, per row, addLine(row) adds a line whose
// pen and points are then read into the line it returns. A failure part way
// keeps the lines read so far.
void Load(plat::Database& db, const Tables& tables, const QString& sectionName, const std::function<void()>& clear,
          const std::function<SRealPolyline&(const plat::Query& row)>& addLine, const QString& errorPrefix);

} // namespace linetables

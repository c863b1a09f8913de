// Saving a section: the header row (XFence), the path (XPath), the wells
// (XWell) with any missing Borehole rows, then the child tables, in one
// transaction.
#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"
#include "ColumnListClass.h"
#include "intersections/IntersectingCrossSectionClass.h"

#include "Database.h"

using namespace sectiontables;

// Writes a whole section under one name as a single unit of work. SaveCrossSection opens the
// transaction, runs the three savers here on its database handle, then the child savers and
// optional hooks, and commits last. The three savers report trouble by throwing, and the prefix
// current at that moment names the step; the child savers return false instead. SaveHeader first
// adds columns an older table lacks, then updates the section's row or inserts it, while path and
// wells are deleted and written afresh. Listeners are told only after the commit.
void CrossSection::SaveHeader(plat::Database& db, const QString& name) {
  plat::Query fence(&db, "SELECT * FROM XFence WHERE NameID = :NameParam");
  fence.SetParam("NameParam", name);
  fence.Open();
  const TColumnListClass columns(fence);
  if (!columns.ColumnExists("ScaleBarLength")) {
    fence.Close();
    db.Execute("ALTER TABLE XFence ADD ScaleBarLength DOUBLE");
  }
  // The four extents come together; a table with Nmin gets none of them.
  if (!columns.ColumnExists("Nmin"))
    for (const char* column : {"Nmin", "Nmax", "Emin", "Emax"}) AddColumn(column, "XFence", "NUMBER", fence);
  fence.Close();

  const ::DataOptions& o = DataOptions;
  const QVariantMap values{
      {"ProjectID", Project.ProjectNumber},
      {"NameID", name},
      {"Template", o.Template},
      {"CorridorWidth", o.CorridorWidth},
      {"TopBestFit", o.TopBestFit},
      {"TopElevation", o.TopElevation},
      {"BottomBestFit", o.BottomBestFit},
      {"BottomElevation", o.BottomElevation},
      {"XScale", o.XScale},
      {"YScale", o.YScale},
      {"ScaleUnits", int(o.ScaleUnits)},
      {"XSecUnits", int(o.XSecUnits)},
      {"ScaleBarLength", o.ScaleBarLength},
      {"RemarkType1", TColumnListClass::StringOrDefault(o.RemarkType1, "EMPTY")},
      {"RemarkType2", TColumnListClass::StringOrDefault(o.RemarkType2, "EMPTY")},
      {"RemarkType3", TColumnListClass::StringOrDefault(o.RemarkType3, "EMPTY")},
      {"RemarkType11", TColumnListClass::StringOrDefault(o.RemarkType11, "EMPTY")},
      {"RemarkType22", TColumnListClass::StringOrDefault(o.RemarkType22, "EMPTY")},
      {"RemarkType33", TColumnListClass::StringOrDefault(o.RemarkType33, "EMPTY")},
      {"Nmin", double(TColumnListClass::FloatOrDefault(float(o.Nmin), 99999.0f))},
      {"Nmax", double(TColumnListClass::FloatOrDefault(float(o.Nmax), 99999.0f))},
      {"Emin", double(TColumnListClass::FloatOrDefault(float(o.Emin), 99999.0f))},
      {"Emax", double(TColumnListClass::FloatOrDefault(float(o.Emax), 99999.0f))},
  };
  QStringList names, params, sets;
  for (auto it = values.begin(); it != values.end(); ++it) {
    names << plat::QuoteIdent(it.key());
    params << ":" + it.key();
    sets << plat::QuoteIdent(it.key()) + " = :" + it.key();
  }
  plat::Query existing(&db, "SELECT COUNT(*) FROM XFence WHERE NameID = :NameID");
  existing.SetParam("NameID", name);
  existing.Open();
  if (existing.AsInteger(0) == 0)
    db.Execute("INSERT INTO XFence (" + names.join(", ") + ") VALUES (" + params.join(", ") + ")", values);
  else
    db.Execute("UPDATE XFence SET " + sets.join(", ") + " WHERE NameID = :NameID", values);
}

// An empty SectionPath leaves the section with no XPath rows, since the delete runs in any case.
void CrossSection::SavePath(plat::Database& db, const QString& name) {
  // Always replaced: a moved point is a change as much as an added one.
  db.Execute("DELETE FROM XPath WHERE NameID = :N", {{"N", name}});
  // The brackets are needed around X-Coord and Y-Coord: without them SQL would read the hyphen as
  // a minus sign.
  plat::Query point(&db, "INSERT INTO XPath (ProjectID, NameID, [Index], [X-Coord], [Y-Coord]) VALUES (:P, :N, :I, "
                         ":X, :Y)");
  point.SetParam(QStringLiteral("P"), Project.ProjectNumber);
  point.SetParam(QStringLiteral("N"), name);
  // Project and section stay bound from above, and only these three values change per run. A path
  // of three points gets Index 0, 1 and 2.
  for (size_t i = 0; i < SectionPath.size(); ++i) {
    point.SetParam(QStringLiteral("I"), int(i));
    point.SetParam(QStringLiteral("X"), SectionPath[i].X);
    point.SetParam(QStringLiteral("Y"), SectionPath[i].Y);
    point.ExecSQL();
  }
}

// Fills two tables with different rules: XWell lists the wells of this section, while Borehole
// holds one entry per number that sections share.
void CrossSection::SaveWells(plat::Database& db, const QString& name) {
  // Always replaced, in the order of Boreholes; a borehole gets a Borehole
  // row only when the project has none for its number (the map keeps them).
  db.Execute("DELETE FROM XWell WHERE NameID = :N", {{"N", name}});
  plat::Query well(&db, "INSERT INTO XWell (ProjectID, NameID, BoreholeNumber) VALUES (:P, :N, :B)");
  well.SetParam(QStringLiteral("P"), Project.ProjectNumber);
  well.SetParam(QStringLiteral("N"), name);
  plat::Query known(&db, "SELECT COUNT(*) FROM Borehole WHERE BoreholeNumber = :HoleParam");
  for (const hole& h : Boreholes) {
    well.SetParam(QStringLiteral("B"), h.BoreholeNumber);
    well.ExecSQL();
    // The lookup is closed before it gets the next number and is run again, so the count belongs
    // to the current borehole.
    known.Close();
    known.SetParam("HoleParam", h.BoreholeNumber);
    known.Open();
    // An existing Borehole row is left as it is, so a changed elevation, depth or position in
    // Boreholes is not written by this save. A new number that occurs twice in the list gives two
    // XWell rows but one Borehole row, because the second lookup already counts the first insert.
    if (known.AsInteger(0) > 0) continue;
    db.Execute("INSERT INTO Borehole (ProjectID, BoreholeNumber, WellSymbol, Elevation, Depth, [X-Coord], "
               "[Y-Coord]) VALUES (:P, :B, :W, :E, :D, :X, :Y)",
               {{"P", Project.ProjectNumber},
                {"B", h.BoreholeNumber},
                {"W", int(h.WellSymbol)},
                {"E", h.Elevation},
                {"D", h.Depth},
                {"X", h.XCoord},
                {"Y", h.YCoord}});
  }
}

// Returns true only when everything has been committed. Each early return of false leaves before
// Commit.
bool CrossSection::SaveCrossSection(const QString& name, bool saveAs) {
  // GetStrata takes the section name from this member, so a later reload follows the name used
  // here.
  DataOptions.NameID = name;
  QString prefix = QStringLiteral("Error saving XFence. ");
  try {
    plat::Database& db = ProjectDb();
    plat::Transaction transaction(db);
    SaveHeader(db, name);
    prefix = QStringLiteral("Error saving XPath. ");
    SavePath(db, name);
    prefix = QStringLiteral("Error saving XWell. ");
    SaveWells(db, name);
    // The child savers show their own failures.
    if (!SavePageObjects(name, saveAs) || !SaveStrata(name, saveAs) || !SaveLegendStrata(name, saveAs))
      return false;
    // Both hooks are optional: an unset one is passed over as if it had succeeded, and one that
    // returns false ends the save. They receive the same database handle, so their writes belong
    // to the open transaction.
    if (Seams.SavePolylines && !Seams.SavePolylines(*this, db, name)) return false;
    if (Seams.SaveWaterLevels && !Seams.SaveWaterLevels(*this, db, name)) return false;
    // The shown crossings, under the name the section is saved as.
    if (Intersections) {
      Intersections->SetNameID(name);
      if (!Intersections->SaveIntersectingXSections(db)) return false;
    }
    // Names the save as a whole, since a failure in Commit belongs to no single table.
    prefix = QStringLiteral("Error saving the cross section. ");
    transaction.Commit();
  } catch (const std::exception& e) {
    ShowError(ErrorText(prefix, e));
    return false;
  }
  // Placed after the commit so that a listener reading the database finds the finished section.
  // SaveStrata holds back the same call while an outer transaction is open, so this one covers the
  // strata too.
  if (Seams.SectionPathsChanged) Seams.SectionPathsChanged();
  return true;
}

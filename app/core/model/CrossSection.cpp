/*
 * Gives a section document its checked database access, sets up the search for crossing sections
 * and deletes a stored section. The search copies nothing back here: its object stays in
 * Intersections, and it needs the page laid out first, since extents, scales and zoom are handed
 * over before it runs. Deletion works on the database it is given and touches no open document.
 */
#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"
#include "model/SchemaUpgrade.h"

#include "Database.h"
#include "intersections/IntersectingCrossSectionClass.h"

CrossSection::CrossSection() = default;
CrossSection::CrossSection(CrossSectionProject project) : Project(std::move(project)) {}
CrossSection::~CrossSection() = default;

// Throws instead of returning a null reference, so callers need no check of their own.
plat::Database& CrossSection::ProjectDb() const {
  if (!Project.DataDB) throw plat::EDatabaseError(QStringLiteral("No project database is open."));
  return *Project.DataDB;
}

plat::Database& CrossSection::ProgramDb() const {
  if (!Project.CordwaneDB) throw plat::EDatabaseError(QStringLiteral("No program database is open."));
  return *Project.CordwaneDB;
}

void CrossSection::BuildIntersections(const QString& newSection) {
  // Dropped before the checks, so a section that fails one is left with none rather than with the
  // previous result.
  Intersections.reset();
  if (Project.Directory.isEmpty() || Project.ProjectNumber.isEmpty() || DataOptions.NameID.isEmpty() ||
      !Project.CreateInterSections)
    return;
  auto object = std::make_unique<TIntersectingCrossSectionClass>();
  object->SetDataBasePath(Project.Directory, Project.ProjectNumber);
  object->SetDatabases(Project.DataDB, Project.CordwaneDB);
  object->SetNameID(DataOptions.NameID);
  object->SetStrata(Strata);
  object->SetPath(SectionPath);
  // The elevations at the bottom and the top edge of the section area and
  // the drawing inputs as laid out; the painter renews the drawing inputs
  // at every paint.
  object->BottomElev = float(DataOptions.BottomElevation);
  object->TopElev = float(DataOptions.TopElevation);
  object->Fence = Template.Fence;
  object->WorldExtents = {DataOptions.MMXmin, DataOptions.MMXmax, DataOptions.BottomElevation,
                          DataOptions.TopElevation};
  object->SX = float(ScaleX);
  object->SY = float(ScaleY);
  object->Zoom = float(PageView.Zoom);
  // The member owns the object before the search starts, so it stays set even if the search
  // throws.
  Intersections = std::move(object);
  // "0" stands for a stored section, which has no new path to add.
  Intersections->BuildIntersections(newSection.isEmpty() ? QStringLiteral("0") : newSection);
}

bool DeleteCrossSectionRows(plat::Database& db, const QString& name) {
  struct Owned {
    const char* table;
    const char* column;
  };
  // The column holding the section's name differs by table; a table left out here would keep its
  // rows after the section is gone.
  static const Owned kTables[] = {
      {"XFence", "NameID"},         {"XPath", "NameID"},          {"XWell", "NameID"},
      {"StrataUsed", "NameID"},     {"StrataUseThis", "NameID"},  {"StrataPoints", "NameID"},
      {"Paragraphs", "NameID"},     {"Bitmaps", "NameID"},        {"Lines", "NameID"},
      {"Rectangles", "NameID"},     {"Headers", "NameID"},        {"LegendStrata", "XSectName"},
      {"Polylines", "FenceName"},   {"PolylinePoints", "FenceName"}, {"WaterLevel", "FenceName"},
      {"WaterLevelPoints", "FenceName"}, {"InterSectingXSections", "NameID"},
  };
  try {
    // Declared inside the try, so a failure ends the uncommitted transaction before the message
    // box opens.
    plat::Transaction transaction(db);
    for (const Owned& t : kTables) {
      // A DELETE on a missing table would throw and undo the deletions already made.
      if (!schema::TableExists(t.table, db)) continue;
      // Identifiers cannot be bound as parameters, so they are quoted into the text: LegendStrata
      // is filtered on XSectName, with the name bound to NameParam.
      db.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :NameParam")
                     .arg(plat::QuoteIdent(t.table), plat::QuoteIdent(t.column)),
                 {{"NameParam", name}});
    }
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    sectiontables::ShowError(sectiontables::ErrorText(QStringLiteral("Error deleting the cross section. "), e));
    return false;
  }
}

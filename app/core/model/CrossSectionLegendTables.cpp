// The legend list of a section: table LegendStrata of the project database,
// one row per legend entry with the entry's full look.
#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"
#include "model/StrataLook.h"
#include "model/SchemaUpgrade.h"

#include "Database.h"

using namespace sectiontables;

namespace {

// Moves a section's legend entries between the document and the project database, and adds a
// template's legend to the strata. Reading and saving both first make sure the table exists, then
// work on the rows of one section name. Saving replaces those rows as a whole inside a
// transaction, and the order of the rows carries the legend order from save to load. Template
// entries come from the program database instead and go to Strata, not to LegendStrata.
const char* const kLegendTable = "LegendStrata";

} // namespace

// With reportErrors a failure is shown and returned as false; without it the exception goes on to
// the caller, so that SaveLegendStrata stops and shows a single message.
bool CrossSection::EnsureLegendTable(bool reportErrors) {
  plat::Database& db = ProjectDb();
  try {
    if (!schema::TableExists(kLegendTable, db)) db.Execute(schema::ProjectTableSql(kLegendTable));
    return true;
  } catch (const std::exception& e) {
    if (!reportErrors) throw;
    const bool dbError = dynamic_cast<const plat::EDatabaseError*>(&e) != nullptr;
    ShowError(ErrorText(dbError ? QStringLiteral("Error creating EditLegendTable. ")
                                : QStringLiteral("Error creating LegendTable. "),
                        e));
    return false;
  }
}

void CrossSection::GetLegendStrata() {
  EnsureLegendTable(true);
  // Otherwise the rows read are added after the entries already in the list.
  if (Project.ReplaceLegendStrata) LegendStrata.clear();
  try {
    // Rows in the order they were written, which is the legend order.
    plat::Query q(&ProjectDb(), "SELECT * FROM LegendStrata WHERE XSectName = :NameParam ORDER BY rowid");
    q.SetParam("NameParam", DataOptions.NameID);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      StrataStruct s;
      s.StrataLoc = false;
      s.StrataName = q.AsString("StrataName");
      // -1 marks a hidden entry; other values, such as 0 or 3, leave it shown.
      s.Hidden = q.AsInteger("IndexForDrawing") == -1;
      s.IndexForLegend = q.AsInteger("IndexForLegend");
      ReadStrataLook(q, s);
      LegendStrata.push_back(std::move(s));
    }
  } catch (const std::exception& e) {
    ShowError(ErrorText(QStringLiteral("Error reading LegendStrata. "), e));
  }
}

bool CrossSection::SaveLegendStrata(const QString& name, bool /*saveAs*/) {
  // Names the step under way, so the catch block can tell which one failed.
  QString prefix = QStringLiteral("Error creating EditLegendTable. ");
  try {
    plat::Database& db = ProjectDb();
    plat::Transaction transaction(db);
    EnsureLegendTable(false);
    prefix = QStringLiteral("Error saving LegendStrata. ");
    // Old rows go first, so entries removed from the list vanish from the table too, and an empty
    // list leaves the section without rows.
    db.Execute("DELETE FROM LegendStrata WHERE XSectName = :NameParam", {{"NameParam", name}});
    prefix = QStringLiteral("Error saving LegendStrataTable. ");
    plat::Query row(&db, "INSERT INTO LegendStrata (ProjectNumber, IndexForDrawing, XSectName, IndexForLegend, "
                         "StrataName, StrataType, Description, Color1, Color2, Pattern, Library, StretchFactor, "
                         "UseCurveFit, MultipleSegments, BPColor, BPWidth, BPStyle, BBPColor, BBPWidth, BBPStyle) "
                         "VALUES (:P, :D, :N, :G, :S, :T, :Desc, :C1, :C2, :Pat, :Lib, :SF, :CF, :MS, :BPC, :BPW, "
                         ":BPS, :BBPC, :BBPW, :BBPS)");
    // These two are the same for all rows and are bound once; D and G are set per entry, and the
    // other placeholders must come from StrataLookParams.
    row.SetParam(QStringLiteral("P"), Project.ProjectNumber);
    row.SetParam(QStringLiteral("N"), name);
    for (const StrataStruct& s : LegendStrata) {
      const QVariantMap look = sectiontables::StrataLookParams(s);
      for (auto it = look.begin(); it != look.end(); ++it) row.SetParam(it.key(), it.value());
      row.SetParam(QStringLiteral("D"), s.Hidden);
      row.SetParam(QStringLiteral("G"), s.IndexForLegend);
      row.ExecSQL();
    }
    transaction.Commit();
    return true;
  } catch (const std::exception& e) {
    ShowError(ErrorText(prefix, e));
    return false;
  }
}

void CrossSection::GetLegendTemplate() {
  plat::Database& program = ProgramDb();
  plat::Query legend(&program,
                     "SELECT * FROM TemplateLegendStrata WHERE Name = :NameParam ORDER BY [Index] ASC, rowid ASC");
  legend.SetParam("NameParam", DataOptions.Template);
  legend.Open();
  plat::Query master(&program, "SELECT * FROM Strata WHERE StrataName = :NameParam ORDER BY rowid");
  for (legend.First(); !legend.Eof(); legend.Next()) {
    StrataStruct s;
    s.StrataName = legend.AsString("StrataName");
    s.Hidden = true;
    s.IndexForLegend = legend.AsInteger("Index");
    // One query object serves all entries, so it is closed before the next name is bound and then
    // opened again.
    master.Close();
    master.SetParam("NameParam", s.StrataName);
    master.Open();
    s.StrataLoc = false;
    // A name missing from the master table gives empty text, zero numbers
    // and false flags.
    ReadStrataLook(master, s);
    Strata.push_back(std::move(s));
  }
}

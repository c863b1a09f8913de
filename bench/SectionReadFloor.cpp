/*
 * The constructor builds one SELECT for each table it finds in the three databases and stores it
 * with its parameters; Run() then executes the stored list and adds up the rows. Building the
 * statements beforehand keeps that work out of the timed run. Tables are picked by section name,
 * by template name or by a range of borehole numbers.
 */
#include "SectionReadFloor.h"

#include "BenchProject.h"

#include "model/DatabaseSchema.h"

SectionReadFloor::SectionReadFloor(const BenchProject& project)
    : projectDb_(project.ProjectDb), programDb_(project.ProgramDb), logDb_(project.LogDb) {
  const QString first = QLatin1String(BenchProject::SectionPrefix);
  // The prefix with its last character raised: every number that starts with the prefix sorts between the two.
  QString past = first;
  // With a prefix of "AB" the range runs from "AB" up to but not including "AC", so "AB7" is
  // inside. The prefix must not be empty, as its last character is read here.
  past[past.size() - 1] = QChar(past.back().unicode() + 1);
  const QString ofSection = QStringLiteral(" WHERE BoreholeNumber >= ?1 AND BoreholeNumber < ?2");
  const auto add = [this](plat::Database& db, const QString& table, const QString& where, const QStringList& params) {
    // A table the database lacks is skipped and adds nothing to the row count.
    if (!db.TableNames().contains(table, Qt::CaseInsensitive)) return;
    reads_.push_back({std::make_unique<BareSelect>(db, "SELECT * FROM " + plat::QuoteIdent(table) + where), params});
  };
  const QStringList name{project.SectionName};
  for (const char* t : {"XFence", "XPath", "XWell", "StrataUsed", "StrataUseThis", "StrataPoints", "Paragraphs",
                        "Bitmaps", "Lines", "Rectangles", "Headers"})
    add(projectDb_, QLatin1String(t), QStringLiteral(" WHERE NameID = ?1"), name);
  add(projectDb_, QStringLiteral("LegendStrata"), QStringLiteral(" WHERE XSectName = ?1"), name);
  // Read whole: with no condition there is no placeholder, hence no parameter.
  add(projectDb_, QStringLiteral("Strata"), QString(), {});
  add(projectDb_, QStringLiteral("Borehole"), ofSection, {first, past});
  const QStringList templ{QString::fromLatin1(schema::kDefaultTemplate)};
  for (const char* t : {"TemplateTitleBar", "TemplateLegend", "TemplateScaleBar", "TemplateKeyMap", "TemplateFence",
                        "TemplatePage", "TemplateLegendStrata", "TemplateParagraphs", "TemplateBitmaps",
                        "TemplateLines", "TemplateRectangles", "TemplateHeaders", "TemplateGraphs"})
    add(programDb_, QLatin1String(t), QStringLiteral(" WHERE Name = ?1"), templ);
  for (const char* t : {"Borehole", "Lithology", "Samples", "Sample_Text", "WellType3", "WellType3_Components",
                        "WellType3_WaterLevels"})
    add(logDb_, QLatin1String(t), ofSection, {first, past});
}

int SectionReadFloor::Run() {
  int rows = 0;
  for (Read& r : reads_) rows += r.select->Run(r.params);
  return rows;
}

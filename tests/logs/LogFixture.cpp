/*
 * Builds log databases for tests from a table list written as text. CreateLogDatabase walks that
 * list, turns each Name:TYPE word into a column definition and issues one CREATE TABLE per table
 * it does not skip. AddRow then fills a table through a connection the caller has opened, since
 * CreateLogDatabase closes its own before returning. The tables declare no keys or required
 * columns, so duplicate and partial rows can be stored.
 */
#include "LogFixture.h"

#include <utility>
#include <vector>

namespace logfixture {

namespace {

// "Name:TYPE" words separated by blanks.
const std::vector<std::pair<const char*, const char*>> kTables = {
    {"Borehole", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) X-Coord:DOUBLE Y-Coord:DOUBLE Depth:DOUBLE "
                 "Elevation:DOUBLE WellSymbol:LONG DepthUnits:LONG ElevUnits:LONG"},
    {"Lithology",
     "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Name:TEXT(200) Name2:TEXT(200) TopDepth:DOUBLE "
     "BottomDepth:DOUBLE StratumCode:LONG StratumCode2:LONG StratumLibrary:TEXT(50) StratumLibrary2:TEXT(50) "
     "ContactAngle:DOUBLE FillSize:DOUBLE FillSize2:DOUBLE StratumFGColor:LONG StratumBGColor:LONG "
     "StratumFGColor2:LONG StratumBGColor2:LONG LineStyle:LONG LineWidth:LONG LineColor:LONG "
     "StratumLineStyle:LONG StratumLineWidth:LONG StratumLineColor:LONG"},
    {"Samples", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Depth:DOUBLE SampleNumber:TEXT(50) "
                "Type:TEXT(100) NValue:TEXT(50) Recovery:TEXT(50) Length:DOUBLE TypeCode:LONG LineStyle:LONG "
                "LineWidth:LONG LineColor:LONG FGColor:LONG BGColor:LONG"},
    {"Sample_Text", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Depth:DOUBLE Type:TEXT(100) Value:TEXT(255)"},
    {"WellType3", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) WellNumber:TEXT(100) WellDiameter:DOUBLE "
                  "SealBorderColor:LONG SealBorderWidth:LONG SealBorderStyle:LONG"},
    {"WellType3_Components",
     "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) WellNumber:TEXT(100) Component:TEXT(50) StartDepth:DOUBLE "
     "EndDepth:DOUBLE Offset:DOUBLE InnerDiameter:DOUBLE OuterDiameter:DOUBLE Symbol:LONG Library:TEXT(50) "
     "FGColor:LONG BGColor:LONG FillSize:LONG VertLines:LONG HorzLines:LONG"},
    {"WellType3_WaterLevels", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) WellNumber:TEXT(100) Depth:DOUBLE "
                              "Offset:DOUBLE Symbol:LONG FGColor:LONG PenWidth:LONG Size:LONG"},
    {"Graph_Data", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) GraphName:TEXT(100) GraphType:LONG "
                   "Depth:DOUBLE EndDepth:DOUBLE Value:DOUBLE"},
    {"Geophysics", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) LogName:TEXT(100) nSample:LONG"},
    {"Geophysic_Data", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) LogName:TEXT(100) Depth:DOUBLE Value:DOUBLE"},
    {"WaterContent", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Depth:DOUBLE WaterContent:DOUBLE "
                     "PlasticLimit:DOUBLE LiquidLimit:DOUBLE"},
    {"Remarks", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100)"},
    {"Remarks_Text", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100) Depth:DOUBLE "
                     "Remark:TEXT(255)"},
    {"Remarks_Memo", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100) Depth:DOUBLE Remark:MEMO"},
    {"Remarks_Lines", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100) Depth:DOUBLE "
                      "Color:LONG Style:LONG Width:LONG Offset:LONG ColumnWidth:LONG"},
};

} // namespace

void CreateLogDatabase(const QString& path, const QStringList& without, bool withoutName2) {
  plat::Database db(path);
  // The CREATE TABLE below has no IF NOT EXISTS, so path should name a file without these tables.
  db.Open(plat::Database::OpenMode::CreateIfMissing);
  for (const auto& [name, columns] : kTables) {
    const QString table = QString::fromLatin1(name);
    // Names in without must match the list exactly, case included; an unknown name has no effect.
    if (without.contains(table)) continue;
    QStringList defs;
    // Blanks separate columns, so a type must not contain one, and a literal split over source
    // lines needs a blank at the break.
    for (const QString& word : QString::fromLatin1(columns).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString col = word.section(QLatin1Char(':'), 0, 0);
      // Compares the whole column name, so StratumCode2 and the other paired columns stay.
      if (withoutName2 && table == QLatin1String("Lithology") && col == QLatin1String("Name2")) continue;
      // X-Coord:DOUBLE becomes [X-Coord] DOUBLE; the brackets let the hyphen stand in a column
      // name.
      defs << QStringLiteral("[%1] %2").arg(col, word.section(QLatin1Char(':'), 1));
    }
    db.Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(table, defs.join(QStringLiteral(", "))));
  }
  db.Close();
}

// Columns left out of values stay NULL. Pass at least one value, as an empty map gives empty
// column and value lists.
void AddRow(plat::Database& db, const QString& table, const QVariantMap& values) {
  QStringList cols, params;
  QVariantMap bound;
  int i = 0;
  // Names, placeholders and bound values come from one pass, so they line up. The map iterates
  // sorted by key: Depth 2.5 and X-Coord 10 give (:p0, :p1) with p0 = 2.5 and p1 = 10.
  // Placeholders are numbered because a column name such as X-Coord cannot serve as one.
  for (auto it = values.begin(); it != values.end(); ++it, ++i) {
    cols << plat::QuoteIdent(it.key());
    params << QStringLiteral(":p%1").arg(i);
    bound.insert(QStringLiteral("p%1").arg(i), it.value());
  }
  db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(plat::QuoteIdent(table), cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
             bound);
}

} // namespace logfixture

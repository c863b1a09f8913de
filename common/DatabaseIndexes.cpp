/*
 * Holds two fixed lists of index definitions and creates whichever of them a SQLite database
 * lacks. AddMissingIndexes reads the schema first, narrows the list to absent indexes whose table
 * exists, and starts a transaction only if something is left. Within it each index is created in a
 * nested transaction, which keeps one failure from costing the others.
 */
#include "DatabaseIndexes.h"

#include "Database.h"

#include <QSet>
#include <exception>

const std::vector<DatabaseIndex>& ProjectDatabaseIndexes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The column text goes into the SQL as it stands and must be a ready column list. An
  // existing index is recognised by name alone: new columns under an old name do not reach
  // databases that already have that index.
  static const std::vector<DatabaseIndex> indexes = {
      {"cwStrataPointsLine", "StrataPoints", "NameID, StrataName, LineType, LineIndex"},
      {"cwStrataUseThisStratum", "StrataUseThis", "NameID, StrataName"},
      {"cwStrataUsedSection", "StrataUsed", "NameID"},
      {"cwStrataName", "Strata", "StrataName"},
      {"cwXPathSection", "XPath", "NameID"},
      {"cwXWellSection", "XWell", "NameID"},
      {"cwBoreholeNumber", "Borehole", "BoreholeNumber"},
  };
  return indexes;
}

const std::vector<DatabaseIndex>& LogDatabaseIndexes() {
  // The name cwBoreholeNumber also occurs in the project list; index names need to be unique only
  // within one database. Entries with two columns start with BoreholeNumber, so they also serve a
  // search by borehole alone.
  static const std::vector<DatabaseIndex> indexes = {
      {"cwBoreholeNumber", "Borehole", "BoreholeNumber"},
      {"cwDeviationSurveyBorehole", "DeviationSurvey", "BoreholeNumber"},
      {"cwLithologyBorehole", "Lithology", "BoreholeNumber"},
      {"cwSamplesBorehole", "Samples", "BoreholeNumber"},
      {"cwSampleTextBorehole", "Sample_Text", "BoreholeNumber"},
      {"cwWellType3Borehole", "WellType3", "BoreholeNumber"},
      {"cwWellComponentsBorehole", "WellType3_Components", "BoreholeNumber, WellNumber"},
      {"cwWellWaterLevelsBorehole", "WellType3_WaterLevels", "BoreholeNumber, WellNumber"},
      {"cwGraphDataBorehole", "Graph_Data", "BoreholeNumber, GraphName"},
      {"cwGeophysicsBorehole", "Geophysics", "BoreholeNumber"},
      {"cwGeophysicDataBorehole", "Geophysic_Data", "BoreholeNumber, LogName"},
      {"cwWaterContentBorehole", "WaterContent", "BoreholeNumber"},
      {"cwRemarksBorehole", "Remarks", "BoreholeNumber"},
      {"cwRemarksTextBorehole", "Remarks_Text", "BoreholeNumber, RemarkType"},
      {"cwRemarksMemoBorehole", "Remarks_Memo", "BoreholeNumber, RemarkType"},
      {"cwRemarksLinesBorehole", "Remarks_Lines", "BoreholeNumber, RemarkType"},
  };
  return indexes;
}

bool AddMissingIndexes(plat::Database& db, const std::vector<DatabaseIndex>& indexes) {
  try {
    // What is there already (read only: a read-only file costs nothing more).
    QSet<QString> present;
    QSet<QString> tables;
    {
      plat::Query q(&db, QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('index', 'table')"));
      q.Open();
      for (; !q.Eof(); q.Next())
        (q.AsString(0) == QLatin1String("index") ? present : tables) << q.AsString(1).toUpper();
    }
    // Names are compared in upper case because SQLite ignores letter case in them. An entry whose
    // table is absent is passed over and does not make the result false. The pointers refer to the
    // caller's vector, which must stay unchanged during the call.
    std::vector<const DatabaseIndex*> missing;
    for (const DatabaseIndex& index : indexes)
      if (!present.contains(QString::fromLatin1(index.name).toUpper()) &&
          tables.contains(QString::fromLatin1(index.table).toUpper()))
        missing.push_back(&index);
    // Leaving here means a database that has its indexes is never asked for a write transaction.
    if (missing.empty()) return true;

    bool all = true;
    plat::Transaction unit(db);
    for (const DatabaseIndex* index : missing) {
      // Each in its own savepoint: a table without the column, or a damaged
      // one, costs only its own index.
      try {
        plat::Transaction one(db);
        db.Execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(plat::QuoteIdent(QLatin1String(index->name)), plat::QuoteIdent(QLatin1String(index->table)),
                            QLatin1String(index->columns)));
        one.Commit();
      } catch (const std::exception&) {
        // The loop goes on after a failure: if the second of three missing indexes fails, the
        // first and third are still committed below and the result is false.
        all = false;
      }
    }
    unit.Commit();
    return all;
  } catch (const std::exception&) {
    // A read-only or locked file, or one that is not a database: the
    // program reads it without the indexes.
    return false;
  }
}

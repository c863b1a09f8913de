// Loading a section from a log database that holds many more boreholes than
// the section reads exactly the records it reads from the same databases
// without the indexes the readers select by, where every read scans the
// whole table: every log table the slots call for, and the strata lines.
#include "DocumentTestSupport.h"

#include "DatabaseIndexes.h"
#include "model/SampleProject.h"
#include "model/SchemaUpgrade.h"

#include <QDir>
#include <QFile>

using namespace doctest;

namespace {

QStringList IndexNames(plat::Database& db) {
  plat::Query q(&db, "SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'cw%' ORDER BY name");
  q.Open();
  QStringList names;
  for (; !q.Eof(); q.Next()) names << q.AsString(0);
  return names;
}

QStringList Names(const std::vector<DatabaseIndex>& indexes) {
  QStringList names;
  for (const DatabaseIndex& i : indexes) names << QString::fromLatin1(i.name);
  names.sort();
  return names;
}

// Drops the indexes and keeps them from coming back: a view of each name
// takes the place the index would need, so the load reads by full scans.
void WithoutIndexes(const QString& path, const std::vector<DatabaseIndex>& indexes) {
  plat::Database db(path);
  db.Open();
  for (const DatabaseIndex& i : indexes) {
    db.Execute("DROP INDEX IF EXISTS " + plat::QuoteIdent(QLatin1String(i.name)));
    db.Execute("CREATE VIEW " + plat::QuoteIdent(QLatin1String(i.name)) + " AS SELECT 1 AS One");
  }
}

// The log tables read by borehole number (and the Borehole table).
QStringList BoreholeTables() {
  QStringList tables;
  for (const schema::TableDef& t : schema::LogDatabaseTables())
    if (schema::ColumnNames(t).contains("BoreholeNumber")) tables << QString::fromLatin1(t.name);
  return tables;
}

// Rows of a table in stored order, each as column -> value.
std::vector<QVariantMap> Rows(plat::Database& db, const QString& table) {
  plat::Query q(&db, "SELECT * FROM " + plat::QuoteIdent(table) + " ORDER BY rowid");
  q.Open();
  std::vector<QVariantMap> rows;
  for (; !q.Eof(); q.Next()) {
    QVariantMap row;
    for (const QString& f : q.FieldNames()) row.insert(f, q.Value(f));
    rows.push_back(row);
  }
  return rows;
}

// The sample project's log database crowded with copies of its rows under
// `copies` other borehole numbers, interleaved with the section's own rows
// so that those lie spread over the table, plus a copy of BH-03's rows under
// the number in small letters (the same borehole to every reader).
void Crowd(const QString& logPath, int copies) {
  plat::Database db(logPath);
  db.Open();
  plat::Transaction t(db);
  for (const QString& table : BoreholeTables()) {
    const std::vector<QVariantMap> rows = Rows(db, table);
    db.Execute("DELETE FROM " + plat::QuoteIdent(table));
    for (int k = 0; k <= copies; ++k)
      for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        QVariantMap row = *it;
        const QString number = row.value("BoreholeNumber").toString();
        if (k == copies / 2)
          schema::InsertRow(db, table, row);
        row["BoreholeNumber"] = QStringLiteral("%1/%2").arg(number).arg(k);
        schema::InsertRow(db, table, row);
      }
    for (QVariantMap row : rows)
      if (row.value("BoreholeNumber").toString() == "BH-03" && table != "Borehole") {
        row["BoreholeNumber"] = "bh-03";
        schema::InsertRow(db, table, row);
      }
  }
  t.Commit();
}

// A log database made by the schema module, with four rows of every log
// table for each of the sample's twelve boreholes and `others` more, added
// round by round so that every borehole's rows lie spread over the table;
// depths come in equal pairs.
void Generate(const QString& logPath, const QString& projectId, int others) {
  QFile::remove(logPath);
  schema::CreateLogDatabase(logPath);
  QStringList numbers;
  for (int i = 1; i <= 12; ++i) numbers << QStringLiteral("BH-%1").arg(i, 2, 10, QLatin1Char('0'));
  for (int i = 0; i < others; ++i) numbers << QStringLiteral("GX-%1").arg(i, 4, 10, QLatin1Char('0'));
  plat::Database db(logPath);
  db.Open();
  plat::Transaction t(db);
  for (int round = 0; round < 4; ++round)
    for (const schema::TableDef& table : schema::LogDatabaseTables()) {
      const QStringList columns = schema::ColumnNames(table);
      if (!columns.contains("BoreholeNumber")) continue;
      const bool borehole = QLatin1String(table.name) == QLatin1String("Borehole");
      if (borehole && round > 0) continue;
      for (int n = 0; n < numbers.size(); ++n) {
        const int h = round % 2 ? numbers.size() - 1 - n : n;
        QVariantMap row;
        for (const QString& spec : QString::fromLatin1(table.columns).split(' ', Qt::SkipEmptyParts)) {
          const QString column = spec.section(':', 0, 0);
          const QString type = spec.section(':', 1).toUpper();
          const QString pair = QString::number(round % 2 + 1);
          if (column == "BoreholeNumber")
            row[column] = numbers[h];
          else if (column == "ProjectNumber")
            row[column] = projectId;
          else if (column == "WellNumber")
            row[column] = "W" + pair;
          else if (column == "GraphName" || column == "LogName" || column == "RemarkType")
            row[column] = column.left(1) + pair;
          else if (column == "DepthUnits" || column == "ElevUnits")
            row[column] = column == "DepthUnits" ? h % 3 : 1;
          else if (type.startsWith("TEXT") || type == "MEMO")
            row[column] = QStringLiteral("%1 %2.%3").arg(column).arg(h).arg(round);
          else if (type == "DOUBLE")
            row[column] = (round / 2) * 2.5 + (h % 5) * 0.25 + 0.125;
          else
            row[column] = (h * 7 + round * 3) % 11;
        }
        schema::InsertRow(db, QLatin1String(table.name), row);
      }
    }
  t.Commit();
}

// Two copies of one project: "plain" without any of the indexes, "indexed"
// with all of them, as a project of this version has them.
struct Pair {
  QString id = QStringLiteral("P1");
  QString plain = cwtest::TempDir("plain");
  QString indexed = cwtest::TempDir("indexed");

  template <class Prepare>
  explicit Pair(Prepare prepareLog) {
    schema::CreateSampleProject(plain, id);
    schema::CreateProgramDatabase(plain + "/" + schema::kProgramDatabaseFile);
    prepareLog(schema::LogDatabasePath(plain, id));
    for (const QString& file : QDir(plain).entryList(QDir::Files))
      EXPECT_TRUE(QFile::copy(plain + "/" + file, indexed + "/" + file)) << file.toStdString();
    WithoutIndexes(schema::LogDatabasePath(plain, id), LogDatabaseIndexes());
    WithoutIndexes(schema::ProjectDatabasePath(plain, id), ProjectDatabaseIndexes());
    plat::Database project(schema::ProjectDatabasePath(indexed, id));
    schema::UpgradeProjectDatabase(project);
  }

  // Sets the template's three slot kinds in both copies.
  void Slots(const QStringList& kinds) {
    for (const QString& folder : {plain, indexed}) {
      plat::Database program(folder + "/" + schema::kProgramDatabaseFile);
      program.Execute("UPDATE TemplateFence SET FBoreholeType1 = :A, FBoreholeType2 = :B, FBoreholeType3 = :C",
                      {{"A", kinds[0]}, {"B", kinds[1]}, {"C", kinds[2]}});
    }
  }

  std::unique_ptr<CrossSection> Load(const QString& folder, const QString& section, Messages& m,
                                     plat::Database& data, plat::Database& program) {
    data.Open(schema::ProjectDatabasePath(folder, id));
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = folder;
    auto doc = std::make_unique<CrossSection>(p);
    EXPECT_EQ(doc->OpenFenceDiagram(section), CrossSection::LoadResult::Loaded);
    EXPECT_TRUE(m.seen.isEmpty()) << m.Texts().join("\n").toStdString();
    return doc;
  }

  // Loads every sample section with each set of slot kinds from both copies
  // and compares what was read; returns the number of log records compared.
  int Compare() {
    const QList<QStringList> kindSets = {
        {"Lithology", "Sample", "Well"},
        {"Graph", "Geophysical Log", "Water Content"},
        {"Text", "Sample Type", "Double Graph"},
    };
    int records = 0;
    for (const QStringList& kinds : kindSets) {
      Slots(kinds);
      for (const char* section : {schema::kSampleSection, schema::kSampleSectionB, schema::kSampleSectionC}) {
        SCOPED_TRACE(kinds.join(", ").toStdString() + " / " + section);
        Messages m;
        plat::Database plainData, plainProgram, indexedData, indexedProgram;
        auto a = Load(plain, section, m, plainData, plainProgram);
        auto b = Load(indexed, section, m, indexedData, indexedProgram);
        EXPECT_DOUBLE_EQ(a->LogDepthFactor, b->LogDepthFactor);
        EXPECT_EQ(a->Boreholes.size(), b->Boreholes.size());
        for (size_t i = 0; i < std::min(a->Boreholes.size(), b->Boreholes.size()); ++i) {
          const hole &x = a->Boreholes[i], &y = b->Boreholes[i];
          SCOPED_TRACE(x.BoreholeNumber.toStdString());
          EXPECT_TRUE(x.LogLayers == y.LogLayers);
          EXPECT_TRUE(x.LogSamples == y.LogSamples);
          EXPECT_TRUE(x.SampleTextTypes == y.SampleTextTypes);
          EXPECT_TRUE(x.LogWells == y.LogWells);
          EXPECT_TRUE(x.LogGraphs == y.LogGraphs);
          EXPECT_TRUE(x.LogGeophysics == y.LogGeophysics);
          EXPECT_TRUE(x.LogWaterContents == y.LogWaterContents);
          EXPECT_TRUE(x.LogTexts == y.LogTexts);
          EXPECT_TRUE(x == y);
          records += int(x.LogLayers.size() + x.LogSamples.size() + x.LogWells.size() + x.LogGraphs.size() +
                         x.LogGeophysics.size() + x.LogWaterContents.size() + x.LogTexts.size());
        }
        EXPECT_EQ(a->Strata.size(), b->Strata.size());
        for (size_t i = 0; i < std::min(a->Strata.size(), b->Strata.size()); ++i)
          ExpectSameStratum(a->Strata[i], b->Strata[i]);
      }
    }
    // The copies are what they claim to be: one read by full scans, the
    // other through every index.
    for (const QString& folder : {plain, indexed}) {
      plat::Database log(schema::LogDatabasePath(folder, id));
      plat::Database project(schema::ProjectDatabasePath(folder, id));
      EXPECT_EQ(IndexNames(log), folder == plain ? QStringList() : Names(LogDatabaseIndexes()));
      EXPECT_EQ(IndexNames(project), folder == plain ? QStringList() : Names(ProjectDatabaseIndexes()));
    }
    return records;
  }
};

} // namespace

TEST(SectionLoadIndexes, SampleLogDatabaseCrowdedWithOtherBoreholesReadsTheSameRecords) {
  Pair pair([](const QString& log) { Crowd(log, 40); });
  EXPECT_GT(pair.Compare(), 100);
}

TEST(SectionLoadIndexes, GeneratedLogDatabaseReadsTheSameRecords) {
  Pair pair([&](const QString& log) { Generate(log, QStringLiteral("P1"), 300); });
  EXPECT_GT(pair.Compare(), 300);
}

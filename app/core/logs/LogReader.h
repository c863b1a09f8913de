#pragma once
// Readers of one borehole's logs from the log program's database
// ("<project id>lodrin.mdb"). Log rows are keyed by the borehole number alone
// (compared without regard to letter case, as the database does); the
// readers never filter by project. Every value reaches the database as a
// query parameter.
//
// Depths are multiplied by DepthFactor (set per borehole, see
// TLogReader::DepthFactorOf) except remark depths, which stay as stored. Lithology
// comes back sorted by top depth, samples by depth, each graph's points and
// each geophysical log's data by depth; among equal depths the stored order
// is kept. Wells, components, water levels, water content and remarks keep
// the stored order.
//
// A reader empties its list first. When reading fails part-way (a missing
// table or column, a lost database) it shows a message box naming the table
// ("Error reading Samples. EDatabaseError..."), keeps the records read so
// far and returns false; rows of one borehole never reach another's lists.
// A borehole without rows yields an empty list and true. One reader serves
// one load: it shows each table's failure once, however many boreholes it
// reads afterwards (the readers still return false for every one).
// The 3D view's readers (ReportFailures off) show nothing, and its remark
// reader lets its failure pass to the caller (RemarkFailuresPass).
#include "LogRecords.h"
#include "RangeNotes.h"

#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace plat {
class Database;
class Query;
}

// The factor that brings a log's depths into the section's vertical unit,
// from the log's units (0 feet, 1 metres): 0.3048 for depths in feet with
// elevations in metres, 3.28084 for depths in metres with elevations in feet,
// 1.0 for every other pair.
double DepthFactorForUnits(int depthUnits, int elevUnits);

// Why the log database at `path` cannot be read: it is missing, or it does
// not open as a database (damaged, no database at all, not readable). Empty
// when it opens. Looks through a connection of its own, closed again, and
// changes nothing; an empty path (a project without one) counts as missing.
QString LogDatabaseProblem(const QString& path);

class TLogReader {
 public:
  explicit TLogReader(plat::Database* logDb = nullptr);
  ~TLogReader();
  TLogReader(const TLogReader&) = delete;
  TLogReader& operator=(const TLogReader&) = delete;

  void SetDatabase(plat::Database* logDb);
  plat::Database* Database() const { return m_db; }

  // Multiplier for the depths of the borehole being read.
  double DepthFactor = 1.0;
  // The project describes lithology layers by Name2 (an older log database
  // without that column falls back to Name, silently).
  bool DescriptionMode = false;
  // Lithology layers carry their names; off (the 3D view, which shows no
  // log columns), Name stays empty.
  bool LayerNames = true;
  // A failure inside a reader is shown in a message box; off, the reader
  // returns false without a word.
  bool ReportFailures = true;
  // OpenRemarkText catches nothing: its failure leaves it with the remarks
  // read so far and passes to the caller.
  bool RemarkFailuresPass = false;
  // Stored sizes and counts out of range, brought into it as they are read
  // ("<table>.<column>", each once); the caller says them once.
  TRangeNotes Notes;

  // The depth factor of one borehole from its row of the log database's
  // Borehole table (selected by project number and borehole number): 1.0
  // when the table lacks the column ScaleBarLength (a log database of an
  // older log program, whose units are not kept), and when the row, the
  // DepthUnits or ElevUnits column is missing or cannot be read. Its
  // statement is kept from one borehole to the next. Never throws and shows
  // nothing.
  double DepthFactorOf(const QString& projectNumber, const QString& boreholeNumber);
  bool OpenLogLithology(std::vector<SLogLayer>& layers, const QString& boreholeNumber);
  // Also fills the borehole's sample-text types: every type that a text row
  // of one of its samples carries, in order of first appearance (samples in
  // stored order, rows in stored order; types compared exactly). Each
  // sample's Texts holds one entry per type, empty where it has none.
  bool OpenLogSample(std::vector<SLogSample>& samples, std::vector<QString>& textTypes,
                     const QString& boreholeNumber);
  bool OpenLogWell(std::vector<SLogWell3>& wells, const QString& boreholeNumber);
  // One series per graph name and project number of the borehole.
  bool OpenLogGraph(std::vector<SLogGraph>& graphs, const QString& boreholeNumber);
  bool OpenLogGeophysics(std::vector<SGeophysicData>& logs, const QString& boreholeNumber);
  bool OpenWaterContent(std::vector<SWaterContent>& rows, const QString& boreholeNumber);
  bool OpenRemarkText(std::vector<SLogText>& remarks, const QString& boreholeNumber);

 private:
  // The statement of an SQL text on the log database, closed, kept from
  // one borehole to the next.
  plat::Query& Statement(const QString& sql);
  // The borehole's rows of `table` opened, read as the named `columns` (a
  // reader reads no others), or as every column once the table showed it
  // lacks one of them.
  plat::Query& OpenRows(const char* table, const char* columns, const QString& boreholeNumber);

  plat::Database* m_db;
  std::set<QString> m_reported;  // tables whose failure was shown already
  std::set<QString> m_everyColumn;  // tables read as every column
  std::map<QString, std::unique_ptr<plat::Query>> m_statements;
};

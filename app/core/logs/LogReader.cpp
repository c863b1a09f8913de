/*
 * Reads the tables of one borehole from a log database into plain records, one method per kind of
 * data. Each reader clears its output, runs its queries inside Guarded, and scales depths by
 * DepthFactor, except for remarks. Statement keeps one query object per SQL text, so repeated
 * reads only bind new parameters. OpenRows asks for named columns and falls back to all of them;
 * the lithology and sample readers use it, the others select every column. DepthFactorOf only
 * returns a factor and does not store it, so DepthFactor must be set before reading.
 */
#include "logs/LogReader.h"

#include "Database.h"
#include "Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <exception>
#include <set>
#include <type_traits>

namespace {

QString ClassNameOf(const std::exception& e) {
  // Tested by dynamic_cast because the handlers catch std::exception, which also covers errors
  // that did not come from the database.
  if (dynamic_cast<const plat::EDatabaseError*>(&e)) return QString::fromLatin1(plat::EDatabaseError::ClassName());
  return QStringLiteral("Exception");
}

QString MessageOf(const std::exception& e) {
  // A database error carries its text as a QString, which is taken directly; the bytes of what()
  // from other exceptions are decoded in the local encoding.
  if (auto* db = dynamic_cast<const plat::EDatabaseError*>(&e)) return db->Message();
  return QString::fromLocal8Bit(e.what());
}

void ReportReadError(const QString& table, const std::exception& e) {
  plat::MessageBox(QStringLiteral("Error reading %1. ").arg(table) + ClassNameOf(e) + MessageOf(e), QString(),
                   plat::MB_OK | plat::MB_ICONERROR);
}

// SELECT * (or the columns given) FROM table WHERE BoreholeNumber =
// :BoreholeParam [AND extra], in stored order.
QString SelectRows(const char* table, const char* extra = nullptr, const char* columns = "*") {
  // Table and column names are put into the text and come from literals in this code, while
  // borehole numbers and other values are bound as parameters. The text thus stays the same for
  // every borehole, which is what lets Statement reuse it. With "GraphName = :GraphParam" as
  // extra, the condition becomes BoreholeNumber = :BoreholeParam AND GraphName = :GraphParam.
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE BoreholeNumber = :BoreholeParam")
                    .arg(QLatin1String(columns), QLatin1String(table));
  if (extra) sql += QStringLiteral(" AND ") + QLatin1String(extra);
  return sql + QLatin1String(plat::TableOrderClause);
}

TVornPen PenOf(const plat::Query& q, const char* color, const char* style, const char* width) {
  TVornPen pen;
  pen.Color = q.AsInteger(color);
  // The style is narrowed to one byte, while the width goes through PenWidthFromData before it is
  // stored.
  pen.Style = std::uint8_t(q.AsInteger(style));
  pen.Width = PenWidthFromData(q.AsInteger(width));
  return pen;
}

template <class T>
void SortByDepth(std::vector<T>& v) {
  // The sort is stable, so rows at the same depth stay in the order the query returned them.
  std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.Depth < b.Depth; });
}

// How a reader's failure is told: in a message box (each table once per
// reader), not at all, or by passing it to the caller.
enum class OnFailure { Report, Quiet, Pass };

OnFailure FailureRule(bool report) { return report ? OnFailure::Report : OnFailure::Quiet; }

// Runs one reader body; reports the first error with the table it came from,
// unless that table was reported already by this reader.
template <class Body>
bool Guarded(std::set<QString>& reported, OnFailure onFailure, Body body) {
  // The body receives this by reference and must set it before each query on another table, since
  // the handler names whatever it holds when the error occurs.
  QString table;
  // In this mode there is no handler: an exception leaves the reader, and the rows gathered so far
  // stay in the caller's vector.
  if (onFailure == OnFailure::Pass) {
    body(table);
    return true;
  }
  try {
    body(table);
    return true;
  } catch (const std::exception& e) {
    // The table is marked as reported only under Report, because the && stops before insert
    // otherwise. A quiet failure therefore does not suppress a later message about the same table.
    if (onFailure == OnFailure::Report && reported.insert(table).second) ReportReadError(table, e);
    return false;
  }
}

} // namespace

TLogReader::TLogReader(plat::Database* logDb) : m_db(logDb) {}

TLogReader::~TLogReader() = default;

void TLogReader::SetDatabase(plat::Database* logDb) {
  // The cached queries were built for the previous database, so they must go before another one is
  // used. Setting the same database again keeps them.
  if (logDb != m_db) m_statements.clear();
  m_db = logDb;
}

plat::Query& TLogReader::OpenRows(const char* table, const char* columns, const QString& boreholeNumber) {
  // Once the named columns have failed for a table, its name stays in m_everyColumn and later
  // calls go straight to SELECT *, without repeating the failing query for each borehole.
  if (!m_everyColumn.count(QLatin1String(table))) {
    plat::Query& q = Statement(SelectRows(table, nullptr, columns));
    q.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
    try {
      q.Open();
      return q;
    } catch (const std::exception&) {
      // A table without one of the columns (or any other failure): read as
      // every column, which fails, or not, as the reader always did.
      m_everyColumn.insert(QLatin1String(table));
    }
  }
  // This attempt is outside the try block, so its error reaches Guarded and is handled by the
  // reader's failure rule.
  plat::Query& q = Statement(SelectRows(table));
  q.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
  q.Open();
  return q;
}

plat::Query& TLogReader::Statement(const QString& sql) {
  // The lookup inserts an empty pointer for a new text, which is filled on the next line. The same
  // text returns the same object, so a caller must finish with its rows before asking for that
  // text again; nested reads need different SQL.
  std::unique_ptr<plat::Query>& q = m_statements[sql];
  if (!q) q = std::make_unique<plat::Query>(m_db, sql);
  // An earlier run may have left the query open, so it is closed before new parameters are set.
  q->Close();
  return *q;
}

QString LogDatabaseProblem(const QString& path) {
  if (path.isEmpty()) return QStringLiteral("The project has no Lodrin database.");
  if (!QFileInfo::exists(path))
    return QStringLiteral("The Lodrin database \"%1\" does not exist.").arg(QDir::toNativeSeparators(path));
  try {
    // The check opens its own Database object and leaves the connection of any reader alone. An
    // empty result means the file could be opened.
    plat::Database probe;
    probe.Open(path);  // reads the file's schema: a file that is no database fails here
  } catch (const std::exception& e) {
    return QStringLiteral("The Lodrin database cannot be opened: ") + MessageOf(e);
  }
  return QString();
}

double DepthFactorForUnits(int depthUnits, int elevUnits) {
  // The factor turns a depth from the depth unit into the elevation unit. With depthUnits 0 and
  // elevUnits 1 a stored 10 becomes 3.048; the other way round it becomes 32.8084. Equal units,
  // and codes other than 0 and 1, leave depths unchanged.
  if (depthUnits == 0 && elevUnits == 1) return 0.3048;
  if (depthUnits == 1 && elevUnits == 0) return 3.28084;
  return 1.0;
}

double TLogReader::DepthFactorOf(const QString& projectNumber, const QString& boreholeNumber) {
  // Every failure here, from a missing table to a bad column, ends in a factor of 1.0 without a
  // message, so depths are then used as stored.
  try {
    plat::Query& q = Statement(QStringLiteral("SELECT * FROM Borehole WHERE ProjectNumber = :ProjectParam AND "
                                              "BoreholeNumber = :HoleParam") +
                               QLatin1String(plat::TableOrderClause));
    q.SetParam(QStringLiteral("ProjectParam"), projectNumber);
    q.SetParam(QStringLiteral("HoleParam"), boreholeNumber);
    q.Open();
    // Only a log database whose Borehole table has ScaleBarLength keeps its
    // units in DepthUnits and ElevUnits; an older one is read as it stands.
    if (!q.HasField(QStringLiteral("ScaleBarLength"))) return 1.0;
    // Both unit columns must exist and hold a value; with one of them null there is no pair to
    // compare, and null must not pass for unit 0.
    if (q.IsEmpty() || !q.HasField(QStringLiteral("DepthUnits")) || !q.HasField(QStringLiteral("ElevUnits")) ||
        q.IsNull(QStringLiteral("DepthUnits")) || q.IsNull(QStringLiteral("ElevUnits")))
      return 1.0;
    return DepthFactorForUnits(q.AsInteger(QStringLiteral("DepthUnits")), q.AsInteger(QStringLiteral("ElevUnits")));
  } catch (const std::exception&) {
    return 1.0;
  }
}

// The columns of a lithology row the reader takes besides its name.
#define CW_LAYER_COLUMNS                                                                                          \
  "TopDepth, BottomDepth, StratumCode, StratumCode2, StratumLibrary, StratumLibrary2, ContactAngle, FillSize, "   \
  "FillSize2, StratumFGColor, StratumBGColor, StratumFGColor2, StratumBGColor2, LineColor, LineStyle, LineWidth, " \
  "StratumLineColor, StratumLineStyle, StratumLineWidth"

bool TLogReader::OpenLogLithology(std::vector<SLogLayer>& layers, const QString& boreholeNumber) {
  layers.clear();
  const bool ok = Guarded(m_reported, FailureRule(ReportFailures), [&](QString& table) {
    table = QStringLiteral("Lithology");
    // Name2 is asked for only in DescriptionMode. If the table lacks it, OpenRows falls back to
    // every column, the HasField test below fails, and the layer takes its name from Name.
    plat::Query& q = OpenRows(
        "Lithology",
        DescriptionMode ? "Name, Name2, " CW_LAYER_COLUMNS : "Name, " CW_LAYER_COLUMNS, boreholeNumber);
    layers.reserve(size_t(q.RecordCount()));
    const bool useName2 = DescriptionMode && q.HasField(QStringLiteral("Name2"));
    for (q.First(); !q.Eof(); q.Next()) {
      SLogLayer l;
      // Without LayerNames the name stays empty, although the column is still part of the query.
      if (LayerNames) l.Name = q.AsString(useName2 ? QStringLiteral("Name2") : QStringLiteral("Name"));
      l.TopDepth = q.AsFloat(QStringLiteral("TopDepth")) * DepthFactor;
      l.BottomDepth = q.AsFloat(QStringLiteral("BottomDepth")) * DepthFactor;
      l.StratumCode = q.AsInteger(QStringLiteral("StratumCode"));
      l.StratumCode2 = q.AsInteger(QStringLiteral("StratumCode2"));
      l.StratumLibrary = q.AsString(QStringLiteral("StratumLibrary"));
      l.StratumLibrary2 = q.AsString(QStringLiteral("StratumLibrary2"));
      l.ContactAngle = q.AsFloat(QStringLiteral("ContactAngle"));
      l.FillSize = q.AsFloat(QStringLiteral("FillSize"));
      l.FillSize2 = q.AsFloat(QStringLiteral("FillSize2"));
      l.StratumFGColor = q.AsInteger(QStringLiteral("StratumFGColor"));
      l.StratumBGColor = q.AsInteger(QStringLiteral("StratumBGColor"));
      l.StratumFGColor2 = q.AsInteger(QStringLiteral("StratumFGColor2"));
      l.StratumBGColor2 = q.AsInteger(QStringLiteral("StratumBGColor2"));
      l.LinePen = PenOf(q, "LineColor", "LineStyle", "LineWidth");
      l.StratumLinePen = PenOf(q, "StratumLineColor", "StratumLineStyle", "StratumLineWidth");
      layers.push_back(std::move(l));
    }
  });
  // Stands outside the guarded body, so layers read before a failure are put in order as well.
  // Layers with the same top keep their stored order.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const SLogLayer& a, const SLogLayer& b) { return a.TopDepth < b.TopDepth; });
  return ok;
}

bool TLogReader::OpenLogSample(std::vector<SLogSample>& samples, std::vector<QString>& textTypes,
                               const QString& boreholeNumber) {
  samples.clear();
  textTypes.clear();
  std::vector<double> storedDepths;  // in the log's own unit, for matching the text rows
  const bool ok = Guarded(m_reported, FailureRule(ReportFailures), [&](QString& table) {
    table = QStringLiteral("Samples");
    plat::Query& q = OpenRows("Samples",
                              "Depth, SampleNumber, Type, NValue, Recovery, Length, TypeCode, LineColor, LineStyle, "
                              "LineWidth, FGColor, BGColor",
                              boreholeNumber);
    samples.reserve(size_t(q.RecordCount()));
    storedDepths.reserve(size_t(q.RecordCount()));
    for (q.First(); !q.Eof(); q.Next()) {
      SLogSample s;
      const double depth = q.AsFloat(QStringLiteral("Depth"));
      // Pushed once per sample, so storedDepths[i] belongs to samples[i] for as long as the
      // samples are not reordered.
      storedDepths.push_back(depth);
      s.Depth = depth * DepthFactor;
      s.SampleNumber = q.AsString(QStringLiteral("SampleNumber"));
      s.Type = q.AsString(QStringLiteral("Type"));
      s.NValue = q.AsString(QStringLiteral("NValue"));
      s.Recovery = q.AsString(QStringLiteral("Recovery"));
      s.Length = q.AsFloat(QStringLiteral("Length")) * DepthFactor;
      s.TypeCode = q.AsInteger(QStringLiteral("TypeCode"));
      s.LinePen = PenOf(q, "LineColor", "LineStyle", "LineWidth");
      s.FGColor = q.AsInteger(QStringLiteral("FGColor"));
      s.BGColor = q.AsInteger(QStringLiteral("BGColor"));
      samples.push_back(std::move(s));
    }

    // From here on an error is told against Sample_Text. The samples already read stay in the
    // result, though the call returns false.
    table = QStringLiteral("Sample_Text");
    plat::Query& t = OpenRows("Sample_Text", "Depth, Type, Value", boreholeNumber);
    struct Row {
      double depth;
      QString type;
      QString value;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(t.RecordCount()));
    for (t.First(); !t.Eof(); t.Next())
      rows.push_back({t.AsFloat(QStringLiteral("Depth")), t.AsString(QStringLiteral("Type")),
                      t.AsString(QStringLiteral("Value"))});

    // The rows of each depth, in stored order: the rows sorted by depth,
    // equal depths kept in their order.
    std::vector<size_t> byDepth(rows.size());
    // Indices are sorted instead of the rows. Rows with depths 5, 2, 5 give byDepth 1, 0, 2, and
    // looking up depth 5 then returns the range holding 0 and 2.
    for (size_t k = 0; k < rows.size(); ++k) byDepth[k] = k;
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&rows](size_t a, size_t b) { return rows[a].depth < rows[b].depth; });
    const auto rowsAt = [&](double depth) {
      // equal_range calls the comparison both ways round, as (row index, depth) and as (depth, row
      // index). The type of the first argument tells which case it is. Depths must be exactly
      // equal to match; there is no tolerance.
      return std::equal_range(byDepth.begin(), byDepth.end(), depth, [&rows](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, double>)
          return a < rows[b].depth;
        else
          return rows[a].depth < b;
      });
    };
    // The types: the union over the samples, in order of first appearance.
    for (size_t i = 0; i < samples.size(); ++i) {
      const auto [from, to] = rowsAt(storedDepths[i]);
      for (auto k = from; k != to; ++k)
        if (std::find(textTypes.begin(), textTypes.end(), rows[*k].type) == textTypes.end())
          textTypes.push_back(rows[*k].type);
    }
    // A second pass is needed because the number of types is known only after all samples have
    // been visited. Every sample then gets one text per type, in the order of textTypes, empty
    // where it has none.
    for (size_t i = 0; i < samples.size(); ++i) {
      std::vector<QString>& texts = samples[i].Texts;
      texts.assign(textTypes.size(), QString());
      const auto [from, to] = rowsAt(storedDepths[i]);
      for (auto k = from; k != to; ++k) {
        // The search succeeds for every row here, because the first pass went over the same ranges
        // and added their types.
        const auto at = std::find(textTypes.begin(), textTypes.end(), rows[*k].type);
        // When a depth has two rows of the same type, the later one in stored order wins. Samples
        // that share a depth receive the same texts.
        texts[size_t(at - textTypes.begin())] = rows[*k].value;
      }
    }
  });
  // Must come after the texts are matched: storedDepths follows the unsorted order, and sorting
  // earlier would give samples the texts of others.
  SortByDepth(samples);
  return ok;
}

bool TLogReader::OpenLogWell(std::vector<SLogWell3>& wells, const QString& boreholeNumber) {
  wells.clear();
  return Guarded(m_reported, FailureRule(ReportFailures), [&](QString& table) {
    table = QStringLiteral("WellType3");
    plat::Query& q = Statement(SelectRows("WellType3"));
    q.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
    q.Open();
    // All wells are collected before their details are read, so the vector no longer grows while
    // the loop below holds references into it.
    for (q.First(); !q.Eof(); q.Next()) {
      SLogWell3 w;
      w.WellNumber = q.AsString(QStringLiteral("WellNumber"));
      w.WellDiameter = q.AsFloat(QStringLiteral("WellDiameter"));
      w.SealBorderPen = PenOf(q, "SealBorderColor", "SealBorderStyle", "SealBorderWidth");
      wells.push_back(std::move(w));
    }
    for (SLogWell3& w : wells) {
      // Set again for each well, because the loop alternates between two tables and an error must
      // name the right one.
      table = QStringLiteral("WellType3_Components");
      plat::Query& c = Statement(SelectRows("WellType3_Components", "WellNumber = :WellParam"));
      c.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
      c.SetParam(QStringLiteral("WellParam"), w.WellNumber);
      c.Open();
      for (c.First(); !c.Eof(); c.Next()) {
        SWell3Components k;
        k.Component = c.AsString(QStringLiteral("Component"));
        // Only the two depths are scaled; the offset and the diameters stay in the unit they are
        // stored in.
        k.StartDepth = c.AsFloat(QStringLiteral("StartDepth")) * DepthFactor;
        k.EndDepth = c.AsFloat(QStringLiteral("EndDepth")) * DepthFactor;
        k.Offset = c.AsFloat(QStringLiteral("Offset"));
        k.InnerDiameter = c.AsFloat(QStringLiteral("InnerDiameter"));
        k.OuterDiameter = c.AsFloat(QStringLiteral("OuterDiameter"));
        k.Symbol = c.AsInteger(QStringLiteral("Symbol"));
        k.Library = c.AsString(QStringLiteral("Library"));
        k.FGColor = c.AsInteger(QStringLiteral("FGColor"));
        k.BGColor = c.AsInteger(QStringLiteral("BGColor"));
        k.FillSize = Notes.Int(c.AsInteger(QStringLiteral("FillSize")), 0, kMaxPenWidth,
                               QStringLiteral("WellType3_Components.FillSize"));
        k.VertLines = c.AsInteger(QStringLiteral("VertLines"));
        k.HorzLines = c.AsInteger(QStringLiteral("HorzLines"));
        w.Components.push_back(std::move(k));
      }

      table = QStringLiteral("WellType3_WaterLevels");
      plat::Query& l = Statement(SelectRows("WellType3_WaterLevels", "WellNumber = :WellParam"));
      l.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
      l.SetParam(QStringLiteral("WellParam"), w.WellNumber);
      l.Open();
      for (l.First(); !l.Eof(); l.Next()) {
        SWell3WaterLevels v;
        // As with the components, the depth is converted and the offset is not.
        v.Depth = l.AsFloat(QStringLiteral("Depth")) * DepthFactor;
        v.Offset = l.AsFloat(QStringLiteral("Offset"));
        v.Symbol = l.AsInteger(QStringLiteral("Symbol"));
        v.FGColor = l.AsInteger(QStringLiteral("FGColor"));
        v.PenWidth = PenWidthFromData(l.AsInteger(QStringLiteral("PenWidth")));
        v.Size = Notes.SymbolSize(l.AsInteger(QStringLiteral("Size")), QStringLiteral("WellType3_WaterLevels.Size"));
        w.WaterLevels.push_back(v);
      }
    }
  });
}

bool TLogReader::OpenLogGraph(std::vector<SLogGraph>& graphs, const QString& boreholeNumber) {
  graphs.clear();
  return Guarded(m_reported, FailureRule(ReportFailures), [&](QString& table) {
    table = QStringLiteral("Graph_Data");
    // Grouping returns a graph's name once per project and borehole instead of once per data
    // point. The points follow in a second query for each name.
    plat::Query& g =
        Statement(QStringLiteral("SELECT ProjectNumber, BoreholeNumber, GraphName, Count(GraphName) AS CountOfGraphName "
                                 "FROM Graph_Data WHERE BoreholeNumber = :BoreholeParam "
                                 "GROUP BY ProjectNumber, BoreholeNumber, GraphName"));
    g.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
    g.Open();
    for (g.First(); !g.Eof(); g.Next()) {
      SLogGraph graph;
      graph.GraphName = g.AsString(QStringLiteral("GraphName"));
      graphs.push_back(std::move(graph));
    }
    for (SLogGraph& graph : graphs) {
      plat::Query& d = Statement(SelectRows("Graph_Data", "GraphName = :GraphParam"));
      d.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
      d.SetParam(QStringLiteral("GraphParam"), graph.GraphName);
      d.Open();
      for (d.First(); !d.Eof(); d.Next()) {
        SGraphArray p;
        // The type is stored with every point, so each row overwrites it and the last row read
        // decides the graph's type.
        graph.GraphType = d.AsInteger(QStringLiteral("GraphType"));
        p.Depth = d.AsFloat(QStringLiteral("Depth")) * DepthFactor;
        p.EndDepth = d.AsFloat(QStringLiteral("EndDepth")) * DepthFactor;
        p.Value = d.AsFloat(QStringLiteral("Value"));
        graph.Points.push_back(p);
      }
      // Sorted graph by graph, so graphs finished before a failure are already in depth order.
      SortByDepth(graph.Points);
    }
  });
}

bool TLogReader::OpenLogGeophysics(std::vector<SGeophysicData>& logs, const QString& boreholeNumber) {
  logs.clear();
  return Guarded(m_reported, FailureRule(ReportFailures), [&](QString& table) {
    table = QStringLiteral("Geophysics");
    plat::Query& g = Statement(SelectRows("Geophysics"));
    g.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
    g.Open();
    for (g.First(); !g.Eof(); g.Next()) {
      SGeophysicData log;
      log.LogName = g.AsString(QStringLiteral("LogName"));
      // Taken as stored for now; it can be bounded only once the samples have been loaded.
      log.nSample = g.AsInteger(QStringLiteral("nSample"));
      logs.push_back(std::move(log));
    }
    // One assignment is enough here, as the whole loop reads from this table alone.
    table = QStringLiteral("Geophysic_Data");
    for (SGeophysicData& log : logs) {
      plat::Query& d = Statement(SelectRows("Geophysic_Data", "LogName = :LogParam"));
      d.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
      d.SetParam(QStringLiteral("LogParam"), log.LogName);
      d.Open();
      for (d.First(); !d.Eof(); d.Next())
        log.LogData.push_back(
            {d.AsFloat(QStringLiteral("Depth")) * DepthFactor, d.AsFloat(QStringLiteral("Value"))});
      SortByDepth(log.LogData);
      // The stored sample count, bounded by the samples stored. A count no
      // log holds (below 0, or a sample every centimetre down ten
      // kilometres and more) is named; one that merely exceeds the samples
      // stored is bounded quietly, as the drawing takes no more than those.
      constexpr int kMaxLogSamples = 1'000'000;
      // A stored count of 500 with 320 samples loaded becomes 320. The inner min keeps the size
      // within int before the cast, so a huge vector could not turn into a negative count.
      log.nSample = std::min(Notes.Int(log.nSample, 0, kMaxLogSamples, QStringLiteral("Geophysics.nSample")),
                             int(std::min<std::size_t>(log.LogData.size(), INT_MAX)));
    }
  });
}

bool TLogReader::OpenWaterContent(std::vector<SWaterContent>& rows, const QString& boreholeNumber) {
  rows.clear();
  return Guarded(m_reported, FailureRule(ReportFailures), [&](QString& table) {
    table = QStringLiteral("WaterContent");
    plat::Query& q = Statement(SelectRows("WaterContent"));
    q.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      SWaterContent w;
      // Only the depth is scaled. The rows are not sorted by depth afterwards and stay in the
      // order of the query.
      w.Depth = q.AsFloat(QStringLiteral("Depth")) * DepthFactor;
      w.WaterContent = q.AsFloat(QStringLiteral("WaterContent"));
      w.PlasticLimit = q.AsFloat(QStringLiteral("PlasticLimit"));
      w.LiquidLimit = q.AsFloat(QStringLiteral("LiquidLimit"));
      rows.push_back(w);
    }
  });
}

bool TLogReader::OpenRemarkText(std::vector<SLogText>& remarks, const QString& boreholeNumber) {
  remarks.clear();
  // RemarkFailuresPass takes precedence over ReportFailures: the caller then has to catch the
  // exception itself, and no message box is shown.
  return Guarded(m_reported, RemarkFailuresPass ? OnFailure::Pass : FailureRule(ReportFailures), [&](QString& table) {
    table = QStringLiteral("Remarks");
    plat::Query& q = Statement(SelectRows("Remarks"));
    q.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
    q.Open();
    // The types come first, since each detail table below is read once per type and its rows are
    // attached to that type's record.
    for (q.First(); !q.Eof(); q.Next()) {
      SLogText r;
      r.RemarkType = q.AsString(QStringLiteral("RemarkType"));
      remarks.push_back(std::move(r));
    }
    // Remark depths stay in the log's own unit.
    auto details = [&](const char* name, auto fill) {
      // Naming the table here lets an error in any of the three detail tables be told under its
      // own name.
      table = QLatin1String(name);
      for (SLogText& r : remarks) {
        // The SQL differs only by table, so all remark types share one cached query per table and
        // just bind another RemarkParam.
        plat::Query& d = Statement(SelectRows(name, "RemarkType = :RemarkParam"));
        d.SetParam(QStringLiteral("BoreholeParam"), boreholeNumber);
        d.SetParam(QStringLiteral("RemarkParam"), r.RemarkType);
        d.Open();
        for (d.First(); !d.Eof(); d.Next()) fill(r, d);
      }
    };
    details("Remarks_Text", [](SLogText& r, const plat::Query& d) {
      r.Texts.push_back({d.AsFloat(QStringLiteral("Depth")), d.AsString(QStringLiteral("Remark"))});
    });
    // Memos have the same columns as texts but go into a list of their own. The tables are read in
    // turn, so a failure in one leaves the later ones unread.
    details("Remarks_Memo", [](SLogText& r, const plat::Query& d) {
      r.Memos.push_back({d.AsFloat(QStringLiteral("Depth")), d.AsString(QStringLiteral("Remark"))});
    });
    // A line remark has no text: it carries a pen, an offset and a column width, the last two read
    // as whole numbers.
    details("Remarks_Lines", [](SLogText& r, const plat::Query& d) {
      SLineArray line;
      line.Depth = d.AsFloat(QStringLiteral("Depth"));
      line.Pen = PenOf(d, "Color", "Style", "Width");
      line.Offset = d.AsInteger(QStringLiteral("Offset"));
      line.ColumnWidth = d.AsInteger(QStringLiteral("ColumnWidth"));
      r.Lines.push_back(line);
    });
  });
}

// The tables of the map's drawing objects in the project's log database.
//
// Every table goes through the same steps: the log database is made active
// (only the current project's file, never a new empty one), a missing table
// is created with its own statement, old tables gain their newer columns,
// the reader replaces its collection by the rows in stored order and the
// writer replaces all rows of its table by the collection in one
// transaction, so a save that fails keeps the rows of the last good save.
// What differs per table (columns, texts, upgrades) is given as data below.
#include "DataMod.h"

#include "Dialogs.h"
#include "MapStorageHelpers.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace mapwerk {

namespace {

// ---- failure reports ------------------------------------------------------

// The failure's class name followed directly by its message.
QString ClassAndMessage(const std::exception& e) {
  if (const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e))
    return QString::fromLatin1(plat::EDatabaseError::ClassName()) + db->Message();
  return QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
}

bool IsDatabaseFailure(const std::exception& e) { return dynamic_cast<const plat::EDatabaseError*>(&e) != nullptr; }

// An error box; during a whole map save the save collects it to tell all
// its failures at once.
void ErrorBox(const QString& text) { storage::ErrorBox(text); }

// How a reading failure is shown.
enum class ReadReport {
  Plain,   // database kind: the text alone; other kinds: a plain box with class name and message
  Detailed // both kinds: an error box with the text, class name and message
};

void ReportReadFailure(const std::exception& e, const QString& text, ReadReport how) {
  if (how == ReadReport::Detailed) ErrorBox(text + ClassAndMessage(e));
  else if (IsDatabaseFailure(e)) ErrorBox(text);
  else plat::ShowMessage(ClassAndMessage(e));
}

// ---- the shared steps -------------------------------------------------------

// Makes the log database active. Only the current project's file is used:
// when the host named a file, the connection is pointed at it; a missing file
// is a failure and is never created.
plat::Database& ActiveLogDb(TDataMod& doc) {
  plat::Database& db = doc.LodrinDataDB;
  const QString wanted = doc.LodrinDataDBFile;
  if (!wanted.isEmpty() && db.FileName() != wanted) db.SetFileName(wanted);
  const QString file = db.FileName();
  if (file.isEmpty() || !QFileInfo::exists(file))
    throw plat::EDatabaseError(QStringLiteral("Could not find file '%1'.").arg(file));
  if (!db.Connected()) db.Open(plat::Database::OpenMode::Existing);
  return db;
}

// Creates the table when the log database's table list does not hold it.
// A failure is reported with the creation text (none when it is empty) and
// the caller goes on.
void CreateIfMissing(TDataMod& doc, const QString& table, const QString& createSql, const QString& failureText) {
  if (doc.LodrinTableNames.TableExists(table)) return;
  try {
    doc.LodrinDataDB.Execute(createSql);
  } catch (const std::exception& e) {
    if (!failureText.isEmpty()) ErrorBox(failureText + ClassAndMessage(e));
  }
}

// Adds the column as a NUMBER column when the table lacks it (the document's
// column upgrade, which reports its own failures).
void AddNumberColumnIfMissing(TDataMod& doc, const QString& table, const QString& column) {
  plat::Query dataset(&doc.LodrinDataDB, QStringLiteral("SELECT * FROM ") + table);
  doc.AddColumnIfNotExist(column, QStringLiteral("NUMBER"), dataset, table);
}

// One row as the writer sets it: column names and values in column order.
using RowValues = std::vector<std::pair<QString, QVariant>>;

// Longest text each text column holds; the database refuses longer values.
int TextLimit(const QString& column) {
  if (column.compare(QLatin1String("ProjectNumber"), Qt::CaseInsensitive) == 0) return 100;
  if (column.compare(QLatin1String("FileName"), Qt::CaseInsensitive) == 0) return TBitmapClass::FileNameLimit;
  return -1;
}

void InsertRow(plat::Database& db, const QString& table, const RowValues& row) {
  QStringList names, params;
  QVariantMap values;
  for (size_t i = 0; i < row.size(); ++i) {
    const auto& [column, value] = row[i];
    const int limit = TextLimit(column);
    if (limit >= 0 && value.toString().size() > limit)
      throw plat::EDatabaseError(
          QStringLiteral("%1 %2: the value of %3 is %4 characters long, longer than the %5 characters the column holds.")
              .arg(row.size() > 1 ? row[1].first : QString(), row.size() > 1 ? row[1].second.toString() : QString(),
                   column)
              .arg(value.toString().size())
              .arg(limit));
    const QString p = QStringLiteral("p%1").arg(i);
    names << plat::QuoteIdent(column);
    params << QLatin1Char(':') + p;
    values.insert(p, value);
  }
  db.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (") + params.join(QStringLiteral(", ")) + QStringLiteral(")"),
             values);
}

// Replaces every row of the table by the given rows in one transaction: on
// any failure nothing is changed and the failure passes on.
void ReplaceRows(plat::Database& db, const QString& table, const std::vector<RowValues>& rows) {
  plat::Transaction transaction(db);
  db.Execute(QStringLiteral("DELETE FROM ") + table);
  for (const RowValues& row : rows) InsertRow(db, table, row);
  transaction.Commit();
}

// Values as the tables keep them.
QVariant Switch(bool on) { return on ? -1 : 0; }
QVariant StyleValue(std::uint8_t style) { return int(std::int8_t(style)); }
std::uint8_t StyleFrom(const plat::Query& q, std::uint8_t def) { return std::uint8_t(q.AsInteger("Style", def) & 0xFF); }
void PenColumns(RowValues& row, const TVornPen& pen) {
  row.push_back({QStringLiteral("Color"), pen.Color});
  row.push_back({QStringLiteral("Style"), StyleValue(pen.Style)});
  row.push_back({QStringLiteral("Width"), pen.Width});
}
void ReadPen(const plat::Query& q, TVornPen& pen) {
  pen.Color = q.AsInteger("Color", pen.Color);
  pen.Style = StyleFrom(q, pen.Style);
  pen.Width = PenWidthFromData(q.AsInteger("Width", pen.Width));
}
void FrameColumns(RowValues& row, const DoubleRect& r) {
  row.push_back({QStringLiteral("Left"), double(r.Left)});
  row.push_back({QStringLiteral("Right"), double(r.Right)});
  row.push_back({QStringLiteral("Top"), double(r.Top)});
  row.push_back({QStringLiteral("Bottom"), double(r.Bottom)});
}
// A map place (map units) from a column, kept within the range no real
// map leaves.
double ReadPlace(const plat::Query& q, const char* column, double current, TRangeNotes& notes, const QString& table) {
  return notes.WorldCoordinate(q.AsFloat(column, current), table + QLatin1Char('.') + QLatin1String(column));
}
void ReadFrame(const plat::Query& q, DoubleRect& r, TRangeNotes& notes, const QString& table) {
  r.Left = float(ReadPlace(q, "Left", r.Left, notes, table));
  r.Right = float(ReadPlace(q, "Right", r.Right, notes, table));
  r.Top = float(ReadPlace(q, "Top", r.Top, notes, table));
  r.Bottom = float(ReadPlace(q, "Bottom", r.Bottom, notes, table));
}

// ---- tables with one row per object ---------------------------------------

template <class E>
struct ObjectTable {
  QString name;            // table name
  QString numberColumn;    // LineNumber, RectangleNumber ...
  QString createSql;       // used by the reader and the writer
  QStringList upgrades;    // NUMBER columns an older table gains
  QString createText;      // creation failure, reader
  QString writerCreateText;// creation failure, writer (empty: not reported)
  QString readText;        // failures of the row loop
  QString setupReadText;   // failures before the row loop
  ReadReport setupReport;
  ReadReport rowReport;
  QString saveText;
  // A row into an element; values out of range noted as "<table>.<column>".
  std::function<void(const plat::Query&, E&, TRangeNotes&, const QString& table)> read;
  std::function<void(RowValues&, const E&)> write;
  E blank{};               // an element as a row without values gives it
};

template <class E>
void ReadObjectTable(TDataMod& doc, const ObjectTable<E>& t, std::vector<E>& items) {
  bool inRows = false;
  try {
    plat::Database& db = ActiveLogDb(doc);
    CreateIfMissing(doc, t.name, t.createSql, t.createText);
    for (const QString& c : t.upgrades) AddNumberColumnIfMissing(doc, t.name, c);
    plat::Query q(&db, QStringLiteral("SELECT * FROM ") + t.name + QLatin1String(plat::TableOrderClause));
    q.Open();
    items.clear();
    const int count = doc.CountRows(t.name);
    items.assign(size_t(std::max(count, 0)), t.blank);
    if (count <= 0) return;
    inRows = true;
    size_t pos = 0;
    for (q.First(); !q.Eof() && pos < items.size(); q.Next(), ++pos) t.read(q, items[pos], doc.LoadNotes, t.name);
  } catch (const std::exception& e) {
    if (inRows) ReportReadFailure(e, t.readText, t.rowReport);
    else ReportReadFailure(e, t.setupReadText, t.setupReport);
  }
}

template <class E>
bool WriteObjectTable(TDataMod& doc, const ObjectTable<E>& t, const std::vector<E>& items) {
  try {
    plat::Database& db = ActiveLogDb(doc);
    CreateIfMissing(doc, t.name, t.createSql, t.writerCreateText);
    for (const QString& c : t.upgrades) AddNumberColumnIfMissing(doc, t.name, c);
    std::vector<RowValues> rows;
    rows.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      RowValues row{{QStringLiteral("ProjectNumber"), doc.CurrentDb.ProjectNumber}, {t.numberColumn, int(i + 1)}};
      t.write(row, items[i]);
      rows.push_back(std::move(row));
    }
    ReplaceRows(db, t.name, rows);
    return true;
  } catch (const std::exception& e) {
    ErrorBox(t.saveText + ClassAndMessage(e));
    return false;
  }
}

const ObjectTable<SLocLine>& LinesTable() {
  static const ObjectTable<SLocLine> t{
      QStringLiteral("MapLines"), QStringLiteral("LineNumber"),
      QStringLiteral("CREATE TABLE MapLines (ProjectNumber TEXT (100),  LineNumber LONG, X1 DOUBLE, X2 DOUBLE, "
                     "Y1 DOUBLE, Y2 DOUBLE, Width LONG,  Style LONG, Color LONG, Arrow LONG, ArrowPosition LONG, "
                     "ArrowSize LONG, FillColor LONG, CONSTRAINT PrimaryKey PRIMARY KEY (ProjectNumber, LineNumber ) )"),
      {}, QStringLiteral("Error creating MapLinesTable. "), QStringLiteral("Error creating MapLinesTable. "),
      QStringLiteral("Error reading MapLinesTable."), QStringLiteral("Error reading MapLinesTable."), ReadReport::Plain, ReadReport::Plain,
      QStringLiteral("Error saving MapLinesTable. "),
      [](const plat::Query& q, SLocLine& l, TRangeNotes& notes, const QString& table) {
        l.X1 = ReadPlace(q, "X1", l.X1, notes, table);
        l.X2 = ReadPlace(q, "X2", l.X2, notes, table);
        l.Y1 = ReadPlace(q, "Y1", l.Y1, notes, table);
        l.Y2 = ReadPlace(q, "Y2", l.Y2, notes, table);
        ReadPen(q, l.Pen);
        l.Arrow = q.AsInteger("Arrow", l.Arrow ? -1 : 0) != 0;
        l.ArrowPosition = q.AsInteger("ArrowPosition", l.ArrowPosition) != 0 ? 1 : 0;
        l.ArrowSize = notes.SymbolSize(q.AsInteger("ArrowSize", l.ArrowSize), table + QStringLiteral(".ArrowSize"));
      },
      [](RowValues& r, const SLocLine& l) {
        r.push_back({QStringLiteral("X1"), l.X1});
        r.push_back({QStringLiteral("Y1"), l.Y1});
        r.push_back({QStringLiteral("X2"), l.X2});
        r.push_back({QStringLiteral("Y2"), l.Y2});
        PenColumns(r, l.Pen);
        r.push_back({QStringLiteral("Arrow"), Switch(l.Arrow)});
        r.push_back({QStringLiteral("ArrowPosition"), Switch(l.ArrowPosition != 0)});
        r.push_back({QStringLiteral("ArrowSize"), l.ArrowSize});
      },
      SLocLine{}};
  return t;
}

ObjectTable<SDRectangle> BoxTable(const QString& name, const QString& numberColumn, const QString& createText,
                                  const QString& readText, const QString& saveText) {
  return ObjectTable<SDRectangle>{
      name, numberColumn,
      QStringLiteral("CREATE TABLE ") + name + QStringLiteral(" (ProjectNumber TEXT (100),  ") + numberColumn +
          QStringLiteral(" LONG, Left DOUBLE, Right DOUBLE, Top DOUBLE, Bottom DOUBLE, Width LONG, Style LONG, "
                         "Color LONG, FillColor LONG, CONSTRAINT PrimaryKey PRIMARY KEY (ProjectNumber, ") +
          numberColumn + QStringLiteral(" ) )"),
      {}, createText, createText, readText, readText, ReadReport::Plain, ReadReport::Plain, saveText,
      [](const plat::Query& q, SDRectangle& r, TRangeNotes& notes, const QString& table) {
        ReadFrame(q, r.Rect, notes, table);
        ReadPen(q, r.Pen);
        r.FillColor = q.AsInteger("FillColor", r.FillColor);
      },
      [](RowValues& row, const SDRectangle& r) {
        FrameColumns(row, r.Rect);
        PenColumns(row, r.Pen);
        row.push_back({QStringLiteral("FillColor"), r.FillColor});
      },
      SDRectangle{}};
}

const ObjectTable<SDRectangle>& RectanglesTable() {
  static const ObjectTable<SDRectangle> t =
      BoxTable(QStringLiteral("MapRectangles"), QStringLiteral("RectangleNumber"),
               QStringLiteral("Error creating MapRectanglesTable. "), QStringLiteral("Error reading MapRectanglesTable."),
               QStringLiteral("Error saving MapRectanglesTable. "));
  return t;
}

const ObjectTable<SDRectangle>& EllipsesTable() {
  static const ObjectTable<SDRectangle> t =
      BoxTable(QStringLiteral("MapEllipses"), QStringLiteral("EllipseNumber"),
               QStringLiteral("Error saving MapEllipsesTable. "), QStringLiteral("Error reading MapEllipsesTable."),
               QStringLiteral("Error saving MapEllipsesTable. "));
  return t;
}

const ObjectTable<SParaTextDouble>& ParagraphsTable() {
  static const ObjectTable<SParaTextDouble> t{
      QStringLiteral("MapParagraphs"), QStringLiteral("ParaNumber"),
      QStringLiteral("CREATE TABLE MapParagraphs (ProjectNumber TEXT (100), ParaNumber LONG, Frame LONG, pText MEMO, "
                     "Left DOUBLE, Right DOUBLE, Top DOUBLE, Bottom DOUBLE, bkgdColor LONG, frameColor LONG, "
                     "frameWidth LONG, CONSTRAINT PrimaryKey PRIMARY KEY (ProjectNumber, ParaNumber) )"),
      {}, QStringLiteral("Error creating MapParagraphTable. "), QString(),
      QStringLiteral("Error reading MapParagraphTable"), QStringLiteral("Error reading MapParagraphTable"), ReadReport::Plain, ReadReport::Plain,
      QStringLiteral("Error saving MapParagraphTable. "),
      [](const plat::Query& q, SParaTextDouble& p, TRangeNotes& notes, const QString& table) {
        p.pText = q.AsString("pText", p.pText);
        ReadFrame(q, p.Rect, notes, table);
        p.bkgdColor = q.AsInteger("bkgdColor", p.bkgdColor);
        p.FrameColor = q.AsInteger("FrameColor", p.FrameColor);
        p.Frame = q.AsInteger("Frame", p.Frame ? -1 : 0) != 0;
        p.FrameWidth = PenWidthFromData(q.AsInteger("FrameWidth", p.FrameWidth));
      },
      [](RowValues& r, const SParaTextDouble& p) {
        r.push_back({QStringLiteral("pText"), p.pText});
        FrameColumns(r, p.Rect);
        r.push_back({QStringLiteral("bkgdColor"), p.bkgdColor});
        r.push_back({QStringLiteral("FrameColor"), p.FrameColor});
        r.push_back({QStringLiteral("Frame"), Switch(p.Frame)});
        r.push_back({QStringLiteral("FrameWidth"), p.FrameWidth});
      },
      SParaTextDouble{}};
  return t;
}

const ObjectTable<SDBitmap>& BitmapsTable() {
  static const ObjectTable<SDBitmap> t{
      QStringLiteral("MapBitmaps"), QStringLiteral("BitmapNumber"),
      QStringLiteral("CREATE TABLE MapBitmaps (ProjectNumber TEXT (100), BitmapNumber LONG, FileName TEXT (200), "
                     "Left DOUBLE, Right DOUBLE, Top DOUBLE, Bottom DOUBLE, X DOUBLE, Y DOUBLE, Stretch LONG, "
                     "AspectRatio LONG, CONSTRAINT PrimaryKey PRIMARY KEY (ProjectNumber, BitmapNumber) )"),
      {}, QStringLiteral("Error creating MapBitmapsTable. "), QStringLiteral("Error creating MapBitmapsTable. "),
      QStringLiteral("Error reading MapBitmapsTable."), QStringLiteral("Error reading MapBitmapsTable. "), ReadReport::Detailed, ReadReport::Plain,
      QStringLiteral("Error saving MapBitmapsTable. "),
      [](const plat::Query& q, SDBitmap& b, TRangeNotes& notes, const QString& table) {
        b.FileName = q.AsString("FileName", b.FileName);
        ReadFrame(q, b.Rect, notes, table);
        b.X = q.AsInteger("X", b.X);
        b.Y = q.AsInteger("Y", b.Y);
        b.Stretch = q.AsInteger("Stretch", b.Stretch ? -1 : 0) != 0;
        b.AspectRatio = q.AsInteger("AspectRatio", b.AspectRatio ? -1 : 0) != 0;
      },
      [](RowValues& r, const SDBitmap& b) {
        r.push_back({QStringLiteral("FileName"), b.FileName});
        FrameColumns(r, b.Rect);
        r.push_back({QStringLiteral("X"), b.X});
        r.push_back({QStringLiteral("Y"), b.Y});
        r.push_back({QStringLiteral("Stretch"), Switch(b.Stretch)});
        r.push_back({QStringLiteral("AspectRatio"), Switch(b.AspectRatio)});
      },
      SDBitmap{}};
  return t;
}

// A north arrow whose row has no Azimuth, Size or Code (written before the
// columns existed) gets those of a new north arrow.
SArrow BlankNorthArrow() {
  SArrow a;
  a.Size = 10;
  a.Azimuth = 0;
  a.Code = 1;
  return a;
}

const ObjectTable<SArrow>& NorthArrowsTable() {
  static const ObjectTable<SArrow> t{
      QStringLiteral("MapNorthArrows"), QStringLiteral("NorthArrowNumber"),
      QStringLiteral("CREATE TABLE  MapNorthArrows (ProjectNumber TEXT (100), NorthArrowNumber LONG, X DOUBLE, "
                     "Y DOUBLE, Azimuth DOUBLE, Size LONG, Code LONG, CONSTRAINT PrimaryKey PRIMARY KEY "
                     "(ProjectNumber, NorthArrowNumber) )"),
      {QStringLiteral("Azimuth"), QStringLiteral("Size"), QStringLiteral("Code")},
      QStringLiteral("Error creating MapNorthArrowTable. "), QStringLiteral("Error creating MapNorthArrowTable. "),
      QStringLiteral("Error reading MapNorthArrowTable."), QStringLiteral("Error reading MapNorthArrowTable."), ReadReport::Plain, ReadReport::Plain,
      QStringLiteral("Error saving MapNorthArrowTable. "),
      [](const plat::Query& q, SArrow& a, TRangeNotes& notes, const QString& table) {
        a.X = q.AsInteger("X", a.X);
        a.Y = q.AsInteger("Y", a.Y);
        a.Azimuth = int(std::trunc(q.AsFloat("Azimuth", a.Azimuth)));
        a.Size = notes.SymbolSize(q.AsInteger("Size", a.Size), table + QStringLiteral(".Size"));
        a.Code = q.AsInteger("Code", a.Code);
      },
      [](RowValues& r, const SArrow& a) {
        r.push_back({QStringLiteral("X"), a.X});
        r.push_back({QStringLiteral("Y"), a.Y});
        r.push_back({QStringLiteral("Azimuth"), a.Azimuth});
        r.push_back({QStringLiteral("Size"), a.Size});
        r.push_back({QStringLiteral("Code"), a.Code});
      },
      BlankNorthArrow()};
  return t;
}

// ---- tables with one row per vertex ----------------------------------------

// What a polyline and a polygon have in common for their tables.
template <class E>
struct VertexTable {
  QString name;
  QString readerCreateSql, writerCreateSql;
  QStringList upgrades;
  QString readerCreateText, writerCreateText; // empty: not reported
  QString readText;
  QString vertexText;                         // one vertex failed
  QString saveDbText, saveOtherText;
  std::function<void(const plat::Query&, E&)> readObject; // pen (and fill) from a row
  std::function<void(RowValues&, const E&)> writeObject;  // pen (and fill) into a row
};

QString VertexColumns(bool fill) {
  return QStringLiteral(" (ProjectNumber TEXT (100), PolyNumber LONG, PIndex LONG, X DOUBLE, Y DOUBLE, Width LONG, "
                        "Style LONG, Color LONG, ") +
         (fill ? QStringLiteral("FillColor LONG, ") : QString()) +
         QStringLiteral("CONSTRAINT PrimaryKey PRIMARY KEY (ProjectNumber, PolyNumber, PIndex) )");
}

// A stored vertex coordinate: the value cut toward zero to a 32-bit integer.
int StoredCoordinate(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(std::trunc(v));
}

// Marks a failure of one vertex's row, so that it gets its own report.
struct VertexFailure : std::runtime_error {
  explicit VertexFailure(const plat::EDatabaseError& e) : std::runtime_error(e.what()), error(e) {}
  plat::EDatabaseError error;
};

template <class E>
void ReadVertexTable(TDataMod& doc, const VertexTable<E>& t, std::vector<E>& items) {
  try {
    plat::Database& db = ActiveLogDb(doc);
    CreateIfMissing(doc, t.name, t.readerCreateSql, t.readerCreateText);
    for (const QString& c : t.upgrades) AddNumberColumnIfMissing(doc, t.name, c);
    // Rows are placed by their numbers; reading them in that order makes the
    // last row of an object the one whose pen counts.
    plat::Query q(&db, QStringLiteral("SELECT * FROM ") + t.name + QStringLiteral(" ORDER BY PolyNumber, PIndex"));
    q.Open();
    const int count = doc.CountRows(t.name);
    items.clear();
    if (count <= 0) return;
    // Gaps between the numbers are filled with blank objects and (0, 0)
    // vertices, but all gaps together get no more places than the table has
    // rows: a damaged number (near 2^31, say) would otherwise have the
    // collection ask for gigabytes. A row whose gap does not fit is placed
    // right after the rows before it, keeping the stored order.
    std::size_t gapsLeft = std::size_t(count);
    bool renumbered = false;
    auto placeFor = [&](std::size_t wanted, std::size_t size) {
      if (wanted < size) return wanted;
      if (wanted - size > gapsLeft) {
        renumbered = true;
        return size;
      }
      gapsLeft -= wanted - size;
      return wanted;
    };
    bool first = true;
    int lastNumber = 0;
    std::size_t place = 0;
    for (q.First(); !q.Eof(); q.Next()) {
      const int p = q.AsInteger("PolyNumber", -1);
      const int k = q.AsInteger("PIndex", 0);
      if (p < 0 || k < 1) continue; // no place in the collection
      if (first || p != lastNumber) {
        place = placeFor(std::size_t(p), items.size());
        if (items.size() <= place) items.resize(place + 1);
        lastNumber = p;
        first = false;
      }
      E& object = items[place];
      const std::size_t vertex = placeFor(std::size_t(k) - 1, object.Points.size());
      if (object.Points.size() <= vertex) object.Points.resize(vertex + 1, Point_2D{0.0, 0.0});
      object.Points[vertex] = Point_2D{double(q.AsInteger("X", 0)), double(q.AsInteger("Y", 0))};
      t.readObject(q, object);
    }
    if (renumbered)
      plat::MessageBox(QStringLiteral("Some rows of the table %1 have object or vertex numbers far beyond what its "
                                      "%2 rows could hold; they were placed after the rows before them.")
                           .arg(t.name)
                           .arg(count),
                       QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING);
  } catch (const std::exception& e) {
    ReportReadFailure(e, t.readText, ReadReport::Detailed);
  }
}

template <class E>
bool WriteVertexTable(TDataMod& doc, const VertexTable<E>& t, const std::vector<E>& items) {
  try {
    plat::Database& db = ActiveLogDb(doc);
    CreateIfMissing(doc, t.name, t.writerCreateSql, t.writerCreateText);
    for (const QString& c : t.upgrades) AddNumberColumnIfMissing(doc, t.name, c);
    plat::Transaction transaction(db);
    db.Execute(QStringLiteral("DELETE FROM ") + t.name);
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = 0; j < items[i].Points.size(); ++j) {
        RowValues row{{QStringLiteral("ProjectNumber"), doc.CurrentDb.ProjectNumber},
                      {QStringLiteral("PolyNumber"), int(i)},
                      {QStringLiteral("PIndex"), int(j + 1)},
                      {QStringLiteral("X"), StoredCoordinate(items[i].Points[j].x)},
                      {QStringLiteral("Y"), StoredCoordinate(items[i].Points[j].y)}};
        t.writeObject(row, items[i]);
        try {
          InsertRow(db, t.name, row);
        } catch (const plat::EDatabaseError& e) {
          throw VertexFailure(e);
        }
      }
    transaction.Commit();
    return true;
  } catch (const VertexFailure&) {
    // The whole save is undone, so the table keeps the last saved rows.
    ErrorBox(t.vertexText);
  } catch (const std::exception& e) {
    ErrorBox((IsDatabaseFailure(e) ? t.saveDbText : t.saveOtherText) + ClassAndMessage(e));
  }
  return false;
}

const VertexTable<SRealPolyline>& PolylinesTable() {
  static const VertexTable<SRealPolyline> t{
      QStringLiteral("MapPolylines"),
      QStringLiteral("CREATE TABLE MapPolylines") + VertexColumns(false),
      QStringLiteral("CREATE TABLE MapPolylines") + VertexColumns(true),
      {},
      QStringLiteral("Error creating PolylinesTable. "), QStringLiteral("Error saving PolylinesTable. "),
      QStringLiteral("Error reading PolylinesTable. "), QStringLiteral("Error saving Location Map Polylines."),
      QStringLiteral("Error saving PolylinesTable. "), QStringLiteral("Error saving PolylinesTable. "),
      [](const plat::Query& q, SRealPolyline& p) { ReadPen(q, p.Pen); },
      [](RowValues& r, const SRealPolyline& p) { PenColumns(r, p.Pen); }};
  return t;
}

const VertexTable<SRealPolygon>& PolygonsTable() {
  static const VertexTable<SRealPolygon> t{
      QStringLiteral("MapPolygons"),
      QStringLiteral("CREATE TABLE ") + QStringLiteral("MapPolygons") + VertexColumns(true),
      QStringLiteral("CREATE TABLE MapPolygons") + VertexColumns(false),
      {QStringLiteral("FillColor")},
      QStringLiteral("Error creating PolygonsTable. "), QString(),
      QStringLiteral("Error reading PolygonsTable. "), QStringLiteral("Error saving Location Map Polygons."),
      QStringLiteral("Error saving PolygonsTable "), QStringLiteral("Error saving PolygonsTable: "),
      [](const plat::Query& q, SRealPolygon& p) {
        ReadPen(q, p.Pen);
        p.FillColor = q.AsInteger("FillColor", p.FillColor);
      },
      [](RowValues& r, const SRealPolygon& p) {
        PenColumns(r, p.Pen);
        r.push_back({QStringLiteral("FillColor"), p.FillColor});
      }};
  return t;
}

} // namespace

void TDataMod::ReadMapLines() { ReadObjectTable(*this, LinesTable(), LineObjects.Items); }
bool TDataMod::WriteMapLines() { return WriteObjectTable(*this, LinesTable(), LineObjects.Items); }
void TDataMod::ReadMapRectangles() { ReadObjectTable(*this, RectanglesTable(), RectangleObjects.Items); }
bool TDataMod::WriteMapRectangles() { return WriteObjectTable(*this, RectanglesTable(), RectangleObjects.Items); }
void TDataMod::ReadMapEllipses() { ReadObjectTable(*this, EllipsesTable(), EllipseObjects.Items); }
bool TDataMod::WriteMapEllipses() { return WriteObjectTable(*this, EllipsesTable(), EllipseObjects.Items); }
void TDataMod::ReadMapParagraphs() { ReadObjectTable(*this, ParagraphsTable(), ParagraphObjects.Items); }
bool TDataMod::WriteMapParagraphs() { return WriteObjectTable(*this, ParagraphsTable(), ParagraphObjects.Items); }
void TDataMod::ReadMapBitmaps() { ReadObjectTable(*this, BitmapsTable(), BitmapObjects.Items); }
bool TDataMod::WriteMapBitmaps() { return WriteObjectTable(*this, BitmapsTable(), BitmapObjects.Items); }
void TDataMod::ReadMapNorthArrows() { ReadObjectTable(*this, NorthArrowsTable(), NorthArrowObjects.Items); }
bool TDataMod::WriteMapNorthArrows() { return WriteObjectTable(*this, NorthArrowsTable(), NorthArrowObjects.Items); }
void TDataMod::ReadMapPolylines() { ReadVertexTable(*this, PolylinesTable(), PolylineObjects.Items); }
bool TDataMod::WriteMapPolylines() { return WriteVertexTable(*this, PolylinesTable(), PolylineObjects.Items); }
void TDataMod::ReadMapPolygons() { ReadVertexTable(*this, PolygonsTable(), PolygonObjects.Items); }
bool TDataMod::WriteMapPolygons() { return WriteVertexTable(*this, PolygonsTable(), PolygonObjects.Items); }

} // namespace mapwerk

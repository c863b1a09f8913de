// The map's object tables in the project's log database: round trips,
// creation and upgrade of old tables, stored value conventions and failures.
#include "DataMod.h"

#include "Database.h"
#include "ScopedAnswerers.h"
#include "model/DatabaseSchema.h"
#include "Dialogs.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using namespace mapwerk;

namespace {

// Checks that the map's objects survive the way from the document's collections to the tables of a
// log database and back, and that failures are reported without harm to stored rows. SetUp gives a
// test its own document on the file; the test changes the file with Exec or the collections
// directly, runs the document's Read or Write calls, and inspects collections, tables and gathered
// messages. A document takes in the table names when NewDocument builds it, so tests that drop or
// recreate tables build another one before reading. Messages pile up until a test clears them.
class MapTables : public testing::Test {
protected:
  void SetUp() override {
    // The database must exist before NewDocument, which reads its table names.
    file = QDir(cwtest::TempDir("maptables")).filePath(QStringLiteral("P1lodrin.mdb"));
    schema::CreateLogDatabase(file);
    doc = NewDocument();
  }

  // Both the document's log path and its open connection object are set to the fixture file.
  // ReadTableNames comes last, since it needs that file name, and it sees the tables present at
  // this moment. A second call yields a document whose collections owe nothing to the first.
  std::unique_ptr<TDataMod> NewDocument() {
    auto d = std::make_unique<TDataMod>();
    d->SetLogDbFile(file);
    d->LodrinDataDB.SetFileName(file);
    d->CurrentDb.ProjectNumber = QStringLiteral("P1");
    d->LodrinTableNames.ReadTableNames(d->LodrinDataDB);
    return d;
  }

  // Runs an action statement on the fixture file with a connection of its own.
  void Exec(const QString& sql, const QVariantMap& params = {}) {
    // The connection is a local, so it is gone before the test's next document call.
    plat::Database db(file);
    db.Execute(sql, params);
  }
  // Returns the first column of the first row, or an invalid QVariant when there is no row. An
  // invalid value also gives 0 from toInt and true from isNull, so a check for 0 or null cannot by
  // itself tell a missing row from a stored one.
  QVariant Scalar(const QString& sql) {
    plat::Database db(file);
    plat::Query q(&db, sql);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Value(0);
  }
  // Tests rely on the order of the names, and take an empty list to mean that the table does not
  // exist.
  QStringList Columns(const QString& table) {
    plat::Database db(file);
    return db.ColumnNames(table);
  }

  // Exec, Scalar and Columns go on using this path even when a test points the document at another
  // file.
  QString file;
  std::unique_ptr<TDataMod> doc;
  // Declared before the answerer that fills it, so it is built earlier and destroyed later.
  std::vector<plat::MessageRequest> messages;
  // Answers OK at once, so a reported error does not wait for a user, and keeps the whole request
  // so that tests can check flags as well as text.
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    messages.push_back(r);
    return int(plat::IDOK);
  }};
};

// The three pen values differ from one another, so a reader that mixed up their columns would
// show.
SLocLine Line(double x1, double y1, double x2, double y2, bool arrow, std::uint8_t pos) {
  SLocLine l;
  l.X1 = x1;
  l.Y1 = y1;
  l.X2 = x2;
  l.Y2 = y2;
  l.Pen = TVornPen{0x123456, 3, 4};
  l.Arrow = arrow;
  l.ArrowPosition = pos;
  l.ArrowSize = 12;
  return l;
}

// The parameters run left, top, right, bottom, but DoubleRect takes top, bottom, left, right.
// Box(1.5f, 20.25f, 30.125f, 2.75f, ...) thus builds {20.25, 2.75, 1.5, 30.125}.
SDRectangle Box(float left, float top, float right, float bottom, TColor fill) {
  SDRectangle r;
  r.Rect = DoubleRect{top, bottom, left, right};
  r.Pen = TVornPen{0x00FF00, 2, 3};
  r.FillColor = fill;
  return r;
}

// Coordinates may differ by a few units in the last place, as EXPECT_DOUBLE_EQ allows; the other
// fields must be equal.
void ExpectSameLine(const SLocLine& a, const SLocLine& b) {
  EXPECT_DOUBLE_EQ(a.X1, b.X1);
  EXPECT_DOUBLE_EQ(a.X2, b.X2);
  EXPECT_DOUBLE_EQ(a.Y1, b.Y1);
  EXPECT_DOUBLE_EQ(a.Y2, b.Y2);
  EXPECT_EQ(a.Pen, b.Pen);
  EXPECT_EQ(a.Arrow, b.Arrow);
  EXPECT_EQ(a.ArrowPosition, b.ArrowPosition);
  EXPECT_EQ(a.ArrowSize, b.ArrowSize);
}

void ExpectSameBox(const SDRectangle& a, const SDRectangle& b) {
  EXPECT_EQ(a.Rect, b.Rect);
  EXPECT_EQ(a.Pen, b.Pen);
  EXPECT_EQ(a.FillColor, b.FillColor);
}

} // namespace

// One document writes and a second one reads, so the values compared can only have come through
// the file. The first document's collections stay as they were and serve as the expected values.
TEST_F(MapTables, EveryTableRoundTripsItsCollection) {
  // Line ends keep their fractions in the table, as 1234.56 and -7.25 test; the two lines also
  // differ in arrow and position.
  doc->LineObjects.Items = {Line(1234.56, -7.25, 3.5, 99999.125, true, 1), Line(0, 0, 10, 10, false, 0)};
  doc->RectangleObjects.Items = {Box(1.5f, 20.25f, 30.125f, 2.75f, 0x0000FF), Box(-5, 5, 5, -5, 0xFFFFFF)};
  doc->EllipseObjects.Items = {Box(100.1f, 200.2f, 300.3f, 50.5f, 0x808080)};
  SParaTextDouble para;
  para.Rect = DoubleRect{40.f, 10.f, 5.f, 60.f};
  para.pText = QStringLiteral("{\\rtf1\\ansi Hello}");
  para.bkgdColor = 0x00FFFF;
  para.FrameColor = 0x0000FF;
  para.Frame = true;
  para.FrameWidth = 3;
  doc->ParagraphObjects.Items = {para};
  SDBitmap pic;
  pic.FileName = QStringLiteral("site.bmp");
  pic.Rect = DoubleRect{9.f, 1.f, 2.f, 8.f};
  pic.X = 5;
  pic.Y = -6;
  pic.Stretch = true;
  pic.AspectRatio = false;
  doc->BitmapObjects.Items = {pic};
  SArrow arrow;
  arrow.X = 1000;
  arrow.Y = 2000;
  arrow.Size = 24;
  arrow.Azimuth = 45;
  arrow.Code = 3;
  doc->NorthArrowObjects.Items = {arrow};
  SRealPolyline pl;
  // Whole coordinates on purpose: the vertex tables drop fractions, so 1.5 would not come back.
  pl.Points = {{1, 2}, {3, 4}, {5, 6}};
  pl.Pen = TVornPen{0xABCDEF, 4, 2};
  // The same polyline twice, giving six vertex rows that the reader must split by PolyNumber into
  // two objects of three points.
  doc->PolylineObjects.Items = {pl, pl};
  SRealPolygon pg;
  pg.Points = {{10, 20}, {30, 40}, {50, 20}};
  pg.Pen = TVornPen{0x111111, 1, 5};
  pg.FillColor = 0x222222;
  doc->PolygonObjects.Items = {pg};

  doc->WriteMapLines();
  doc->WriteMapRectangles();
  doc->WriteMapEllipses();
  doc->WriteMapPolylines();
  doc->WriteMapPolygons();
  doc->WriteMapParagraphs();
  doc->WriteMapBitmaps();
  doc->WriteMapNorthArrows();
  // Checked before reading, so that a failed save is reported as such and not as lost objects
  // further down.
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();

  auto other = NewDocument();
  other->ReadMapLines();
  other->ReadMapRectangles();
  other->ReadMapEllipses();
  other->ReadMapPolylines();
  other->ReadMapPolygons();
  other->ReadMapParagraphs();
  other->ReadMapBitmaps();
  other->ReadMapNorthArrows();
  ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();

  ASSERT_EQ(other->LineObjects.Items.size(), 2u);
  for (size_t i = 0; i < 2; ++i) ExpectSameLine(other->LineObjects.Items[i], doc->LineObjects.Items[i]);
  ASSERT_EQ(other->RectangleObjects.Items.size(), 2u);
  for (size_t i = 0; i < 2; ++i) ExpectSameBox(other->RectangleObjects.Items[i], doc->RectangleObjects.Items[i]);
  ASSERT_EQ(other->EllipseObjects.Items.size(), 1u);
  ExpectSameBox(other->EllipseObjects.Items[0], doc->EllipseObjects.Items[0]);

  ASSERT_EQ(other->ParagraphObjects.Items.size(), 1u);
  const SParaTextDouble& p = other->ParagraphObjects.Items[0];
  EXPECT_EQ(p.Rect, para.Rect);
  EXPECT_EQ(p.pText, para.pText);
  EXPECT_EQ(p.bkgdColor, para.bkgdColor);
  EXPECT_EQ(p.FrameColor, para.FrameColor);
  EXPECT_TRUE(p.Frame);
  EXPECT_EQ(p.FrameWidth, 3);

  ASSERT_EQ(other->BitmapObjects.Items.size(), 1u);
  const SDBitmap& b = other->BitmapObjects.Items[0];
  EXPECT_EQ(b.FileName, pic.FileName);
  EXPECT_EQ(b.Rect, pic.Rect);
  EXPECT_EQ(b.X, 5);
  EXPECT_EQ(b.Y, -6);
  EXPECT_TRUE(b.Stretch);
  EXPECT_FALSE(b.AspectRatio);

  ASSERT_EQ(other->NorthArrowObjects.Items.size(), 1u);
  const SArrow& a = other->NorthArrowObjects.Items[0];
  EXPECT_EQ(a.X, 1000);
  EXPECT_EQ(a.Y, 2000);
  EXPECT_EQ(a.Size, 24);
  EXPECT_EQ(a.Azimuth, 45);
  EXPECT_EQ(a.Code, 3);

  ASSERT_EQ(other->PolylineObjects.Items.size(), 2u);
  for (const SRealPolyline& r : other->PolylineObjects.Items) {
    ASSERT_EQ(r.Points.size(), 3u);
    EXPECT_DOUBLE_EQ(r.Points[2].x, 5.0);
    EXPECT_DOUBLE_EQ(r.Points[2].y, 6.0);
    EXPECT_EQ(r.Pen, pl.Pen);
  }
  ASSERT_EQ(other->PolygonObjects.Items.size(), 1u);
  EXPECT_EQ(other->PolygonObjects.Items[0].Points.size(), 3u);
  EXPECT_EQ(other->PolygonObjects.Items[0].Pen, pg.Pen);
  EXPECT_EQ(other->PolygonObjects.Items[0].FillColor, 0x222222);

  // Rows carry the project id and are numbered 1, 2 ... (vertex objects from 0).
  EXPECT_EQ(Scalar("SELECT Count(*) FROM MapLines WHERE ProjectNumber = 'P1'").toInt(), 2);
  EXPECT_EQ(Scalar("SELECT Max(LineNumber) FROM MapLines").toInt(), 2);
  // Two polylines take the numbers 0 and 1.
  EXPECT_EQ(Scalar("SELECT Max(PolyNumber) FROM MapPolylines").toInt(), 1);
  // Vertices count from 1, although their objects count from 0.
  EXPECT_EQ(Scalar("SELECT Min(PIndex) FROM MapPolylines").toInt(), 1);
  // The row count checked above is needed here, because Scalar's result is also null when there is
  // no row.
  EXPECT_TRUE(Scalar("SELECT FillColor FROM MapLines").isNull()); // never written
}

TEST_F(MapTables, ReaderCreatesAMissingTableAndReadsNothing) {
  const struct {
    const char* table;
    // A pointer to the reader, so that one loop can drive all eight tables.
    void (TDataMod::*read)();
    const char* lastColumn;
  } cases[] = {
      {"MapLines", &TDataMod::ReadMapLines, "FillColor"},
      {"MapRectangles", &TDataMod::ReadMapRectangles, "FillColor"},
      {"MapEllipses", &TDataMod::ReadMapEllipses, "FillColor"},
      {"MapParagraphs", &TDataMod::ReadMapParagraphs, "frameWidth"},
      {"MapBitmaps", &TDataMod::ReadMapBitmaps, "AspectRatio"},
      {"MapNorthArrows", &TDataMod::ReadMapNorthArrows, "Code"},
      {"MapPolylines", &TDataMod::ReadMapPolylines, "Color"},
      {"MapPolygons", &TDataMod::ReadMapPolygons, "FillColor"},
  };
  for (const auto& c : cases) Exec(QStringLiteral("DROP TABLE ") + QLatin1String(c.table));
  // Built after the tables are dropped, so its list of table names no longer holds them.
  doc = NewDocument();
  // Leftover objects, to show that reading an empty table clears a collection instead of adding to
  // it.
  doc->LineObjects.Items = {SLocLine{}};
  doc->PolylineObjects.Items = {SRealPolyline{}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    (doc.get()->*c.read)();
    const QStringList cols = Columns(QLatin1String(c.table));
    // Guards first() and last(), which must not be called on an empty list.
    ASSERT_FALSE(cols.isEmpty());
    EXPECT_EQ(cols.first(), QStringLiteral("ProjectNumber"));
    EXPECT_EQ(cols.last(), QLatin1String(c.lastColumn));
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(doc->LineObjects.Items.empty());
  EXPECT_TRUE(doc->PolylineObjects.Items.empty());
}

TEST_F(MapTables, SwitchStoredAsOneReadsTrueAndIsWrittenBackAsMinusOne) {
  // The row holds 1 for a switch, a line number of 7 and a style of 255, none of which may be in
  // the table after the save below.
  Exec("INSERT INTO MapLines (ProjectNumber, LineNumber, X1, X2, Y1, Y2, Width, Style, Color, Arrow, ArrowPosition, "
       "ArrowSize) VALUES ('P1', 7, 1, 2, 3, 4, 1, 255, 0, 1, 1, 8)");
  Exec("INSERT INTO MapBitmaps (ProjectNumber, BitmapNumber, FileName, Stretch, AspectRatio) VALUES ('P1', 1, 'a.bmp', "
       "1, 0)");
  doc->ReadMapLines();
  doc->ReadMapBitmaps();
  ASSERT_EQ(doc->LineObjects.Items.size(), 1u);
  EXPECT_TRUE(doc->LineObjects.Items[0].Arrow);
  EXPECT_EQ(doc->LineObjects.Items[0].ArrowPosition, 1);
  EXPECT_EQ(doc->LineObjects.Items[0].Pen.Style, 255); // the low byte of the stored style
  ASSERT_EQ(doc->BitmapObjects.Items.size(), 1u);
  EXPECT_TRUE(doc->BitmapObjects.Items[0].Stretch);

  doc->WriteMapLines();
  doc->WriteMapBitmaps();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Scalar("SELECT Arrow FROM MapLines").toInt(), -1);
  // The position is stored like a switch, 1 as -1. The round trip test sends position 1 through
  // this same form and gets 1 back.
  EXPECT_EQ(Scalar("SELECT ArrowPosition FROM MapLines").toInt(), -1);
  EXPECT_EQ(Scalar("SELECT Style FROM MapLines").toInt(), -1); // the byte stored signed
  // Saving replaced the row numbered 7 with one numbered by its place in the collection.
  EXPECT_EQ(Scalar("SELECT LineNumber FROM MapLines").toInt(), 1);
  EXPECT_EQ(Scalar("SELECT Stretch FROM MapBitmaps").toInt(), -1);
  EXPECT_EQ(Scalar("SELECT AspectRatio FROM MapBitmaps").toInt(), 0);
}

// The reader does not filter by project, and the writer stores whatever was read under the current
// project. Two rows, one of them marked OTHER, therefore end up as two rows of P1.
TEST_F(MapTables, RowsOfOtherProjectsAndOddNumbersAreReadInStoredOrderAndRenumbered) {
  Exec("INSERT INTO MapRectangles (ProjectNumber, RectangleNumber, [Left], [Right], [Top], [Bottom], Width, Style, "
       "Color, FillColor) VALUES ('OTHER', 9, 1, 2, 3, 4, 1, 0, 0, 5)");
  Exec("INSERT INTO MapRectangles (ProjectNumber, RectangleNumber, [Left], [Right], [Top], [Bottom], Width, Style, "
       "Color, FillColor) VALUES ('P1', 3, 10, 20, 30, 40, 1, 0, 0, 6)");
  doc->ReadMapRectangles();
  ASSERT_EQ(doc->RectangleObjects.Items.size(), 2u);
  EXPECT_EQ(doc->RectangleObjects.Items[0].FillColor, 5);
  EXPECT_EQ(doc->RectangleObjects.Items[1].FillColor, 6);
  EXPECT_FLOAT_EQ(doc->RectangleObjects.Items[1].Rect.Left, 10.f);
  doc->WriteMapRectangles();
  EXPECT_EQ(Scalar("SELECT Count(*) FROM MapRectangles WHERE ProjectNumber = 'P1'").toInt(), 2);
  // This box was stored with number 3, but was read second, so it is written as 2.
  EXPECT_EQ(Scalar("SELECT RectangleNumber FROM MapRectangles WHERE FillColor = 6").toInt(), 2);
}

// The values tell cutting from other ways to make a whole number: rounding would turn 359.9 into
// 360, and rounding down would turn -0.5 into -1 and -10.7 into -11.
TEST_F(MapTables, NorthArrowAzimuthIsCutTowardZero) {
  const struct {
    double stored;
    int expected;
  } cases[] = {{359.9, 359}, {-0.5, 0}, {-10.7, -10}, {90.0, 90}};
  int n = 0;
  for (const auto& c : cases)
    Exec("INSERT INTO MapNorthArrows (ProjectNumber, NorthArrowNumber, X, Y, Azimuth, [Size], Code) VALUES ('P1', :N, "
         "0, 0, :A, 10, 1)",
         {{"N", ++n}, {"A", c.stored}});
  doc->ReadMapNorthArrows();
  ASSERT_EQ(doc->NorthArrowObjects.Items.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(doc->NorthArrowObjects.Items[i].Azimuth, cases[i].expected);
}

TEST_F(MapTables, OldNorthArrowTableGainsAzimuthSizeAndCode) {
  Exec("DROP TABLE MapNorthArrows");
  // The old layout of four columns; the insert below names none and so relies on their order.
  Exec("CREATE TABLE MapNorthArrows (ProjectNumber TEXT (100), NorthArrowNumber LONG, X DOUBLE, Y DOUBLE)");
  Exec("INSERT INTO MapNorthArrows VALUES ('P1', 1, 150, 250)");
  doc = NewDocument();
  doc->ReadMapNorthArrows();
  EXPECT_TRUE(messages.empty());
  // mid(4) skips the four old columns; what follows must be the added ones, in this order.
  EXPECT_EQ(Columns("MapNorthArrows").mid(4), (QStringList{"Azimuth", "Size", "Code"}));
  ASSERT_EQ(doc->NorthArrowObjects.Items.size(), 1u);
  const SArrow& a = doc->NorthArrowObjects.Items[0];
  EXPECT_EQ(a.X, 150);
  EXPECT_EQ(a.Y, 250);
  // Empty new columns read as a new north arrow's values.
  EXPECT_EQ(a.Azimuth, 0);
  EXPECT_EQ(a.Size, 10);
  EXPECT_EQ(a.Code, 1);

  doc->NorthArrowObjects.Items[0].Azimuth = 30;
  doc->WriteMapNorthArrows();
  EXPECT_TRUE(messages.empty());
  // The added column is not just readable: a changed azimuth must reach the file too.
  EXPECT_EQ(Scalar("SELECT Azimuth FROM MapNorthArrows").toInt(), 30);
}

TEST_F(MapTables, OldPolygonTableGainsFillColor) {
  Exec("DROP TABLE MapPolygons");
  Exec("CREATE TABLE MapPolygons (ProjectNumber TEXT (100), PolyNumber LONG, PIndex LONG, X DOUBLE, Y DOUBLE, Width "
       "LONG, Style LONG, Color LONG)");
  // Object number 0 and vertex number 1 are the first valid places in a vertex table, so this row
  // becomes a polygon of one point.
  Exec("INSERT INTO MapPolygons VALUES ('P1', 0, 1, 5, 6, 2, 0, 255)");
  doc = NewDocument();
  doc->ReadMapPolygons();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Columns("MapPolygons").last(), QStringLiteral("FillColor"));
  ASSERT_EQ(doc->PolygonObjects.Items.size(), 1u);
  // The added column is empty, so the colour must be the one a newly made polygon has.
  EXPECT_EQ(doc->PolygonObjects.Items[0].FillColor, SRealPolygon{}.FillColor);
  EXPECT_EQ(doc->PolygonObjects.Items[0].Pen.Color, 255);
}

// Unlike the polygon table, this one is not given the missing column on loading. Reading and
// saving each report one error, and the stored row must outlast the failed save.
TEST_F(MapTables, RectangleTableWithoutFillColorFailsToLoadAndToSave) {
  Exec("DROP TABLE MapRectangles");
  Exec("CREATE TABLE MapRectangles (ProjectNumber TEXT (100), RectangleNumber LONG, [Left] DOUBLE, [Right] DOUBLE, "
       "[Top] DOUBLE, [Bottom] DOUBLE, Width LONG, Style LONG, Color LONG)");
  Exec("INSERT INTO MapRectangles VALUES ('P1', 1, 1, 2, 3, 4, 1, 0, 0)");
  doc = NewDocument();
  doc->ReadMapRectangles();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Error reading MapRectanglesTable."));
  EXPECT_EQ(messages[0].flags, unsigned(plat::MB_OK | plat::MB_ICONERROR));

  // Cleared so that the save's message is again the first and only one.
  messages.clear();
  doc->RectangleObjects.Items = {Box(0, 1, 1, 0, 7)};
  doc->WriteMapRectangles();
  ASSERT_EQ(messages.size(), 1u);
  // Just the start is compared, since the text of the database error follows it.
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Error saving MapRectanglesTable. EDatabaseError")))
      << messages[0].text.toStdString();
  // The failed save kept the stored row.
  EXPECT_EQ(Scalar("SELECT Count(*) FROM MapRectangles").toInt(), 1);
  // The box that failed to save has its left edge at 0, so a 1 here proves that the remaining row
  // is the old one.
  EXPECT_EQ(Scalar("SELECT [Left] FROM MapRectangles").toInt(), 1);
}

TEST_F(MapTables, OverlongPictureFileNameFailsTheSaveAndKeepsTheLastSavedRows) {
  SDBitmap good;
  good.FileName = QStringLiteral("first.bmp");
  doc->BitmapObjects.Items = {good};
  doc->WriteMapBitmaps();
  ASSERT_TRUE(messages.empty());

  SDBitmap bad;
  // One character more than the column takes; 200 is the longest name that fits, as the last save
  // of this test shows.
  bad.FileName = QString(201, QLatin1Char('a'));
  SDBitmap fits;
  fits.FileName = QString(200, QLatin1Char('b'));
  // The name that fits comes first, so its row must be undone as well when the second one fails.
  doc->BitmapObjects.Items = {fits, bad, good};
  doc->WriteMapBitmaps();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Error saving MapBitmapsTable. EDatabaseError")))
      << messages[0].text.toStdString();
  EXPECT_EQ(Scalar("SELECT Count(*) FROM MapBitmaps").toInt(), 1);
  EXPECT_EQ(Scalar("SELECT FileName FROM MapBitmaps").toString(), QStringLiteral("first.bmp"));

  messages.clear();
  doc->BitmapObjects.Items = {fits};
  doc->WriteMapBitmaps();
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(Scalar("SELECT Length(FileName) FROM MapBitmaps").toInt(), 200);
}

TEST_F(MapTables, VertexTablesStoreWholeNumbersAndPlaceRowsByTheirNumbers) {
  SRealPolyline a;
  // Both signs are needed to show cutting toward zero: 12.7 is stored as 12 and -12.7 as -12,
  // where rounding would give 13 and -13.
  a.Points = {{12.7, -12.7}, {1, 1}};
  a.Pen = TVornPen{9, 1, 2};
  SRealPolyline empty;
  doc->PolylineObjects.Items = {a, empty, a};
  doc->WriteMapPolylines();
  ASSERT_TRUE(messages.empty());
  // The empty polyline has no vertex to store, yet it uses up number 1, and the copy after it is
  // stored as number 2.
  EXPECT_EQ(Scalar("SELECT Count(*) FROM MapPolylines WHERE PolyNumber = 1").toInt(), 0);
  EXPECT_EQ(Scalar("SELECT X FROM MapPolylines WHERE PolyNumber = 0 AND PIndex = 1").toInt(), 12);

  doc->ReadMapPolylines();
  // The highest number found is 2, so three objects are made, and the one without rows keeps no
  // points and a default pen.
  ASSERT_EQ(doc->PolylineObjects.Items.size(), 3u);
  EXPECT_DOUBLE_EQ(doc->PolylineObjects.Items[0].Points[0].x, 12.0);
  EXPECT_DOUBLE_EQ(doc->PolylineObjects.Items[0].Points[0].y, -12.0);
  EXPECT_TRUE(doc->PolylineObjects.Items[1].Points.empty());
  EXPECT_EQ(doc->PolylineObjects.Items[1].Pen, TVornPen{});
  EXPECT_EQ(doc->PolylineObjects.Items[2].Pen, a.Pen);

  // The empty object last: it leaves no trace.
  doc->PolylineObjects.Items = {a, empty};
  doc->WriteMapPolylines();
  doc->ReadMapPolylines();
  // With no rows of its own and no higher number after it, the empty object cannot be told from
  // one that never existed.
  EXPECT_EQ(doc->PolylineObjects.Items.size(), 1u);

  // Rows out of order, a gap in the vertices and rows without a place.
  Exec("DELETE FROM MapPolylines");
  // Vertex 3 is stored before vertex 1, and there is no vertex 2.
  Exec("INSERT INTO MapPolylines (ProjectNumber, PolyNumber, PIndex, X, Y) VALUES ('P1', 1, 3, 7, 8)");
  Exec("INSERT INTO MapPolylines (ProjectNumber, PolyNumber, PIndex, X, Y) VALUES ('P1', 1, 1, 5, 6)");
  // Objects count from 0 and vertices from 1, so this object number of -1 and the vertex number 0
  // in the next row have no place and are passed over without a message.
  Exec("INSERT INTO MapPolylines (ProjectNumber, PolyNumber, PIndex, X, Y) VALUES ('P1', -1, 1, 5, 6)");
  Exec("INSERT INTO MapPolylines (ProjectNumber, PolyNumber, PIndex, X, Y) VALUES ('P1', 0, 0, 5, 6)");
  doc->ReadMapPolylines();
  EXPECT_TRUE(messages.empty());
  // Object number 1 calls for two objects, though no usable row belongs to object 0.
  ASSERT_EQ(doc->PolylineObjects.Items.size(), 2u);
  ASSERT_EQ(doc->PolylineObjects.Items[1].Points.size(), 3u);
  EXPECT_DOUBLE_EQ(doc->PolylineObjects.Items[1].Points[0].x, 5.0);
  // The place of the missing vertex 2 is kept and filled with zero, so vertex 3 still lands at
  // index 2.
  EXPECT_DOUBLE_EQ(doc->PolylineObjects.Items[1].Points[1].x, 0.0);
  EXPECT_DOUBLE_EQ(doc->PolylineObjects.Items[1].Points[2].y, 8.0);
}

TEST_F(MapTables, FailedVertexUndoesTheWholeSave) {
  SRealPolygon pg;
  pg.Points = {{1, 1}, {2, 2}, {3, 1}};
  doc->PolygonObjects.Items = {pg};
  doc->WriteMapPolygons();
  ASSERT_TRUE(messages.empty());
  // The column holds 100 characters, so rows with this project number of 101 cannot be stored.
  doc->CurrentDb.ProjectNumber = QString(101, QLatin1Char('p')); // longer than the column
  doc->PolygonObjects.Items = {pg, pg};
  doc->WriteMapPolygons();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Error saving Location Map Polygons."));
  // These are the three vertices of the first save. A completed second save would have left six,
  // and one that had only removed the old rows would have left none.
  EXPECT_EQ(Scalar("SELECT Count(*) FROM MapPolygons").toInt(), 3);
}

TEST_F(MapTables, MissingLogDatabaseIsReportedAndNeverCreated) {
  // The folder exists and just the file is missing, so a database opened carelessly could be
  // created here.
  const QString missing = QFileInfo(file).dir().filePath(QStringLiteral("P2lodrin.mdb"));
  doc->SetLogDbFile(missing);
  // Gives the save a row to write, which must not turn up in either file.
  doc->LineObjects.Items = {SLocLine{}};
  doc->ReadMapLines();
  doc->WriteMapLines();
  doc->ReadMapPolylines();
  // One message for each of the three calls, in the order of the calls.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Error reading MapLinesTable."));
  EXPECT_TRUE(messages[1].text.startsWith(QStringLiteral("Error saving MapLinesTable. EDatabaseError")));
  EXPECT_TRUE(messages[2].text.startsWith(QStringLiteral("Error reading PolylinesTable. EDatabaseError")));
  EXPECT_FALSE(QFileInfo::exists(missing));
  // The former project's file was not touched.
  EXPECT_EQ(Scalar("SELECT Count(*) FROM MapLines").toInt(), 0);
}

/*
 * Checks how a template is written to its database tables, read back, and removed. The fixture
 * gives each test a fresh database, FullTemplate supplies a record with distinctive values,
 * SaveTemplate stores it, OpenTemplate reads it into a second record, and ExpectSameTemplate
 * compares the two. The other tests change the tables by hand to reach missing rows, older table
 * shapes, odd flag values and failures halfway. A newly stored field needs a value in FullTemplate
 * and a line in ExpectSameTemplate, or the round trip does not cover it.
 */
#include "PrintQString.h"
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "templates/TemplateStore.h"

#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "SectionRecords.h"
#include "StrataRecords.h"
#include "TemplateRecords.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Records the message requests and answers them with OK, so that a test can count and read them
// without a dialog. The callback holds the address of this object, so it must not be moved, and
// the list is declared before the answerers so that it is destroyed after them.
struct Messages {
  std::vector<plat::MessageRequest> shown;
  plat::ScopedAnswerers answerers{[this](const plat::MessageRequest& r) {
    shown.push_back(r);
    return plat::IDOK;
  }};
};

// The face name goes through SetLogFontFaceName because a LOGFONTA keeps it in a fixed array of 32
// characters, the ending zero included. The names used with this helper are shorter and come back
// whole.
LOGFONTA Font(int height, int weight, bool italic, bool underline, const char* face) {
  LOGFONTA f;
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfItalic = italic ? 1 : 0;
  f.lfUnderline = underline ? 1 : 0;
  SetLogFontFaceName(f, S(face));
  return f;
}

// The arguments are in the order of the record: colour, style, width. The cast is needed because
// brace initialisation refuses to narrow an int to a byte.
TVornPen Pen(TColor c, int style, int width) { return TVornPen{c, std::uint8_t(style), width}; }

// A template with every block, every stored field away from its default and
// every kind of item.
STemplate FullTemplate() {
  // The name is left unset, since SaveTemplate writes the name it is given into the record.
  STemplate t;
  // The values follow the declaration order of the record's members. The three fonts differ in
  // height, face and flags, so a font read from the columns of another one fails the comparison.
  t.TitleBar = {TRect{100, 200, 2700, 900}, true, 0x00C0C0C0, Pen(255, 1, 3), Font(-16, 700, true, false, "Arial"),
                Font(-12, 400, false, true, "Times New Roman"), Font(-10, 400, true, true, "Courier New"),
                0x0000FF, 0x00FF00, 0xFF0000, true};
  t.Headers = {{S("Project"), 150, 250}, {S("Drawn by"), 150, 400}, {S("Date"), 1500, 250}};
  t.Legend.Rect = {2000, 1000, 2700, 1800};
  t.Legend.Visible = true;
  t.Legend.BKColor = 0x00FFFFF0;
  t.Legend.Frame = Pen(1, 2, 2);
  t.Legend.Title = S("Legend");
  t.Legend.TitleX = 2050;
  t.Legend.TitleY = 1020;
  t.Legend.ShowName = true;
  t.Legend.TitleFont = Font(-14, 700, false, true, "Arial");
  t.Legend.NameFont = Font(-9, 400, true, false, "Arial Narrow");
  t.Legend.TitleFontColor = 77;
  t.Legend.NameFontColor = 78;
  t.Legend.NumberOfColumns = 2;
  t.Legend.ColumnWidth = 300;
  t.Legend.SymbolWidth = 30;
  t.Legend.SymbolHeight = 20;
  t.ScaleBar.X = 300;
  t.ScaleBar.Y = 1900;
  t.ScaleBar.Visible = true;
  t.ScaleBar.Title = S("Scale");
  t.ScaleBar.Height = 15;
  t.ScaleBar.Length = 25.5;
  t.ScaleBar.Divisions = 5;
  t.ScaleBar.Font = Font(-8, 400, false, false, "Small Fonts");
  t.ScaleBar.FontColor = 12;
  t.ScaleBar.BarColor = 13;

  SFence& f = t.Fence;
  f.FenceAreaRect = {150, 1000, 1900, 1850};
  f.FramePen = Pen(3, 0, 2);
  f.HorzAxis = {3, true, S("Distance (m)"), 50.0, 10.0};
  f.VertAxis = {5, false, S("Elevation (m)"), 5.0, 1.0};
  f.AxisFont = Font(-11, 700, true, true, "Verdana");
  f.FAxisFontColor = 21;
  // The three slots get different widths, pens, types and names, so that a value stored under the
  // wrong slot number is noticed.
  f.FBoreholeWidth1 = 12.5;
  f.FBoreholeWidth2 = 8.0;
  f.FBoreholeWidth3 = 20.25;
  f.BoreholeLinePen1 = Pen(31, 1, 1);
  f.BoreholeLinePen2 = Pen(32, 2, 2);
  f.BoreholeLinePen3 = Pen(33, 3, 3);
  f.XSectionLinePen = Pen(34, 4, 4);
  f.FBoreholeType1 = S("Text");
  f.FBoreholeType2 = S("Lithology");
  f.FBoreholeType3 = S("Double Graph");
  f.FBoreholeName1 = S("Field notes");
  // The word EMPTY is plain text here and must come back as it is, just as the empty string two
  // lines below must come back empty.
  f.FBoreholeName12 = S("EMPTY");
  f.FBoreholeName2 = S("");
  f.FBoreholeName22 = S("x");
  f.FBoreholeName3 = S("Blows");
  f.FBoreholeName32 = S("CPT");
  // Most values are derived from the index, so that two swapped graphs do not compare equal. Graph
  // 3, for example, has a minimum of -4.5, grid spacings of 1.5 and 6.0, a grid pen of style 3 and
  // width 4, and point type 6. It is also the one graph with a logarithmic scale and without a
  // grid.
  for (int i = 0; i < 6; ++i) {
    STemGraph& g = f.Graphs[size_t(i)];
    g.ShowTitles = i % 2 == 0;
    g.Title = S("Graph %1").arg(i);
    g.UnitTitle = S("kPa");
    // Odd graphs are bold, graph 1 alone is italic and graph 2 alone is underlined, which keeps
    // the three font attributes apart.
    g.TitleFont = Font(-(8 + i), i % 2 ? 700 : 400, i == 1, i == 2, "Arial");
    g.TitleFontColor = 100 + i;
    g.Maximum = 50.0 + i;
    g.Minimum = -1.5 * i;
    g.LogScale = i == 3;
    g.Grid = i != 3;
    g.GridPen = Pen(200 + i, i % 5, 1 + i);
    g.GridHorzSpacing = 0.5 * i;
    g.GridVertSpacing = 2.0 * i;
    g.LinePen = Pen(300 + i, (i + 1) % 5, 2);
    g.Fill = i == 4;
    g.FillColor = 400 + i;
    g.PointSize = 3 + i;
    g.PointType = (i * 2) % 11;
    g.PointColor = 500 + i;
    g.BackgroundColor = 600 + i;
    g.Background = i == 5;
  }
  // The second value is 10 in each TVornFont of these tests, the same as in the defaults that the
  // legacy test expects.
  f.ColumnFont1 = TVornFont{41, 10, S("Tahoma"), 9, 1};
  f.ColumnFont2 = TVornFont{42, 10, S("Georgia"), 11, 5};
  f.ColumnFont3 = TVornFont{43, 10, S("Arial"), 12, 14};
  // For each of these settings one column holds the default that a missing value would give (8, 1
  // and 4) and the other two hold something else.
  f.Orientation1 = 9;
  f.Orientation2 = 8;
  f.Orientation3 = 9;
  f.HAlign1 = 6;
  f.HAlign2 = 2;
  f.HAlign3 = 1;
  f.VAlign1 = 3;
  f.VAlign2 = 5;
  f.VAlign3 = 4;
  f.BoreholeFont = Font(-10, 700, false, false, "Arial");
  f.FBoreHoleFontColor = 51;
  f.FHoleLabelPosition = 3;
  f.FWellSymbolPosition = 2;
  f.FWellSymbolColor = 52;
  f.FWellSymbolSize = 14;
  f.ElevationFont = Font(-9, 400, true, false, "Arial");
  f.FElevationFontColor = 53;
  f.FElevLabelPosition = 4;
  f.XSectionFont = Font(-7, 700, true, true, "Calibri");
  f.XSectionFontColor = 54;
  f.XSectionLabelPosition = 3;
  f.XSectionSymbolPosition = 4;
  f.XSectionSymbolColor = 55;
  f.XSectionSymbolSize = 12;
  f.FTopBestFit = true;
  f.FBottomBestFit = true;
  f.FTopElevation = 120.5;
  f.FBottomElevation = -30.25;
  f.FXSecUnits = 3;
  f.FXScale = 500.0;
  f.FYScale = 50.0;
  f.FScaleUnits = 2;

  SKeyMap& k = t.KeyMap;
  k.Visible = true;
  k.Rect = {2000, 200, 2700, 900};
  k.Margin = 20;
  k.Border = Pen(61, 1, 2);
  k.SymbolSize = 6;
  k.SelSymbolSize = 9;
  k.SymbolColor = 62;
  k.SelSymbolColor = 63;
  k.FillColor = 64;
  k.PathLine = Pen(65, 2, 3);
  k.Title = S("Location");
  k.TitleX = 2100;
  k.TitleY = 210;
  k.TitleFont = Font(-12, 700, false, false, "Arial");
  k.LabelFont = Font(-8, 400, false, false, "Arial");
  k.SelLabelFont = Font(-9, 700, true, false, "Arial");
  k.CurXSectLabelFont = TVornFont{66, 10, S("Arial Black"), 8, 1};
  k.AllXSectLabelFont = TVornFont{67, 10, S("Arial"), 7, 7};
  k.TitleFontColor = 68;
  k.LabelFontColor = 69;
  k.SelLabelFontColor = 70;
  // The path and borehole flags are false and the flags from the grid onwards are true, so a flag
  // read from a column of the other group is noticed.
  k.ShowPath = false;
  k.ShowAllPaths = false;
  k.ShowSelectedBoreholes = false;
  k.ShowAllBoreholes = false;
  k.ShowGrid = true;
  k.ShowAxis = true;
  k.ShowRects = true;
  k.ShowLines = true;
  k.ShowPolylines = true;
  k.ShowPolygons = true;
  k.ShowEllipses = true;

  // The page size is in whole units, 210 x 297 millimetres, while the layout rectangles count in
  // hundredths of the unit.
  t.Page.Type = SPage::A4;
  t.Page.Width = 210.0;
  t.Page.Height = 297.0;
  t.Page.Units = SPage::Millimetres;
  t.Page.Direction = SPage::Portrait;
  t.Password = S("stored-form");

  // The text is full of backslashes and braces, which must reach the database and return without
  // being changed. The second paragraph has its flag off and its last number at zero, so those
  // values are covered too.
  t.Paragraphs = {{10, 20, 300, 120, S("{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Note\\par}"), 71, 72, true, 2},
                  {400, 20, 700, 90, S("{\\rtf1 plain}"), 73, 74, false, 0}};
  t.Bitmaps = {{S("logo.bmp"), 10, 10, 110, 60, 60, 35, true, false},
               {S("north.bmp"), 200, 10, 260, 70, 230, 40, false, true}};
  // The arrow sizes 8, 12 and 0 are all below 100. The test of a failing save relies on this,
  // because its replacement table refuses anything larger.
  t.Lines = {SLine{10, 500, 900, 900, Pen(81, 0, 2), true, false, 8},
             SLine{20, 40, 30, 60, Pen(82, 2, 1), true, true, 12}, SLine{1, 2, 3, 4, Pen(83, 5, 1), false, false, 0}};
  t.Rectangles = {SRectangle{5, 6, 700, 800, true, Pen(91, 1, 3), 92}, SRectangle{1, 1, 2, 2, false, Pen(0, 0, 1), 0}};
  return t;
}

// The field's name is added to the message because a failure is reported at the line in the shared
// helper, not at the test that called it. The check does not stop the run, so one pass lists each
// field that differs.
#define EXPECT_FIELD(a, b, x) EXPECT_EQ((a).x, (b).x) << #x

void ExpectSameGraph(const STemGraph& a, const STemGraph& b) {
  EXPECT_FIELD(a, b, ShowTitles);
  EXPECT_FIELD(a, b, Title);
  EXPECT_FIELD(a, b, UnitTitle);
  EXPECT_FIELD(a, b, TitleFont);
  EXPECT_FIELD(a, b, TitleFontColor);
  // Real numbers are compared exactly, without a tolerance. The values in FullTemplate, such as
  // 25.5 and -30.25, have an exact binary form, so storing them as doubles loses nothing.
  EXPECT_FIELD(a, b, Maximum);
  EXPECT_FIELD(a, b, Minimum);
  EXPECT_FIELD(a, b, LogScale);
  EXPECT_FIELD(a, b, Grid);
  EXPECT_FIELD(a, b, GridPen);
  EXPECT_FIELD(a, b, GridHorzSpacing);
  EXPECT_FIELD(a, b, GridVertSpacing);
  EXPECT_FIELD(a, b, LinePen);
  EXPECT_FIELD(a, b, Fill);
  EXPECT_FIELD(a, b, FillColor);
  EXPECT_FIELD(a, b, PointSize);
  EXPECT_FIELD(a, b, PointType);
  EXPECT_FIELD(a, b, PointColor);
  EXPECT_FIELD(a, b, BackgroundColor);
  EXPECT_FIELD(a, b, Background);
}

void ExpectSameAxis(const SFence::Axis& a, const SFence::Axis& b) {
  EXPECT_FIELD(a, b, Position);
  EXPECT_FIELD(a, b, ShowGrid);
  EXPECT_FIELD(a, b, Title);
  EXPECT_FIELD(a, b, Major);
  EXPECT_FIELD(a, b, Minor);
}

// Every stored field; the run-time rectangles and the unstored other-path pen are left out.
void ExpectSameTemplate(const STemplate& a, const STemplate& b) {
  // The name is compared with its letter case. A test that reads under another spelling or another
  // name must make the two names equal before it calls this.
  EXPECT_FIELD(a, b, Name);
  EXPECT_FIELD(a, b, Password);

  const STitle &ta = a.TitleBar, &tb = b.TitleBar;
  EXPECT_FIELD(ta, tb, Rect);
  EXPECT_FIELD(ta, tb, Visible);
  EXPECT_FIELD(ta, tb, BKColor);
  EXPECT_FIELD(ta, tb, Frame);
  EXPECT_FIELD(ta, tb, TitleFont);
  EXPECT_FIELD(ta, tb, HeadingFont);
  EXPECT_FIELD(ta, tb, DataFont);
  EXPECT_FIELD(ta, tb, TitleFontColor);
  EXPECT_FIELD(ta, tb, HeadingFontColor);
  EXPECT_FIELD(ta, tb, DataFontColor);
  EXPECT_FIELD(ta, tb, HeaderAlignLeft);

  // The sizes have to match before the loop may index both lists. ASSERT leaves only this
  // function, which is why it must return void, and the calling test goes on after it.
  ASSERT_EQ(a.Headers.size(), b.Headers.size());
  for (size_t i = 0; i < a.Headers.size(); ++i) {
    EXPECT_FIELD(a.Headers[i], b.Headers[i], Header);
    EXPECT_FIELD(a.Headers[i], b.Headers[i], X);
    EXPECT_FIELD(a.Headers[i], b.Headers[i], Y);
  }

  const SLegend &la = a.Legend, &lb = b.Legend;
  EXPECT_FIELD(la, lb, Rect);
  EXPECT_FIELD(la, lb, Visible);
  EXPECT_FIELD(la, lb, BKColor);
  EXPECT_FIELD(la, lb, Frame);
  EXPECT_FIELD(la, lb, Title);
  EXPECT_FIELD(la, lb, TitleX);
  EXPECT_FIELD(la, lb, TitleY);
  EXPECT_FIELD(la, lb, ShowName);
  EXPECT_FIELD(la, lb, TitleFont);
  EXPECT_FIELD(la, lb, NameFont);
  EXPECT_FIELD(la, lb, TitleFontColor);
  EXPECT_FIELD(la, lb, NameFontColor);
  EXPECT_FIELD(la, lb, NumberOfColumns);
  EXPECT_FIELD(la, lb, ColumnWidth);
  EXPECT_FIELD(la, lb, SymbolWidth);
  EXPECT_FIELD(la, lb, SymbolHeight);

  const SScaleBar &sa = a.ScaleBar, &sb = b.ScaleBar;
  EXPECT_FIELD(sa, sb, X);
  EXPECT_FIELD(sa, sb, Y);
  EXPECT_FIELD(sa, sb, Visible);
  EXPECT_FIELD(sa, sb, Title);
  EXPECT_FIELD(sa, sb, Height);
  EXPECT_FIELD(sa, sb, Length);
  EXPECT_FIELD(sa, sb, Divisions);
  EXPECT_FIELD(sa, sb, Font);
  EXPECT_FIELD(sa, sb, FontColor);
  EXPECT_FIELD(sa, sb, BarColor);

  const SFence &fa = a.Fence, &fb = b.Fence;
  EXPECT_FIELD(fa, fb, FenceAreaRect);
  EXPECT_FIELD(fa, fb, FramePen);
  ExpectSameAxis(fa.HorzAxis, fb.HorzAxis);
  ExpectSameAxis(fa.VertAxis, fb.VertAxis);
  EXPECT_FIELD(fa, fb, AxisFont);
  EXPECT_FIELD(fa, fb, FAxisFontColor);
  EXPECT_FIELD(fa, fb, FBoreholeWidth1);
  EXPECT_FIELD(fa, fb, FBoreholeWidth2);
  EXPECT_FIELD(fa, fb, FBoreholeWidth3);
  EXPECT_FIELD(fa, fb, BoreholeLinePen1);
  EXPECT_FIELD(fa, fb, BoreholeLinePen2);
  EXPECT_FIELD(fa, fb, BoreholeLinePen3);
  EXPECT_FIELD(fa, fb, XSectionLinePen);
  EXPECT_FIELD(fa, fb, FBoreholeType1);
  EXPECT_FIELD(fa, fb, FBoreholeType2);
  EXPECT_FIELD(fa, fb, FBoreholeType3);
  EXPECT_FIELD(fa, fb, FBoreholeName1);
  EXPECT_FIELD(fa, fb, FBoreholeName12);
  EXPECT_FIELD(fa, fb, FBoreholeName2);
  EXPECT_FIELD(fa, fb, FBoreholeName22);
  EXPECT_FIELD(fa, fb, FBoreholeName3);
  EXPECT_FIELD(fa, fb, FBoreholeName32);
  for (size_t i = 0; i < 6; ++i) {
    // The six graphs share one helper and so the same field names. The trace adds the graph's
    // number to a failure message.
    SCOPED_TRACE(testing::Message() << "graph " << i);
    ExpectSameGraph(fa.Graphs[i], fb.Graphs[i]);
  }
  EXPECT_FIELD(fa, fb, ColumnFont1);
  EXPECT_FIELD(fa, fb, ColumnFont2);
  EXPECT_FIELD(fa, fb, ColumnFont3);
  EXPECT_FIELD(fa, fb, Orientation1);
  EXPECT_FIELD(fa, fb, Orientation2);
  EXPECT_FIELD(fa, fb, Orientation3);
  EXPECT_FIELD(fa, fb, HAlign1);
  EXPECT_FIELD(fa, fb, HAlign2);
  EXPECT_FIELD(fa, fb, HAlign3);
  EXPECT_FIELD(fa, fb, VAlign1);
  EXPECT_FIELD(fa, fb, VAlign2);
  EXPECT_FIELD(fa, fb, VAlign3);
  EXPECT_FIELD(fa, fb, BoreholeFont);
  EXPECT_FIELD(fa, fb, FBoreHoleFontColor);
  EXPECT_FIELD(fa, fb, FHoleLabelPosition);
  EXPECT_FIELD(fa, fb, FWellSymbolPosition);
  EXPECT_FIELD(fa, fb, FWellSymbolColor);
  EXPECT_FIELD(fa, fb, FWellSymbolSize);
  EXPECT_FIELD(fa, fb, ElevationFont);
  EXPECT_FIELD(fa, fb, FElevationFontColor);
  EXPECT_FIELD(fa, fb, FElevLabelPosition);
  EXPECT_FIELD(fa, fb, XSectionFont);
  EXPECT_FIELD(fa, fb, XSectionFontColor);
  EXPECT_FIELD(fa, fb, XSectionLabelPosition);
  EXPECT_FIELD(fa, fb, XSectionSymbolPosition);
  EXPECT_FIELD(fa, fb, XSectionSymbolColor);
  EXPECT_FIELD(fa, fb, XSectionSymbolSize);
  EXPECT_FIELD(fa, fb, FTopBestFit);
  EXPECT_FIELD(fa, fb, FBottomBestFit);
  EXPECT_FIELD(fa, fb, FTopElevation);
  EXPECT_FIELD(fa, fb, FBottomElevation);
  EXPECT_FIELD(fa, fb, FXSecUnits);
  EXPECT_FIELD(fa, fb, FXScale);
  EXPECT_FIELD(fa, fb, FYScale);
  EXPECT_FIELD(fa, fb, FScaleUnits);

  const SKeyMap &ka = a.KeyMap, &kb = b.KeyMap;
  EXPECT_FIELD(ka, kb, Visible);
  EXPECT_FIELD(ka, kb, Rect);
  EXPECT_FIELD(ka, kb, Margin);
  EXPECT_FIELD(ka, kb, Border);
  EXPECT_FIELD(ka, kb, SymbolSize);
  EXPECT_FIELD(ka, kb, SelSymbolSize);
  EXPECT_FIELD(ka, kb, SymbolColor);
  EXPECT_FIELD(ka, kb, SelSymbolColor);
  EXPECT_FIELD(ka, kb, FillColor);
  EXPECT_FIELD(ka, kb, PathLine);
  EXPECT_FIELD(ka, kb, Title);
  EXPECT_FIELD(ka, kb, TitleX);
  EXPECT_FIELD(ka, kb, TitleY);
  EXPECT_FIELD(ka, kb, TitleFont);
  EXPECT_FIELD(ka, kb, LabelFont);
  EXPECT_FIELD(ka, kb, SelLabelFont);
  EXPECT_FIELD(ka, kb, CurXSectLabelFont);
  EXPECT_FIELD(ka, kb, AllXSectLabelFont);
  EXPECT_FIELD(ka, kb, TitleFontColor);
  EXPECT_FIELD(ka, kb, LabelFontColor);
  EXPECT_FIELD(ka, kb, SelLabelFontColor);
  EXPECT_FIELD(ka, kb, ShowPath);
  EXPECT_FIELD(ka, kb, ShowAllPaths);
  EXPECT_FIELD(ka, kb, ShowSelectedBoreholes);
  EXPECT_FIELD(ka, kb, ShowAllBoreholes);
  EXPECT_FIELD(ka, kb, ShowGrid);
  EXPECT_FIELD(ka, kb, ShowAxis);
  EXPECT_FIELD(ka, kb, ShowRects);
  EXPECT_FIELD(ka, kb, ShowLines);
  EXPECT_FIELD(ka, kb, ShowPolylines);
  EXPECT_FIELD(ka, kb, ShowPolygons);
  EXPECT_FIELD(ka, kb, ShowEllipses);

  EXPECT_FIELD(a.Page, b.Page, Type);
  EXPECT_FIELD(a.Page, b.Page, Width);
  EXPECT_FIELD(a.Page, b.Page, Height);
  EXPECT_FIELD(a.Page, b.Page, Units);
  EXPECT_FIELD(a.Page, b.Page, Direction);

  // The page objects have field-wise equality.
  EXPECT_EQ(a.Paragraphs, b.Paragraphs);
  EXPECT_EQ(a.Bitmaps, b.Bitmaps);
  EXPECT_EQ(a.Lines, b.Lines);
  EXPECT_EQ(a.Rectangles, b.Rectangles);
}

// Table and column names cannot be bound as parameters, so they are put into the SQL text, while
// the template's name is bound. Count gives one row even when nothing matches, so the first value
// can be read without testing for the end, and a name that is not there gives 0.
int CountRows(plat::Database& db, const QString& table, const QString& name, const char* key = "Name") {
  plat::Query q(&db, S("SELECT Count(*) AS N FROM %1 WHERE %2 = :P").arg(plat::QuoteIdent(table), S(key)));
  q.SetParam(S("P"), name);
  q.Open();
  return q.AsInteger(0);
}

// The name is enough for saving: a legend row refers to the stratum by name, and its look is read
// from the master strata later.
StrataStruct Stratum(const char* name) {
  StrataStruct s;
  s.StrataName = S(name);
  return s;
}

// Each test gets its own fixture object, so changes to the tables, even dropped ones, do not reach
// the next test. SetUp makes a current database; a test that wants the older shape calls
// Create(true) as its first step.
class TemplateStore : public ::testing::Test {
 protected:
  void SetUp() override { Create(false); }
  void Create(bool legacy) {
    // This runs before the first Open as well, when SetUp calls it, so Close has to accept a
    // database that is not open. On a second call it lets go of the database made before.
    db.Close();
    path = cwtest::TempDir("prog") + S("/cordwane2.mdb");
    programfixture::CreateProgramDatabase(path, legacy);
    db.Open(path);
  }

  QString path;
  plat::Database db;
};

TEST_F(TemplateStore, EveryBlockAndItemSurvivesASaveAndALoad) {
  STemplate saved = FullTemplate();
  Messages messages;
  ASSERT_TRUE(SaveTemplate(db, S("Site plan"), false, saved, {Stratum("Sand"), Stratum("Clay")}));
  EXPECT_TRUE(messages.shown.empty());
  // A successful save renames the record in memory to the name it was stored under, so the
  // comparison below also covers the name.
  EXPECT_EQ(saved.Name, S("Site plan"));

  STemplate loaded;
  OpenTemplate(db, S("Site plan"), loaded, false);
  ExpectSameTemplate(saved, loaded);

  // Saving again leaves one block row, six graph rows numbered 1..6 and items numbered without gaps.
  saved.Lines.erase(saved.Lines.begin());
  ASSERT_TRUE(SaveTemplate(db, S("Site plan"), false, saved, {Stratum("Clay")}));
  EXPECT_EQ(CountRows(db, S("TemplateFence"), S("Site plan")), 1);
  EXPECT_EQ(CountRows(db, S("TemplateGraphs"), S("Site plan")), 6);
  EXPECT_EQ(CountRows(db, S("TemplateLines"), S("Site plan")), 2);
  EXPECT_EQ(CountRows(db, S("TemplateLegendStrata"), S("Site plan")), 1);
  // The rowid is the order of insertion, so this checks the order in which the graphs were written
  // as well as their numbers.
  plat::Query numbers(&db, S("SELECT Number FROM TemplateGraphs WHERE Name = :P ORDER BY rowid"));
  numbers.SetParam(S("P"), S("Site plan"));
  numbers.Open();
  // With no rows this loop would pass without checking anything; the row counts above rule that
  // out.
  for (int n = 1; !numbers.Eof(); numbers.Next(), ++n) EXPECT_EQ(numbers.AsInteger(0), n);
  plat::Query index(&db, S("SELECT [Index] FROM TemplateLines WHERE Name = :P ORDER BY rowid"));
  index.SetParam(S("P"), S("Site plan"));
  index.Open();
  for (int n = 0; !index.Eof(); index.Next(), ++n) EXPECT_EQ(index.AsInteger(0), n);

  STemplate again;
  OpenTemplate(db, S("site PLAN"), again, false);  // names ignore letter case
  // The spelling asked for differs from the stored one, and the comparison of names is exact.
  again.Name = saved.Name;
  ExpectSameTemplate(saved, again);
}

TEST_F(TemplateStore, KeepPageLeavesThePageAlone) {
  STemplate saved = FullTemplate();
  ASSERT_TRUE(SaveTemplate(db, S("T"), false, saved, {}));
  STemplate loaded;
  // The page before loading is 11 x 17 inches and the stored one 210 x 297 millimetres, so a page
  // that was read after all would show in each of the three checks.
  loaded.Page = StandardPageSizes[4];
  OpenTemplate(db, S("T"), loaded, true);
  EXPECT_EQ(loaded.Page.Width, 11.0);
  EXPECT_EQ(loaded.Page.Height, 17.0);
  EXPECT_EQ(loaded.Page.Units, SPage::Inches);
}

TEST_F(TemplateStore, ANameNoTableHoldsReadsAsZerosWithTheOptionalDefaults) {
  // The record starts full, so a zero or an empty text below proves that the read replaced the old
  // value and did not just skip the missing row.
  STemplate t = FullTemplate();
  // A copy is needed because the read works on the same record. Graphs are the exception here:
  // without stored rows they are not reset.
  STemGraph graph0 = t.Fence.Graphs[0];
  OpenTemplate(db, S("Nowhere"), t, false);
  EXPECT_EQ(t.Name, S("Nowhere"));
  EXPECT_EQ(t.TitleBar.Rect, TRect{});
  EXPECT_FALSE(t.TitleBar.Visible);
  EXPECT_EQ(t.TitleBar.Frame, (TVornPen{0, 0, 0}));
  EXPECT_EQ(LogFontFaceName(t.TitleBar.TitleFont), S(""));
  EXPECT_FALSE(t.Legend.Visible);
  EXPECT_EQ(t.Legend.Title, S(""));
  EXPECT_FALSE(t.KeyMap.ShowPath);
  EXPECT_EQ(t.ScaleBar.Length, 0.0);
  EXPECT_EQ(t.Fence.FenceAreaRect, TRect{});
  EXPECT_EQ(t.Fence.FBoreholeType1, S(""));
  EXPECT_EQ(t.Page.Width, 0.0);
  EXPECT_EQ(t.Page.Type, 0);
  EXPECT_TRUE(t.Paragraphs.empty() && t.Bitmaps.empty() && t.Lines.empty() && t.Rectangles.empty() &&
              t.Headers.empty());
  // The optional columns read as their defaults.
  EXPECT_EQ(LogFontFaceName(t.Fence.XSectionFont), S("Arial"));
  EXPECT_EQ(t.Fence.XSectionFont.lfHeight, 8);
  EXPECT_EQ(t.Fence.XSectionFont.lfWeight, 8);
  EXPECT_EQ(t.Fence.XSectionLabelPosition, 2);
  EXPECT_EQ(t.Fence.XSectionSymbolPosition, 10);
  EXPECT_EQ(t.Fence.XSectionSymbolSize, 10);
  // The width is 1 and not 0, unlike the title bar's frame above, because this pen's width is one
  // of the optional columns that have a default.
  EXPECT_EQ(t.Fence.XSectionLinePen, (TVornPen{0, 0, 1}));
  EXPECT_EQ(t.Fence.ColumnFont2.Name, S("Arial"));
  EXPECT_EQ(t.Fence.ColumnFont2.Size, 10);
  EXPECT_EQ(t.Fence.Orientation3, 8);
  EXPECT_EQ(t.Fence.HAlign1, 1);
  EXPECT_EQ(t.Fence.VAlign2, 4);
  EXPECT_EQ(t.Password, S(""));
  // Graphs without rows keep what they had.
  ExpectSameGraph(t.Fence.Graphs[0], graph0);
  // Designing it gives an empty legend.
  EXPECT_TRUE(ReadTemplateLegendStrata(db, S("Nowhere")).empty());
}

TEST_F(TemplateStore, ALegacyDatabaseGainsTheLaterColumnsAndReadsTheirDefaults) {
  Create(true);
  // Counted before the first read, since that read adds the missing columns to the table.
  const int before = int(db.ColumnNames(S("TemplateFence")).size());
  // The legacy table was created empty, so the test adds its own row. It fills four columns and
  // leaves the others null, to show that stored values stay and only the gaps get defaults.
  db.Execute(S("INSERT INTO TemplateFence (Name, FLeft, FBoreholeType1, FTopElevation) VALUES "
               "('Old', 150, 'Lithology', 99.5)"));
  STemplate t;
  OpenTemplate(db, S("Old"), t, false);
  // The number added must agree with the prefixes by which the fixture takes columns out. A later
  // column added to the schema has to be reflected in both places.
  EXPECT_EQ(int(db.ColumnNames(S("TemplateFence")).size()), before + programfixture::kLaterFenceColumns);
  EXPECT_EQ(t.Fence.FenceAreaRect.Left, 150);
  EXPECT_EQ(t.Fence.FBoreholeType1, S("Lithology"));
  EXPECT_EQ(t.Fence.FTopElevation, 99.5);
  EXPECT_EQ(LogFontFaceName(t.Fence.XSectionFont), S("Arial"));
  EXPECT_EQ(t.Fence.XSectionFont.lfHeight, 8);
  EXPECT_EQ(t.Fence.XSectionFont.lfWeight, 8);
  EXPECT_EQ(t.Fence.XSectionFont.lfItalic, 0);
  EXPECT_EQ(t.Fence.XSectionLabelPosition, 2);
  EXPECT_EQ(t.Fence.XSectionSymbolPosition, 10);
  EXPECT_EQ(t.Fence.XSectionSymbolSize, 10);
  EXPECT_EQ(t.Fence.XSectionLinePen.Width, 1);
  EXPECT_EQ(t.Fence.ColumnFont1, (TVornFont{0, 10, S("Arial"), 10, 0}));
  EXPECT_EQ(t.Fence.ColumnFont3, (TVornFont{0, 10, S("Arial"), 10, 0}));
  EXPECT_EQ(t.Fence.Orientation1, 8);
  EXPECT_EQ(t.Fence.HAlign2, 1);
  EXPECT_EQ(t.Fence.VAlign3, 4);
  EXPECT_EQ(t.Password, S(""));

  // A second read adds nothing more; stored zeros still read as the defaults,
  // stored values as themselves (reals truncated).
  db.Execute(S("UPDATE TemplateFence SET HAlign2 = 0, XSectionLineWidth = 0, Orientation1 = 9.7, "
               "ColumnFontName2 = '  ', Password = 'pw' WHERE Name = 'Old'"));
  // A stored zero cannot be told from a missing value in these columns: alignment 0 reads as 1 and
  // line width 0 as 1. A font name of blanks counts as missing too and gives Arial, while 9.7 is
  // cut to 9 and not rounded.
  OpenTemplate(db, S("Old"), t, false);
  EXPECT_EQ(int(db.ColumnNames(S("TemplateFence")).size()), before + programfixture::kLaterFenceColumns);
  EXPECT_EQ(t.Fence.HAlign2, 1);
  EXPECT_EQ(t.Fence.XSectionLinePen.Width, 1);
  EXPECT_EQ(t.Fence.Orientation1, 9);
  EXPECT_EQ(t.Fence.ColumnFont2.Name, S("Arial"));
  EXPECT_EQ(t.Password, S("pw"));
}

TEST_F(TemplateStore, ALegacyDatabaseCanBeSavedToWithoutAReadFirst) {
  Create(true);
  STemplate t = FullTemplate();
  // The save has to add the missing columns by itself, as no read has done so. FullTemplate gives
  // values to those columns, so without that step the fence row could not be stored in full.
  ASSERT_TRUE(SaveTemplate(db, S("New"), true, t, {}));
  STemplate loaded;
  OpenTemplate(db, S("New"), loaded, false);
  ExpectSameTemplate(t, loaded);
}

TEST_F(TemplateStore, AFailureInTheMiddleOfASaveLeavesTheOldRows) {
  // Line rows with a large arrow are refused by the table, after the block
  // tables, the graphs, the legend strata and the paragraphs are written.
  db.Execute(S("DROP TABLE TemplateLines"));
  // The CHECK is the switch for the failure: it accepts the unchanged template and refuses an
  // arrow size of 100 or more.
  db.Execute(S("CREATE TABLE TemplateLines (Name TEXT(200), [Index] LONG, X1 LONG, Y1 LONG, X2 LONG, Y2 LONG, "
               "Color LONG, Style LONG, Width LONG, Arrow YESNO, ArrowPosition YESNO, "
               "ArrowSize LONG CHECK (ArrowSize < 100))"));
  STemplate old = FullTemplate();
  ASSERT_TRUE(SaveTemplate(db, S("T1"), false, old, {Stratum("Sand")}));

  STemplate changed = old;
  // These changes lie in tables written before the lines. If the save were not undone as a whole,
  // at least one of them would appear when the template is read again.
  changed.TitleBar.Rect = {1, 2, 3, 4};
  changed.Fence.Graphs[2].Title = S("changed");
  changed.Fence.FBoreholeType1 = S("None");
  changed.Page.Width = 1.0;
  changed.Paragraphs.clear();
  changed.Headers.push_back({S("Checked"), 1, 1});
  // The second line is the one that fails, so the first is already inserted when the error comes,
  // and that row has to be undone too.
  changed.Lines[1].ArrowSize = 500;

  Messages messages;
  EXPECT_FALSE(SaveTemplate(db, S("T1"), false, changed, {Stratum("Clay"), Stratum("Silt")}));
  // One failure gives one message, which begins with the table being written and the class of the
  // error.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.startsWith(S("Error saving TemplateLines. EDatabaseError")))
      << messages.shown[0].text.toStdString();

  STemplate reread;
  OpenTemplate(db, S("T1"), reread, false);
  ExpectSameTemplate(old, reread);
  // The legend strata are not part of the record, so they are read separately. The two new names
  // must be gone and the old one back.
  const auto legend = ReadTemplateLegendStrata(db, S("T1"));
  ASSERT_EQ(legend.size(), 1u);
  EXPECT_EQ(legend[0].StrataName, S("Sand"));

  // Under a new name: nothing of it is stored and the record keeps its name.
  changed.Name = S("T1");
  EXPECT_FALSE(SaveTemplate(db, S("T2"), true, changed, {}));
  // The record takes the new name only after a successful save. Otherwise it would carry a name
  // that no table holds.
  EXPECT_EQ(changed.Name, S("T1"));
  for (const QString& table : TemplateTableNames) EXPECT_EQ(CountRows(db, table, S("T2")), 0) << table.toStdString();
}

TEST_F(TemplateStore, SavingUnderAnotherTemplatesNameReplacesItsItems) {
  STemplate a = FullTemplate();
  ASSERT_TRUE(SaveTemplate(db, S("A"), false, a, {Stratum("Sand")}));
  STemplate b = FullTemplate();
  // One line against three and no headers against three: an item of A that outlived the save would
  // make the lists differ in size.
  b.Lines.resize(1);
  b.Headers.clear();
  b.Legend.Title = S("B's legend");
  ASSERT_TRUE(SaveTemplate(db, S("B"), true, b, {}));
  // Save As "A": A's block rows are overwritten, its items and legend strata replaced.
  ASSERT_TRUE(SaveTemplate(db, S("A"), true, b, {}));
  // The record now belongs to A, although it was last saved as B.
  EXPECT_EQ(b.Name, S("A"));
  STemplate loaded;
  OpenTemplate(db, S("A"), loaded, false);
  ExpectSameTemplate(b, loaded);
  EXPECT_EQ(CountRows(db, S("TemplateLegendStrata"), S("A")), 0);
  EXPECT_EQ(CountRows(db, S("TemplateLegend"), S("A")), 1);
  // B itself is untouched.
  OpenTemplate(db, S("B"), loaded, false);
  EXPECT_EQ(loaded.Lines.size(), 1u);
}

TEST_F(TemplateStore, LegendStrataTakeTheirLookFromTheMasterStrata) {
  // The table lists each pen as colour, width, style, while TVornPen is colour, style, width. The
  // stored 11, 2, 1 is therefore expected as {11, 1, 2} below, and 12, 3, 2 as {12, 2, 3}.
  db.Execute(S("INSERT INTO Strata (StrataName, StrataType, Description, Color1, Color2, Pattern, StretchFactor, "
               "Library, UseCurveFit, BPColor, BPWidth, BPStyle, BBPColor, BBPWidth, BBPStyle) VALUES "
               "('Test sand', 1, 'fine sand', 255, 65535, 7, 1.5, 'USCS', -1, 11, 2, 1, 12, 3, 2)"));
  STemplate t;
  ASSERT_TRUE(SaveTemplate(db, S("L"), false, t, {Stratum("Not in the master list"), Stratum("Test sand")}));
  // The list is sized by the number of rows, here 3, and each row is placed at its own index.
  // Index 5 lies outside, so this row only makes the list longer and the third entry stays without
  // a name from it.
  db.Execute(S("INSERT INTO TemplateLegendStrata (Name, [Index], StrataName) VALUES ('L', 5, 'Stray')"));

  const auto legend = ReadTemplateLegendStrata(db, S("L"));
  ASSERT_EQ(legend.size(), 3u);  // the stray row is counted but not placed
  const StrataStruct& peat = legend[0];
  EXPECT_EQ(peat.StrataName, S("Not in the master list"));
  EXPECT_TRUE(peat.OnlyForLegend);
  EXPECT_EQ(peat.IndexForLegend, 0);
  EXPECT_FALSE(peat.StrataLoc);
  // A stratum that the master list does not hold keeps its name and place in the legend, but its
  // look reads as zeros, which makes it a layer.
  EXPECT_EQ(peat.StrataType, StrataStruct::Layer);
  EXPECT_EQ(peat.Color1, 0);
  EXPECT_EQ(peat.Color2, 0);
  EXPECT_EQ(peat.Pattern, 0);
  EXPECT_EQ(peat.StretchFactor, 0.0);
  EXPECT_EQ(peat.Library, S(""));
  EXPECT_FALSE(peat.UseCurveFit);
  EXPECT_EQ(peat.BP, (TVornPen{0, 0, 0}));
  EXPECT_EQ(peat.BBP, (TVornPen{0, 0, 0}));
  const StrataStruct& sand = legend[1];
  EXPECT_EQ(sand.StrataName, S("Test sand"));
  EXPECT_EQ(sand.IndexForLegend, 1);
  EXPECT_EQ(sand.StrataType, StrataStruct::Lense);
  EXPECT_EQ(sand.Description, S("fine sand"));
  EXPECT_EQ(sand.Color1, 255);
  EXPECT_EQ(sand.Color2, 65535);
  EXPECT_EQ(sand.Pattern, 7);
  EXPECT_EQ(sand.StretchFactor, 1.5);
  EXPECT_EQ(sand.Library, S("USCS"));
  // The flag was stored as -1, which counts as true.
  EXPECT_TRUE(sand.UseCurveFit);
  EXPECT_EQ(sand.BP, (TVornPen{11, 1, 2}));
  EXPECT_EQ(sand.BBP, (TVornPen{12, 2, 3}));

  DataOptions options;
  STemplate full = FullTemplate();
  // The scales and limits are copied from the fence to the options: the top elevation becomes
  // YMAX, 120.5, and the bottom elevation YMIN, -30.25.
  CopyTemplateScales(full.Fence, options);
  EXPECT_EQ(options.XScale, 500.0);
  EXPECT_EQ(options.YScale, 50.0);
  EXPECT_EQ(options.ScaleUnits, 2);
  EXPECT_EQ(options.XSecUnits, 3);
  EXPECT_TRUE(options.TopBestFit);
  EXPECT_TRUE(options.BottomBestFit);
  EXPECT_EQ(options.YMAX, 120.5);
  EXPECT_EQ(options.YMIN, -30.25);
}

TEST_F(TemplateStore, GraphRowsFlagsAndCount) {
  STemplate t;
  // The graphs are read by the name in the record, so it has to be set before the call.
  t.Name = S("G");
  // Seven rows are stored for six graphs. The seventh must be left unread, not written past the
  // end of the array.
  for (int i = 0; i < 7; ++i)
    db.Execute(S("INSERT INTO TemplateGraphs (Name, Number, Title, Grid, Fill, LogScale, Background, "
                 "TitleFontName) VALUES ('G', :N, :T, :Flag, 1, -1, 0, :Face)"),
               {{S("N"), i + 1},
                {S("T"), S("row %1").arg(i)},
                {S("Flag"), i % 2 ? -1 : 1},
                {S("Face"), S("A face name that is much longer than thirty-one characters")}});
  ASSERT_TRUE(OpenTemplateGraphs(db, t));
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(t.Fence.Graphs[i].Title, S("row %1").arg(i));
    // The even rows hold 1 and the odd ones -1, and both must read as true.
    EXPECT_TRUE(t.Fence.Graphs[i].Grid);
    EXPECT_TRUE(t.Fence.Graphs[i].Fill);
    EXPECT_TRUE(t.Fence.Graphs[i].LogScale);
    EXPECT_FALSE(t.Fence.Graphs[i].Background);
    // The face name is cut to 31 characters, which leaves room for the ending zero in the font
    // record.
    EXPECT_EQ(LogFontFaceName(t.Fence.Graphs[i].TitleFont), S("A face name that is much longer"));
  }
  // Saving twice leaves exactly six rows.
  SaveTemplateGraphs(db, t);
  // The second call shows that old rows are removed before new ones are written. The leftover
  // seventh row has to go as well, which replacing the numbers 1 to 6 would not achieve.
  SaveTemplateGraphs(db, t);
  EXPECT_EQ(CountRows(db, S("TemplateGraphs"), S("G")), 6);
}

TEST_F(TemplateStore, ItemFlagsReadAsTrueWhenNotZero) {
  db.Execute(S("INSERT INTO TemplateRectangles (Name, [Index], FillRect) VALUES ('F', 0, 1)"));
  db.Execute(S("INSERT INTO TemplateRectangles (Name, [Index], FillRect) VALUES ('F', 1, -1)"));
  db.Execute(S("INSERT INTO TemplateParagraphs (Name, [Index], Frame) VALUES ('F', 0, -1)"));
  db.Execute(S("INSERT INTO TemplateBitmaps (Name, [Index], Stretch, AspectRatio) VALUES ('F', 0, 1, -1)"));
  // Stored out of order: the list follows Index.
  db.Execute(S("INSERT INTO TemplateHeaders (Name, [Index], Header) VALUES ('F', 1, 'second')"));
  db.Execute(S("INSERT INTO TemplateHeaders (Name, [Index], Header) VALUES ('F', 0, 'first')"));
  STemplate t;
  // This reads the item lists alone and takes the name as an argument, so rows in the block tables
  // are not needed.
  LoadTemplateElements(db, S("F"), t);
  ASSERT_EQ(t.Rectangles.size(), 2u);
  EXPECT_TRUE(t.Rectangles[0].FillRect);
  EXPECT_TRUE(t.Rectangles[1].FillRect);
  // Using at() makes an empty list throw and fail the test, where plain indexing would be
  // undefined. The lists indexed with brackets have their size asserted first.
  EXPECT_TRUE(t.Paragraphs.at(0).Frame);
  EXPECT_TRUE(t.Bitmaps.at(0).Stretch);
  EXPECT_TRUE(t.Bitmaps.at(0).AspectRatio);
  ASSERT_EQ(t.Headers.size(), 2u);
  EXPECT_EQ(t.Headers[0].Header, S("first"));
  EXPECT_EQ(t.Headers[1].Header, S("second"));
}

TEST_F(TemplateStore, DeleteNamedRowsRemovesATemplateFromEveryTable) {
  STemplate t = FullTemplate();
  // The stratum is passed so that the legend strata table has a row as well; the check below needs
  // at least one row in each table, or a count of 0 after the delete would prove nothing.
  ASSERT_TRUE(SaveTemplate(db, S("Gone"), false, t, {Stratum("Sand")}));
  ASSERT_TRUE(SaveTemplate(db, S("Kept"), false, t, {Stratum("Sand")}));
  for (const QString& table : TemplateTableNames) EXPECT_GT(CountRows(db, table, S("Gone")), 0) << table.toStdString();

  Messages messages;
  // The name is given in another letter case, which must still match the stored one.
  ASSERT_TRUE(DeleteNamedRows(db, S("Name"), S("gone"), TemplateTableNames));
  EXPECT_TRUE(messages.shown.empty());
  for (const QString& table : TemplateTableNames) {
    EXPECT_EQ(CountRows(db, table, S("Gone")), 0) << table.toStdString();
    EXPECT_GT(CountRows(db, table, S("Kept")), 0) << table.toStdString();
  }
}

TEST_F(TemplateStore, AFailedDeleteIsReportedAndDeletesNothing) {
  STemplate t = FullTemplate();
  ASSERT_TRUE(SaveTemplate(db, S("T"), false, t, {}));
  // Without this table its DELETE statement fails, at a point where rows of other tables have
  // already been deleted.
  db.Execute(S("DROP TABLE TemplateScaleBar"));
  Messages messages;
  EXPECT_FALSE(DeleteNamedRows(db, S("Name"), S("T"), TemplateTableNames));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.startsWith(S("Error deleting TemplateScaleBar. EDatabaseError")))
      << messages.shown[0].text.toStdString();
  EXPECT_EQ(CountRows(db, S("TemplateBitmaps"), S("T")), 2);  // deleted before the failure, and put back
  EXPECT_EQ(CountRows(db, S("TemplateTitleBar"), S("T")), 1);
}

TEST_F(TemplateStore, TheShippedDefaultTemplateLoadsAndSavesBackUnchanged) {
  STemplate t;
  OpenTemplate(db, S("Default"), t, false);
  EXPECT_TRUE(t.TitleBar.Visible);
  EXPECT_EQ(t.Fence.FBoreholeType1, S("N-Value"));
  EXPECT_EQ(t.Fence.FBoreholeType2, S("Lithology"));
  EXPECT_EQ(t.Fence.FBoreholeType3, S("Well"));
  EXPECT_FALSE(t.Headers.empty());
  EXPECT_EQ(t.Page.Width, 8.5);
  EXPECT_EQ(t.Page.Height, 11.0);
  EXPECT_EQ(t.Page.Units, SPage::Inches);

  ASSERT_TRUE(SaveTemplate(db, S("Copy of Default"), true, t, {}));
  STemplate copy;
  OpenTemplate(db, S("Copy of Default"), copy, false);
  // The two were stored under different names, so both get the same one and the comparison is left
  // to the contents.
  copy.Name = t.Name = S("x");
  ExpectSameTemplate(t, copy);
}

TEST(TemplateTableLists, NameTheTablesOfATemplateAndOfASection) {
  // The delete test and the check for leftovers go through this list. A template table that is
  // missing from it would keep its rows after a delete, so a new table changes this count on
  // purpose.
  EXPECT_EQ(TemplateTableNames.size(), 13);
  EXPECT_EQ(CrossSectionTableNames.size(), 11);
  EXPECT_TRUE(CrossSectionTableNames.contains(S("StrataUseThis")));
  EXPECT_TRUE(TemplateTableNames.contains(S("TemplateLegendStrata")));
}

} // namespace

// The template and cross-section exchange files: keys as the files name
// them, conversions, round trips through a file, and damaged files.
#include "MemIniFile.h"
#include "TemplateRecords.h"
#include "TestSupport.h"
#include "exchange/BoreholeExchange.h"
#include "exchange/ExchangeBlocks.h"
#include "exchange/SectionExchange.h"
#include "exchange/TemplateExchange.h"
#include "model/CrossSection.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using plat::TMemIniFile;

namespace {

// Returns the file by value, so a caller can keep it const for plain lookups or take a mutable
// copy for the exchange readers. Nothing touches the disk, which lets a test state its file as a
// literal.
TMemIniFile Parse(const QByteArray& text) {
  TMemIniFile ini;
  ini.SetText(text);
  return ini;
}

// The snap name decides the rest: with a name the point counts as snapped and its type is Bottom,
// without one it is unsnapped and its type is Top. Point(50.25, 99.0, "Clay", 1) is therefore
// snapped to index 1 of Clay's bottom line, while Point(0.0, 100.5) carries an empty name, index 0
// and Top.
MyPoint Point(double x, double y, const QString& snapName = {}, int snapIndex = 0) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  p.Snapped = !snapName.isEmpty();
  p.Snap.SnappedToName = snapName;
  p.Snap.SnappedToIndex = snapIndex;
  p.Snap.SnappedToType = snapName.isEmpty() ? BoundaryType::Top : BoundaryType::Bottom;
  return p;
}

// Two strata: a layer with two segments (the second borrowing a line) and
// points that lie on another stratum's line, and a fault.
std::vector<StrataStruct> SampleStrata() {
  StrataStruct sand;
  sand.StrataType = StrataStruct::Layer;
  sand.StrataName = "Sand";
  // The carriage return and line feed inside the text would end an INI value early, so this
  // description comes back whole only if the writer escapes the break and the reader restores it.
  sand.Description = "{\\rtf1 first\r\nsecond}";
  sand.StrataLoc = true;
  sand.OnlyForLegend = false;
  sand.IndexForLegend = 3;
  sand.Color1 = 255;
  sand.Color2 = 16777215;
  sand.Pattern = 7;
  sand.StretchFactor = 1.25;
  sand.Library = "USCS";
  sand.UseCurveFit = true;
  sand.MultipleSegments = true;
  // Pen members are colour, style and width, in that order. The two pens differ in all three, so a
  // reader that mixes up the keys of the upper and lower pen is noticed.
  sand.BP = {16711680, psDash, 2};
  sand.BBP = {65280, psDot, 3};
  sand.Segments.resize(2);
  sand.Segments[0].DirOfFill = TFullBoundary::DirRight;
  sand.Segments[0].Top.Points = {Point(0.0, 100.5), Point(50.25, 99.0, "Clay", 1)};
  sand.Segments[0].Bottom.Points = {Point(0.0, 90.0), Point(50.25, 91.5)};
  // A borrowed line is given by the other stratum's name and index and holds no points of its own.
  // The reference and the point list have to come back independently, the list as an empty one.
  sand.Segments[1].Top.UseThis = "Clay";
  sand.Segments[1].Top.UseThisIndex = 0;
  sand.Segments[1].Bottom.Points = {Point(60.0, 80.0)};
  StrataStruct fault;
  fault.StrataType = StrataStruct::Fault;
  fault.StrataName = "Fault A";
  fault.Library = "";
  fault.OnlyForLegend = true;
  fault.UseCurveFit = false;
  fault.Segments.resize(1);
  // The fault's lower line stays empty, so its point count of 0 has to survive next to an upper
  // line with two points.
  fault.Segments[0].Top.Points = {Point(10.0, 120.0), Point(12.0, 60.0)};
  return {sand, fault};
}

// Compares two lists field by field, naming the stratum in each failure through the trace. Pass
// false for multiple where MultipleSegments is not expected to come back, as the template round
// trip does; the section round trip passes true. The ASSERTs leave only this helper: the calling
// test runs on after a size mismatch, so later lines there must not rely on equal sizes.
void ExpectSameStrata(const std::vector<StrataStruct>& a, const std::vector<StrataStruct>& b, bool multiple) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i].StrataName.toStdString());
    EXPECT_EQ(a[i].StrataType, b[i].StrataType);
    EXPECT_EQ(a[i].StrataName, b[i].StrataName);
    EXPECT_EQ(a[i].Description, b[i].Description);
    EXPECT_EQ(a[i].StrataLoc, b[i].StrataLoc);
    EXPECT_EQ(a[i].OnlyForLegend, b[i].OnlyForLegend);
    EXPECT_EQ(a[i].IndexForLegend, b[i].IndexForLegend);
    EXPECT_EQ(a[i].Color1, b[i].Color1);
    EXPECT_EQ(a[i].Color2, b[i].Color2);
    EXPECT_EQ(a[i].Pattern, b[i].Pattern);
    EXPECT_EQ(a[i].StretchFactor, b[i].StretchFactor);
    EXPECT_EQ(a[i].Library, b[i].Library);
    EXPECT_EQ(a[i].UseCurveFit, b[i].UseCurveFit);
    if (multiple) {
      EXPECT_EQ(a[i].MultipleSegments, b[i].MultipleSegments);
    }
    EXPECT_EQ(a[i].BP, b[i].BP);
    EXPECT_EQ(a[i].BBP, b[i].BBP);
    // This has to be fatal, because the loop below indexes b with a's segment count and would run
    // past the end of a shorter list. The point count further down is asserted for the same
    // reason.
    ASSERT_EQ(a[i].Segments.size(), b[i].Segments.size());
    for (std::size_t j = 0; j < a[i].Segments.size(); ++j) {
      const TFullBoundary& x = a[i].Segments[j];
      const TFullBoundary& y = b[i].Segments[j];
      EXPECT_EQ(x.DirOfFill, y.DirOfFill);
      // The pairs hold pointers, so one loop body serves the top and the bottom line without
      // copying either. p is the line from a, q its partner from b.
      for (const auto& [p, q] : {std::pair{&x.Top, &y.Top}, std::pair{&x.Bottom, &y.Bottom}}) {
        EXPECT_EQ(p->UseThis, q->UseThis);
        EXPECT_EQ(p->UseThisIndex, q->UseThisIndex);
        ASSERT_EQ(p->Points.size(), q->Points.size());
        for (std::size_t k = 0; k < p->Points.size(); ++k) {
          // Coordinates are compared exactly, with no tolerance: the text form of a double must
          // read back to the identical value. Rounding in the writer would fail here for values
          // that need more digits.
          EXPECT_EQ(p->Points[k].X, q->Points[k].X);
          EXPECT_EQ(p->Points[k].Y, q->Points[k].Y);
          EXPECT_EQ(p->Points[k].Snapped, q->Points[k].Snapped);
          EXPECT_EQ(p->Points[k].Snap, q->Points[k].Snap);
        }
      }
    }
  }
}

// Sets just the face, height, weight, italic and underline. Other members, such as lfCharSet, keep
// what a newly declared LOGFONTA holds, and since the files do not carry lfCharSet, comparing
// whole fonts depends on both sides starting from the same defaults. A negative height asks
// Windows for a character height instead of a cell height.
LOGFONTA Font(const char* face, int height, int weight, bool italic, bool underline) {
  LOGFONTA f;
  SetLogFontFaceName(f, QString::fromLatin1(face));
  f.lfHeight = height;
  f.lfWeight = weight;
  f.lfItalic = italic ? 1 : 0;
  f.lfUnderline = underline ? 1 : 0;
  return f;
}

// Builds a template whose neighbouring fields mostly hold different values, for example 7, 8 and 9
// for the three key map font colours. A value read from a neighbour's key then shows up as a
// mismatch. When adding a carried field, give it a value that differs both from its default and
// from its neighbours.
STemplate SampleTemplate() {
  STemplate t;
  t.Name = "Exported";
  // This text must stay out of the exported file. The round trip searches the raw bytes for its
  // first word, so a change here needs the same change in that search, or the search would no
  // longer prove anything.
  t.Password = "secret-verifier";
  t.Paragraphs = {SParaText{10, 20, 300, 400, "{\\rtf1 a\r\nb}", 255, 65280, true, 2}};
  t.Bitmaps = {SBitmap{"logo.bmp", 1, 2, 3, 4, 5, 6, true, true}};
  t.Lines = {SLine{1, 2, 3, 4, TVornPen{255, psDashDot, 3}, true, true, 12}};
  t.Rectangles = {SRectangle{5, 6, 7, 8, true, TVornPen{65280, psDot, 2}, 16711680}};
  t.TitleBar.Rect = {100, 200, 300, 400};
  t.TitleBar.Visible = true;
  t.TitleBar.BKColor = 12345;
  t.TitleBar.Frame = {1, psDash, 4};
  t.TitleBar.TitleFont = Font("Times New Roman", -20, 700, true, false);
  t.TitleBar.HeadingFont = Font("Courier New", -10, 400, false, true);
  t.TitleBar.DataFont = Font("Arial", -9, 400, false, false);
  t.TitleBar.TitleFontColor = 1;
  t.TitleBar.HeadingFontColor = 2;
  t.TitleBar.DataFontColor = 3;
  t.TitleBar.HeaderAlignLeft = false;
  t.Headers = {{"Project", 10, 20}, {"Drawn by", 30, 40}};
  t.Legend.Rect = {1, 2, 3, 4};
  t.Legend.Visible = true;
  t.Legend.Title = "Legend";
  t.Legend.TitleX = 7;
  t.Legend.TitleY = 8;
  t.Legend.ShowName = true;
  t.Legend.NameFont = Font("Verdana", -11, 400, true, true);
  t.Legend.NumberOfColumns = 3;
  t.Legend.ColumnWidth = 250;
  t.Legend.SymbolWidth = 30;
  t.Legend.SymbolHeight = 20;
  t.ScaleBar = {};
  t.ScaleBar.X = 11;
  t.ScaleBar.Y = 12;
  t.ScaleBar.Visible = true;
  t.ScaleBar.Title = "Scale";
  t.ScaleBar.Height = 30;
  t.ScaleBar.Length = 25.5;
  t.ScaleBar.Divisions = 5;
  t.ScaleBar.BarColor = 99;
  t.KeyMap.Visible = true;
  t.KeyMap.Rect = {9, 8, 7, 6};
  t.KeyMap.Border = {4, psDot, 3};
  t.KeyMap.SymbolSize = 12;
  t.KeyMap.SelSymbolSize = 14;
  t.KeyMap.SymbolColor = 1;
  t.KeyMap.SelSymbolColor = 2;
  t.KeyMap.FillColor = 3;
  t.KeyMap.PathLine = {5, psDash, 4};
  t.KeyMap.Title = "Location";
  t.KeyMap.TitleX = 21;
  t.KeyMap.TitleY = 22;
  t.KeyMap.TitleFont = Font("Georgia", -12, 700, false, false);
  t.KeyMap.LabelFont = Font("Tahoma", -8, 400, false, false);
  t.KeyMap.SelLabelFont = Font("Impact", -9, 700, true, false);
  t.KeyMap.TitleFontColor = 7;
  t.KeyMap.LabelFontColor = 8;
  t.KeyMap.SelLabelFontColor = 9;
  t.KeyMap.ShowPath = false;
  t.KeyMap.ShowGrid = true;
  t.KeyMap.ShowEllipses = true;
  // This must be a reference: with a copy, the settings below would be lost and the template would
  // keep its default fence.
  SFence& f = t.Fence;
  f.FenceAreaRect = {50, 60, 700, 800};
  f.FramePen = {3, psSolid, 2};
  f.HorzAxis = {3, true, "Distance", 100.0, 25.0};
  f.VertAxis = {0, false, "Elevation", 10.0, 2.5};
  f.AxisFont = Font("Arial", -10, 700, false, false);
  f.FBoreholeWidth1 = 1.5;
  f.FBoreholeWidth2 = 2.5;
  f.FBoreholeWidth3 = 3.5;
  f.FHoleLabelPosition = 2;
  f.FWellSymbolPosition = 3;
  f.FWellSymbolColor = 255;
  f.FWellSymbolSize = 18;
  f.XSectionLabelPosition = 2;
  f.XSectionSymbolPosition = 3;
  f.XSectionSymbolColor = 4;
  f.XSectionSymbolSize = 20;
  f.FElevLabelPosition = 3;
  f.FTopBestFit = false;
  f.FBottomBestFit = true;
  f.FTopElevation = 150.5;
  f.FBottomElevation = -20.25;
  f.FXSecUnits = 3;
  f.FXScale = 500.0;
  f.FYScale = 50.0;
  f.FScaleUnits = 2;
  f.ColumnFont2 = TVornFont{255, 0, "Courier New", 12, 5};
  // The codes 9, 6 and 5 are chosen away from 8, 1 and 4, which the test of a file without blocks
  // expects for Orientation2, HAlign2 and VAlign2. A key that gets lost would otherwise look like
  // one that was carried.
  f.Orientation3 = 9;
  f.HAlign1 = 6;
  f.VAlign2 = 5;
  t.Page = SPage(420.0, 297.0, SPage::Millimetres);
  t.Page.Type = SPage::Custom;
  // The page is wider than high, 420 by 297, yet marked as portrait. A direction worked out from
  // the two sizes would come back as landscape, so this one has to be carried by itself.
  t.Page.Direction = SPage::Portrait;
  return t;
}

QString TempFile(const char* name) { return QDir(cwtest::TempDir("exchange")).filePath(QString::fromLatin1(name)); }

// Opened without text mode, so line ends stay as the bytes on disk and a search for "\r\n" works
// on every platform. A file that cannot be opened reads as empty, which is why the tests assert
// the write before they look at the bytes.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The symbol is a signed byte, so codes above 127 are passed as negative numbers, 200 as -56.
// HorzCoor follows from x: 1100 gives 100 and 1900 gives 900, which keeps it apart from XCoord in
// a comparison.
hole Borehole(const char* name, std::int8_t symbol, double x) {
  hole h;
  h.BoreholeNumber = QString::fromLatin1(name);
  h.WellSymbol = symbol;
  h.Elevation = 101.5;
  h.Depth = 30.25;
  h.XCoord = x;
  h.YCoord = 5000.5;
  h.HorzCoor = x - 1000.0;
  h.Offset = 1.5;
  return h;
}

} // namespace

// ---------------------------------------------------------------------------
// Keys and conversions

TEST(ExchangeKeys, KeyNamingAndEscapingTable) {
  // The lists are nearly empty on purpose: one value is set at a late index, and the table below
  // names the key it must appear under. Indexes count from 0 in memory and from 1 in the keys, so
  // paragraphs[11] becomes "Frame Color 12".
  TMemIniFile ini;
  std::vector<SParaText> paragraphs(12);
  paragraphs[11].FrameColor = 255;
  paragraphs[0].Text = "line one\r\nline two";
  std::vector<StrataStruct> strata(2);
  strata[1].Segments.resize(1);
  strata[1].Segments[0].Top.Points.resize(5);
  // Nested lists put their numbers one after the other, outermost first: stratum 1, segment 0,
  // point 4 in memory is the key "BLine x 2 1 5".
  strata[1].Segments[0].Top.Points[4].X = 2.5;
  // A lone carriage return and a lone line feed have separate escapes, "~" and "^". The pair in
  // the first paragraph's text therefore becomes "~^", and the reader can tell the three kinds of
  // break apart.
  strata[1].Description = "a\rb\nc";
  exchange::WritePageObjectSections(ini, paragraphs, {}, {}, {});
  exchange::WriteStrataItems(ini, "Strata", strata, true);
  exchange::WriteIniFont(ini, "TitleBar", "TitleFont", Font("Arial", -8, 700, false, true), 255);
  std::vector<hole> holes{Borehole("B1", 3, 1.0)};
  holes[0].LogGraphs.resize(2);
  holes[0].LogGraphs[1].Points.resize(5);
  // The borehole's number goes into the section name and the rest into the key: hole 0, graph 1,
  // point 4 is "EndDepth 2 5" in section "Graph 1".
  holes[0].LogGraphs[1].Points[4].EndDepth = 7.5;
  holes[0].LogWells.resize(2);
  holes[0].LogWells[1].Components.resize(1);
  holes[0].LogWaterContents.resize(1);
  exchange::WriteBoreholeSections(ini, holes);

  struct Row {
    const char* section;
    const char* key;
    const char* value;
  };
  // In the section "Well Type 3 Components 1" only the last number counts boreholes. The 3 is part
  // of the name and does not come from the symbol, although B1 has symbol 3: the section round
  // trip finds the same name for a borehole with symbol 12. "Number" holds the length of a list,
  // and "Number n" the length of the list inside item n.
  const Row rows[] = {
      {"Paragraphs", "Number", "12"},
      {"Paragraphs", "Frame Color 12", "255"},
      {"Paragraphs", "Text 1", "line one~^line two"},
      {"Strata", "Number", "2"},
      {"Strata", "MultipleSegments 1", "0"},
      {"Strata", "Description 2", "a~b^c"},
      {"Strata", "BoundaryNumber 2", "1"},
      {"Strata", "BLineNumber 2 1", "5"},
      {"Strata", "BLine x 2 1 5", "2.5"},
      {"Strata", "BBLineNumber 2 1", "0"},
      {"TitleBar", "Face Name TitleFont", "Arial"},
      {"TitleBar", "Color TitleFont", "255"},
      {"TitleBar", "Height TitleFont", "-8"},
      {"TitleBar", "Weight TitleFont", "700"},
      {"TitleBar", "Italic TitleFont", "0"},
      {"TitleBar", "Underline TitleFont", "1"},
      {"Wells", "Number", "1"},
      {"Wells", "Name 1", "B1"},
      {"Graph 1", "Number", "2"},
      {"Graph 1", "Number 2", "5"},
      {"Graph 1", "EndDepth 2 5", "7.5"},
      {"Water Content 1", "Water Content 1", "0"},
      {"Well Type 3 Components 1", "Number 1", "0"},
      {"Well Type 3 Components 1", "Number 2", "1"},
      {"Well Type 3 Components 1", "Component 2 1", ""},
      {"Sample 1", "Number", "0"},
  };
  // The text is parsed afresh, so the rows test what a file would hold and not the state left in
  // the writer's object.
  const TMemIniFile back = Parse(ini.Text());
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.section) + " / " + r.key);
    // Presence and value are two separate demands, because an empty value is still a stored one:
    // "Component 2 1" must exist and read as an empty text, not fall back to the marker for a
    // missing key.
    EXPECT_TRUE(back.ValueExists(r.section, r.key));
    EXPECT_EQ(back.ReadString(r.section, r.key, "<absent>"), QString::fromLatin1(r.value));
  }
  // The texts in memory stay as they were.
  EXPECT_EQ(paragraphs[0].Text, "line one\r\nline two");
  // Only the first well has no components: no keys of its own.
  EXPECT_FALSE(back.ValueExists("Well Type 3 Components 1", "Component 1 1"));
  // "Number" and "Number 1" are different keys.
  EXPECT_EQ(back.ReadInteger("Well Type 3 Components 1", "Number", -1), -1);
}

TEST(ExchangeKeys, ConversionsOfTheFiles) {
  const TMemIniFile ini = Parse(
      "[S]\nIndex A=300\nIndex B=-1\nIndex C=200\nBool A=1\nBool B=7\nBool C=x\nByte=-56\n"
      "Face Name F=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn\n");
  // Numbers wrap into a signed byte instead of being limited to it: 300 - 256 = 44, and 200 - 256
  // = -56, while -1 already fits. ReadByte goes the other way further down, -56 + 256 = 200.
  EXPECT_EQ(exchange::ReadSignedByte(ini, "S", "Index A", 0), 44);
  EXPECT_EQ(exchange::ReadSignedByte(ini, "S", "Index B", 0), -1);
  EXPECT_EQ(exchange::ReadSignedByte(ini, "S", "Index C", 0), -56);
  EXPECT_TRUE(ini.ReadBool("S", "Bool A", false));
  // A number other than 0 counts as true, so 7 does. Text that is no number gives the caller's
  // default, which is why the next line passes true and expects true.
  EXPECT_TRUE(ini.ReadBool("S", "Bool B", false));
  EXPECT_TRUE(ini.ReadBool("S", "Bool C", true));
  EXPECT_EQ(exchange::ReadByte(ini, "S", "Byte", 0), 200);
  LOGFONTA font;
  font.lfCharSet = 7;  // not carried: stays
  // Starts at 1 so that the 0 expected below can come only from the reader, which supplies it for
  // the missing colour key. Height -8 and weight 400 are likewise its values for keys the text
  // does not have.
  TColor color = 1;
  exchange::ReadIniFont(ini, "S", "F", font, color);
  // The stored name has 40 letters. A Windows face name holds 32 characters with its terminator,
  // so 31 remain: the 26 capitals and "abcde".
  EXPECT_EQ(LogFontFaceName(font), "ABCDEFGHIJKLMNOPQRSTUVWXYZabcde");
  EXPECT_EQ(font.lfHeight, -8);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfCharSet, 7);
  EXPECT_EQ(color, 0);
  EXPECT_EQ(exchange::UnescapeLineBreaks("a~b^c"), "a\rb\nc");

  // A well symbol code of 200 is written as -56 and read back as 200.
  TMemIniFile out;
  exchange::WriteBoreholeSections(out, {Borehole("W", std::int8_t(200 - 256), 0.0)});
  const TMemIniFile in = Parse(out.Text());
  EXPECT_EQ(in.ReadString("Wells", "Symbol 1", {}), "-56");
  TMemIniFile reader = in;
  std::vector<hole> holes;
  std::vector<holelocs> locations;
  // Fills two lists from the same keys, the boreholes and their map locations. The symbol is kept
  // as a signed byte in both, so the checks cast to unsigned to get from -56 back to 200.
  exchange::ReadBoreholeSections(reader, holes, locations);
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(std::uint8_t(holes[0].WellSymbol), 200);
  EXPECT_EQ(std::uint8_t(locations[0].WellSymbol), 200);
}

// ---------------------------------------------------------------------------
// Round trips

TEST(TemplateExchangeFile, RoundTripGivesEveryCarriedField) {
  const STemplate out = SampleTemplate();
  const std::vector<StrataStruct> strata = SampleStrata();
  const QString path = TempFile("t.ftm");
  QString error;
  ASSERT_TRUE(exchange::WriteTemplateFile(path, out, strata, error)) << error.toStdString();
  // Reading starts from default objects, so a field equals the sample only if the file carried it
  // or if the sample happens to hold the default.
  STemplate in;
  std::vector<StrataStruct> inStrata;
  ASSERT_TRUE(exchange::ReadTemplateFile(path, in, inStrata, error)) << error.toStdString();

  EXPECT_EQ(in.Name, out.Name);
  EXPECT_EQ(in.Paragraphs, out.Paragraphs);
  EXPECT_EQ(in.Bitmaps, out.Bitmaps);
  EXPECT_EQ(in.Lines, out.Lines);
  EXPECT_EQ(in.Rectangles, out.Rectangles);
  EXPECT_EQ(in.TitleBar.Rect, out.TitleBar.Rect);
  EXPECT_EQ(in.TitleBar.Visible, out.TitleBar.Visible);
  EXPECT_EQ(in.TitleBar.BKColor, out.TitleBar.BKColor);
  EXPECT_EQ(in.TitleBar.Frame, out.TitleBar.Frame);
  EXPECT_EQ(in.TitleBar.TitleFont, out.TitleBar.TitleFont);
  EXPECT_EQ(in.TitleBar.HeadingFont, out.TitleBar.HeadingFont);
  EXPECT_EQ(in.TitleBar.DataFont, out.TitleBar.DataFont);
  EXPECT_EQ(in.TitleBar.DataFontColor, out.TitleBar.DataFontColor);
  EXPECT_EQ(in.TitleBar.HeaderAlignLeft, out.TitleBar.HeaderAlignLeft);
  ASSERT_EQ(in.Headers.size(), out.Headers.size());
  for (std::size_t i = 0; i < in.Headers.size(); ++i) {
    EXPECT_EQ(in.Headers[i].Header, out.Headers[i].Header);
    EXPECT_EQ(in.Headers[i].X, out.Headers[i].X);
    EXPECT_EQ(in.Headers[i].Y, out.Headers[i].Y);
  }
  EXPECT_EQ(in.Legend.Rect, out.Legend.Rect);
  EXPECT_EQ(in.Legend.Title, out.Legend.Title);
  EXPECT_EQ(in.Legend.TitleY, out.Legend.TitleY);
  EXPECT_EQ(in.Legend.ShowName, out.Legend.ShowName);
  EXPECT_EQ(in.Legend.NameFont, out.Legend.NameFont);
  EXPECT_EQ(in.Legend.NumberOfColumns, out.Legend.NumberOfColumns);
  EXPECT_EQ(in.Legend.SymbolHeight, out.Legend.SymbolHeight);
  EXPECT_EQ(in.ScaleBar.Title, out.ScaleBar.Title);
  EXPECT_EQ(in.ScaleBar.Length, out.ScaleBar.Length);
  EXPECT_EQ(in.ScaleBar.Divisions, out.ScaleBar.Divisions);
  EXPECT_EQ(in.ScaleBar.BarColor, out.ScaleBar.BarColor);
  EXPECT_EQ(in.KeyMap.Rect, out.KeyMap.Rect);
  EXPECT_EQ(in.KeyMap.Border, out.KeyMap.Border);
  EXPECT_EQ(in.KeyMap.PathLine, out.KeyMap.PathLine);
  EXPECT_EQ(in.KeyMap.SelSymbolSize, out.KeyMap.SelSymbolSize);
  EXPECT_EQ(in.KeyMap.Title, out.KeyMap.Title);
  EXPECT_EQ(in.KeyMap.ShowPath, out.KeyMap.ShowPath);
  EXPECT_EQ(in.KeyMap.ShowEllipses, out.KeyMap.ShowEllipses);
  // The three location-map fonts stay three different fonts.
  EXPECT_EQ(in.KeyMap.TitleFont, out.KeyMap.TitleFont);
  EXPECT_EQ(in.KeyMap.LabelFont, out.KeyMap.LabelFont);
  EXPECT_EQ(in.KeyMap.SelLabelFont, out.KeyMap.SelLabelFont);
  EXPECT_EQ(in.KeyMap.SelLabelFontColor, 9);
  const SFence& a = in.Fence;
  const SFence& b = out.Fence;
  EXPECT_EQ(a.FenceAreaRect, b.FenceAreaRect);
  EXPECT_EQ(a.FramePen, b.FramePen);
  EXPECT_EQ(a.HorzAxis.Title, b.HorzAxis.Title);
  EXPECT_EQ(a.HorzAxis.Major, b.HorzAxis.Major);
  EXPECT_EQ(a.VertAxis.Minor, b.VertAxis.Minor);
  EXPECT_EQ(a.HorzAxis.Position, b.HorzAxis.Position);
  EXPECT_EQ(a.HorzAxis.ShowGrid, b.HorzAxis.ShowGrid);
  EXPECT_EQ(a.AxisFont, b.AxisFont);
  EXPECT_EQ(a.FBoreholeWidth3, b.FBoreholeWidth3);
  EXPECT_EQ(a.FWellSymbolSize, b.FWellSymbolSize);
  EXPECT_EQ(a.XSectionSymbolSize, b.XSectionSymbolSize);
  EXPECT_EQ(a.FElevLabelPosition, b.FElevLabelPosition);
  EXPECT_EQ(a.FTopBestFit, b.FTopBestFit);
  EXPECT_EQ(a.FTopElevation, b.FTopElevation);
  EXPECT_EQ(a.FBottomElevation, b.FBottomElevation);
  EXPECT_EQ(a.FXSecUnits, b.FXSecUnits);
  EXPECT_EQ(a.FXScale, b.FXScale);
  EXPECT_EQ(a.FScaleUnits, b.FScaleUnits);
  EXPECT_EQ(a.ColumnFont2.Name, b.ColumnFont2.Name);
  EXPECT_EQ(a.ColumnFont2.StyleCode, b.ColumnFont2.StyleCode);
  EXPECT_EQ(a.ColumnFont2.Size, b.ColumnFont2.Size);
  EXPECT_EQ(a.ColumnFont2.Color, b.ColumnFont2.Color);
  EXPECT_EQ(a.Orientation3, b.Orientation3);
  EXPECT_EQ(a.HAlign1, b.HAlign1);
  EXPECT_EQ(a.VAlign2, b.VAlign2);
  EXPECT_EQ(in.Page.Type, out.Page.Type);
  EXPECT_EQ(in.Page.Width, out.Page.Width);
  EXPECT_EQ(in.Page.Height, out.Page.Height);
  EXPECT_EQ(in.Page.Units, out.Page.Units);
  EXPECT_EQ(in.Page.Direction, out.Page.Direction);
  ExpectSameStrata(inStrata, strata, false);
  // Not carried.
  EXPECT_TRUE(in.Password.isEmpty());
  // An empty field after reading would not show that the text stayed out of the file, since it
  // could sit under a key the reader ignores. Searching the raw bytes covers that.
  EXPECT_FALSE(ReadAll(path).contains("secret"));

  // Written again, the file is the same file.
  const QString again = TempFile("again.ftm");
  // Writing what was read must give identical bytes. This also covers written fields that have no
  // comparison of their own above: if one is misread, the second file differs from the first.
  ASSERT_TRUE(exchange::WriteTemplateFile(again, in, inStrata, error));
  EXPECT_EQ(ReadAll(again), ReadAll(path));
}

TEST(TemplateExchangeFile, DefaultsOfAFileWithoutBlocks) {
  TMemIniFile ini = Parse("[Name]\r\nTemplate Name=Bare\r\n");
  STemplate tem;
  // The list starts with three strata to show that reading a template replaces it: a file with no
  // [Strata] block leaves it empty, not as it was.
  std::vector<StrataStruct> strata(3);
  exchange::ReadTemplateSections(ini, tem, strata);
  EXPECT_EQ(tem.Name, "Bare");
  EXPECT_TRUE(strata.empty());
  EXPECT_TRUE(tem.Paragraphs.empty());
  // Without [KeyMap]: hidden, path and boreholes shown, blue and red symbols
  // of size 10 on white, border 1, path line 2, "Key Map".
  EXPECT_FALSE(tem.KeyMap.Visible);
  EXPECT_TRUE(tem.KeyMap.ShowPath && tem.KeyMap.ShowAllPaths && tem.KeyMap.ShowAllBoreholes &&
              tem.KeyMap.ShowSelectedBoreholes);
  EXPECT_EQ(tem.KeyMap.SymbolSize, 10);
  // Windows colours keep red in the lowest byte, so 16711680 (0xFF0000) is blue, 255 is red and
  // 16777215 is white.
  EXPECT_EQ(tem.KeyMap.SymbolColor, 16711680);
  EXPECT_EQ(tem.KeyMap.SelSymbolColor, 255);
  EXPECT_EQ(tem.KeyMap.FillColor, 16777215);
  EXPECT_EQ(tem.KeyMap.Border.Width, 1);
  EXPECT_EQ(tem.KeyMap.PathLine.Width, 2);
  EXPECT_EQ(tem.KeyMap.Title, "Key Map");
  // Without [Fence]: best fit on, symbols of 16, Arial 10, horizontal,
  // centred, middle, scales 0.
  EXPECT_TRUE(tem.Fence.FTopBestFit && tem.Fence.FBottomBestFit);
  EXPECT_EQ(tem.Fence.FWellSymbolSize, 16);
  EXPECT_EQ(tem.Fence.XSectionSymbolSize, 16);
  EXPECT_EQ(tem.Fence.ColumnFont3.Name, "Arial");
  EXPECT_EQ(tem.Fence.ColumnFont3.Size, 10);
  EXPECT_EQ(tem.Fence.Orientation2, 8);
  EXPECT_EQ(tem.Fence.HAlign2, 1);
  EXPECT_EQ(tem.Fence.VAlign2, 4);
  EXPECT_EQ(tem.Fence.FXScale, 0.0);
  EXPECT_EQ(LogFontFaceName(tem.TitleBar.TitleFont), "Arial");
  EXPECT_EQ(tem.TitleBar.TitleFont.lfHeight, -8);
  EXPECT_TRUE(tem.TitleBar.HeaderAlignLeft);
  EXPECT_EQ(tem.Page.Width, 0.0);
}

// Files made by installations on Windows hold their texts in the
// Windows-1252 code page: en dashes, curly quotes and the euro sign read as
// such, not as boxes. What the program writes itself (UTF-8) reads back as
// it was written.
TEST(ExchangeCodePage, FilesOfWindowsInstallationsAndOurOwnBothRead) {
  // In Windows-1252 the en dash is the single byte 0x96 and the euro sign 0x80. Latin-1 has
  // control characters at those places and UTF-8 does not accept them standing alone, so the
  // expected texts appear only if the bytes are read in the right code page.
  const QString dash = QString::fromUtf8("\u2013");
  const QString folder = cwtest::DataDir() + QStringLiteral("/windows-1252/");
  QString error;
  STemplate tem;
  std::vector<StrataStruct> strata;
  ASSERT_TRUE(exchange::ReadTemplateFile(folder + "template.ftm", tem, strata, error)) << error.toStdString();
  EXPECT_EQ(tem.Name, "Profil A" + dash + "B");
  EXPECT_EQ(tem.Legend.Title, QString::fromUtf8("\u201CLegende\u201D \u201EBohrungen\u201C"));
  EXPECT_EQ(tem.ScaleBar.Title, QString::fromUtf8("Ma\u00DFstab \u2026"));
  ASSERT_EQ(strata.size(), 1u);
  EXPECT_EQ(strata[0].StrataName, "Sand " + dash + " Kies");
  EXPECT_EQ(strata[0].Description, QString::fromUtf8("Kosten 5 \u20AC, gr\u00FCn"));

  CrossSection doc;
  ASSERT_TRUE(exchange::ReadSectionFile(folder + "section.sec", doc, error)) << error.toStdString();
  EXPECT_EQ(doc.DataOptions.NameID, "Schnitt A" + dash + "B");
  EXPECT_EQ(doc.DataOptions.Template, QString::fromUtf8("Vorlage \u2018Nord\u2019"));
  ASSERT_EQ(doc.Strata.size(), 1u);
  EXPECT_EQ(doc.Strata[0].StrataName, QString::fromUtf8("\u201CTon\u201D"));
  EXPECT_EQ(doc.Strata[0].Description, QString::fromUtf8("Kosten 5 \u20AC \u2013 gr\u00FCn"));

  // Our own file: the same texts in UTF-8, read back unchanged.
  const QString path = TempFile("ours.ftm");
  ASSERT_TRUE(exchange::WriteTemplateFile(path, tem, strata, error)) << error.toStdString();
  // The literal is split before the B because a hex escape takes in as many hex digits as follow,
  // and B is one: "\x93B" would be a single number too large for a char. The three bytes are the
  // en dash in UTF-8, and the closing "\r\n" also fixes the line end of the written file.
  EXPECT_TRUE(ReadAll(path).contains("Template Name=Profil A\xE2\x80\x93" "B\r\n"));
  STemplate back;
  std::vector<StrataStruct> backStrata;
  ASSERT_TRUE(exchange::ReadTemplateFile(path, back, backStrata, error)) << error.toStdString();
  EXPECT_EQ(back.Name, tem.Name);
  EXPECT_EQ(back.Legend.Title, tem.Legend.Title);
  ASSERT_EQ(backStrata.size(), 1u);
  EXPECT_EQ(backStrata[0].Description, strata[0].Description);
}

TEST(SectionExchangeFile, RoundTripOfASectionWithTwoBoreholes) {
  CrossSection out;
  // A reference into the document, so the assignments below fill the section that gets written.
  // The comparisons after reading use it again as the expected side.
  DataOptions& o = out.DataOptions;
  o.NameID = "Section A-A'";
  o.Template = "Default";
  o.CorridorWidth = 12.5;
  // The two best-fit flags are set to opposite values, so reading one from the other's key cannot
  // go unnoticed.
  o.TopBestFit = false;
  o.BottomBestFit = true;
  o.MMXmin = 1.5;
  o.MMXmax = 900.25;
  o.BottomElevation = -10.5;
  o.TopElevation = 120.0;
  o.YMAX = 110.5;
  o.YMIN = 2.25;
  o.XSecUnits = 3;
  o.XScale = 1000.0;
  o.YScale = 100.0;
  o.ScaleBarLength = 50.0;
  o.ScaleUnits = 2;
  // Just the first and the last remark type get a text. RemarkType2 is compared as well, which
  // shows that one left at its default also comes back unchanged.
  o.RemarkType1 = "SPT";
  o.RemarkType33 = "Moisture";
  o.Emin = 1000.0;
  o.Emax = 2000.5;
  o.Nmin = 3000.0;
  o.Nmax = 4000.0;
  out.Paragraphs = {SParaText{1, 2, 3, 4, "{\\rtf1 x\r\ny}", 5, 6, true, 7}};
  out.Bitmaps = {SBitmap{"pic.bmp", 1, 2, 3, 4, 5, 6, false, true}};
  out.Lines = {SLine{1, 2, 3, 4, TVornPen{1, psDot, 2}, false, true, 9}};
  out.Rectangles = {SRectangle{1, 2, 3, 4, true, TVornPen{3, psDash, 1}, 99}};
  out.FenceHeaders = {{"Project", "Harbour"}, {"Drawn by", "A. B."}};
  out.Strata = SampleStrata();
  out.SectionPath = {Point(1000.0, 3000.0), Point(1500.5, 3500.25), Point(2000.0, 3000.0)};

  // A deviated borehole with every kind of log, and a well without components.
  hole deviated = Borehole("BH-1", 43, 1100.0);
  deviated.DevSurvey.Deviated = 1;
  deviated.DevSurvey.Readings.resize(2);
  SLogLayer layer;
  layer.TopDepth = 0.0;
  layer.BottomDepth = 4.5;
  layer.StratumCode = 3;
  layer.StratumLibrary = "USCS";
  layer.StratumCode2 = 4;
  layer.StratumLibrary2 = "Rock";
  layer.FillSize = 1.5;
  layer.FillSize2 = 2.0;
  layer.StratumFGColor = 1;
  layer.StratumBGColor = 2;
  layer.StratumFGColor2 = 3;
  layer.StratumBGColor2 = 4;
  layer.LinePen = {5, psDash, 2};
  layer.StratumLinePen = {6, psDot, 3};
  layer.ContactAngle = 12.5;
  deviated.LogLayers = {layer, layer};
  // Both layers are copies with a bottom of 4.5. Moving the second one's top to 4.5 makes it start
  // where the first ends and leaves it without thickness, so a layer with equal depths has to come
  // through too.
  deviated.LogLayers[1].TopDepth = 4.5;
  SLogSample sample;
  sample.Depth = 2.5;
  // The value is a text, not a number: "12/15" must come back with its slash.
  sample.NValue = "12/15";
  sample.Length = 0.5;
  sample.TypeCode = 2;
  sample.LinePen = {7, psSolid, 1};
  sample.FGColor = 8;
  sample.BGColor = 9;
  deviated.LogSamples = {sample};
  deviated.LogGraphs = {SLogGraph{{{1.0, 1.5, 10.0}, {2.0, 2.5, 20.0}}, "Cone", 22}};
  deviated.LogWaterContents = {SWaterContent{1.0, 20.5, 15.0, 30.0}};
  deviated.LogGeophysics = {SGeophysicData{"Gamma", {{1.0, 50.0}, {1.5, 55.5}}, 7}};
  SLogWell3 wellA;
  wellA.WellNumber = "P1";
  wellA.WellDiameter = 0.05;
  wellA.SealBorderPen = {255, psDot, 2};
  wellA.Components = {SWell3Components{"Screen", 5.0, 10.0, 0.05, 0.06, 0.5, 3, "Well", 1, 2, 3, 4, 5}};
  wellA.WaterLevels = {SWell3WaterLevels{3.5, 0.5, 2, 255, 2, 10}};
  deviated.LogWells = {wellA};
  hole plain = Borehole("BH-2", 12, 1900.0);
  // This well has a water level but no components, so the count of one list must be 0 without
  // affecting the other.
  SLogWell3 empty;
  empty.WellNumber = "P2";
  empty.WaterLevels = {SWell3WaterLevels{2.0, 0.0, 1, 0, 1, 8}};
  plain.LogWells = {empty};
  out.Boreholes = {deviated, plain};

  const QString path = TempFile("s.sec");
  QString error;
  // The two arguments before error are the content code and the stratum selector. Here they ask
  // for the whole section with every stratum; the content code test below shows what a narrower
  // pair writes.
  ASSERT_TRUE(exchange::WriteSectionFile(path, out, exchange::kWholeSection, 0, error)) << error.toStdString();
  CrossSection in;
  ASSERT_TRUE(exchange::ReadSectionFile(path, in, error)) << error.toStdString();

  const DataOptions& r = in.DataOptions;
  EXPECT_EQ(r.NameID, o.NameID);
  EXPECT_EQ(r.Template, o.Template);
  EXPECT_EQ(r.CorridorWidth, o.CorridorWidth);
  EXPECT_EQ(r.TopBestFit, o.TopBestFit);
  EXPECT_EQ(r.BottomBestFit, o.BottomBestFit);
  EXPECT_EQ(r.MMXmin, o.MMXmin);
  EXPECT_EQ(r.MMXmax, o.MMXmax);
  EXPECT_EQ(r.BottomElevation, o.BottomElevation);
  EXPECT_EQ(r.TopElevation, o.TopElevation);
  EXPECT_EQ(r.YMAX, o.YMAX);
  EXPECT_EQ(r.YMIN, o.YMIN);
  EXPECT_EQ(r.XSecUnits, o.XSecUnits);
  EXPECT_EQ(r.XScale, o.XScale);
  EXPECT_EQ(r.YScale, o.YScale);
  EXPECT_EQ(r.ScaleBarLength, o.ScaleBarLength);
  EXPECT_EQ(r.ScaleUnits, o.ScaleUnits);
  EXPECT_EQ(r.RemarkType1, o.RemarkType1);
  EXPECT_EQ(r.RemarkType2, o.RemarkType2);
  EXPECT_EQ(r.RemarkType33, o.RemarkType33);
  EXPECT_EQ(r.Emin, o.Emin);
  EXPECT_EQ(r.Emax, o.Emax);
  EXPECT_EQ(r.Nmin, o.Nmin);
  EXPECT_EQ(r.Nmax, o.Nmax);
  EXPECT_EQ(in.Paragraphs, out.Paragraphs);
  EXPECT_EQ(in.Bitmaps, out.Bitmaps);
  EXPECT_EQ(in.Lines, out.Lines);
  EXPECT_EQ(in.Rectangles, out.Rectangles);
  EXPECT_EQ(in.FenceHeaders, out.FenceHeaders);
  ExpectSameStrata(in.Strata, out.Strata, true);
  ASSERT_EQ(in.SectionPath.size(), out.SectionPath.size());
  for (std::size_t k = 0; k < in.SectionPath.size(); ++k) {
    EXPECT_EQ(in.SectionPath[k].X, out.SectionPath[k].X);
    EXPECT_EQ(in.SectionPath[k].Y, out.SectionPath[k].Y);
  }
  // Every carried member comes back; the survey is not carried.
  hole expected = deviated;
  // Boreholes are compared as whole objects, so the part that the file leaves out is reset in a
  // copy first. The deviated flag and the two readings set above would otherwise be expected back.
  expected.DevSurvey = {};
  ASSERT_EQ(in.Boreholes.size(), 2u);
  EXPECT_EQ(in.Boreholes[0], expected);
  EXPECT_EQ(in.Boreholes[1], plain);
  // The written document had no key map list of its own. Reading derives one from the boreholes,
  // in the same order, with X taken from XCoord, hence 1900 for BH-2.
  ASSERT_EQ(in.KeyMapBoreholes.size(), 2u);
  EXPECT_EQ(in.KeyMapBoreholes[1].BoreholeNumber, "BH-2");
  EXPECT_EQ(in.KeyMapBoreholes[1].X, 1900.0);
  // Checked on BH-2 because 43, the symbol of BH-1, is also the default for a missing key and
  // would hide a symbol that was lost.
  EXPECT_EQ(in.KeyMapBoreholes[1].WellSymbol, 12);
  // The well without components has no component keys, only its count.
  const TMemIniFile file = Parse(ReadAll(path));
  // The default of -1 separates a stored count of 0 from a missing key.
  EXPECT_EQ(file.ReadInteger("Well Type 3 Components 2", "Number 1", -1), 0);
  EXPECT_FALSE(file.ValueExists("Well Type 3 Components 2", "Component 1 1"));
}

// Only a cross-section exchange file is read as one: a template file, or a
// file of anything else, is refused with the reason and the document stays
// as it was. A cross-section file is one whose [Name] names its section,
// also by an empty name.
TEST(SectionExchangeFile, OnlyCrossSectionFilesAreRead) {
  const QString templateFile = TempFile("refused.ftm");
  QString error;
  ASSERT_TRUE(exchange::WriteTemplateFile(templateFile, SampleTemplate(), SampleStrata(), error))
      << error.toStdString();
  struct Case {
    const char* name;
    QByteArray text;  // empty: the template file written above
    const char* refusal;  // nullptr: read
  };
  const Case cases[] = {
      {"template file", {}, "it is a template exchange file, not a cross-section exchange file."},
      {"empty", "", "it is not a cross-section exchange file"},
      {"text", "fine sand\r\n", "it is not a cross-section exchange file"},
      {"no [Name]", "[Scales]\r\nNameID=S\r\nTemplate=Default\r\n", "it is not a cross-section exchange file"},
      {"another key under [Name]", "[Name]\r\nFlag=14\r\n[Scales]\r\nNameID=S\r\n",
       "it is not a cross-section exchange file"},
      {"a section of an empty name", "[Name]\r\nCross Section Name=\r\n[Scales]\r\nNameID=S\r\n", nullptr},
      {"its key in other letter case", "[name]\r\ncross section name=S\r\n", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString path = templateFile;
    // The case is chosen by its name, since an empty text would not do: the case "empty" has one
    // as well. QByteArray makes this a comparison of the characters; two bare char pointers would
    // be compared by address. Renaming the first case means changing this line too.
    if (QByteArray(c.name) != "template file") {
      path = TempFile("case.sec");
      QFile f(path);
      // The cases share one file name, so the file is truncated to keep the tail of a longer
      // earlier text out of a shorter one. The QFile goes out of scope at the end of this block,
      // which flushes and closes it before the reader opens the path.
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.text);
    }
    CrossSection doc;
    // Marks the document before reading: a refused file must leave this name and the two blank
    // paragraphs alone, while an accepted one must replace the name.
    doc.DataOptions.NameID = QStringLiteral("Kept");
    doc.Paragraphs.resize(2);
    error.clear();
    const bool read = exchange::ReadSectionFile(path, doc, error);
    EXPECT_EQ(read, c.refusal == nullptr) << error.toStdString();
    if (c.refusal) {
      EXPECT_TRUE(error.startsWith(QLatin1String(c.refusal))) << error.toStdString();
      EXPECT_EQ(doc.DataOptions.NameID, "Kept");
      EXPECT_EQ(doc.Paragraphs.size(), 2u);
      // Loading into an INI object is a second way to open a section file and has to refuse the
      // same files as reading into a document.
      plat::TMemIniFile ini;
      EXPECT_FALSE(exchange::LoadSectionFile(ini, path, error));
    } else {
      EXPECT_NE(doc.DataOptions.NameID, "Kept");
    }
  }
}

TEST(SectionExchangeFile, ContentCodeAndStrataSelector) {
  exchange::SectionFile doc;
  doc.DataOptions.NameID = "S";
  doc.Strata = SampleStrata();
  // Pushing back an element of the same vector is allowed even if the vector has to grow. The
  // third stratum is a full copy of the first, and only its name tells them apart.
  doc.Strata.push_back(doc.Strata[0]);
  doc.Strata.back().StrataName = "Third";
  doc.Paragraphs.resize(2);
  TMemIniFile ini;
  // Content code 16 writes the strata and no other list, and the selector picks one of them,
  // counted from 0: 2 is the third. In the file it keeps its place, so the keys end in 3 and
  // "Number" is still 3, although strata 1 and 2 have no keys.
  exchange::WriteSectionSections(ini, doc, 16, 2);
  const TMemIniFile file = Parse(ini.Text());
  EXPECT_EQ(file.ReadInteger("Strata", "Number", -1), 3);
  EXPECT_EQ(file.ReadString("Strata", "Name 3", {}), "Third");
  EXPECT_FALSE(file.ValueExists("Strata", "Name 1"));
  EXPECT_FALSE(file.SectionExists("Paragraphs"));
  EXPECT_FALSE(file.SectionExists("Wells"));

  // Reading code 16 leaves every other list as it was.
  exchange::SectionFile target;
  target.Paragraphs.resize(4);
  // The target needs a third place beforehand, because reading a single stratum fills an existing
  // entry and does not lengthen the list. With an empty list nothing is added, as the case "single
  // stratum of an empty list" below shows.
  target.Strata.resize(3);
  TMemIniFile reader = file;
  exchange::ReadSectionSections(reader, target);
  EXPECT_EQ(target.Paragraphs.size(), 4u);
  EXPECT_EQ(target.Strata[2].StrataName, "Third");
  EXPECT_TRUE(target.Strata[0].StrataName.isEmpty());
}

TEST(SectionExchangeFile, NameFromScalesAndDefaults) {
  TMemIniFile ini = Parse("[Name]\r\nCross Section Name=A\r\n[Scales]\r\nNameID=B\r\n");
  exchange::SectionFile doc;
  exchange::ReadSectionSections(ini, doc);
  // Both blocks name the section, and the name under [Scales] wins over the one under [Name].
  EXPECT_EQ(doc.DataOptions.NameID, "B");
  // From here on the keys are missing, so these are the values the reader supplies, among them the
  // text "EMPTY" for a remark type and 99999 for the coordinate limits.
  EXPECT_EQ(doc.DataOptions.RemarkType22, "EMPTY");
  EXPECT_EQ(doc.DataOptions.Emin, 99999.0);
  EXPECT_EQ(doc.DataOptions.Nmax, 99999.0);
  EXPECT_EQ(doc.DataOptions.CorridorWidth, 1.0);
  EXPECT_EQ(doc.DataOptions.ScaleBarLength, 25.0);
  EXPECT_TRUE(doc.DataOptions.Template.isEmpty());
}

// ---------------------------------------------------------------------------
// Damaged and hostile files

TEST(ExchangeBadInput, SmallFilesReadWithoutHarm) {
  // A count of std::size_t(-1) means that the exact size is not checked and just the common limit
  // below applies. It is used where a huge stored count is cut down to a size that depends on the
  // allowance.
  struct Case {
    const char* name;
    const char* text;
    std::size_t strata, boreholes, paragraphs, path;
  };
  const Case cases[] = {
      {"negative counts", "[Strata]\nNumber=-3\n[Wells]\nNumber=-1\n[Paragraphs]\nNumber=-2147483648\n", 0, 0, 0, 0},
      {"huge counts", "[Strata]\nNumber=2147483647\n[Wells]\nNumber=2000000000\n[Path]\nNumber=999999999\n",
       std::size_t(-1), std::size_t(-1), 0, std::size_t(-1)},
      {"single stratum of an empty list", "[Name]\nFlag=16\nLayer=1\n[Strata]\nNumber=5\nName 2=X\n", 0, 0, 0, 0},
      {"negative stratum selector", "[Name]\nLayer=-4\n[Strata]\nNumber=1\n", 0, 0, 0, 0},
      {"count is no number", "[Wells]\nNumber=many\n[Path]\nNumber=1e3\n", 0, 0, 0, 0},
      {"more boreholes than keys", "[Wells]\nNumber=3\nName 1=A\nName 2=B\n", 0, 3, 0, 0},
      {"nested huge counts",
       "[Strata]\nNumber=1\nBoundaryNumber 1=2000000000\nBLineNumber 1 1=2000000000\n[Wells]\nNumber=1\n"
       "[Graph 1]\nNumber=2000000000\nNumber 1=2000000000\n",
       1, std::size_t(-1), 0, 0},
      {"binary", "\x01\xff[\x01]=\n=\n[[]]\n[Name]\nFlag=\xff\n", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemIniFile ini;
    ini.SetText(QByteArray(c.text));
    exchange::SectionFile doc;
    exchange::ReadSectionSections(ini, doc);
    // The limit is the number of keys in the file plus a fixed allowance. The allowance lets a
    // short file still have a few items without keys: "more boreholes than keys" has three keys
    // and names two boreholes, yet gets its three.
    const qint64 limit = ini.KeyCount() + TMemIniFile::CountAllowance;
    if (c.strata != std::size_t(-1)) {
      EXPECT_EQ(doc.Strata.size(), c.strata);
    }
    if (c.boreholes != std::size_t(-1)) {
      EXPECT_EQ(doc.Boreholes.size(), c.boreholes);
    }
    if (c.path != std::size_t(-1)) {
      EXPECT_EQ(doc.SectionPath.size(), c.path);
    }
    EXPECT_EQ(doc.Paragraphs.size(), c.paragraphs);
    // Nothing asks for more items than the file could describe.
    std::size_t items = doc.Strata.size() + doc.Boreholes.size() + doc.SectionPath.size() + doc.Paragraphs.size();
    // Nested items go into the same sum as the outer ones. A limit applied to each list by itself
    // could be multiplied by nesting, so the case with 2000000000 segments, points and graphs
    // passes only if the whole file shares one budget.
    for (const StrataStruct& s : doc.Strata) {
      items += s.Segments.size();
      for (const TFullBoundary& seg : s.Segments) items += seg.Top.Points.size() + seg.Bottom.Points.size();
    }
    for (const hole& h : doc.Boreholes)
      for (const SLogGraph& g : h.LogGraphs) items += 1 + g.Points.size();
    EXPECT_LE(qint64(items), limit);
  }
  // The third borehole of "more boreholes than keys" is made of defaults.
  TMemIniFile ini = Parse("[Wells]\nNumber=3\nName 1=A\nName 2=B\n");
  exchange::SectionFile doc;
  exchange::ReadSectionSections(ini, doc);
  ASSERT_EQ(doc.Boreholes.size(), 3u);
  EXPECT_TRUE(doc.Boreholes[2].BoreholeNumber.isEmpty());
  EXPECT_EQ(doc.Boreholes[2].WellSymbol, 43);
  EXPECT_TRUE(doc.Boreholes[2].LogLayers.empty());
}

TEST(ExchangeBadInput, UnknownCodesBecomeKnownOnes) {
  TMemIniFile ini = Parse(
      "[Strata]\nNumber=1\nType 1=77\nBoundaryNumber 1=1\nDirectionOfFill 1 1=9\nBLineNumber 1 1=1\n"
      "BLine Type 1 1 1=5\n");
  std::vector<StrataStruct> strata;
  exchange::ReadStrataItems(ini, "Strata", strata, true);
  ASSERT_EQ(strata.size(), 1u);
  // A code outside the known ones is replaced, not kept: type 77 becomes a layer, fill direction 9
  // becomes not chosen and snap type 5 becomes Top. Code that switches on these enums then meets
  // no foreign values from a file.
  EXPECT_EQ(strata[0].StrataType, StrataStruct::Layer);
  EXPECT_EQ(strata[0].Segments[0].DirOfFill, TFullBoundary::DirNotChosen);
  EXPECT_EQ(strata[0].Segments[0].Top.Points[0].Snap.SnappedToType, BoundaryType::Top);
  // A new stratum of the file: the defaults of the block.
  EXPECT_TRUE(strata[0].OnlyForLegend);
  EXPECT_EQ(strata[0].IndexForLegend, -1);
}

// Pen widths of damaged or edited files are brought into 0..kMaxPenWidth
// when read, as the drawing takes no others (negative or vast widths once
// reached the painters as they were).
TEST(ExchangeBadInput, PenWidthsAreBroughtIntoTheirRange) {
  struct Case {
    const char* width;
    int read;
  };
  // The widths are texts because they go into the file as they stand. The smallest and largest
  // 32-bit numbers are included so that the range is applied without overflow on either side:
  // -2147483648 reads as 0 and 2147483647 as kMaxPenWidth.
  const Case cases[] = {{"3", 3}, {"0", 0}, {"-7", 0}, {"-2147483648", 0}, {"101", kMaxPenWidth},
                        {"2147483647", kMaxPenWidth}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // As a QByteArray the width can be joined to the literals with +, which two plain char
    // pointers do not allow.
    const QByteArray w(c.width);
    // A stratum's boundary pens in a section file.
    TMemIniFile strataFile = Parse("[Strata]\nNumber=1\nBWidth 1=" + w + "\nBBWidth 1=" + w + "\n");
    std::vector<StrataStruct> strata;
    exchange::ReadStrataItems(strataFile, "Strata", strata, true);
    ASSERT_EQ(strata.size(), 1u);
    EXPECT_EQ(strata[0].BP.Width, c.read);
    EXPECT_EQ(strata[0].BBP.Width, c.read);
    // The frame pen and the key map's border and path line of a template file.
    TMemIniFile templateFile =
        Parse("[Name]\nTemplate Name=Bare\n[Fence]\nWidth=" + w + "\n[KeyMap]\nBorder Width=" + w +
              "\nPath Line Width=" + w + "\n");
    STemplate tem;
    std::vector<StrataStruct> legend;
    exchange::ReadTemplateSections(templateFile, tem, legend);
    // The three pens have separate keys in two blocks, "Width" under [Fence], "Border Width" and
    // "Path Line Width" under [KeyMap], so the range has to hold at each place where a width is
    // read.
    EXPECT_EQ(tem.Fence.FramePen.Width, c.read);
    EXPECT_EQ(tem.KeyMap.Border.Width, c.read);
    EXPECT_EQ(tem.KeyMap.PathLine.Width, c.read);
  }
}

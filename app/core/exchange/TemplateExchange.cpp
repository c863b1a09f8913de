/*
 * Turns a template, together with the strata of its legend, into INI text and back.
 * WriteTemplateSections and ReadTemplateSections go through the same sections in the same order,
 * using small helper pairs for rectangles, pens, axes, the key map and the fence. Each pair must
 * agree on its key words, because a key that is not found reads as the default given in the
 * reader. ReadTemplateFile works on copies of the template and the strata and hands both back only
 * when the whole text has been accepted.
 */
#include "exchange/TemplateExchange.h"

#include "MemIniFile.h"
#include "TemplateRecords.h"
#include "exchange/ExchangeBlocks.h"

#include <array>
#include <type_traits>

namespace exchange {

namespace {

using plat::TMemIniFile;

// Key words have to stay Latin-1: each byte of the literal becomes one character.
QString L(const char* text) { return QString::fromLatin1(text); }

// The four keys have no prefix, so a section can hold only one rectangle.
void WriteRect(TMemIniFile& ini, const QString& s, const TRect& r) {
  ini.WriteInteger(s, L("Left"), r.Left);
  ini.WriteInteger(s, L("Right"), r.Right);
  ini.WriteInteger(s, L("Top"), r.Top);
  ini.WriteInteger(s, L("Bottom"), r.Bottom);
}

// A section without these keys gives a rectangle with all four edges at 0.
void ReadRect(const TMemIniFile& ini, const QString& s, TRect& r) {
  r.Left = ini.ReadInteger(s, L("Left"), 0);
  r.Right = ini.ReadInteger(s, L("Right"), 0);
  r.Top = ini.ReadInteger(s, L("Top"), 0);
  r.Bottom = ini.ReadInteger(s, L("Bottom"), 0);
}

// The caller names the three keys, since they share the section with other settings; the title
// bar, legend and fence all use "Color", "Style" and "Width" and are kept apart by section.
void WritePen(TMemIniFile& ini, const QString& s, const char* color, const char* style, const char* width,
              const TVornPen& pen) {
  ini.WriteInteger(s, L(color), pen.Color);
  // The style goes out as a signed byte: 200 would be written as -56, and the low eight bits that
  // ReadByte takes from -56 are 200 again.
  WriteByte(ini, s, L(style), pen.Style);
  ini.WriteInteger(s, L(width), pen.Width);
}

// The caller supplies the width used when the key is missing. That default passes through
// PenWidthFromData just as a width from the file does.
void ReadPen(const TMemIniFile& ini, const QString& s, const char* color, const char* style, const char* width,
             TVornPen& pen, int defaultWidth) {
  pen.Color = ini.ReadInteger(s, L(color), 0);
  pen.Style = ReadByte(ini, s, L(style), 0);
  pen.Width = PenWidthFromData(ini.ReadInteger(s, L(width), defaultWidth));
}

// Both axes live in [Fence], so `p` goes in front of each key: "H" gives "HPos" and "HTitle", "V"
// gives "VPos" and "VTitle". ReadAxis must be given the same prefix.
void WriteAxis(TMemIniFile& ini, const QString& s, const QString& p, const SFence::Axis& a) {
  WriteByte(ini, s, p + L("Pos"), a.Position);
  ini.WriteBool(s, p + L("ShowGrid"), a.ShowGrid);
  ini.WriteString(s, p + L("Title"), a.Title);
  ini.WriteFloat(s, p + L("Major"), a.Major);
  ini.WriteFloat(s, p + L("Minor"), a.Minor);
}

// Missing keys give an axis without grid or title and with both steps at 0.
void ReadAxis(const TMemIniFile& ini, const QString& s, const QString& p, SFence::Axis& a) {
  a.Position = ReadByte(ini, s, p + L("Pos"), 0);
  a.ShowGrid = ini.ReadBool(s, p + L("ShowGrid"), false);
  a.Title = ini.ReadString(s, p + L("Title"), QString());
  a.Major = ini.ReadFloat(s, p + L("Major"), 0.0);
  a.Minor = ini.ReadFloat(s, p + L("Minor"), 0.0);
}

// The text settings of the three data-column slots, slot by slot.
template <typename Fence>
auto Slots(Fence& f) {
  using Font = std::conditional_t<std::is_const_v<Fence>, const TVornFont, TVornFont>;
  using Int = std::conditional_t<std::is_const_v<Fence>, const int, int>;
  // The pointers lead into the fence itself, so they are valid only while it exists. For a const
  // fence they point to const, which lets WriteFence and ReadFence share this table while only the
  // reader can assign through it.
  struct Refs {
    Font* font;
    Int* orientation;
    Int* hAlign;
    Int* vAlign;
  };
  // Slot n sits at index n - 1; the loops in WriteFence and ReadFence count from 1 because n is
  // also the ending of the key.
  return std::array<Refs, 3>{{{&f.ColumnFont1, &f.Orientation1, &f.HAlign1, &f.VAlign1},
                              {&f.ColumnFont2, &f.Orientation2, &f.HAlign2, &f.VAlign2},
                              {&f.ColumnFont3, &f.Orientation3, &f.HAlign3, &f.VAlign3}}};
}

// Everything goes into the one section [Fence], so each key word must be unique among the
// rectangle, the pen, the axes, the fonts and the settings below.
void WriteFence(TMemIniFile& ini, const SFence& f) {
  const QString s = L("Fence");
  WriteRect(ini, s, f.FenceAreaRect);
  WritePen(ini, s, "Color", "Style", "Width", f.FramePen);
  WriteAxis(ini, s, L("H"), f.HorzAxis);
  WriteAxis(ini, s, L("V"), f.VertAxis);
  // The role word keeps several fonts apart in one section: this call writes "Face Name AxisFont",
  // "Color AxisFont" and so on. The color is stored apart from the font record and has to be
  // passed along with it.
  WriteIniFont(ini, s, L("AxisFont"), f.AxisFont, f.FAxisFontColor);
  ini.WriteFloat(s, L("BoreHoleWidth1"), f.FBoreholeWidth1);
  ini.WriteFloat(s, L("BoreHoleWidth2"), f.FBoreholeWidth2);
  ini.WriteFloat(s, L("BoreHoleWidth3"), f.FBoreholeWidth3);
  WriteIniFont(ini, s, L("BoreHoleIDFont"), f.BoreholeFont, f.FBoreHoleFontColor);
  // From here on some keys differ from their members, such as "BoreHoleIDPos" for
  // FHoleLabelPosition. ReadFence repeats each pairing by hand, so a change to one needs the same
  // change in the other.
  WriteByte(ini, s, L("BoreHoleIDPos"), f.FHoleLabelPosition);
  WriteByte(ini, s, L("WellSymbolPos"), f.FWellSymbolPosition);
  ini.WriteInteger(s, L("WellSymbolColor"), f.FWellSymbolColor);
  ini.WriteInteger(s, L("WellSymbolSize"), f.FWellSymbolSize);
  WriteIniFont(ini, s, L("XSectionIDFont"), f.XSectionFont, f.XSectionFontColor);
  WriteByte(ini, s, L("XSectionIDPos"), f.XSectionLabelPosition);
  WriteByte(ini, s, L("XSectionSymbolPos"), f.XSectionSymbolPosition);
  ini.WriteInteger(s, L("XSectionSymbolColor"), f.XSectionSymbolColor);
  ini.WriteInteger(s, L("XSectionSymbolSize"), f.XSectionSymbolSize);
  WriteIniFont(ini, s, L("ElevationFont"), f.ElevationFont, f.FElevationFontColor);
  WriteByte(ini, s, L("ElevationPos"), f.FElevLabelPosition);
  ini.WriteBool(s, L("TopBFit"), f.FTopBestFit);
  ini.WriteBool(s, L("BottomBFit"), f.FBottomBestFit);
  // "YMAX" and "YMIN" hold the top and bottom elevation of the fence.
  ini.WriteFloat(s, L("YMAX"), f.FTopElevation);
  ini.WriteFloat(s, L("YMIN"), f.FBottomElevation);
  WriteByte(ini, s, L("XSecUnits"), f.FXSecUnits);
  ini.WriteFloat(s, L("XScale"), f.FXScale);
  ini.WriteFloat(s, L("YScale"), f.FYScale);
  WriteByte(ini, s, L("ScaleUnits"), f.FScaleUnits);
  const auto columns = Slots(f);
  // For n = 2 this writes ColumnFont2, found at index 1, under "ColumnFontStyle2",
  // "ColumnFontName2", "ColumnFontSize2" and "ColumnFontColor2".
  for (int n = 1; n <= 3; ++n) {
    const TVornFont& font = *columns[std::size_t(n - 1)].font;
    ini.WriteInteger(s, L("ColumnFontStyle") + QString::number(n), font.StyleCode);
    ini.WriteString(s, L("ColumnFontName") + QString::number(n), font.Name);
    ini.WriteInteger(s, L("ColumnFontSize") + QString::number(n), font.Size);
    ini.WriteInteger(s, L("ColumnFontColor") + QString::number(n), font.Color);
  }
  // The three settings have a loop each, so the text lists Orientation1 to Orientation3 before
  // HAlign1 instead of going slot by slot.
  for (int n = 1; n <= 3; ++n)
    ini.WriteInteger(s, L("Orientation") + QString::number(n), *columns[std::size_t(n - 1)].orientation);
  for (int n = 1; n <= 3; ++n) ini.WriteInteger(s, L("HAlign") + QString::number(n), *columns[std::size_t(n - 1)].hAlign);
  for (int n = 1; n <= 3; ++n) ini.WriteInteger(s, L("VAlign") + QString::number(n), *columns[std::size_t(n - 1)].vAlign);
}

// Assigns every setting that WriteFence writes; a missing key sets its default and does not keep
// the fence's earlier value.
void ReadFence(const TMemIniFile& ini, SFence& f) {
  const QString s = L("Fence");
  ReadRect(ini, s, f.FenceAreaRect);
  ReadPen(ini, s, "Color", "Style", "Width", f.FramePen, 0);
  ReadAxis(ini, s, L("H"), f.HorzAxis);
  ReadAxis(ini, s, L("V"), f.VertAxis);
  // Only the fields of the font block change, so the rest of the font record stays as the caller's
  // fence had it.
  ReadIniFont(ini, s, L("AxisFont"), f.AxisFont, f.FAxisFontColor);
  f.FBoreholeWidth1 = ini.ReadFloat(s, L("BoreHoleWidth1"), 0.0);
  f.FBoreholeWidth2 = ini.ReadFloat(s, L("BoreHoleWidth2"), 0.0);
  f.FBoreholeWidth3 = ini.ReadFloat(s, L("BoreHoleWidth3"), 0.0);
  ReadIniFont(ini, s, L("BoreHoleIDFont"), f.BoreholeFont, f.FBoreHoleFontColor);
  f.FHoleLabelPosition = ReadByte(ini, s, L("BoreHoleIDPos"), 0);
  f.FWellSymbolPosition = ReadByte(ini, s, L("WellSymbolPos"), 0);
  f.FWellSymbolColor = ini.ReadInteger(s, L("WellSymbolColor"), 0);
  // Symbol sizes fall back to 16 and not to 0 like most numbers here, so a symbol keeps a visible
  // size when the key is missing.
  f.FWellSymbolSize = ini.ReadInteger(s, L("WellSymbolSize"), 16);
  ReadIniFont(ini, s, L("XSectionIDFont"), f.XSectionFont, f.XSectionFontColor);
  f.XSectionLabelPosition = ReadByte(ini, s, L("XSectionIDPos"), 0);
  f.XSectionSymbolPosition = ReadByte(ini, s, L("XSectionSymbolPos"), 0);
  f.XSectionSymbolColor = ini.ReadInteger(s, L("XSectionSymbolColor"), 0);
  f.XSectionSymbolSize = ini.ReadInteger(s, L("XSectionSymbolSize"), 16);
  ReadIniFont(ini, s, L("ElevationFont"), f.ElevationFont, f.FElevationFontColor);
  f.FElevLabelPosition = ReadByte(ini, s, L("ElevationPos"), 0);
  // Both fits default to true, while the elevations and scales below default to 0.
  f.FTopBestFit = ini.ReadBool(s, L("TopBFit"), true);
  f.FBottomBestFit = ini.ReadBool(s, L("BottomBFit"), true);
  f.FTopElevation = ini.ReadFloat(s, L("YMAX"), 0.0);
  f.FBottomElevation = ini.ReadFloat(s, L("YMIN"), 0.0);
  f.FXSecUnits = ReadByte(ini, s, L("XSecUnits"), 0);
  f.FXScale = ini.ReadFloat(s, L("XScale"), 0.0);
  f.FYScale = ini.ReadFloat(s, L("YScale"), 0.0);
  f.FScaleUnits = ReadByte(ini, s, L("ScaleUnits"), 0);
  // The array is const but the pointers in it are not pointers to const, so the loops below can
  // assign into the fence.
  const auto columns = Slots(f);
  for (int n = 1; n <= 3; ++n) {
    TVornFont& font = *columns[std::size_t(n - 1)].font;
    font.StyleCode = ini.ReadInteger(s, L("ColumnFontStyle") + QString::number(n), 0);
    font.Name = ini.ReadString(s, L("ColumnFontName") + QString::number(n), L("Arial"));
    font.Size = ini.ReadInteger(s, L("ColumnFontSize") + QString::number(n), 10);
    font.Color = ini.ReadInteger(s, L("ColumnFontColor") + QString::number(n), 0);
  }
  // Missing text settings read as 8, 1 and 4 in all three slots, not as 0.
  for (int n = 1; n <= 3; ++n)
    *columns[std::size_t(n - 1)].orientation = ini.ReadInteger(s, L("Orientation") + QString::number(n), 8);
  for (int n = 1; n <= 3; ++n)
    *columns[std::size_t(n - 1)].hAlign = ini.ReadInteger(s, L("HAlign") + QString::number(n), 1);
  for (int n = 1; n <= 3; ++n)
    *columns[std::size_t(n - 1)].vAlign = ini.ReadInteger(s, L("VAlign") + QString::number(n), 4);
}

// Most key words here contain blanks, unlike those of [Fence]; the spelling has to match
// ReadKeyMap exactly.
void WriteKeyMap(TMemIniFile& ini, const SKeyMap& k) {
  const QString s = L("KeyMap");
  ini.WriteBool(s, L("Visible"), k.Visible);
  WriteRect(ini, s, k.Rect);
  // The border and the path line are written key by key in the order style, width, color, where
  // WritePen would put the color first.
  WriteByte(ini, s, L("Border Style"), k.Border.Style);
  ini.WriteInteger(s, L("Border Width"), k.Border.Width);
  ini.WriteInteger(s, L("Border Color"), k.Border.Color);
  ini.WriteInteger(s, L("Symbol Size"), k.SymbolSize);
  ini.WriteInteger(s, L("Selected Symbol Size"), k.SelSymbolSize);
  ini.WriteInteger(s, L("Symbol Color"), k.SymbolColor);
  ini.WriteInteger(s, L("Selected Symbol Color"), k.SelSymbolColor);
  ini.WriteInteger(s, L("Fill Color"), k.FillColor);
  ini.WriteBool(s, L("Show Path"), k.ShowPath);
  ini.WriteBool(s, L("Show All Paths"), k.ShowAllPaths);
  WriteByte(ini, s, L("Path Line Style"), k.PathLine.Style);
  ini.WriteInteger(s, L("Path Line Width"), k.PathLine.Width);
  ini.WriteInteger(s, L("Path Line Color"), k.PathLine.Color);
  ini.WriteString(s, L("Title"), k.Title);
  ini.WriteInteger(s, L("Title X"), k.TitleX);
  ini.WriteInteger(s, L("Title Y"), k.TitleY);
  ini.WriteBool(s, L("Show All Boreholes"), k.ShowAllBoreholes);
  // This key has no blank before "Boreholes", unlike "Show All Boreholes". ReadKeyMap looks for
  // the same spelling; changing one side alone would make the setting read as true whatever was
  // stored.
  ini.WriteBool(s, L("Show SelectedBoreholes"), k.ShowSelectedBoreholes);
  ini.WriteBool(s, L("Show Grid"), k.ShowGrid);
  ini.WriteBool(s, L("Show Axis"), k.ShowAxis);
  ini.WriteBool(s, L("Show Rects"), k.ShowRects);
  ini.WriteBool(s, L("Show Lines"), k.ShowLines);
  ini.WriteBool(s, L("Show Polylines"), k.ShowPolylines);
  ini.WriteBool(s, L("Show Polygons"), k.ShowPolygons);
  ini.WriteBool(s, L("Show Ellipses"), k.ShowEllipses);
  WriteIniFont(ini, s, L("Title Font"), k.TitleFont, k.TitleFontColor);
  WriteIniFont(ini, s, L("Label Font"), k.LabelFont, k.LabelFontColor);
  WriteIniFont(ini, s, L("Selected Label Font"), k.SelLabelFont, k.SelLabelFontColor);
}

// Without a [KeyMap] section the map is hidden, although its path and borehole switches come out
// as true; the switches for grid, axis and drawn shapes come out as false.
void ReadKeyMap(const TMemIniFile& ini, SKeyMap& k) {
  const QString s = L("KeyMap");
  k.Visible = ini.ReadBool(s, L("Visible"), false);
  ReadRect(ini, s, k.Rect);
  k.Border.Style = ReadByte(ini, s, L("Border Style"), 0);
  // The border falls back to width 1 and the path line below to width 2, where the pens read
  // through ReadPen fall back to 0.
  k.Border.Width = PenWidthFromData(ini.ReadInteger(s, L("Border Width"), 1));
  k.Border.Color = ini.ReadInteger(s, L("Border Color"), 0);
  k.SymbolSize = ini.ReadInteger(s, L("Symbol Size"), 10);
  k.SelSymbolSize = ini.ReadInteger(s, L("Selected Symbol Size"), 10);
  // Both symbol sizes default to 10, so when the keys are missing only the two different colors
  // tell selected symbols from the others.
  k.SymbolColor = ini.ReadInteger(s, L("Symbol Color"), 16711680);
  k.SelSymbolColor = ini.ReadInteger(s, L("Selected Symbol Color"), 255);
  k.FillColor = ini.ReadInteger(s, L("Fill Color"), 16777215);
  k.ShowPath = ini.ReadBool(s, L("Show Path"), true);
  k.ShowAllPaths = ini.ReadBool(s, L("Show All Paths"), true);
  k.PathLine.Style = ReadByte(ini, s, L("Path Line Style"), 0);
  k.PathLine.Width = PenWidthFromData(ini.ReadInteger(s, L("Path Line Width"), 2));
  k.PathLine.Color = ini.ReadInteger(s, L("Path Line Color"), 0);
  k.Title = ini.ReadString(s, L("Title"), L("Key Map"));
  k.TitleX = ini.ReadInteger(s, L("Title X"), 0);
  k.TitleY = ini.ReadInteger(s, L("Title Y"), 0);
  k.ShowAllBoreholes = ini.ReadBool(s, L("Show All Boreholes"), true);
  k.ShowSelectedBoreholes = ini.ReadBool(s, L("Show SelectedBoreholes"), true);
  k.ShowGrid = ini.ReadBool(s, L("Show Grid"), false);
  k.ShowAxis = ini.ReadBool(s, L("Show Axis"), false);
  k.ShowRects = ini.ReadBool(s, L("Show Rects"), false);
  k.ShowLines = ini.ReadBool(s, L("Show Lines"), false);
  k.ShowPolylines = ini.ReadBool(s, L("Show Polylines"), false);
  k.ShowPolygons = ini.ReadBool(s, L("Show Polygons"), false);
  k.ShowEllipses = ini.ReadBool(s, L("Show Ellipses"), false);
  ReadIniFont(ini, s, L("Title Font"), k.TitleFont, k.TitleFontColor);
  ReadIniFont(ini, s, L("Label Font"), k.LabelFont, k.LabelFontColor);
  ReadIniFont(ini, s, L("Selected Label Font"), k.SelLabelFont, k.SelLabelFontColor);
}

} // namespace

// The strata come as a separate argument because they are not taken from the template record; they
// end up in [LegendItems].
void WriteTemplateSections(TMemIniFile& ini, const STemplate& tem, const std::vector<StrataStruct>& strata) {
  // IsSectionFile looks for this key to tell a template file from a cross-section file, so
  // renaming it would also change that message.
  ini.WriteString(L("Name"), L("Template Name"), tem.Name);
  // Without a selector the call covers all four page-object sections, even when their lists are
  // empty.
  WritePageObjectSections(ini, tem.Paragraphs, tem.Bitmaps, tem.Lines, tem.Rectangles);

  QString s = L("TitleBar");
  const STitle& t = tem.TitleBar;
  WriteRect(ini, s, t.Rect);
  ini.WriteInteger(s, L("BGColor"), t.BKColor);
  ini.WriteBool(s, L("Visible"), t.Visible);
  ini.WriteBool(s, L("AlignLeft"), t.HeaderAlignLeft);
  WritePen(ini, s, "Color", "Style", "Width", t.Frame);
  WriteIniFont(ini, s, L("TitleFont"), t.TitleFont, t.TitleFontColor);
  WriteIniFont(ini, s, L("HeadingFont"), t.HeadingFont, t.HeadingFontColor);
  WriteIniFont(ini, s, L("DataFont"), t.DataFont, t.DataFontColor);

  // Shares its name with a section of the cross-section file but holds other keys: a text and a
  // whole-number position for each header.
  s = L("Headers");
  ini.WriteInteger(s, L("Number"), int(tem.Headers.size()));
  for (std::size_t n = 0; n < tem.Headers.size(); ++n) {
    // Item numbers start at 1, so Headers[0] is written as "Header 1", "X 1" and "Y 1".
    const int i = int(n) + 1;
    ini.WriteString(s, ItemKey(L("Header"), i), tem.Headers[n].Header);
    ini.WriteInteger(s, ItemKey(L("X"), i), tem.Headers[n].X);
    ini.WriteInteger(s, ItemKey(L("Y"), i), tem.Headers[n].Y);
  }

  s = L("Legend");
  const SLegend& g = tem.Legend;
  WriteRect(ini, s, g.Rect);
  ini.WriteInteger(s, L("BGColor"), g.BKColor);
  ini.WriteBool(s, L("Visible"), g.Visible);
  WritePen(ini, s, "Color", "Style", "Width", g.Frame);
  ini.WriteString(s, L("Title"), g.Title);
  // "X" and "Y" place the legend's title; the legend's own place is the rectangle written above.
  ini.WriteInteger(s, L("X"), g.TitleX);
  ini.WriteInteger(s, L("Y"), g.TitleY);
  ini.WriteBool(s, L("ShowName"), g.ShowName);
  WriteIniFont(ini, s, L("TitleFont"), g.TitleFont, g.TitleFontColor);
  WriteIniFont(ini, s, L("NameFont"), g.NameFont, g.NameFontColor);
  ini.WriteInteger(s, L("NumberOfColumns"), g.NumberOfColumns);
  ini.WriteInteger(s, L("ColumnWidth"), g.ColumnWidth);
  ini.WriteInteger(s, L("SymbolWidth"), g.SymbolWidth);
  ini.WriteInteger(s, L("SymbolHeight"), g.SymbolHeight);

  // With false the block goes without the "MultipleSegments" key; ReadTemplateSections must pass
  // the same value.
  WriteStrataItems(ini, L("LegendItems"), strata, false);

  s = L("ScaleBar");
  const SScaleBar& b = tem.ScaleBar;
  ini.WriteInteger(s, L("X"), b.X);
  ini.WriteInteger(s, L("Y"), b.Y);
  ini.WriteString(s, L("Title"), b.Title);
  ini.WriteInteger(s, L("Height"), b.Height);
  ini.WriteFloat(s, L("Length"), b.Length);
  ini.WriteBool(s, L("Visible"), b.Visible);
  ini.WriteInteger(s, L("Divisions"), b.Divisions);
  WriteIniFont(ini, s, L("Font"), b.Font, b.FontColor);
  // Does not clash with the font's color, which WriteIniFont stores as "Color Font".
  ini.WriteInteger(s, L("Color"), b.BarColor);

  WriteKeyMap(ini, tem.KeyMap);
  WriteFence(ini, tem.Fence);

  s = L("Page");
  WriteByte(ini, s, L("Type"), tem.Page.Type);
  ini.WriteFloat(s, L("Height"), tem.Page.Height);
  ini.WriteFloat(s, L("Width"), tem.Page.Width);
  WriteByte(ini, s, L("Units"), tem.Page.Units);
  WriteByte(ini, s, L("Dir"), tem.Page.Direction);
}

// Works directly on its arguments and does not report a refusal, so a caller has to ask Accepted
// afterwards, as ReadTemplateFile does.
void ReadTemplateSections(TMemIniFile& ini, STemplate& tem, std::vector<StrataStruct>& strata) {
  tem.Name = ReadName(ini, L("Name"), L("Template Name"));
  ReadPageObjectSections(ini, tem.Paragraphs, tem.Bitmaps, tem.Lines, tem.Rectangles);

  QString s = L("TitleBar");
  STitle& t = tem.TitleBar;
  ReadRect(ini, s, t.Rect);
  t.BKColor = ini.ReadInteger(s, L("BGColor"), 0);
  // Defaults to false, so a file without a [TitleBar] section gives a hidden title bar; the
  // legend, scale bar and key map follow the same rule.
  t.Visible = ini.ReadBool(s, L("Visible"), false);
  t.HeaderAlignLeft = ini.ReadBool(s, L("AlignLeft"), true);
  ReadPen(ini, s, "Color", "Style", "Width", t.Frame, 0);
  ReadIniFont(ini, s, L("TitleFont"), t.TitleFont, t.TitleFontColor);
  ReadIniFont(ini, s, L("HeadingFont"), t.HeadingFont, t.HeadingFontColor);
  ReadIniFont(ini, s, L("DataFont"), t.DataFont, t.DataFontColor);

  s = L("Headers");
  // The count replaces the length of the list: headers beyond it are dropped, and a count of -2 is
  // taken as 0 and empties the list.
  tem.Headers.resize(std::size_t(ini.ReadCount(s, L("Number"), kMaxHeaders)));
  for (std::size_t n = 0; n < tem.Headers.size(); ++n) {
    const int i = int(n) + 1;
    // Read through ReadName, so a header longer than 255 characters refuses the whole file and is
    // not cut.
    tem.Headers[n].Header = ReadName(ini, s, ItemKey(L("Header"), i));
    tem.Headers[n].X = ini.ReadInteger(s, ItemKey(L("X"), i), 0);
    tem.Headers[n].Y = ini.ReadInteger(s, ItemKey(L("Y"), i), 0);
  }

  s = L("Legend");
  SLegend& g = tem.Legend;
  ReadRect(ini, s, g.Rect);
  g.BKColor = ini.ReadInteger(s, L("BGColor"), 0);
  g.Visible = ini.ReadBool(s, L("Visible"), false);
  ReadPen(ini, s, "Color", "Style", "Width", g.Frame, 0);
  g.Title = ini.ReadString(s, L("Title"), QString());
  g.TitleX = ini.ReadInteger(s, L("X"), 0);
  g.TitleY = ini.ReadInteger(s, L("Y"), 0);
  g.ShowName = ini.ReadBool(s, L("ShowName"), false);
  ReadIniFont(ini, s, L("TitleFont"), g.TitleFont, g.TitleFontColor);
  ReadIniFont(ini, s, L("NameFont"), g.NameFont, g.NameFontColor);
  // A missing key gives 0 here, for the number of columns as well as for the sizes.
  g.NumberOfColumns = ini.ReadInteger(s, L("NumberOfColumns"), 0);
  g.ColumnWidth = ini.ReadInteger(s, L("ColumnWidth"), 0);
  g.SymbolWidth = ini.ReadInteger(s, L("SymbolWidth"), 0);
  g.SymbolHeight = ini.ReadInteger(s, L("SymbolHeight"), 0);

  // The section name and the false have to match the WriteStrataItems call.
  ReadStrataItems(ini, L("LegendItems"), strata, false);

  s = L("ScaleBar");
  SScaleBar& b = tem.ScaleBar;
  b.X = ini.ReadInteger(s, L("X"), 0);
  b.Y = ini.ReadInteger(s, L("Y"), 0);
  b.Title = ini.ReadString(s, L("Title"), QString());
  b.Height = ini.ReadInteger(s, L("Height"), 0);
  b.Length = ini.ReadFloat(s, L("Length"), 0.0);
  b.Visible = ini.ReadBool(s, L("Visible"), false);
  b.Divisions = ini.ReadInteger(s, L("Divisions"), 0);
  ReadIniFont(ini, s, L("Font"), b.Font, b.FontColor);
  b.BarColor = ini.ReadInteger(s, L("Color"), 0);

  ReadKeyMap(ini, tem.KeyMap);
  ReadFence(ini, tem.Fence);

  // Missing page sizes read as 0; no standard size is put in their place.
  s = L("Page");
  tem.Page.Type = ReadByte(ini, s, L("Type"), 0);
  tem.Page.Height = ini.ReadFloat(s, L("Height"), 0.0);
  tem.Page.Width = ini.ReadFloat(s, L("Width"), 0.0);
  tem.Page.Units = ReadByte(ini, s, L("Units"), 0);
  tem.Page.Direction = ReadByte(ini, s, L("Dir"), 0);
}

// The full text is built in memory first, so a failure can only come from UpdateFile, which also
// sets `error`.
bool WriteTemplateFile(const QString& path, const STemplate& tem, const std::vector<StrataStruct>& strata,
                       QString& error) {
  TMemIniFile ini;
  WriteTemplateSections(ini, tem, strata);
  return ini.UpdateFile(path, error);
}

bool ReadTemplateFile(const QString& path, STemplate& tem, std::vector<StrataStruct>& strata, QString& error) {
  TMemIniFile ini;
  if (!LoadExchangeFile(ini, path, error)) return false;
  // The copies start from the caller's values and not from blank records, because the font reader
  // leaves some font fields as it finds them.
  STemplate readTemplate = tem;
  std::vector<StrataStruct> readStrata = strata;
  ReadTemplateSections(ini, readTemplate, readStrata);
  // A file that claims more than files hold is refused whole.
  if (!Accepted(ini, error)) return false;
  // Both results are handed over together after the last check, so the caller never gets a new
  // template with old strata.
  tem = std::move(readTemplate);
  strata = std::move(readStrata);
  return true;
}

} // namespace exchange

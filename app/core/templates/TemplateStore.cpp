/*
 * Reads and writes templates, whose rows are found by the Name column: one row in a block table,
 * several in an item table. A record's columns are named in its Bind function, which a TBinder
 * runs either from a query row into the record or from the record into a list of values.
 * OpenTemplate reads the blocks, graphs and items and gathers values out of range for one message.
 * SaveTemplate adds columns the fence table lacks, then overwrites block rows and replaces item
 * rows in one transaction. Deleting works by lists of table names.
 */
#include "templates/TemplateStore.h"

#include "Database.h"
#include "Dialogs.h"
#include "RangeNotes.h"
#include "SectionRecords.h"
#include "StrataRecords.h"
#include "TemplateRecords.h"

#include <cmath>
#include <exception>
#include <utility>

// Matches the tables SaveTemplate writes. A table added there belongs here too, or a deletion by
// this list leaves its rows behind.
const QStringList TemplateTableNames = {
    QStringLiteral("TemplateBitmaps"),      QStringLiteral("TemplateFence"),    QStringLiteral("TemplateGraphs"),
    QStringLiteral("TemplateHeaders"),      QStringLiteral("TemplateKeyMap"),   QStringLiteral("TemplateLegend"),
    QStringLiteral("TemplateLegendStrata"), QStringLiteral("TemplateLines"),    QStringLiteral("TemplatePage"),
    QStringLiteral("TemplateParagraphs"),   QStringLiteral("TemplateRectangles"), QStringLiteral("TemplateScaleBar"),
    QStringLiteral("TemplateTitleBar"),
};

const QStringList CrossSectionTableNames = {
    QStringLiteral("Bitmaps"),      QStringLiteral("Headers"),    QStringLiteral("Lines"),
    QStringLiteral("Paragraphs"),   QStringLiteral("Rectangles"), QStringLiteral("StrataPoints"),
    QStringLiteral("StrataUsed"),   QStringLiteral("StrataUseThis"), QStringLiteral("XFence"),
    QStringLiteral("XPath"),        QStringLiteral("XWell"),
};

namespace {

using Values = std::vector<std::pair<QString, QVariant>>;

QString L(const char* s) { return QString::fromLatin1(s); }

// Moves the fields of a record between the current row of a query (reading)
// and a list of column values (writing), so that each table's columns are
// named once for both directions.
class TBinder {
 public:
  // Reading; values out of range are brought into it and noted in `notes`
  // as "<table>.<column>".
  TBinder(const plat::Query& q, const QString& table, TRangeNotes& notes) : m_q(&q), m_table(table), m_notes(&notes) {}
  // Without a query the binder writes: each method below tests m_q to choose its direction.
  TBinder() = default;

  // Holds the columns in the order they were bound; it stays empty when the binder reads.
  const Values& Written() const { return m_values; }

  void Int(const QString& col, int& v) {
    if (m_q) v = m_q->AsInteger(col);
    else Put(col, v);
  }
  void Byte(const QString& col, std::uint8_t& v) {
    if (m_q) v = std::uint8_t(m_q->AsInteger(col));
    else Put(col, int(v));
  }
  void Bool(const QString& col, bool& v) {
    if (m_q) v = m_q->AsBoolean(col);
    else Put(col, v);
  }
  // A flag kept in a byte (0 or 1), stored as a yes/no value.
  void ByteFlag(const QString& col, std::uint8_t& v) {
    if (m_q) v = m_q->AsBoolean(col) ? 1 : 0;
    else Put(col, v != 0);
  }
  void Double(const QString& col, double& v) {
    if (m_q) v = m_q->AsFloat(col);
    else Put(col, v);
  }
  void Text(const QString& col, QString& v) {
    if (m_q) v = m_q->AsString(col);
    else Put(col, v);
  }
  // An integer kept within [low, high] when read.
  void IntIn(const QString& col, int& v, int low, int high) {
    // The range is applied only on reading. A value being written goes out as it stands, and
    // m_notes is null then, so it must not be used outside the m_q test.
    Int(col, v);
    if (m_q) v = m_notes->Int(v, low, high, Place(col));
  }
  // A place or size on the page, in hundredths of the page unit.
  void Coord(const QString& col, int& v) { IntIn(col, v, -kMaxPageCoordinate, kMaxPageCoordinate); }
  void SymbolSize(const QString& col, int& v) { IntIn(col, v, 0, kMaxSymbolSize); }
  // Only the width is held to a range; colour and style are taken as stored.
  void Pen(const char* color, const char* style, const char* width, TVornPen& p) {
    Int(L(color), p.Color);
    Byte(L(style), p.Style);
    IntIn(L(width), p.Width, 0, kMaxPenWidth);
  }
  void Rect(const char* left, const char* top, const char* right, const char* bottom, TRect& r) {
    Coord(L(left), r.Left);
    Coord(L(top), r.Top);
    Coord(L(right), r.Right);
    Coord(L(bottom), r.Bottom);
  }
  // The five stored members of a font block: <prefix>FontHeight, ...Weight,
  // ...Italic, ...Underline, ...Name.
  void Font(const QString& prefix, LOGFONTA& f) {
    // Heights may carry either sign, so the range is symmetric. The prefix leaves out "Font":
    // "TBTitle" leads to TBTitleFontHeight. The font's colour is not part of the block and is
    // bound separately.
    IntIn(prefix + L("FontHeight"), f.lfHeight, -kMaxFontPoints, kMaxFontPoints);
    Int(prefix + L("FontWeight"), f.lfWeight);
    ByteFlag(prefix + L("FontItalic"), f.lfItalic);
    ByteFlag(prefix + L("FontUnderline"), f.lfUnderline);
    FaceName(prefix + L("FontName"), f);
  }
  void FaceName(const QString& col, LOGFONTA& f) {
    // A LOGFONTA holds its face name in a fixed-size character array, so the name goes through
    // helper functions instead of Text.
    if (m_q) SetLogFontFaceName(f, m_q->AsString(col));
    else Put(col, LogFontFaceName(f));
  }
  // The stored members of a font record (not its height): <prefix>Color,
  // ...Name, ...Size, ...Style.
  void FontRec(const QString& prefix, TVornFont& f) {
    // Here the prefix already ends in "Font", unlike in Font above: "CurXSectLabelFont" leads to
    // CurXSectLabelFontColor.
    Int(prefix + L("Color"), f.Color);
    Text(prefix + L("Name"), f.Name);
    IntIn(prefix + L("Size"), f.Size, -kMaxFontPoints, kMaxFontPoints);
    Int(prefix + L("Style"), f.StyleCode);
  }

  // Columns that older databases lack: numbers come back as reals and are
  // truncated; a stored 0 (or NULL) reads as the default.
  // A column the table lacks reads as the default too.
  template <class T>
  void OptNumber(const QString& col, T def, T& v) {
    // The field must be tested before it is read. With a default of 10, a missing column and a
    // stored 0 both read as 10, and a stored 12.7 reads as 12. A 0 that is written therefore comes
    // back as the default.
    if (m_q && !m_q->HasField(col)) {
      v = def;
    } else if (m_q) {
      const double x = m_q->AsFloat(col);
      v = x == 0.0 ? def : T(std::trunc(x));
    } else {
      Put(col, double(v));
    }
  }
  // The same for an integer kept within [low, high]: a stored value beyond
  // it reads as the nearest end (and is noted), never as a wrapped integer.
  void OptIntIn(const QString& col, int def, int& v, int low, int high) {
    // The range is applied while the value is still a real number, because converting a double
    // beyond the range of int is undefined in C++. A NaN reads as the default.
    if (m_q && m_q->HasField(col)) {
      const double x = m_q->AsFloat(col);
      v = x == 0.0 || std::isnan(x) ? def : int(std::trunc(m_notes->Real(x, low, high, Place(col))));
      return;
    }
    // Reached when writing or when the column is missing; OptNumber handles both.
    OptNumber<int>(col, def, v);
  }
  // A blank text reads as the default; with writeDefault an empty text is
  // written as the default.
  void OptText(const QString& col, const QString& def, QString& v, bool writeDefault) {
    // Trimming only decides whether the text is blank; any other text keeps its outer spaces. When
    // writing, only a truly empty text is replaced, so a text of spaces is stored as it is and
    // reads back as the default.
    if (m_q) {
      const QString s = m_q->HasField(col) ? m_q->AsString(col) : QString();
      v = s.trimmed().isEmpty() ? def : s;
    } else {
      Put(col, writeDefault && v.isEmpty() ? def : v);
    }
  }
  void OptFaceName(const QString& col, const QString& def, LOGFONTA& f) {
    // Works on a copy of the name, which goes back into the font only when reading.
    QString name = LogFontFaceName(f);
    OptText(col, def, name, false);
    if (m_q) SetLogFontFaceName(f, name);
  }

 private:
  void Put(const QString& col, const QVariant& v) { m_values.emplace_back(col, v); }
  QString Place(const QString& col) const { return m_table + QLatin1Char('.') + col; }

  // Set together with m_notes by the reading constructor; null means writing.
  const plat::Query* m_q = nullptr;
  QString m_table;
  TRangeNotes* m_notes = nullptr;
  Values m_values;
};

// ---- the blocks ------------------------------------------------------------

void BindTitle(TBinder& b, STitle& t) {
  // Font does not carry a colour, which is why the three font colours have columns of their own
  // below.
  b.Rect("TBLeft", "TBTop", "TBRight", "TBBottom", t.Rect);
  b.Bool(L("TBVisible"), t.Visible);
  b.Int(L("TBBKColor"), t.BKColor);
  b.Pen("TBTypeColor", "TBTypeStyle", "TBTypeWidth", t.Frame);
  b.Font(L("TBTitle"), t.TitleFont);
  b.Font(L("TBHeading"), t.HeadingFont);
  b.Font(L("TBData"), t.DataFont);
  b.Int(L("TBTitleFontColor"), t.TitleFontColor);
  b.Int(L("TBHeadingFontColor"), t.HeadingFontColor);
  b.Int(L("TBDataFontColor"), t.DataFontColor);
  b.Bool(L("TBHeaderAlignLeft"), t.HeaderAlignLeft);
}

// LTitle is both a text column and the prefix of the title's font columns; the names do not clash,
// since the font adds FontHeight and the like.
void BindLegend(TBinder& b, SLegend& l) {
  b.Rect("LLeft", "LTop", "LRight", "LBottom", l.Rect);
  b.Bool(L("LVisible"), l.Visible);
  b.Int(L("LBKColor"), l.BKColor);
  b.Pen("LTypeColor", "LTypeStyle", "LTypeWidth", l.Frame);
  b.Text(L("LTitle"), l.Title);
  b.Coord(L("LTitleX"), l.TitleX);
  b.Coord(L("LTitleY"), l.TitleY);
  b.Bool(L("LShowName"), l.ShowName);
  b.Font(L("LTitle"), l.TitleFont);
  b.Font(L("LName"), l.NameFont);
  b.Int(L("LTitleFontColor"), l.TitleFontColor);
  b.Int(L("LNameFontColor"), l.NameFontColor);
  b.IntIn(L("LNumberOfColumns"), l.NumberOfColumns, 0, kMaxBlockCount);
  b.Coord(L("LColumnWidth"), l.ColumnWidth);
  b.Coord(L("LSymbolWidth"), l.SymbolWidth);
  b.Coord(L("LSymbolHeight"), l.SymbolHeight);
}

void BindScaleBar(TBinder& b, SScaleBar& s) {
  b.Coord(L("SBX"), s.X);
  b.Coord(L("SBY"), s.Y);
  b.Bool(L("SBVisible"), s.Visible);
  b.Text(L("SBTitle"), s.Title);
  b.Coord(L("SBHeight"), s.Height);
  // A real number taken without a range, unlike the places and sizes around it: the length follows
  // the section's scale and is not a position on the page.
  b.Double(L("SBLength"), s.Length);
  b.IntIn(L("SBDivisions"), s.Divisions, 0, kMaxBlockCount);
  b.Font(L("SB"), s.Font);
  b.Int(L("SBFontColor"), s.FontColor);
  b.Int(L("SBBarColor"), s.BarColor);
}

// Two kinds of font are stored here. The title and the two label fonts are font blocks with
// separate colour columns; the two cross-section label fonts are font records that bring their
// colour along.
void BindKeyMap(TBinder& b, SKeyMap& k) {
  b.Bool(L("KMVisible"), k.Visible);
  b.Rect("KMLeft", "KMTop", "KMRight", "KMBottom", k.Rect);
  b.Coord(L("KMMargin"), k.Margin);
  b.Pen("KMBorderColor", "KMBorderStyle", "KMBorderWidth", k.Border);
  b.SymbolSize(L("KMSymbolSize"), k.SymbolSize);
  b.SymbolSize(L("KMSelSymbolSize"), k.SelSymbolSize);
  b.Int(L("KMSymbolColor"), k.SymbolColor);
  b.Int(L("KMSelSymbolColor"), k.SelSymbolColor);
  b.Int(L("KMFillColor"), k.FillColor);
  b.Pen("KMPathLineColor", "KMPathLineStyle", "KMPathLineWidth", k.PathLine);
  b.Text(L("KMTitle"), k.Title);
  b.Coord(L("KMTitleX"), k.TitleX);
  b.Coord(L("KMTitleY"), k.TitleY);
  b.Font(L("KMTitle"), k.TitleFont);
  b.Font(L("KMLabel"), k.LabelFont);
  b.Font(L("KMSelLabel"), k.SelLabelFont);
  b.FontRec(L("CurXSectLabelFont"), k.CurXSectLabelFont);
  b.FontRec(L("AllXSectLabelFont"), k.AllXSectLabelFont);
  b.Int(L("KMTitleFontColor"), k.TitleFontColor);
  b.Int(L("KMLabelFontColor"), k.LabelFontColor);
  b.Int(L("KMSelLabelFontColor"), k.SelLabelFontColor);
  b.Bool(L("KMShowPath"), k.ShowPath);
  b.Bool(L("KMShowAllPaths"), k.ShowAllPaths);
  b.Bool(L("KMShowSelectedBoreholes"), k.ShowSelectedBoreholes);
  b.Bool(L("KMShowAllBoreholes"), k.ShowAllBoreholes);
  b.Bool(L("KMShowGrid"), k.ShowGrid);
  b.Bool(L("KMShowAxis"), k.ShowAxis);
  b.Bool(L("KMShowRects"), k.ShowRects);
  b.Bool(L("KMShowLines"), k.ShowLines);
  b.Bool(L("KMShowPolylines"), k.ShowPolylines);
  b.Bool(L("KMShowPolygons"), k.ShowPolygons);
  b.Bool(L("KMShowEllipses"), k.ShowEllipses);
}

// Frame, axes, axis font, slot widths, kinds, series names and outline pens.
void BindFenceFirst(TBinder& b, SFence& f) {
  // The fence row is bound in two halves, this one and BindFenceRest. OpenTemplate reads the
  // graphs between them; SaveTemplate runs both on one binder, so that their values form a single
  // row.
  b.Rect("FLeft", "FTop", "FRight", "FBottom", f.FenceAreaRect);
  b.Pen("FTypeColor", "FTypeStyle", "FTypeWidth", f.FramePen);
  b.Byte(L("FHorzAxisPos"), f.HorzAxis.Position);
  b.Bool(L("FShowHorzGrid"), f.HorzAxis.ShowGrid);
  b.Text(L("FHorzAxisTitle"), f.HorzAxis.Title);
  b.Double(L("FHorzAxisMajor"), f.HorzAxis.Major);
  b.Double(L("FHorzAxisMinor"), f.HorzAxis.Minor);
  b.Byte(L("FVertAxisPos"), f.VertAxis.Position);
  b.Bool(L("FShowVertGrid"), f.VertAxis.ShowGrid);
  b.Text(L("FVertAxisTitle"), f.VertAxis.Title);
  b.Double(L("FVertAxisMajor"), f.VertAxis.Major);
  b.Double(L("FVertAxisMinor"), f.VertAxis.Minor);
  b.Font(L("FAxis"), f.AxisFont);
  b.Int(L("FAxisFontColor"), f.FAxisFontColor);
  b.Double(L("FBoreholeWidth1"), f.FBoreholeWidth1);
  b.Double(L("FBoreholeWidth2"), f.FBoreholeWidth2);
  b.Double(L("FBoreholeWidth3"), f.FBoreholeWidth3);
  b.Text(L("FBoreholeType1"), f.FBoreholeType1);
  b.Text(L("FBoreholeType2"), f.FBoreholeType2);
  b.Text(L("FBoreholeType3"), f.FBoreholeType3);
  b.Text(L("FBoreholeName1"), f.FBoreholeName1);
  b.Text(L("FBoreholeName12"), f.FBoreholeName12);
  b.Text(L("FBoreholeName2"), f.FBoreholeName2);
  b.Text(L("FBoreholeName22"), f.FBoreholeName22);
  b.Text(L("FBoreholeName3"), f.FBoreholeName3);
  b.Text(L("FBoreholeName32"), f.FBoreholeName32);
  b.Pen("FBoreholeLineColor1", "FBoreholeLineStyle1", "FBoreholeLineWidth1", f.BoreholeLinePen1);
  b.Pen("FBoreholeLineColor2", "FBoreholeLineStyle2", "FBoreholeLineWidth2", f.BoreholeLinePen2);
  b.Pen("FBoreholeLineColor3", "FBoreholeLineStyle3", "FBoreholeLineWidth3", f.BoreholeLinePen3);
}

// Labels, intersecting-section settings, default scales, slot fonts and
// text placement, and the password.
void BindFenceRest(TBinder& b, SFence& f, QString& password) {
  b.Font(L("FBoreHole"), f.BoreholeFont);
  b.Int(L("FBoreHoleFontColor"), f.FBoreHoleFontColor);
  b.Byte(L("FHoleLabelPosition"), f.FHoleLabelPosition);
  b.Byte(L("FWellSymbolPosition"), f.FWellSymbolPosition);
  b.Int(L("FWellSymbolColor"), f.FWellSymbolColor);
  b.SymbolSize(L("FWellSymbolSize"), f.FWellSymbolSize);

  // From here to the line style, and again from the column fonts to the end, the columns may be
  // missing in older databases, so the Opt methods read them. A column added this way also needs
  // an entry in kOptionalFenceColumns, or writing fails on a table without it.
  b.OptFaceName(L("XSectionFontName"), L("Arial"), f.XSectionFont);
  b.OptIntIn(L("XSectionFontHeight"), 8, f.XSectionFont.lfHeight, -kMaxFontPoints, kMaxFontPoints);
  b.OptNumber<std::int32_t>(L("XSectionFontWeight"), 8, f.XSectionFont.lfWeight);
  b.OptNumber<std::uint8_t>(L("XSectionFontItalic"), 0, f.XSectionFont.lfItalic);
  b.OptNumber<std::uint8_t>(L("XSectionFontUnderline"), 0, f.XSectionFont.lfUnderline);
  b.OptNumber<TColor>(L("XSectionFontColor"), 0, f.XSectionFontColor);
  b.OptNumber<std::uint8_t>(L("XSectionLabelPosition"), 2, f.XSectionLabelPosition);
  b.OptNumber<std::uint8_t>(L("XSectionSymbolPosition"), 10, f.XSectionSymbolPosition);
  b.OptNumber<TColor>(L("XSectionSymbolColor"), 0, f.XSectionSymbolColor);
  b.OptIntIn(L("XSectionSymbolSize"), 10, f.XSectionSymbolSize, 0, kMaxSymbolSize);
  b.OptIntIn(L("XSectionLineWidth"), 1, f.XSectionLinePen.Width, 0, kMaxPenWidth);
  b.OptNumber<TColor>(L("XSectionLineColor"), 0, f.XSectionLinePen.Color);
  b.OptNumber<std::uint8_t>(L("XSectionLineStyle"), 0, f.XSectionLinePen.Style);

  b.Font(L("FElevation"), f.ElevationFont);
  b.Int(L("FElevationFontColor"), f.FElevationFontColor);
  b.Byte(L("FElevLabelPosition"), f.FElevLabelPosition);
  b.Bool(L("FTopBestFit"), f.FTopBestFit);
  b.Double(L("FTopElevation"), f.FTopElevation);
  b.Bool(L("FBottomBestFit"), f.FBottomBestFit);
  b.Double(L("FBottomElevation"), f.FBottomElevation);
  b.Double(L("FXScale"), f.FXScale);
  b.Double(L("FYScale"), f.FYScale);
  b.Byte(L("FScaleUnits"), f.FScaleUnits);
  b.Byte(L("FXSecUnits"), f.FXSecUnits);

  // Pointers to the three slots' fields let one loop bind the numbered columns; k = 0 gives
  // ColumnFontStyle1 and the first slot's font.
  TVornFont* fonts[3] = {&f.ColumnFont1, &f.ColumnFont2, &f.ColumnFont3};
  int* orientation[3] = {&f.Orientation1, &f.Orientation2, &f.Orientation3};
  int* halign[3] = {&f.HAlign1, &f.HAlign2, &f.HAlign3};
  int* valign[3] = {&f.VAlign1, &f.VAlign2, &f.VAlign3};
  for (int k = 0; k < 3; ++k) {
    const QString n = QString::number(k + 1);
    b.OptNumber<int>(L("ColumnFontStyle") + n, 0, fonts[k]->StyleCode);
    b.OptNumber<TColor>(L("ColumnFontColor") + n, 0, fonts[k]->Color);
    // An empty font name is written as "Arial", so the stored row names a font; the password below
    // is written empty when it is empty.
    b.OptText(L("ColumnFontName") + n, L("Arial"), fonts[k]->Name, true);
    b.OptIntIn(L("ColumnFontSize") + n, 10, fonts[k]->Size, -kMaxFontPoints, kMaxFontPoints);
  }
  for (int k = 0; k < 3; ++k) b.OptNumber<int>(L("Orientation") + QString::number(k + 1), 8, *orientation[k]);
  for (int k = 0; k < 3; ++k) b.OptNumber<int>(L("HAlign") + QString::number(k + 1), 1, *halign[k]);
  for (int k = 0; k < 3; ++k) b.OptNumber<int>(L("VAlign") + QString::number(k + 1), 4, *valign[k]);
  b.OptText(L("Password"), QString(), password, false);
}

void BindPage(TBinder& b, SPage& p) {
  // Nothing is brought into range here. OpenTemplate checks the page as a whole with UsablePage
  // and replaces it if it fails.
  b.Byte(L("PType"), p.Type);
  b.Double(L("PWidth"), p.Width);
  b.Double(L("PHeight"), p.Height);
  b.Byte(L("PUnits"), p.Units);
  b.Byte(L("PDirection"), p.Direction);
}

// The Name and Number columns are missing from this list because they are not part of the record;
// SaveTemplateGraphs puts them in front.
void BindGraph(TBinder& b, STemGraph& g) {
  b.Bool(L("ShowTitles"), g.ShowTitles);
  b.Text(L("Title"), g.Title);
  b.Text(L("UnitTitle"), g.UnitTitle);
  b.Double(L("Maximum"), g.Maximum);
  b.Double(L("Minimum"), g.Minimum);
  b.Bool(L("Grid"), g.Grid);
  b.Pen("GridLineColor", "GridLineStyle", "GridLineWidth", g.GridPen);
  b.Double(L("GridHorzSpacing"), g.GridHorzSpacing);
  b.Double(L("GridVertSpacing"), g.GridVertSpacing);
  b.Bool(L("Fill"), g.Fill);
  b.Int(L("FillColor"), g.FillColor);
  b.Pen("LineColor", "LineStyle", "LineWidth", g.LinePen);
  b.Int(L("PointColor"), g.PointColor);
  b.Int(L("PointType"), g.PointType);
  b.SymbolSize(L("PointSize"), g.PointSize);
  b.Bool(L("LogScale"), g.LogScale);
  b.Bool(L("Background"), g.Background);
  b.Int(L("BackgroundColor"), g.BackgroundColor);
  b.Font(L("Title"), g.TitleFont);
  b.Int(L("TitleFontColor"), g.TitleFontColor);
}

// ---- the item tables ---------------------------------------------------------

void BindParagraph(TBinder& b, SParaText& p) {
  b.Text(L("Text"), p.Text);
  b.Coord(L("Left"), p.Left);
  b.Coord(L("Right"), p.Right);
  b.Coord(L("Top"), p.Top);
  b.Coord(L("Bottom"), p.Bottom);
  // Frame is a plain number 0 or 1; any non-zero value reads as set.
  int frame = p.Frame ? 1 : 0;
  b.Int(L("Frame"), frame);
  // Runs in both directions. When writing, Int leaves the local number alone, so the flag gets its
  // own value back.
  p.Frame = frame != 0;
  b.IntIn(L("FrameWidth"), p.FrameWidth, 0, kMaxPenWidth);
  b.Int(L("BGColor"), p.BGColor);
  b.Int(L("FrameColor"), p.FrameColor);
}

void BindBitmap(TBinder& b, SBitmap& p) {
  b.Text(L("FileName"), p.FileName);
  b.Coord(L("Left"), p.Left);
  b.Coord(L("Right"), p.Right);
  b.Coord(L("Top"), p.Top);
  b.Coord(L("Bottom"), p.Bottom);
  b.Coord(L("X"), p.X);
  b.Coord(L("Y"), p.Y);
  b.Bool(L("Stretch"), p.Stretch);
  b.Bool(L("AspectRatio"), p.AspectRatio);
}

void BindLine(TBinder& b, SLine& p) {
  b.Coord(L("X1"), p.X1);
  b.Coord(L("Y1"), p.Y1);
  b.Coord(L("X2"), p.X2);
  b.Coord(L("Y2"), p.Y2);
  // The pen's Width is the thickness of the line; its length follows from the two end points.
  b.Pen("Color", "Style", "Width", p.Pen);
  b.Bool(L("Arrow"), p.Arrow);
  b.Bool(L("ArrowPosition"), p.ArrowPosition);
  b.SymbolSize(L("ArrowSize"), p.ArrowSize);
}

void BindRectangle(TBinder& b, SRectangle& p) {
  b.Coord(L("Left"), p.Left);
  b.Coord(L("Right"), p.Right);
  b.Coord(L("Top"), p.Top);
  b.Coord(L("Bottom"), p.Bottom);
  b.Pen("Color", "Style", "Width", p.Pen);
  b.Int(L("FillColor"), p.FillColor);
  b.Bool(L("FillRect"), p.FillRect);
}

// A header's place in the list is not bound here: SaveItems writes it as Index and LoadItems sorts
// by it.
void BindHeader(TBinder& b, STitleHeaders& h) {
  b.Text(L("Header"), h.Header);
  b.Coord(L("X"), h.X);
  b.Coord(L("Y"), h.Y);
}

// ---- SQL -----------------------------------------------------------------------

QString SelectByKey(const QString& table, const QString& keyColumn, const QString& order = QString()) {
  // Names of tables and columns cannot be bound as SQL parameters, so they are quoted into the
  // text, while the key is left as :Param. Both are filled in by one arg call, so a percent sign
  // within a name is not taken for a placeholder.
  return QStringLiteral("SELECT * FROM %1 WHERE %2 = :Param").arg(plat::QuoteIdent(table), plat::QuoteIdent(keyColumn)) +
         (order.isEmpty() ? QLatin1String(plat::TableOrderClause) : order);
}

// Opens the rows of one template in a table (stored order, or `order`).
void OpenRows(plat::Query& q, const QString& table, const QString& name, const QString& order = QString()) {
  // The parameter belongs to the statement, so the order is text, parameter, open. The caller
  // still has to move to the first row.
  q.SetSQL(SelectByKey(table, QStringLiteral("Name"), order));
  q.SetParam(QStringLiteral("Param"), name);
  q.Open();
}

// Placeholders are numbered by position and not named after columns, so a column name never has to
// be a valid parameter name: for Name and Index the values are :p0 and :p1.
void InsertRow(plat::Database& db, const QString& table, const Values& values) {
  QStringList cols, params;
  QVariantMap bound;
  for (size_t i = 0; i < values.size(); ++i) {
    const QString p = QStringLiteral("p%1").arg(i);
    cols << plat::QuoteIdent(values[i].first);
    params << QLatin1Char(':') + p;
    bound.insert(p, values[i].second);
  }
  db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(plat::QuoteIdent(table), cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
             bound);
}

// Overwrites the template's first row of a block table, or inserts one.
void WriteBlockRow(plat::Database& db, const QString& table, const QString& name, Values values) {
  // The key goes in front so that an inserted row can be found again. An existing row is updated
  // rather than replaced, so columns that are not in the values keep their contents.
  values.insert(values.begin(), {QStringLiteral("Name"), name});
  // Asks for the row's own id, so that the update touches one row even if several carry the name.
  plat::Query q(&db, QStringLiteral("SELECT rowid AS RowKey FROM %1 WHERE Name = :Param ORDER BY rowid LIMIT 1")
                         .arg(plat::QuoteIdent(table)));
  q.SetParam(QStringLiteral("Param"), name);
  q.Open();
  if (q.IsEmpty()) {
    InsertRow(db, table, values);
    return;
  }
  QStringList sets;
  QVariantMap bound;
  for (size_t i = 0; i < values.size(); ++i) {
    const QString p = QStringLiteral("p%1").arg(i);
    sets << plat::QuoteIdent(values[i].first) + QStringLiteral(" = :") + p;
    bound.insert(p, values[i].second);
  }
  // Row ids are 64-bit numbers, hence AsInt64; column 0 is the only one selected.
  bound.insert(QStringLiteral("RowKey"), q.AsInt64(0));
  db.Execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = :RowKey").arg(plat::QuoteIdent(table), sets.join(QStringLiteral(", "))),
             bound);
}

// Bind functions take their record by non-const reference because they also read into it, so a
// constant record is copied first. The binder made without a query turns the call into writing.
template <class Rec, class Bind>
Values Written(const Rec& rec, Bind bind) {
  Rec copy = rec;
  TBinder b;
  bind(b, copy);
  return b.Written();
}

// Reads the first row of a block table (zeros when there is none) and
// returns whether there was one.
template <class Rec, class Bind>
bool ReadBlock(plat::Database& db, const char* table, const QString& name, Rec& rec, Bind bind, TRangeNotes& notes) {
  plat::Query q(&db);
  OpenRows(q, L(table), name);
  q.First();
  // Noted before the binding, which runs in either case. OpenTemplate uses it to tell a template
  // with a bad page from a name that no table holds.
  const bool found = !q.Eof();
  TBinder b(q, L(table), notes);
  bind(b, rec);
  return found;
}

// A column's name and the type it gets when AddOptionalFenceColumns adds it.
struct OptionalColumn {
  const char* name;
  const char* type;
};

// Has to cover the columns BindFenceRest binds through its Opt methods, including the numbered
// ones its loops build, because a save names all of them.
const OptionalColumn kOptionalFenceColumns[] = {
    {"XSectionFontName", "TEXT"},       {"XSectionFontHeight", "NUMBER"},    {"XSectionFontWeight", "NUMBER"},
    {"XSectionFontItalic", "NUMBER"},   {"XSectionFontUnderline", "NUMBER"}, {"XSectionFontColor", "NUMBER"},
    {"XSectionLabelPosition", "NUMBER"}, {"XSectionSymbolPosition", "NUMBER"}, {"XSectionSymbolColor", "NUMBER"},
    {"XSectionSymbolSize", "NUMBER"},   {"XSectionLineWidth", "NUMBER"},     {"XSectionLineColor", "NUMBER"},
    {"XSectionLineStyle", "NUMBER"},    {"ColumnFontStyle1", "NUMBER"},      {"ColumnFontStyle2", "NUMBER"},
    {"ColumnFontStyle3", "NUMBER"},     {"ColumnFontColor1", "NUMBER"},      {"ColumnFontColor2", "NUMBER"},
    {"ColumnFontColor3", "NUMBER"},     {"ColumnFontName1", "TEXT"},         {"ColumnFontName2", "TEXT"},
    {"ColumnFontName3", "TEXT"},        {"ColumnFontSize1", "NUMBER"},       {"ColumnFontSize2", "NUMBER"},
    {"ColumnFontSize3", "NUMBER"},      {"Orientation1", "NUMBER"},          {"Orientation2", "NUMBER"},
    {"Orientation3", "NUMBER"},         {"HAlign1", "NUMBER"},               {"HAlign2", "NUMBER"},
    {"HAlign3", "NUMBER"},              {"VAlign1", "NUMBER"},               {"VAlign2", "NUMBER"},
    {"VAlign3", "NUMBER"},              {"Password", "TEXT"},
};

// SQL column names do not depend on case, so a column that differs only in case counts as present;
// adding it again would fail as a duplicate.
bool HasColumn(const QStringList& columns, const QString& name) {
  for (const QString& c : columns)
    if (c.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return true;
  return false;
}

QString ErrorText(const std::exception& e) {
  // Database errors carry their text as a QString; other exceptions offer only what(), whose bytes
  // are read in the local encoding.
  if (auto* db = dynamic_cast<const plat::EDatabaseError*>(&e))
    return QString::fromLatin1(plat::EDatabaseError::ClassName()) + db->Message();
  return QStringLiteral("Exception") + QString::fromLocal8Bit(e.what());
}

void ShowError(const QString& prefix, const std::exception& e) {
  plat::MessageBox(prefix + ErrorText(e), QString(), plat::MB_OK | plat::MB_ICONERROR);
}

// Declared ahead because OpenTemplate calls both before their definitions further down.
bool ReadGraphs(plat::Database& db, STemplate& tem, TRangeNotes& notes);
void ReadElements(plat::Database& db, const QString& name, STemplate& tem, TRangeNotes& notes);

} // namespace

bool UsablePage(const SPage& p) {
  const auto side = [&p](double v) {
    const double mm = p.Units == SPage::Inches ? v * 25.4 : v;
    return std::isfinite(mm) && mm >= 10.0 && mm <= 10000.0;
  };
  return p.Type <= SPage::Custom && p.Units <= SPage::Inches && p.Direction <= SPage::Portrait && side(p.Width) &&
         side(p.Height);
}

// The columns are listed once and only missing ones are added, so a second call changes nothing.
// The names come from the constant table above and go into the statement as they are.
void AddOptionalFenceColumns(plat::Database& db) {
  const QStringList columns = db.ColumnNames(QStringLiteral("TemplateFence"));
  for (const OptionalColumn& c : kOptionalFenceColumns)
    if (!HasColumn(columns, L(c.name)))
      db.Execute(QStringLiteral("ALTER TABLE TemplateFence ADD %1 %2").arg(L(c.name), L(c.type)));
}

void OpenTemplate(plat::Database& db, const QString& name, STemplate& tem, bool keepPage, TemplateColumns columns) {
  // Set first because ReadGraphs looks its rows up by tem.Name and not by a parameter.
  tem.Name = name;
  // Values out of range, said once for the whole template.
  TRangeNotes notes;
  ReadBlock(db, "TemplateTitleBar", name, tem.TitleBar, BindTitle, notes);
  ReadBlock(db, "TemplateLegend", name, tem.Legend, BindLegend, notes);
  ReadBlock(db, "TemplateScaleBar", name, tem.ScaleBar, BindScaleBar, notes);
  ReadBlock(db, "TemplateKeyMap", name, tem.KeyMap, BindKeyMap, notes);

  // Has to come before the fence query is opened, so that the row read includes the new columns.
  // Without this step the Opt methods read missing columns as their defaults.
  if (columns == TemplateColumns::AddMissing) AddOptionalFenceColumns(db);
  // Kept beside the page's own result: a template with a fence row but no page row still gets the
  // default page and the message.
  bool fenceFound = false;
  {
    plat::Query q(&db);
    OpenRows(q, QStringLiteral("TemplateFence"), name);
    q.First();
    fenceFound = !q.Eof();
    TBinder b(q, QStringLiteral("TemplateFence"), notes);
    BindFenceFirst(b, tem.Fence);
    // Uses a query of its own while the fence query stays open on its row for BindFenceRest. The
    // result is ignored, so a failure to read graphs does not stop the template from opening.
    ReadGraphs(db, tem, notes);
    BindFenceRest(b, tem.Fence, tem.Password);
  }

  ReadElements(db, name, tem, notes);
  QString said;
  // With keepPage the page in tem is neither read nor checked.
  if (!keepPage) {
    const bool pageFound = ReadBlock(db, "TemplatePage", name, tem.Page, BindPage, notes);
    // A page that cannot be laid out (no size, a size that is no number or
    // beyond any sheet, unknown codes) gives the default page, once said.
    // A name no table holds is no template: it reads as zeros, unsaid.
    if ((pageFound || fenceFound) && !UsablePage(tem.Page)) {
      // Resetting the page would also clear its pixel rectangle, which belongs to the current
      // layout and not to the stored template.
      const TRect laidOut = tem.Page.PageRect;
      tem.Page = SPage{};
      tem.Page.PageRect = laidOut;
      said = QStringLiteral("The page of the template \"%1\" has no usable size; a Letter page in landscape is "
                            "used instead.")
                 .arg(name);
    }
  }
  // The page message and the range notes are joined with a blank line between them, so the user
  // sees a single box.
  if (!notes.IsEmpty())
    said += (said.isEmpty() ? QString() : QStringLiteral("\n\n")) +
            notes.Message(QStringLiteral("the template \"%1\"").arg(name));
  if (!said.isEmpty()) plat::MessageBox(said, QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING);
}

std::vector<StrataStruct> ReadTemplateLegendStrata(plat::Database& db, const QString& name) {
  plat::Query rows(&db);
  OpenRows(rows, QStringLiteral("TemplateLegendStrata"), name, QStringLiteral(" ORDER BY [Index], rowid"));
  // One entry per row, filled by the row's Index and not by its order. With the indexes 0, 1 and 5
  // there are three entries: the row with 5 is skipped and the third entry keeps its defaults.
  // When two rows share an index, the later one overwrites the earlier.
  std::vector<StrataStruct> strata(size_t(rows.RecordCount()));
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const int index = rows.AsInteger(QStringLiteral("Index"));
    if (index < 0 || index >= int(strata.size())) continue;
    StrataStruct& s = strata[size_t(index)];
    s.StrataName = rows.AsString(QStringLiteral("StrataName"));
    s.OnlyForLegend = true;
    s.IndexForLegend = index;
    s.StrataLoc = false;
    // The template stores only the name and the place; the looks come from the Strata table, so a
    // change there shows in the legend the next time it is read.
    plat::Query master(&db, QStringLiteral("SELECT * FROM Strata WHERE StrataName = :NameParam") +
                                QLatin1String(plat::TableOrderClause));
    master.SetParam(QStringLiteral("NameParam"), s.StrataName);
    master.Open();
    master.First();  // no row: every value reads as 0, false or empty
    s.Description = master.AsString(QStringLiteral("Description"));
    s.StrataType = StrataKind(master.AsInteger(QStringLiteral("StrataType")));
    s.Color1 = master.AsInteger(QStringLiteral("Color1"));
    s.Color2 = master.AsInteger(QStringLiteral("Color2"));
    s.Pattern = master.AsInteger(QStringLiteral("Pattern"));
    s.StretchFactor = master.AsFloat(QStringLiteral("StretchFactor"));
    s.Library = master.AsString(QStringLiteral("Library"));
    s.UseCurveFit = master.AsBoolean(QStringLiteral("UseCurveFit"));
    s.BP.Color = master.AsInteger(QStringLiteral("BPColor"));
    // Pen widths pass through PenWidthFromData instead of being taken directly, as the colours and
    // styles are.
    s.BP.Width = PenWidthFromData(master.AsInteger(QStringLiteral("BPWidth")));
    s.BP.Style = std::uint8_t(master.AsInteger(QStringLiteral("BPStyle")));
    s.BBP.Color = master.AsInteger(QStringLiteral("BBPColor"));
    s.BBP.Width = PenWidthFromData(master.AsInteger(QStringLiteral("BBPWidth")));
    s.BBP.Style = std::uint8_t(master.AsInteger(QStringLiteral("BBPStyle")));
  }
  return strata;
}

// The stored elevations go to YMAX and YMIN, not to the elevations in use. On a template page
// ResizeBitmapAndScale takes a fixed end from them and works out an end that is on best fit.
void CopyTemplateScales(const SFence& fence, DataOptions& options) {
  options.ScaleUnits = fence.FScaleUnits;
  options.XScale = fence.FXScale;
  options.YScale = fence.FYScale;
  options.XSecUnits = fence.FXSecUnits;
  options.TopBestFit = fence.FTopBestFit;
  options.BottomBestFit = fence.FBottomBestFit;
  options.YMAX = fence.FTopElevation;
  options.YMIN = fence.FBottomElevation;
}

namespace {

// Rows are matched to graphs by the order they arrive in; Number is not read. Rows beyond the
// number of graphs are ignored, and with fewer rows the remaining graphs keep what they held. An
// error yields false instead of an exception, though graphs read before it stay changed.
bool ReadGraphs(plat::Database& db, STemplate& tem, TRangeNotes& notes) {
  try {
    plat::Query q(&db);
    OpenRows(q, QStringLiteral("TemplateGraphs"), tem.Name);
    size_t i = 0;
    for (q.First(); !q.Eof() && i < tem.Fence.Graphs.size(); q.Next(), ++i) {
      TBinder b(q, QStringLiteral("TemplateGraphs"), notes);
      BindGraph(b, tem.Fence.Graphs[i]);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

} // namespace

bool OpenTemplateGraphs(plat::Database& db, STemplate& tem) {
  // These notes are dropped at the end: values are still brought into range, but nothing is said
  // about it.
  TRangeNotes notes;
  return ReadGraphs(db, tem, notes);
}

void SaveTemplateGraphs(plat::Database& db, const STemplate& tem) {
  // SaveTemplate calls this while its own transaction is open, so plat::Transaction has to work
  // when nested.
  plat::Transaction tr(db);
  DeleteAllRecords(db, QStringLiteral("TemplateGraphs"), QStringLiteral("Name"), tem.Name);
  for (size_t i = 0; i < tem.Fence.Graphs.size(); ++i) {
    Values v = Written(tem.Fence.Graphs[i], BindGraph);
    // Number starts at 1, while the Index of the item tables starts at 0.
    v.insert(v.begin(), {{QStringLiteral("Name"), tem.Name}, {QStringLiteral("Number"), int(i + 1)}});
    InsertRow(db, QStringLiteral("TemplateGraphs"), v);
  }
  tr.Commit();
}

namespace {

template <class Rec, class Bind>
void LoadItems(plat::Database& db, const char* table, const QString& name, std::vector<Rec>& list, Bind bind,
               TRangeNotes& notes) {
  plat::Query q(&db);
  // The rows are opened before the list is cleared, so a query that fails to open leaves the old
  // items in place. The row id settles the order of items with equal indexes.
  OpenRows(q, L(table), name, QStringLiteral(" ORDER BY [Index], rowid"));
  list.clear();
  for (q.First(); !q.Eof(); q.Next()) {
    // A new record for each row, so that nothing carries over from the item before.
    Rec rec;
    TBinder b(q, L(table), notes);
    bind(b, rec);
    list.push_back(std::move(rec));
  }
}

template <class Rec, class Bind>
void SaveItems(plat::Database& db, const char* table, const QString& name, const std::vector<Rec>& list, Bind bind) {
  // Deletes before inserting and numbers the items anew from 0 in list order. It opens no
  // transaction itself; the callers hold one, so that a failed insert does not leave the name
  // without its items.
  DeleteAllRecords(db, L(table), QStringLiteral("Name"), name);
  for (size_t i = 0; i < list.size(); ++i) {
    Values v = Written(list[i], bind);
    v.insert(v.begin(), {{QStringLiteral("Name"), name}, {QStringLiteral("Index"), int(i)}});
    InsertRow(db, L(table), v);
  }
}

// The five item lists share the caller's notes, which lets OpenTemplate report them together with
// the blocks.
void ReadElements(plat::Database& db, const QString& name, STemplate& tem, TRangeNotes& notes) {
  LoadItems(db, "TemplateParagraphs", name, tem.Paragraphs, BindParagraph, notes);
  LoadItems(db, "TemplateBitmaps", name, tem.Bitmaps, BindBitmap, notes);
  LoadItems(db, "TemplateLines", name, tem.Lines, BindLine, notes);
  LoadItems(db, "TemplateRectangles", name, tem.Rectangles, BindRectangle, notes);
  LoadItems(db, "TemplateHeaders", name, tem.Headers, BindHeader, notes);
}

} // namespace

void LoadTemplateElements(plat::Database& db, const QString& name, STemplate& tem) {
  // The notes are not shown here either; a caller that wants the message uses OpenTemplate.
  TRangeNotes notes;
  ReadElements(db, name, tem, notes);
}

void SaveTemplateElements(plat::Database& db, const QString& name, bool /*asNew*/, const STemplate& tem) {
  // The name's rows are replaced in every case: under a name that is new
  // there are none, and under a name another template already has, its old
  // items must not stay beside the new ones.
  plat::Transaction tr(db);
  // An exception from here passes to the caller before the commit is reached, whereas SaveTemplate
  // catches it and shows a message.
  SaveItems(db, "TemplateParagraphs", name, tem.Paragraphs, BindParagraph);
  SaveItems(db, "TemplateBitmaps", name, tem.Bitmaps, BindBitmap);
  SaveItems(db, "TemplateLines", name, tem.Lines, BindLine);
  SaveItems(db, "TemplateRectangles", name, tem.Rectangles, BindRectangle);
  SaveItems(db, "TemplateHeaders", name, tem.Headers, BindHeader);
  tr.Commit();
}

bool SaveTemplate(plat::Database& db, const QString& name, bool asNew, STemplate& tem,
                  const std::vector<StrataStruct>& legendStrata) {
  // Names the table being worked on, for the error message. It is updated before each step and
  // starts with the fence table because the missing columns are added first.
  QString table = QStringLiteral("TemplateFence");
  try {
    // Older databases gain the later TemplateFence columns before anything is written.
    AddOptionalFenceColumns(db);
    plat::Transaction tr(db);
    // The copy carries the new name, which SaveTemplateGraphs takes from the record, while tem
    // keeps its own name until the save has succeeded.
    STemplate saved = tem;
    saved.Name = name;

    table = QStringLiteral("TemplateTitleBar");
    WriteBlockRow(db, table, name, Written(saved.TitleBar, BindTitle));
    table = QStringLiteral("TemplateLegend");
    WriteBlockRow(db, table, name, Written(saved.Legend, BindLegend));
    table = QStringLiteral("TemplateScaleBar");
    WriteBlockRow(db, table, name, Written(saved.ScaleBar, BindScaleBar));
    table = QStringLiteral("TemplateKeyMap");
    WriteBlockRow(db, table, name, Written(saved.KeyMap, BindKeyMap));

    table = QStringLiteral("TemplateFence");
    {
      // Copies again, as the binder takes non-const references. One binder gathers both halves,
      // and WriteBlockRow gets them as one row.
      SFence fence = saved.Fence;
      QString password = saved.Password;
      TBinder b;
      BindFenceFirst(b, fence);
      BindFenceRest(b, fence, password);
      WriteBlockRow(db, table, name, b.Written());
    }
    table = QStringLiteral("TemplateGraphs");
    SaveTemplateGraphs(db, saved);
    table = QStringLiteral("TemplatePage");
    WriteBlockRow(db, table, name, Written(saved.Page, BindPage));

    table = QStringLiteral("TemplateLegendStrata");
    // Replaced as a whole, so strata removed from the legend do not linger. Index is the position
    // in the list, which ReadTemplateLegendStrata uses to put them back.
    DeleteAllRecords(db, table, QStringLiteral("Name"), name);
    for (size_t i = 0; i < legendStrata.size(); ++i)
      InsertRow(db, table,
                {{QStringLiteral("Name"), name},
                 {QStringLiteral("StrataName"), legendStrata[i].StrataName},
                 {QStringLiteral("Index"), int(i)}});

    // The item rows of the name are replaced whether or not the name is new
    // (see SaveTemplateElements).
    (void)asNew;
    table = QStringLiteral("TemplateParagraphs");
    SaveItems(db, "TemplateParagraphs", name, saved.Paragraphs, BindParagraph);
    table = QStringLiteral("TemplateBitmaps");
    SaveItems(db, "TemplateBitmaps", name, saved.Bitmaps, BindBitmap);
    table = QStringLiteral("TemplateLines");
    SaveItems(db, "TemplateLines", name, saved.Lines, BindLine);
    table = QStringLiteral("TemplateRectangles");
    SaveItems(db, "TemplateRectangles", name, saved.Rectangles, BindRectangle);
    table = QStringLiteral("TemplateHeaders");
    SaveItems(db, "TemplateHeaders", name, saved.Headers, BindHeader);
    // The exception handler below is reached without this commit, so success is reported only
    // after every table has been written.
    tr.Commit();
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("Error saving %1. ").arg(table), e);
    return false;
  }
  // Done only after the commit: a failed save under another name leaves the template in memory
  // with its old one.
  tem.Name = name;
  return true;
}

// Returns what Execute reports and opens no transaction; the functions here that call it do so
// within one or leave that to their caller.
int DeleteAllRecords(plat::Database& db, const QString& table, const QString& keyColumn, const QString& key) {
  return db.Execute(
      QStringLiteral("DELETE FROM %1 WHERE %2 = :Param").arg(plat::QuoteIdent(table), plat::QuoteIdent(keyColumn)),
      {{QStringLiteral("Param"), key}});
}

// Deletes the name's rows from all listed tables under one commit. The table is noted before its
// deletion so that the message can name the one that failed. An empty list does nothing and
// returns true.
bool DeleteNamedRows(plat::Database& db, const QString& keyColumn, const QString& name, const QStringList& tables) {
  QString table;
  try {
    plat::Transaction tr(db);
    for (const QString& t : tables) {
      table = t;
      DeleteAllRecords(db, t, keyColumn, name);
    }
    tr.Commit();
    return true;
  } catch (const std::exception& e) {
    ShowError(QStringLiteral("Error deleting %1. ").arg(table), e);
    return false;
  }
}

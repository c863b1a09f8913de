/*
 * Builds a program database with empty tables from text descriptions of its columns. Column lists
 * are kept as strings of "Name:TYPE" words, and CreateProgramDatabase turns each list into one
 * CREATE TABLE statement. The fence columns a legacy database lacks are held apart from the table
 * list, so a single list serves both layouts and the difference is one append. No rows are
 * inserted, so a test that needs strata or templates has to add them itself.
 */
#include "ProgramFixture.h"

#include "Database.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace programfixture {

namespace {

// Expands to five column words that share a prefix: FONT("SB") gives "SBFontHeight:LONG
// SBFontWeight:LONG SBFontItalic:YESNO SBFontUnderline:YESNO SBFontName:TEXT(50) ". The argument
// must be a string literal, because the pieces are joined by the compiler. The trailing space
// keeps the last word apart from whatever literal follows. Font colours are not part of it, so the
// tables list them separately.
#define FONT(p) p "FontHeight:LONG " p "FontWeight:LONG " p "FontItalic:YESNO " p "FontUnderline:YESNO " p "FontName:TEXT(50) "

// Holds 35 words: 13 for the cross-section labels, 21 for seven settings in three slots each, and
// Password. kLaterFenceColumns in the header states the same number by hand, so adding or removing
// a word here means changing it there too. The numeric settings are all DOUBLE, colours and styles
// included, unlike the LONG and YESNO columns of the base table.
const char* const kLaterFenceColumnDefs =
    "XSectionFontName:TEXT XSectionFontHeight:DOUBLE XSectionFontWeight:DOUBLE XSectionFontItalic:DOUBLE "
    "XSectionFontUnderline:DOUBLE XSectionFontColor:DOUBLE XSectionLabelPosition:DOUBLE "
    "XSectionSymbolPosition:DOUBLE XSectionSymbolColor:DOUBLE XSectionSymbolSize:DOUBLE "
    "XSectionLineWidth:DOUBLE XSectionLineColor:DOUBLE XSectionLineStyle:DOUBLE "
    "ColumnFontStyle1:DOUBLE ColumnFontStyle2:DOUBLE ColumnFontStyle3:DOUBLE "
    "ColumnFontColor1:DOUBLE ColumnFontColor2:DOUBLE ColumnFontColor3:DOUBLE "
    "ColumnFontName1:TEXT ColumnFontName2:TEXT ColumnFontName3:TEXT "
    "ColumnFontSize1:DOUBLE ColumnFontSize2:DOUBLE ColumnFontSize3:DOUBLE "
    "Orientation1:DOUBLE Orientation2:DOUBLE Orientation3:DOUBLE HAlign1:DOUBLE HAlign2:DOUBLE "
    "HAlign3:DOUBLE VAlign1:DOUBLE VAlign2:DOUBLE VAlign3:DOUBLE Password:TEXT";

// Pairs a table name with its column words, in the order the tables are created. Spaces separate
// the words, so neither a name nor a type may contain one, and a literal continued on the next
// line must end with a space or two columns would run together. The name "TemplateFence" is also
// looked up in CreateProgramDatabase, so the two spellings must stay equal.
const std::vector<std::pair<const char*, const char*>> kTables = {
    {"Strata", "ProjectID:TEXT(100) StrataName:TEXT(200) StrataType:LONG Description:MEMO Color1:LONG Color2:LONG "
               "Pattern:LONG StretchFactor:DOUBLE Library:TEXT(200) UseCurveFit:YESNO MultipleSegments:YESNO "
               "BPColor:LONG BPWidth:LONG BPStyle:LONG BBPColor:LONG BBPWidth:LONG BBPStyle:LONG"},
    {"TemplateTitleBar",
     "Name:TEXT(200) TBLeft:LONG TBTop:LONG TBRight:LONG TBBottom:LONG TBVisible:YESNO TBBKColor:LONG "
     "TBTypeColor:LONG TBTypeStyle:LONG TBTypeWidth:LONG " FONT("TBTitle") FONT("TBHeading") FONT("TBData")
     "TBTitleFontColor:LONG TBHeadingFontColor:LONG TBDataFontColor:LONG TBHeaderAlignLeft:YESNO"},
    {"TemplateLegend",
     "Name:TEXT(200) LLeft:LONG LTop:LONG LRight:LONG LBottom:LONG LVisible:YESNO LBKColor:LONG "
     "LTypeColor:LONG LTypeStyle:LONG LTypeWidth:LONG LTitle:TEXT(255) LTitleX:LONG LTitleY:LONG "
     "LShowName:YESNO " FONT("LTitle") FONT("LName") "LTitleFontColor:LONG LNameFontColor:LONG "
     "LNumberOfColumns:LONG LColumnWidth:LONG LSymbolWidth:LONG LSymbolHeight:LONG"},
    {"TemplateScaleBar",
     "Name:TEXT(200) SBX:LONG SBY:LONG SBVisible:YESNO SBTitle:TEXT(255) SBHeight:LONG SBLength:DOUBLE "
     "SBDivisions:LONG " FONT("SB") "SBFontColor:LONG SBBarColor:LONG"},
    {"TemplateKeyMap",
     "Name:TEXT(200) KMVisible:YESNO KMLeft:LONG KMTop:LONG KMRight:LONG KMBottom:LONG KMMargin:LONG "
     "KMBorderColor:LONG KMBorderStyle:LONG KMBorderWidth:LONG KMSymbolSize:LONG KMSelSymbolSize:LONG "
     "KMSymbolColor:LONG KMSelSymbolColor:LONG KMFillColor:LONG KMPathLineColor:LONG KMPathLineStyle:LONG "
     "KMPathLineWidth:LONG KMTitle:TEXT(255) KMTitleX:LONG KMTitleY:LONG " FONT("KMTitle") FONT("KMLabel")
     FONT("KMSelLabel") "KMTitleFontColor:LONG KMLabelFontColor:LONG KMSelLabelFontColor:LONG "
     "KMShowPath:YESNO KMShowAllBoreholes:YESNO KMShowAllPaths:YESNO KMShowSelectedBoreholes:YESNO "
     "KMShowGrid:YESNO KMShowAxis:YESNO KMShowRects:YESNO KMShowLines:YESNO KMShowPolylines:YESNO "
     "KMShowPolygons:YESNO KMShowEllipses:YESNO CurXSectLabelFontColor:LONG CurXSectLabelFontName:TEXT(50) "
     "CurXSectLabelFontSize:LONG CurXSectLabelFontStyle:LONG AllXSectLabelFontColor:LONG "
     "AllXSectLabelFontName:TEXT(50) AllXSectLabelFontSize:LONG AllXSectLabelFontStyle:LONG"},
    {"TemplateFence",
     "Name:TEXT(200) FLeft:LONG FTop:LONG FRight:LONG FBottom:LONG FTypeColor:LONG FTypeStyle:LONG "
     "FTypeWidth:LONG FHorzAxisPos:LONG FShowHorzGrid:YESNO FHorzAxisTitle:TEXT(255) FHorzAxisMajor:DOUBLE "
     "FHorzAxisMinor:DOUBLE FVertAxisPos:LONG FShowVertGrid:YESNO FVertAxisTitle:TEXT(255) "
     "FVertAxisMajor:DOUBLE FVertAxisMinor:DOUBLE " FONT("FAxis") "FAxisFontColor:LONG "
     "FBoreholeWidth1:DOUBLE FBoreholeWidth2:DOUBLE FBoreholeWidth3:DOUBLE "
     "FBoreholeLineColor1:LONG FBoreholeLineColor2:LONG FBoreholeLineColor3:LONG "
     "FBoreholeLineStyle1:LONG FBoreholeLineStyle2:LONG FBoreholeLineStyle3:LONG "
     "FBoreholeLineWidth1:LONG FBoreholeLineWidth2:LONG FBoreholeLineWidth3:LONG "
     "FBoreholeType1:TEXT(50) FBoreholeType2:TEXT(50) FBoreholeType3:TEXT(50) "
     "FBoreholeName1:TEXT(200) FBoreholeName12:TEXT(200) FBoreholeName2:TEXT(200) "
     "FBoreholeName22:TEXT(200) FBoreholeName3:TEXT(200) FBoreholeName32:TEXT(200) " FONT("FBoreHole")
     "FBoreHoleFontColor:LONG FHoleLabelPosition:LONG FWellSymbolPosition:LONG FWellSymbolColor:LONG "
     "FWellSymbolSize:LONG " FONT("FElevation") "FElevationFontColor:LONG FElevLabelPosition:LONG "
     "FTopBestFit:YESNO FTopElevation:DOUBLE FBottomBestFit:YESNO FBottomElevation:DOUBLE FXScale:DOUBLE "
     "FYScale:DOUBLE FScaleUnits:LONG FXSecUnits:LONG"},
    {"TemplatePage", "Name:TEXT(200) PType:LONG PWidth:DOUBLE PHeight:DOUBLE PUnits:LONG PDirection:LONG"},
    {"TemplateLegendStrata", "Name:TEXT(200) Index:LONG StrataName:TEXT(200)"},
    {"TemplateParagraphs", "Name:TEXT(200) Index:LONG Text:MEMO Left:LONG Right:LONG Top:LONG Bottom:LONG "
                           "Frame:LONG FrameWidth:LONG BGColor:LONG FrameColor:LONG"},
    {"TemplateBitmaps", "Name:TEXT(200) Index:LONG FileName:TEXT(255) Left:LONG Right:LONG Top:LONG "
                        "Bottom:LONG X:LONG Y:LONG Stretch:YESNO AspectRatio:YESNO"},
    {"TemplateLines", "Name:TEXT(200) Index:LONG X1:LONG Y1:LONG X2:LONG Y2:LONG Color:LONG Style:LONG "
                      "Width:LONG Arrow:YESNO ArrowPosition:YESNO ArrowSize:LONG"},
    {"TemplateRectangles", "Name:TEXT(200) Index:LONG Left:LONG Right:LONG Top:LONG Bottom:LONG Color:LONG "
                           "Style:LONG Width:LONG FillColor:LONG FillRect:YESNO"},
    {"TemplateHeaders", "Name:TEXT(200) Index:LONG Header:TEXT(255) X:LONG Y:LONG"},
    {"TemplateGraphs",
     "Name:TEXT(200) Number:LONG ShowTitles:YESNO Title:TEXT(255) UnitTitle:TEXT(255) Maximum:DOUBLE "
     "Minimum:DOUBLE Grid:YESNO GridLineColor:LONG GridLineWidth:LONG GridLineStyle:LONG "
     "GridHorzSpacing:DOUBLE GridVertSpacing:DOUBLE Fill:YESNO FillColor:LONG LineColor:LONG LineWidth:LONG "
     "LineStyle:LONG PointColor:LONG PointType:LONG PointSize:LONG LogScale:YESNO Background:YESNO "
     "BackgroundColor:LONG TitleFontName:TEXT(50) TitleFontHeight:LONG TitleFontWeight:LONG "
     "TitleFontItalic:YESNO TitleFontUnderline:YESNO TitleFontColor:LONG"},
};

#undef FONT

} // namespace

// Runs the same loop for both layouts; `legacy` matters for the TemplateFence entry alone.
void CreateProgramDatabase(const QString& path, bool legacy) {
  plat::Database db(path);
  // The mode accepts a file that already exists, but the statements below have no IF NOT EXISTS
  // clause, so `path` should name a database that does not hold these tables yet.
  db.Open(plat::Database::OpenMode::CreateIfMissing);
  for (const auto& [name, columns] : kTables) {
    QString words = QString::fromLatin1(columns);
    // The name is a plain char pointer, so it is wrapped to compare the text and not the address.
    // The later columns go after the base ones, with a space added because the base list ends
    // without one.
    if (!legacy && QLatin1String(name) == QLatin1String("TemplateFence"))
      words += QLatin1Char(' ') + QString::fromLatin1(kLaterFenceColumnDefs);
    QStringList defs;
    // Empty parts are skipped, so doubled or trailing spaces, such as those a FONT expansion can
    // leave, do not produce a column without a name. The text before the first colon becomes the
    // name and the rest the type: "Name:TEXT(200)" turns into "[Name] TEXT(200)". The brackets are
    // needed because several columns, Index and Left among them, are named like SQL keywords.
    for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts))
      defs << QStringLiteral("[%1] %2").arg(word.section(QLatin1Char(':'), 0, 0), word.section(QLatin1Char(':'), 1));
    db.Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(QString::fromLatin1(name), defs.join(QStringLiteral(", "))));
  }
  // Closed before returning, so the caller is left with just the file at `path` and opens its own
  // connection to it.
  db.Close();
}

} // namespace programfixture

// The tables of the shipped databases, as data.
#include "model/DatabaseSchema.h"

namespace schema {

namespace {

// Five columns of a stored font: height, weight, italic, underline, face.
#define CW_FONT(p) p "FontHeight:LONG " p "FontWeight:LONG " p "FontItalic:YESNO " p "FontUnderline:YESNO " p "FontName:TEXT(50) "

// The 62 map settings of a project, kept in its row of the master list.
#define CW_MAP_SETTINGS                                                                                         \
  "MarginLeft:DOUBLE MarginRight:DOUBLE MarginTop:DOUBLE MarginBottom:DOUBLE InputUnits:DOUBLE "                \
  "DisplayUnits:DOUBLE ScaleType:DOUBLE SHOWmap:DOUBLE MapScale:DOUBLE MinHorValue:DOUBLE MaxHorValue:DOUBLE "   \
  "MinVertValue:DOUBLE MaxVertValue:DOUBLE Grid:DOUBLE HorSpacing:DOUBLE VertSpacing:DOUBLE "                    \
  "GridLineStyle:DOUBLE GridLineColor:DOUBLE GridLineWidth:DOUBLE VertAxis:DOUBLE VertAxisMajTic:DOUBLE "        \
  "VertAxisMinTic:DOUBLE HorAxis:DOUBLE HorAxisMajTic:DOUBLE HorAxisMinTic:DOUBLE AxisLineStyle:DOUBLE "         \
  "AxisLineColor:DOUBLE AxisLineWidth:DOUBLE AxisFontStyle:DOUBLE AxisFontName:TEXT AxisFontSize:DOUBLE "        \
  "AxisFontColor:DOUBLE FenceLineStyle:DOUBLE FenceLineColor:DOUBLE FenceLineWidth:DOUBLE "                      \
  "SelFenceLineStyle:DOUBLE SelFenceLineColor:DOUBLE SelFenceLineWidth:DOUBLE FenceFontStyle:DOUBLE "            \
  "FenceFontName:TEXT FenceFontSize:DOUBLE FenceFontColor:DOUBLE SelFenceFontStyle:DOUBLE "                      \
  "SelFenceFontName:TEXT SelFenceFontSize:DOUBLE SelFenceFontColor:DOUBLE LabelsFontStyle:DOUBLE "               \
  "LabelsFontName:TEXT LabelsFontSize:DOUBLE LabelsFontColor:DOUBLE SelLabelsFontStyle:DOUBLE "                  \
  "SelLabelsFontName:TEXT SelLabelsFontSize:DOUBLE SelLabelsFontColor:DOUBLE SymbolsFontStyle:DOUBLE "           \
  "SymbolsFontName:TEXT SymbolsFontSize:DOUBLE SymbolsFontColor:DOUBLE SelSymbolsFontStyle:DOUBLE "              \
  "SelSymbolsFontName:TEXT SelSymbolsFontSize:DOUBLE SelSymbolsFontColor:DOUBLE"

// A stratum definition; the project's and the master table share it.
#define CW_STRATA_COLUMNS                                                                                       \
  "ProjectID:TEXT(100) StrataName:TEXT(200) StrataType:LONG Description:MEMO Color1:LONG Color2:LONG "          \
  "Pattern:LONG StretchFactor:DOUBLE Library:TEXT(200) UseCurveFit:YESNO MultipleSegments:YESNO "               \
  "BPColor:LONG BPWidth:LONG BPStyle:LONG BBPColor:LONG BBPWidth:LONG BBPStyle:LONG"

} // namespace

// Describes the master list. The compiler joins neighbouring string literals, so Projects becomes
// one text of 68 columns: the six written out and the 62 of CW_MAP_SETTINGS. The blank before the
// macro is needed, because columns are separated only by blanks. Without it
// "Location:TEXT(255)MarginLeft:DOUBLE" would be a single word, split at its first colon into the
// column Location with an unusable type, and MarginLeft would be lost.
const std::vector<TableDef>& MasterListTables() {
  // Built on the first call and shared by all later ones; C++ makes this initialisation happen
  // once even when threads call together. TableDef holds bare pointers, which stay valid because
  // they point to string literals. A text built at run time would need an owner that lives as long
  // as this list.
  static const std::vector<TableDef> tables = {
      {"Projects", "ProjectNumber:TEXT(100) ProjectName:TEXT(200) Directory:TEXT(255) DescMode:LONG "
                   "ReferenceGrid:TEXT(255) Location:TEXT(255) " CW_MAP_SETTINGS},
      {"LithologicLibraries", "Pref:TEXT(50) Name:TEXT(200)"},
      {"LibraryDescriptions", "Name:TEXT(50) Number:LONG Description:MEMO FGColor:LONG BGColor:LONG"},
      {"LithologyMacros", "Name:TEXT(200) Text:MEMO FGColor:LONG BGColor:LONG Code:LONG Library:TEXT(50)"},
  };
  // No table here has a primary key, so the engine accepts two Projects rows with the same
  // ProjectNumber; RegisterProject keeps them single by deleting before it inserts. It fills four
  // of the columns and leaves the map settings unset. The word Name changes its meaning between
  // tables: in LibraryDescriptions the shipped rows hold the library there, in LithologyMacros the
  // symbol, with the library in its own column.
  return tables;
}

// Describes the program database: the master strata and the tables that together hold a template.
// The template's Name links its rows across the tables. The default template has one row each for
// title bar, legend, scale bar, key map, fence and page. Repeated parts have a second column to
// tell their rows apart, Index in most tables and Number in TemplateGraphs. FillDefaultTemplate
// writes no rows to TemplateLegendStrata and TemplateBitmaps, so these start empty.
const std::vector<TableDef>& ProgramDatabaseTables() {
  // CW_FONT("SB") expands to "SBFontHeight:LONG SBFontWeight:LONG SBFontItalic:YESNO
  // SBFontUnderline:YESNO SBFontName:TEXT(50) ". It ends in a blank, so the next column can follow
  // directly, but the text before it must end in a blank too. Its argument must be a string
  // literal, since the pieces are joined at compile time. Keep the prefixes equal to those passed
  // to Font when the default template is filled, also in odd spellings such as "FBoreHole" beside
  // "FBoreholeWidth1".
  static const std::vector<TableDef> tables = {
      {"Strata", CW_STRATA_COLUMNS},
      {"TemplateTitleBar",
       "Name:TEXT(200) TBLeft:LONG TBTop:LONG TBRight:LONG TBBottom:LONG TBVisible:YESNO TBBKColor:LONG "
       "TBTypeColor:LONG TBTypeStyle:LONG TBTypeWidth:LONG " CW_FONT("TBTitle") CW_FONT("TBHeading")
           CW_FONT("TBData") "TBTitleFontColor:LONG TBHeadingFontColor:LONG TBDataFontColor:LONG "
                             "TBHeaderAlignLeft:YESNO"},
      {"TemplateLegend",
       "Name:TEXT(200) LLeft:LONG LTop:LONG LRight:LONG LBottom:LONG LVisible:YESNO LBKColor:LONG "
       "LTypeColor:LONG LTypeStyle:LONG LTypeWidth:LONG LTitle:TEXT(255) LTitleX:LONG LTitleY:LONG "
       "LShowName:YESNO " CW_FONT("LTitle") CW_FONT("LName") "LTitleFontColor:LONG LNameFontColor:LONG "
       "LNumberOfColumns:LONG LColumnWidth:LONG LSymbolWidth:LONG LSymbolHeight:LONG"},
      {"TemplateScaleBar",
       "Name:TEXT(200) SBX:LONG SBY:LONG SBVisible:YESNO SBTitle:TEXT(255) SBHeight:LONG SBLength:DOUBLE "
       "SBDivisions:LONG " CW_FONT("SB") "SBFontColor:LONG SBBarColor:LONG"},
      // The display switches and path-label fonts of the block come from the upgrade.
      {"TemplateKeyMap",
       "Name:TEXT(200) KMVisible:YESNO KMLeft:LONG KMTop:LONG KMRight:LONG KMBottom:LONG KMMargin:LONG "
       "KMBorderColor:LONG KMBorderStyle:LONG KMBorderWidth:LONG KMSymbolSize:LONG KMSelSymbolSize:LONG "
       "KMSymbolColor:LONG KMSelSymbolColor:LONG KMFillColor:LONG KMPathLineColor:LONG KMPathLineStyle:LONG "
       "KMPathLineWidth:LONG KMTitle:TEXT(255) KMTitleX:LONG KMTitleY:LONG " CW_FONT("KMTitle")
           CW_FONT("KMLabel") CW_FONT("KMSelLabel") "KMTitleFontColor:LONG KMLabelFontColor:LONG "
                                                   "KMSelLabelFontColor:LONG KMShowPath:YESNO "
                                                   "KMShowAllBoreholes:YESNO"},
      {"TemplateFence",
       "Name:TEXT(200) FLeft:LONG FTop:LONG FRight:LONG FBottom:LONG FTypeColor:LONG FTypeStyle:LONG "
       "FTypeWidth:LONG FHorzAxisPos:LONG FShowHorzGrid:YESNO FHorzAxisTitle:TEXT(255) FHorzAxisMajor:DOUBLE "
       "FHorzAxisMinor:DOUBLE FVertAxisPos:LONG FShowVertGrid:YESNO FVertAxisTitle:TEXT(255) "
       "FVertAxisMajor:DOUBLE FVertAxisMinor:DOUBLE " CW_FONT("FAxis") "FAxisFontColor:LONG "
       "FBoreholeWidth1:DOUBLE FBoreholeWidth2:DOUBLE FBoreholeWidth3:DOUBLE "
       "FBoreholeLineColor1:LONG FBoreholeLineColor2:LONG FBoreholeLineColor3:LONG "
       "FBoreholeLineStyle1:LONG FBoreholeLineStyle2:LONG FBoreholeLineStyle3:LONG "
       "FBoreholeLineWidth1:LONG FBoreholeLineWidth2:LONG FBoreholeLineWidth3:LONG "
       "FBoreholeType1:TEXT(50) FBoreholeType2:TEXT(50) FBoreholeType3:TEXT(50) "
       "FBoreholeName1:TEXT(200) FBoreholeName12:TEXT(200) FBoreholeName2:TEXT(200) "
       "FBoreholeName22:TEXT(200) FBoreholeName3:TEXT(200) FBoreholeName32:TEXT(200) " CW_FONT("FBoreHole")
       "FBoreHoleFontColor:LONG FHoleLabelPosition:LONG FWellSymbolPosition:LONG FWellSymbolColor:LONG "
       "FWellSymbolSize:LONG " CW_FONT("FElevation") "FElevationFontColor:LONG FElevLabelPosition:LONG "
       "FTopBestFit:YESNO FTopElevation:DOUBLE FBottomBestFit:YESNO FBottomElevation:DOUBLE FXScale:DOUBLE "
       "FYScale:DOUBLE FScaleUnits:LONG FXSecUnits:LONG "
       // Columns that later versions added; older databases gain them when a template is read.
       "XSectionFontName:TEXT XSectionFontHeight:DOUBLE XSectionFontWeight:DOUBLE XSectionFontItalic:DOUBLE "
       "XSectionFontUnderline:DOUBLE XSectionFontColor:DOUBLE XSectionLabelPosition:DOUBLE "
       "XSectionSymbolPosition:DOUBLE XSectionSymbolColor:DOUBLE XSectionSymbolSize:DOUBLE "
       "XSectionLineWidth:DOUBLE XSectionLineColor:DOUBLE XSectionLineStyle:DOUBLE "
       "ColumnFontStyle1:DOUBLE ColumnFontStyle2:DOUBLE ColumnFontStyle3:DOUBLE "
       "ColumnFontColor1:DOUBLE ColumnFontColor2:DOUBLE ColumnFontColor3:DOUBLE "
       "ColumnFontName1:TEXT ColumnFontName2:TEXT ColumnFontName3:TEXT "
       "ColumnFontSize1:DOUBLE ColumnFontSize2:DOUBLE ColumnFontSize3:DOUBLE "
       "Orientation1:DOUBLE Orientation2:DOUBLE Orientation3:DOUBLE HAlign1:DOUBLE HAlign2:DOUBLE "
       "HAlign3:DOUBLE VAlign1:DOUBLE VAlign2:DOUBLE VAlign3:DOUBLE Password:TEXT"},
      {"TemplatePage", "Name:TEXT(200) PType:LONG PWidth:DOUBLE PHeight:DOUBLE PUnits:LONG PDirection:LONG"},
      {"TemplateLegendStrata", "Name:TEXT(200) Index:LONG StrataName:TEXT(200)"},
      {"TemplateParagraphs", "Name:TEXT(200) Index:LONG Text:MEMO Left:LONG Right:LONG Top:LONG Bottom:LONG "
                             "Frame:LONG FrameWidth:LONG BGColor:LONG FrameColor:LONG"},
      {"TemplateBitmaps", "Name:TEXT(200) Index:LONG FileName:TEXT(255) Left:LONG Right:LONG Top:LONG "
                          "Bottom:LONG X:LONG Y:LONG Stretch:YESNO AspectRatio:YESNO"},
      {"TemplateLines", "Name:TEXT(200) Index:LONG X1:LONG Y1:LONG X2:LONG Y2:LONG Color:LONG Style:LONG "
                        "Width:LONG Arrow:YESNO ArrowPosition:YESNO ArrowSize:LONG"},
      // The fill switch comes from the upgrade.
      {"TemplateRectangles", "Name:TEXT(200) Index:LONG Left:LONG Right:LONG Top:LONG Bottom:LONG Color:LONG "
                             "Style:LONG Width:LONG FillColor:LONG"},
      {"TemplateHeaders", "Name:TEXT(200) Index:LONG Header:TEXT(255) X:LONG Y:LONG"},
      {"TemplateGraphs",
       "Name:TEXT(200) Number:LONG ShowTitles:YESNO Title:TEXT(255) UnitTitle:TEXT(255) Maximum:DOUBLE "
       "Minimum:DOUBLE Grid:YESNO GridLineColor:LONG GridLineWidth:LONG GridLineStyle:LONG "
       "GridHorzSpacing:DOUBLE GridVertSpacing:DOUBLE Fill:YESNO FillColor:LONG LineColor:LONG LineWidth:LONG "
       "LineStyle:LONG PointColor:LONG PointType:LONG PointSize:LONG LogScale:YESNO Background:YESNO "
       "BackgroundColor:LONG TitleFontName:TEXT(50) TitleFontHeight:LONG TitleFontWeight:LONG "
       "TitleFontItalic:YESNO TitleFontUnderline:YESNO TitleFontColor:LONG"},
  };
  // These names are plain text, as are the map keys in FillDefaultTemplate, so the compiler cannot
  // notice when they drift apart. A renamed column must be changed in both places, or the insert
  // names a column the table does not have. Types differ between similar columns as well: the
  // XSection font has DOUBLE for italic and underline where CW_FONT has YESNO, and the default
  // template writes 0 there instead of false.
  return tables;
}

// Describes the project database. Each table starts with ProjectID, and all but Borehole and
// Strata add NameID, so their rows belong to one named item within a project. The drawing tables
// resemble their template counterparts with another key: TemplateLines has Name and Index where
// Lines has ProjectID, NameID and LineNumber, and the remaining columns are the same. Headers
// differs more, with Type and Value in place of Header, X and Y.
const std::vector<TableDef>& ProjectDatabaseTables() {
  // A column name here may hold a hyphen, as X-Coord does, because CreateTableSql puts it in
  // brackets: "X-Coord:DOUBLE" becomes "[X-Coord] DOUBLE". Other SQL that uses such a column has
  // to quote it as well. A name must not hold a blank or a colon, and a type must not hold a
  // blank: "TEXT (100)" would fall apart into two words, and the second would be read as a further
  // column.
  static const std::vector<TableDef> tables = {
      {"XFence", "ProjectID:TEXT(100) NameID:TEXT(200) Template:TEXT(200) CorridorWidth:DOUBLE TopBestFit:YESNO "
                 "TopElevation:DOUBLE BottomBestFit:YESNO BottomElevation:DOUBLE XScale:DOUBLE YScale:DOUBLE "
                 "ScaleUnits:LONG XSecUnits:LONG ScaleBarLength:DOUBLE RemarkType1:TEXT(200) "
                 "RemarkType2:TEXT(200) RemarkType3:TEXT(200) RemarkType11:TEXT(200) RemarkType22:TEXT(200) "
                 "RemarkType33:TEXT(200) Nmin:DOUBLE Nmax:DOUBLE Emin:DOUBLE Emax:DOUBLE"},
      {"XPath", "ProjectID:TEXT(100) NameID:TEXT(200) Index:LONG X-Coord:DOUBLE Y-Coord:DOUBLE"},
      {"XWell", "ProjectID:TEXT(100) NameID:TEXT(200) BoreholeNumber:TEXT(100)"},
      {"Borehole", "ProjectID:TEXT(100) BoreholeNumber:TEXT(100) WellSymbol:SHORT Elevation:DOUBLE Depth:DOUBLE "
                   "X-Coord:DOUBLE Y-Coord:DOUBLE"},
      {"StrataUsed", "ProjectID:TEXT(100) NameID:TEXT(200) StrataName:TEXT(200) IndexForDrawing:LONG "
                     "StrataLoc:LONG IndexForLegend:LONG"},
      {"Strata", CW_STRATA_COLUMNS},
      {"StrataUseThis", "ProjectID:TEXT(100) NameID:TEXT(200) StrataName:TEXT(200) LineIndex:LONG DirOfFill:LONG "
                        "UseThisForTop:TEXT(200) UseThisIndexTop:LONG UseThisForBottom:TEXT(200) "
                        "UseThisIndexBottom:LONG"},
      {"StrataPoints", "ProjectID:TEXT(100) NameID:TEXT(200) StrataName:TEXT(200) LineIndex:LONG LineType:LONG "
                       "Index:LONG X:DOUBLE Y:DOUBLE Snapped:YESNO SnappedToName:TEXT(200) SnappedToType:LONG "
                       "SnappedToIndex:LONG"},
      {"Paragraphs", "ProjectID:TEXT(100) NameID:TEXT(200) ParagraphNumber:LONG Text:MEMO Left:LONG Right:LONG "
                     "Top:LONG Bottom:LONG Frame:LONG FrameWidth:LONG BGColor:LONG FrameColor:LONG"},
      {"Bitmaps", "ProjectID:TEXT(100) NameID:TEXT(200) BitmapNumber:LONG FileName:TEXT(255) Left:LONG Right:LONG "
                  "Top:LONG Bottom:LONG X:LONG Y:LONG Stretch:YESNO AspectRatio:YESNO"},
      {"Lines", "ProjectID:TEXT(100) NameID:TEXT(200) LineNumber:LONG X1:LONG Y1:LONG X2:LONG Y2:LONG Color:LONG "
                "Style:LONG Width:LONG Arrow:YESNO ArrowPosition:YESNO ArrowSize:LONG"},
      // The fill switch comes from the upgrade.
      {"Rectangles", "ProjectID:TEXT(100) NameID:TEXT(200) RectangleNumber:LONG Left:LONG Right:LONG Top:LONG "
                     "Bottom:LONG Color:LONG Style:LONG Width:LONG FillColor:LONG"},
      {"Headers", "ProjectID:TEXT(100) NameID:TEXT(200) Index:LONG Type:TEXT(255) Value:TEXT(255)"},
  };
  // Strata takes its 17 columns from the same macro as the master table in the program database,
  // so a definition has the same names and types in both. A change to the macro reaches both
  // tables, but only in databases created afterwards; existing files need an upgrade step.
  // FillMasterStrata sets each of the 17 columns by name and must follow such a change. None of
  // these tables declares a primary key, so duplicate rows are not refused by the table itself.
  return tables;
}

// Describes the log database. The project is called ProjectNumber here but ProjectID in the
// project database, so code that matches rows between the two must translate the name. The
// borehole tables carry ProjectNumber and BoreholeNumber; the Map tables belong to the project as
// a whole and carry only ProjectNumber. Borehole exists in both databases with different columns
// and types: WellSymbol is LONG here and SHORT there.
const std::vector<TableDef>& LogDatabaseTables() {
  // Only the Map tables give the third member of TableDef; for the others it stays null and no
  // constraint is written. For MapPolylines "ProjectNumber PolyNumber PIndex" becomes PRIMARY KEY
  // ([ProjectNumber], [PolyNumber], [PIndex]). PIndex has to be part of that key because a
  // polyline has one row per point: with the first two columns alone, its second point would be
  // refused as a duplicate. Width, Style and the colours are therefore stored again with each
  // point.
  static const std::vector<TableDef> tables = {
      {"Borehole", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) X-Coord:DOUBLE Y-Coord:DOUBLE Depth:DOUBLE "
                   "Elevation:DOUBLE WellSymbol:LONG DepthUnits:LONG ElevUnits:LONG ScaleBarLength:DOUBLE"},
      {"DeviationSurvey", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Depth:DOUBLE Inclination:DOUBLE "
                          "Azimuth:DOUBLE X:DOUBLE Y:DOUBLE Z:DOUBLE TDepth:DOUBLE"},
      {"Lithology",
       "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Name:TEXT(200) Name2:TEXT(200) TopDepth:DOUBLE "
       "BottomDepth:DOUBLE StratumCode:LONG StratumCode2:LONG StratumLibrary:TEXT(50) StratumLibrary2:TEXT(50) "
       "ContactAngle:DOUBLE FillSize:DOUBLE FillSize2:DOUBLE StratumFGColor:LONG StratumBGColor:LONG "
       "StratumFGColor2:LONG StratumBGColor2:LONG LineStyle:LONG LineWidth:LONG LineColor:LONG "
       "StratumLineStyle:LONG StratumLineWidth:LONG StratumLineColor:LONG"},
      {"Samples", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Depth:DOUBLE SampleNumber:TEXT(50) "
                  "Type:TEXT(100) NValue:TEXT(50) Recovery:TEXT(50) Length:DOUBLE TypeCode:LONG LineStyle:LONG "
                  "LineWidth:LONG LineColor:LONG FGColor:LONG BGColor:LONG"},
      {"Sample_Text", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Depth:DOUBLE Type:TEXT(100) "
                      "Value:TEXT(255)"},
      {"WellType3", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) WellNumber:TEXT(100) WellDiameter:DOUBLE "
                    "SealBorderColor:LONG SealBorderWidth:LONG SealBorderStyle:LONG"},
      {"WellType3_Components",
       "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) WellNumber:TEXT(100) Component:TEXT(50) "
       "StartDepth:DOUBLE EndDepth:DOUBLE Offset:DOUBLE InnerDiameter:DOUBLE OuterDiameter:DOUBLE Symbol:LONG "
       "Library:TEXT(50) FGColor:LONG BGColor:LONG FillSize:LONG VertLines:LONG HorzLines:LONG"},
      {"WellType3_WaterLevels", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) WellNumber:TEXT(100) "
                                "Depth:DOUBLE Offset:DOUBLE Symbol:LONG FGColor:LONG PenWidth:LONG Size:LONG"},
      {"Graph_Data", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) GraphName:TEXT(100) GraphType:LONG "
                     "Depth:DOUBLE EndDepth:DOUBLE Value:DOUBLE"},
      {"Geophysics", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) LogName:TEXT(100) nSample:LONG"},
      {"Geophysic_Data", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) LogName:TEXT(100) Depth:DOUBLE "
                         "Value:DOUBLE"},
      {"WaterContent", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) Depth:DOUBLE WaterContent:DOUBLE "
                       "PlasticLimit:DOUBLE LiquidLimit:DOUBLE"},
      {"Remarks", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100)"},
      {"Remarks_Text", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100) Depth:DOUBLE "
                       "Remark:TEXT(255)"},
      {"Remarks_Memo", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100) Depth:DOUBLE "
                       "Remark:MEMO"},
      {"Remarks_Lines", "ProjectNumber:TEXT(100) BoreholeNumber:TEXT(100) RemarkType:TEXT(100) Depth:DOUBLE "
                        "Color:LONG Style:LONG Width:LONG Offset:LONG ColumnWidth:LONG"},
      // The location map's drawing objects; the map also creates them when they are missing.
      {"MapLines", "ProjectNumber:TEXT(100) LineNumber:LONG X1:DOUBLE X2:DOUBLE Y1:DOUBLE Y2:DOUBLE Width:LONG "
                   "Style:LONG Color:LONG Arrow:LONG ArrowPosition:LONG ArrowSize:LONG FillColor:LONG",
       "ProjectNumber LineNumber"},
      {"MapRectangles", "ProjectNumber:TEXT(100) RectangleNumber:LONG Left:DOUBLE Right:DOUBLE Top:DOUBLE "
                        "Bottom:DOUBLE Width:LONG Style:LONG Color:LONG FillColor:LONG",
       "ProjectNumber RectangleNumber"},
      {"MapEllipses", "ProjectNumber:TEXT(100) EllipseNumber:LONG Left:DOUBLE Right:DOUBLE Top:DOUBLE "
                      "Bottom:DOUBLE Width:LONG Style:LONG Color:LONG FillColor:LONG",
       "ProjectNumber EllipseNumber"},
      {"MapPolylines", "ProjectNumber:TEXT(100) PolyNumber:LONG PIndex:LONG X:DOUBLE Y:DOUBLE Width:LONG "
                       "Style:LONG Color:LONG FillColor:LONG",
       "ProjectNumber PolyNumber PIndex"},
      {"MapPolygons", "ProjectNumber:TEXT(100) PolyNumber:LONG PIndex:LONG X:DOUBLE Y:DOUBLE Width:LONG "
                      "Style:LONG Color:LONG FillColor:LONG",
       "ProjectNumber PolyNumber PIndex"},
      {"MapParagraphs", "ProjectNumber:TEXT(100) ParaNumber:LONG Frame:LONG pText:MEMO Left:DOUBLE Right:DOUBLE "
                        "Top:DOUBLE Bottom:DOUBLE bkgdColor:LONG frameColor:LONG frameWidth:LONG",
       "ProjectNumber ParaNumber"},
      {"MapBitmaps", "ProjectNumber:TEXT(100) BitmapNumber:LONG FileName:TEXT(200) Left:DOUBLE Right:DOUBLE "
                     "Top:DOUBLE Bottom:DOUBLE X:DOUBLE Y:DOUBLE Stretch:LONG AspectRatio:LONG",
       "ProjectNumber BitmapNumber"},
      {"MapNorthArrows", "ProjectNumber:TEXT(100) NorthArrowNumber:LONG X:DOUBLE Y:DOUBLE Azimuth:DOUBLE "
                         "Size:LONG Code:LONG",
       "ProjectNumber NorthArrowNumber"},
  };
  // The names in a key must be columns of the same entry. Nothing compares them here, so a
  // misspelt one shows only when CreateTables runs the statement; CreateDatabaseFile then removes
  // the unfinished file. The Map tables are not copies of the drawing tables in the project
  // database: coordinates are DOUBLE instead of LONG, and Arrow, Stretch and AspectRatio are LONG
  // instead of YESNO, so values moved between them need converting.
  return tables;
}

#undef CW_FONT
#undef CW_MAP_SETTINGS
#undef CW_STRATA_COLUMNS

} // namespace schema

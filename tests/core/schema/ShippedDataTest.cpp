/*
 * Installs the shipped databases and bitmaps into a temporary folder and checks what arrives:
 * tables and columns against the lists below, sample rows against the queries of the readers, and
 * bitmaps and library files against the patterns they are made from. Tests of the installed data
 * start from an Installed, whose result tells where the sample project lies. The tests at the end
 * install over files already present, or call the path and creation functions directly, to show
 * that existing files survive and that a failed creation leaves nothing half made.
 */
#include "SchemaTestSupport.h"

#include "CanvasHelpers.h"
#include "Rtf.h"
#include "TestSupport.h"
#include "libraries/LibraryFile.h"
#include "libraries/LibraryStore.h"
#include "model/ColumnList.h"
#include "model/DatabaseSchema.h"
#include "model/PatternBitmaps.h"
#include "model/SampleProject.h"
#include "model/SchemaUpgrade.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace schema;

namespace {

// What the program reads and writes, table by table, as the program's
// readers, savers and dialogs name them.
struct Expected {
  const char* table;
  // Names separated by blanks. Their order does not matter and a table may have more columns than
  // these, so the lists state what must exist, not the full layout.
  const char* columns;
};

// The pieces of a long list are joined by the compiler, so each piece but the last must end in a
// blank. Without it "MarginRight" and "MarginTop" would become the single name
// MarginRightMarginTop, and the test would report that as a missing column.
const Expected kMasterList[] = {
    {"Projects", "ProjectNumber ProjectName Directory DescMode ReferenceGrid Location MarginLeft MarginRight "
                 "MarginTop MarginBottom InputUnits DisplayUnits ScaleType SHOWmap MapScale MinHorValue MaxHorValue "
                 "MinVertValue MaxVertValue Grid HorSpacing VertSpacing GridLineStyle GridLineColor GridLineWidth "
                 "VertAxis VertAxisMajTic VertAxisMinTic HorAxis HorAxisMajTic HorAxisMinTic AxisLineStyle "
                 "AxisLineColor AxisLineWidth AxisFontStyle AxisFontName AxisFontSize AxisFontColor FenceLineStyle "
                 "FenceLineColor FenceLineWidth SelFenceLineStyle SelFenceLineColor SelFenceLineWidth FenceFontStyle "
                 "FenceFontName FenceFontSize FenceFontColor SelFenceFontStyle SelFenceFontName SelFenceFontSize "
                 "SelFenceFontColor LabelsFontStyle LabelsFontName LabelsFontSize LabelsFontColor SelLabelsFontStyle "
                 "SelLabelsFontName SelLabelsFontSize SelLabelsFontColor SymbolsFontStyle SymbolsFontName "
                 "SymbolsFontSize SymbolsFontColor SelSymbolsFontStyle SelSymbolsFontName SelSymbolsFontSize "
                 "SelSymbolsFontColor"},
    {"LithologicLibraries", "Pref Name"},
    {"LibraryDescriptions", "Name Number Description FGColor BGColor"},
    {"LithologyMacros", "Name Text FGColor BGColor Code Library"},
};

// Shared by the program database and the project database: a column added here is demanded of the
// Strata table in both.
const char* kStrata = "ProjectID StrataName StrataType Description Color1 Color2 Pattern StretchFactor Library "
                      "UseCurveFit MultipleSegments BPColor BPWidth BPStyle BBPColor BBPWidth BBPStyle";

// Apart from Strata, these tables hold templates, with the template's name in the Name column.
// Those with an Index or Number column can keep several rows for one template, as TemplateGraphs
// does with its six.
const Expected kProgram[] = {
    {"Strata", kStrata},
    {"TemplateTitleBar", "Name TBLeft TBTop TBRight TBBottom TBVisible TBBKColor TBTypeColor TBTypeStyle TBTypeWidth "
                         "TBTitleFontHeight TBTitleFontWeight TBTitleFontItalic TBTitleFontUnderline TBTitleFontName "
                         "TBHeadingFontHeight TBHeadingFontName TBDataFontWeight TBDataFontName TBTitleFontColor "
                         "TBHeadingFontColor TBDataFontColor TBHeaderAlignLeft"},
    {"TemplateLegend", "Name LLeft LTop LRight LBottom LVisible LBKColor LTypeColor LTypeStyle LTypeWidth LTitle "
                       "LTitleX LTitleY LShowName LTitleFontHeight LTitleFontName LNameFontHeight LNameFontItalic "
                       "LNameFontName LTitleFontColor LNameFontColor LNumberOfColumns LColumnWidth LSymbolWidth "
                       "LSymbolHeight"},
    {"TemplateScaleBar", "Name SBX SBY SBVisible SBTitle SBHeight SBLength SBDivisions SBFontHeight SBFontWeight "
                         "SBFontItalic SBFontUnderline SBFontName SBFontColor SBBarColor"},
    {"TemplateKeyMap", "Name KMVisible KMLeft KMTop KMRight KMBottom KMMargin KMBorderColor KMBorderStyle "
                       "KMBorderWidth KMSymbolSize KMSelSymbolSize KMSymbolColor KMSelSymbolColor KMFillColor "
                       "KMPathLineColor KMPathLineStyle KMPathLineWidth KMTitle KMTitleX KMTitleY KMTitleFontName "
                       "KMLabelFontHeight KMSelLabelFontName KMTitleFontColor KMLabelFontColor KMSelLabelFontColor "
                       "KMShowPath KMShowAllPaths KMShowSelectedBoreholes KMShowAllBoreholes KMShowGrid KMShowAxis "
                       "KMShowRects KMShowLines KMShowPolylines KMShowPolygons KMShowEllipses AllXSectLabelFontColor "
                       "AllXSectLabelFontName AllXSectLabelFontSize AllXSectLabelFontStyle CurXSectLabelFontColor "
                       "CurXSectLabelFontName CurXSectLabelFontSize CurXSectLabelFontStyle"},
    {"TemplateFence",
     "Name FLeft FTop FRight FBottom FTypeColor FTypeStyle FTypeWidth FHorzAxisPos FShowHorzGrid FHorzAxisTitle "
     "FHorzAxisMajor FHorzAxisMinor FVertAxisPos FShowVertGrid FVertAxisTitle FVertAxisMajor FVertAxisMinor "
     "FAxisFontHeight FAxisFontName FAxisFontColor FBoreholeWidth1 FBoreholeWidth2 FBoreholeWidth3 "
     "FBoreholeLineColor1 FBoreholeLineStyle2 FBoreholeLineWidth3 XSectionLineColor XSectionLineStyle "
     "XSectionLineWidth FBoreholeType1 FBoreholeType2 FBoreholeType3 FBoreholeName1 FBoreholeName12 FBoreholeName2 "
     "FBoreholeName22 FBoreholeName3 FBoreholeName32 ColumnFontColor1 ColumnFontName2 ColumnFontSize3 "
     "ColumnFontStyle1 Orientation1 Orientation3 HAlign2 VAlign3 FBoreHoleFontHeight FBoreHoleFontName "
     "FBoreHoleFontColor FHoleLabelPosition FWellSymbolPosition FWellSymbolColor FWellSymbolSize "
     "FElevationFontWeight FElevationFontName FElevationFontColor FElevLabelPosition XSectionFontHeight "
     "XSectionFontWeight XSectionFontItalic XSectionFontUnderline XSectionFontName XSectionFontColor "
     "XSectionLabelPosition XSectionSymbolPosition XSectionSymbolColor XSectionSymbolSize FTopBestFit "
     "FBottomBestFit FTopElevation FBottomElevation FXSecUnits FXScale FYScale FScaleUnits Password"},
    {"TemplatePage", "Name PType PWidth PHeight PUnits PDirection"},
    {"TemplateLegendStrata", "Name Index StrataName"},
    {"TemplateParagraphs", "Name Index Text Left Right Top Bottom Frame FrameWidth BGColor FrameColor"},
    {"TemplateBitmaps", "Name Index FileName Left Right Top Bottom X Y Stretch AspectRatio"},
    {"TemplateLines", "Name Index X1 Y1 X2 Y2 Color Style Width Arrow ArrowPosition ArrowSize"},
    {"TemplateRectangles", "Name Index Left Right Top Bottom Color Style Width FillColor FillRect"},
    {"TemplateHeaders", "Name Index Header X Y"},
    {"TemplateGraphs", "Name Number ShowTitles Title UnitTitle Maximum Minimum Grid GridLineColor GridLineWidth "
                       "GridLineStyle GridHorzSpacing GridVertSpacing Fill FillColor LineColor LineWidth LineStyle "
                       "PointColor PointType PointSize LogScale Background BackgroundColor TitleFontName "
                       "TitleFontHeight TitleFontWeight TitleFontItalic TitleFontUnderline TitleFontColor"},
};

// Checked against both the blank project and the sample project. The seven tables from
// LegendStrata on are also the ones that UpgradeProjectDatabase adds to older files, so a change
// to them concerns creation and upgrade alike. The polyline and water level tables name their
// section in FenceName, where most others use NameID.
const Expected kProject[] = {
    {"XFence", "ProjectID NameID Template CorridorWidth TopBestFit TopElevation BottomBestFit BottomElevation XScale "
               "YScale ScaleUnits XSecUnits ScaleBarLength RemarkType1 RemarkType2 RemarkType3 RemarkType11 "
               "RemarkType22 RemarkType33 Nmin Nmax Emin Emax"},
    {"XPath", "ProjectID NameID Index X-Coord Y-Coord"},
    {"XWell", "ProjectID NameID BoreholeNumber"},
    {"Borehole", "ProjectID BoreholeNumber WellSymbol Elevation Depth X-Coord Y-Coord"},
    {"StrataUsed", "ProjectID NameID StrataName IndexForDrawing StrataLoc IndexForLegend"},
    {"Strata", kStrata},
    {"StrataUseThis", "ProjectID NameID StrataName LineIndex DirOfFill UseThisForTop UseThisIndexTop "
                      "UseThisForBottom UseThisIndexBottom"},
    {"StrataPoints", "ProjectID NameID StrataName LineIndex LineType Index X Y Snapped SnappedToName SnappedToType "
                     "SnappedToIndex"},
    {"Paragraphs", "ProjectID NameID ParagraphNumber Text Left Right Top Bottom Frame FrameWidth BGColor FrameColor"},
    {"Bitmaps", "ProjectID NameID BitmapNumber FileName Left Right Top Bottom X Y Stretch AspectRatio"},
    {"Lines", "ProjectID NameID LineNumber X1 Y1 X2 Y2 Color Style Width Arrow ArrowPosition ArrowSize"},
    {"Rectangles", "ProjectID NameID RectangleNumber Left Right Top Bottom Color Style Width FillColor FillRect"},
    {"Headers", "ProjectID NameID Index Type Value"},
    {"LegendStrata", "ProjectNumber XSectName StrataName StrataType Description Color1 Color2 Pattern StretchFactor "
                     "Library UseCurveFit MultipleSegments BPStyle BPWidth BPColor BBPStyle BBPWidth BBPColor "
                     "IndexForDrawing IndexForLegend"},
    {"Password", "Pass"},
    {"InterSectingXSections", "ProjectID NameID IntXSection ShowXSection"},
    {"Polylines", "FenceName PolyNumber Width Style Color"},
    {"PolylinePoints", "FenceName PolyNumber PIndex X Y"},
    {"WaterLevel", "FenceName WaterNumber Width Style Color ShowSymbol ShowWaterLevel Percent SymSize SymLineWidth "
                   "SymColor Type"},
    {"WaterLevelPoints", "FenceName WaterNumber PIndex X Y"},
};

// Rows belong to a borehole through BoreholeNumber, except in the Map tables, which go by
// ProjectNumber. Some tables come as a head with details: the Remarks_ tables refer to Remarks by
// borehole and RemarkType, and Geophysic_Data to Geophysics by borehole and LogName.
const Expected kLog[] = {
    {"Borehole", "BoreholeNumber X-Coord Y-Coord Depth Elevation WellSymbol DepthUnits ElevUnits ScaleBarLength"},
    {"DeviationSurvey", "BoreholeNumber Depth Inclination Azimuth X Y Z TDepth"},
    {"Lithology", "BoreholeNumber Name Name2 TopDepth BottomDepth StratumCode StratumCode2 StratumLibrary "
                  "StratumLibrary2 ContactAngle FillSize FillSize2 StratumFGColor StratumBGColor StratumFGColor2 "
                  "StratumBGColor2 LineStyle LineWidth LineColor StratumLineStyle StratumLineWidth StratumLineColor"},
    {"Samples", "BoreholeNumber Depth SampleNumber Type NValue Recovery Length TypeCode LineStyle LineWidth LineColor "
                "FGColor BGColor"},
    {"Sample_Text", "BoreholeNumber Depth Type Value"},
    {"WellType3", "BoreholeNumber WellNumber WellDiameter SealBorderColor SealBorderWidth SealBorderStyle"},
    {"WellType3_Components", "BoreholeNumber WellNumber Component StartDepth EndDepth Offset InnerDiameter "
                             "OuterDiameter Symbol Library FGColor BGColor FillSize VertLines HorzLines"},
    {"WellType3_WaterLevels", "BoreholeNumber WellNumber Depth Offset Symbol FGColor PenWidth Size"},
    {"Graph_Data", "ProjectNumber BoreholeNumber GraphName GraphType Depth EndDepth Value"},
    {"Geophysics", "BoreholeNumber LogName nSample"},
    {"Geophysic_Data", "BoreholeNumber LogName Depth Value"},
    {"WaterContent", "BoreholeNumber Depth WaterContent PlasticLimit LiquidLimit"},
    {"Remarks", "BoreholeNumber RemarkType"},
    {"Remarks_Text", "BoreholeNumber RemarkType Depth Remark"},
    {"Remarks_Memo", "BoreholeNumber RemarkType Depth Remark"},
    {"Remarks_Lines", "BoreholeNumber RemarkType Depth Color Style Width Offset ColumnWidth"},
    {"MapLines", "ProjectNumber LineNumber X1 X2 Y1 Y2 Width Style Color Arrow ArrowPosition ArrowSize FillColor"},
    {"MapRectangles", "ProjectNumber RectangleNumber Left Right Top Bottom Width Style Color FillColor"},
    {"MapEllipses", "ProjectNumber EllipseNumber Left Right Top Bottom Width Style Color FillColor"},
    {"MapPolylines", "ProjectNumber PolyNumber PIndex X Y Width Style Color"},
    {"MapPolygons", "ProjectNumber PolyNumber PIndex X Y Width Style Color FillColor"},
    {"MapParagraphs", "ProjectNumber ParaNumber Frame pText Left Right Top Bottom bkgdColor frameColor frameWidth"},
    {"MapBitmaps", "ProjectNumber BitmapNumber FileName Left Right Top Bottom X Y Stretch AspectRatio"},
    {"MapNorthArrows", "ProjectNumber NorthArrowNumber X Y Azimuth Size Code"},
};

// Taking the array by reference lets the compiler find N, so a list can grow without a count to
// keep in step.
template <size_t N> void ExpectTables(const QString& path, const Expected (&expected)[N]) {
  plat::Database db(path);
  db.Open();
  for (const Expected& e : expected) {
    SCOPED_TRACE(QString("%1: %2").arg(QFileInfo(path).fileName(), e.table).toStdString());
    // A fatal failure leaves this function only: the remaining tables of this file go unchecked,
    // but the caller continues with its next file. A missing column is not fatal, so one run names
    // all the missing columns of a table.
    ASSERT_TRUE(TableExists(e.table, db));
    const ColumnList cols(db, e.table);
    // Dropping empty parts keeps a doubled or trailing blank in a list from being looked up as a
    // column with no name.
    for (const QString& c : QString(e.columns).split(' ', Qt::SkipEmptyParts))
      EXPECT_TRUE(cols.ColumnExists(c)) << c.toStdString();
  }
}

// Creating one runs the whole installation. The members are initialised in the order they are
// declared, and each uses those above it, so result must stay last: moved up, it would be given
// folder names that are not built yet.
struct Installed {
  QString root = cwtest::TempDir("ship");
  QString dbFolder = root + "/Database";
  QString bmpFolder = root + "/Bitmaps";
  InstallResult result = InstallShippedData(dbFolder, bmpFolder);
};

// Gives the number of rows in the result, so callers select rows and do not write COUNT in their
// SQL. Parameter names are passed without the colon, as {"N", ...} for :N, and are bound before
// the query is opened.
int Count(plat::Database& db, const QString& sql, const QVariantMap& params = {}) {
  plat::Query q(&db, sql);
  for (auto it = params.cbegin(); it != params.cend(); ++it) q.SetParam(it.key(), it.value());
  q.Open();
  return q.RecordCount();
}

} // namespace

TEST(ShippedData, DatabasesHoldEveryTableAndColumnTheProgramUses) {
  Installed s;
  ExpectTables(s.dbFolder + "/derazavadev.izo", kMasterList);
  ExpectTables(s.dbFolder + "/cordwane2.mdb", kProgram);
  ExpectTables(s.dbFolder + "/cordwane2Blank.mdb", kProject);
  // The sample project must meet the same list as the blank one, so filling it with data may not
  // cost it a table or column.
  ExpectTables(s.result.projectFolder + "/Samplescordwane.mdb", kProject);
  ExpectTables(s.result.projectFolder + "/Sampleslodrin.mdb", kLog);
}

TEST(ShippedData, NewDatabasesAreAlreadyUpToDate) {
  Installed s;
  for (const char* name : {"cordwane2Blank.mdb", "Samples/Samplescordwane.mdb"}) {
    plat::Database db(s.dbFolder + "/" + name);
    db.Open();
    const schematest::Snapshot before = schematest::Take(db);
    // Creating and upgrading describe the same layout in two places. If a column is added to the
    // upgrade but not to the creation, the upgrade changes the new file and the snapshots differ.
    UpgradeProjectDatabase(db);
    EXPECT_EQ(schematest::Take(db), before) << name;
  }
  plat::Database program(s.dbFolder + "/cordwane2.mdb");
  program.Open();
  const schematest::Snapshot before = schematest::Take(program);
  UpgradeStyleDatabase(program);
  EXPECT_EQ(schematest::Take(program), before);
}

TEST(ShippedData, ProgramDatabaseHoldsTheDefaultTemplateAndMasterStrata) {
  Installed s;
  plat::Database db(s.dbFolder + "/cordwane2.mdb");
  db.Open();
  // A table name cannot be a bound parameter, so it is put into the text, while the template name
  // is bound. Asking for "default" must find the row that the query further down reads as
  // 'Default', so the comparison ignores letter case.
  for (const char* table : {"TemplateTitleBar", "TemplateLegend", "TemplateScaleBar", "TemplateKeyMap",
                            "TemplateFence", "TemplatePage"})
    EXPECT_EQ(Count(db, QString("SELECT * FROM %1 WHERE Name = :N").arg(table), {{"N", "default"}}), 1) << table;
  EXPECT_EQ(Count(db, "SELECT * FROM TemplateGraphs WHERE Name = :N", {{"N", "Default"}}), 6);
  plat::Query fence(&db, "SELECT * FROM TemplateFence WHERE Name = 'Default'");
  fence.Open();
  // The fence must be a real rectangle with top above bottom: equal or swapped edges fail here.
  EXPECT_LT(fence.AsInteger("FLeft"), fence.AsInteger("FRight"));
  EXPECT_LT(fence.AsInteger("FTop"), fence.AsInteger("FBottom"));
  EXPECT_EQ(fence.AsString("FBoreholeType2"), "Lithology");
  plat::Query strata(&db, "SELECT * FROM Strata WHERE StrataName = :N");
  strata.SetParam("N", "sand");
  strata.Open();
  ASSERT_EQ(strata.RecordCount(), 1);
  EXPECT_EQ(strata.AsString("Library"), "USCS");
  EXPECT_EQ(strata.AsInteger("Pattern"), 3);
  EXPECT_TRUE(strata.AsBoolean("UseCurveFit"));
}

TEST(ShippedData, MasterListHoldsTheLibraryAndTheSampleProject) {
  Installed s;
  plat::Database db(s.dbFolder + "/derazavadev.izo");
  db.Open();
  plat::Query lib(&db, "SELECT * FROM LithologicLibraries");
  lib.Open();
  // The fields below are read from the current row, which is the first one after Open, so there
  // must be one.
  ASSERT_EQ(lib.RecordCount(), 1);
  EXPECT_EQ(lib.AsString("Pref"), "USCS");
  // One description for each of the eighteen symbols of the library.
  EXPECT_EQ(Count(db, "SELECT * FROM LibraryDescriptions WHERE Name = 'USCS'"), 18);
  EXPECT_EQ(Count(db, "SELECT * FROM LithologyMacros WHERE Name = 'Clay' AND Library = 'USCS' AND Code = 6"), 1);
  plat::Query p(&db, "SELECT * FROM Projects");
  p.Open();
  ASSERT_EQ(p.RecordCount(), 1);
  EXPECT_EQ(p.AsString("ProjectNumber"), "Samples");
  // Compared with what the installer returned, not with fixed text, so the stored row and the
  // result cannot drift apart.
  EXPECT_EQ(p.AsString("ProjectName"), s.result.projectName);
  EXPECT_EQ(p.AsString("Directory"), s.result.projectFolder);
  // Follows the stored directory to the project's file, as a reader of the list would, so a folder
  // that is merely spelled alike is not enough.
  EXPECT_TRUE(QFileInfo::exists(p.AsString("Directory") + "/Samplescordwane.mdb"));
}

TEST(SampleProject, LogDatabaseAnswersTheReadersQueries) {
  Installed s;
  plat::Database log(s.result.projectFolder + "/Sampleslodrin.mdb");
  log.Open();
  // The same number as in the project database, which a test below checks on its side.
  EXPECT_EQ(Count(log, "SELECT * FROM Borehole"), 12);

  // Every borehole: contiguous lithology from the top to its depth, and samples with two texts each.
  plat::Query holes(&log, "SELECT * FROM Borehole");
  holes.Open();
  for (holes.First(); !holes.Eof(); holes.Next()) {
    const QString bh = holes.AsString("BoreholeNumber");
    SCOPED_TRACE(bh.toStdString());
    plat::Query lith(&log, "SELECT * FROM Lithology WHERE BoreholeNumber = :BoreholeParam ORDER BY TopDepth");
    lith.SetParam("BoreholeParam", bh);
    lith.Open();
    ASSERT_GE(lith.RecordCount(), 5);
    // Carries the bottom of the last layer to the next one. With layers 0 to 2 and 2 to 5 it runs
    // 0, 2, 5: each layer must start at the value held, and after the loop the value must equal
    // the depth of the hole. A gap, an overlap or a missing last layer fails.
    double top = 0.0;
    for (lith.First(); !lith.Eof(); lith.Next()) {
      EXPECT_NEAR(lith.AsFloat("TopDepth"), top, 1e-9);
      // Needed besides the check above, because a layer of no thickness would still join its
      // neighbours.
      EXPECT_GT(lith.AsFloat("BottomDepth"), lith.AsFloat("TopDepth"));
      // A second lithology is named by its own symbol; without one the
      // layer carries its name twice.
      if (lith.AsInteger("StratumCode2") > 0) {
        EXPECT_NE(lith.AsString("Name2"), lith.AsString("Name"));
      } else {
        EXPECT_EQ(lith.AsString("Name2"), lith.AsString("Name"));
      }
      top = lith.AsFloat("BottomDepth");
    }
    EXPECT_NEAR(top, holes.AsFloat("Depth"), 1e-9);
    const int samples = Count(log, "SELECT * FROM Samples WHERE BoreholeNumber = :B", {{"B", bh}});
    EXPECT_GE(samples, 5);
    // Counted over the whole borehole: five samples need ten text rows.
    EXPECT_EQ(Count(log, "SELECT * FROM Sample_Text WHERE BoreholeNumber = :B", {{"B", bh}}), 2 * samples);
  }

  // The well with its components and water levels.
  EXPECT_EQ(Count(log, "SELECT * FROM WellType3 WHERE BoreholeNumber = :B", {{"B", "BH-03"}}), 1);
  EXPECT_GE(Count(log, "SELECT * FROM WellType3_Components WHERE BoreholeNumber = :B AND WellNumber =:W",
                  {{"B", "BH-03"}, {"W", "MW-1"}}),
            5);
  EXPECT_EQ(Count(log, "SELECT * FROM WellType3_WaterLevels WHERE BoreholeNumber = :B AND WellNumber =:W",
                  {{"B", "BH-03"}, {"W", "MW-1"}}),
            2);
  // Graphs, grouped as the graph reader asks for them.
  plat::Query graphs(&log, "SELECT ProjectNumber, BoreholeNumber, GraphName, Count(GraphName) AS CountOfGraphName "
                           "FROM Graph_Data WHERE BoreholeNumber = :BoreholeParam "
                           "GROUP BY ProjectNumber, BoreholeNumber, GraphName");
  graphs.SetParam("BoreholeParam", "BH-01");
  graphs.Open();
  // The grouping yields one row for each graph name, so this counts graphs and not their values.
  EXPECT_EQ(graphs.RecordCount(), 2);
  // The geophysical log's sample count matches its rows.
  plat::Query geo(&log, "SELECT * FROM Geophysics WHERE BoreholeNumber = 'BH-02'");
  geo.Open();
  // The log's name and its stored count are read from this row, so it must exist and be the only
  // one.
  ASSERT_EQ(geo.RecordCount(), 1);
  EXPECT_EQ(Count(log, "SELECT * FROM Geophysic_Data WHERE BoreholeNumber = 'BH-02' AND LogName =:L",
                  {{"L", geo.AsString("LogName")}}),
            geo.AsInteger("nSample"));
  EXPECT_GT(Count(log, "SELECT * FROM WaterContent WHERE BoreholeNumber = 'BH-01'"), 3);
  plat::Query remarks(&log, "SELECT * FROM Remarks WHERE BoreholeNumber = 'BH-01'");
  remarks.Open();
  ASSERT_EQ(remarks.RecordCount(), 1);
  // The RemarkType read above leads to all three detail tables, so a type spelled differently in
  // one of them would give no rows and fail.
  for (const char* t : {"Remarks_Text", "Remarks_Memo", "Remarks_Lines"})
    EXPECT_GT(Count(log, QString("SELECT * FROM %1 WHERE BoreholeNumber = 'BH-01' AND RemarkType =:R").arg(t),
                    {{"R", remarks.AsString("RemarkType")}}),
              0)
        << t;

  // One deviated borehole: its survey starts at the collar and leans away from it.
  plat::Query dev(&log, "SELECT * FROM DeviationSurvey WHERE BoreholeNumber = :B ORDER BY Depth");
  dev.SetParam("B", "BH-12");
  dev.Open();
  // The first row is the reference, so at least two more are left for the loop to compare with it.
  ASSERT_GE(dev.RecordCount(), 3);
  EXPECT_EQ(Count(log, "SELECT DISTINCT BoreholeNumber FROM DeviationSurvey"), 1);
  // Ordering by depth puts the collar first, and the query stands on that row after Open, so these
  // are the collar's coordinates.
  const double x0 = dev.AsFloat("X"), z0 = dev.AsFloat("Z");
  EXPECT_DOUBLE_EQ(dev.AsFloat("TDepth"), 0.0);
  // Starts with Next, not First: the collar compared with itself would fail both strict
  // comparisons. Z has to fall as the hole goes down, while X has to grow.
  for (dev.Next(); !dev.Eof(); dev.Next()) {
    EXPECT_GT(dev.AsFloat("X"), x0);
    EXPECT_LT(dev.AsFloat("Z"), z0);
  }
}

TEST(SampleProject, ProjectDatabaseHoldsBoreholesStrataAndASection) {
  Installed s;
  plat::Database db(s.result.projectFolder + "/Samplescordwane.mdb");
  db.Open();
  EXPECT_EQ(Count(db, "SELECT * FROM Borehole WHERE ProjectID = 'Samples'"), 12);
  EXPECT_GE(Count(db, "SELECT * FROM Strata"), 6);
  EXPECT_EQ(Count(db, "SELECT * FROM XFence WHERE NameID = :N", {{"N", kSampleSection}}), 1);
  // The section's line has three points and so two legs, and five of the twelve boreholes belong
  // to it.
  EXPECT_EQ(Count(db, "SELECT * FROM XPath WHERE NameID = :N", {{"N", kSampleSection}}), 3);
  EXPECT_EQ(Count(db, "SELECT * FROM XWell WHERE NameID = :N", {{"N", kSampleSection}}), 5);
}

TEST(SampleProject, SectionAHasGeneratedStrataAndTheProjectKeepsItsDefinitions) {
  // A-A' is stored with the strata generated from its logs; saving them
  // does not leave the project's own strata without their descriptions.
  Installed s;
  plat::Database db(s.result.projectFolder + "/Samplescordwane.mdb");
  db.Open();
  EXPECT_EQ(Count(db, "SELECT * FROM StrataUsed WHERE NameID = :N", {{"N", kSampleSection}}), 7);
  EXPECT_GT(Count(db, "SELECT * FROM StrataPoints WHERE NameID = :N", {{"N", kSampleSection}}), 0);
  // Equal to the number of strata the section uses: saving the generated strata must neither add
  // definitions of this type nor remove any.
  EXPECT_EQ(Count(db, "SELECT * FROM Strata WHERE StrataType = 0"), 7);
  // The parentheses matter, since AND binds tighter than OR: without them strata of other types
  // could be counted through UseCurveFit. NULL has its own test because comparing it with = is
  // never true.
  EXPECT_EQ(Count(db, "SELECT * FROM Strata WHERE StrataType = 0 AND (Description IS NULL OR Description = '' OR "
                      "UseCurveFit = 0)"),
            0);
}

TEST(PatternBitmaps, EveryShippedBitmapExistsAndThePatternsDiffer) {
  Installed s;
  std::vector<QImage> images;
  // Symbols are numbered from 1, as in USCS1.bmp, while the images are kept from index 0. The
  // messages below add 1 to get back to the number in the file name.
  for (int n = 1; n <= patterns::kSymbolCount; ++n) {
    QImage img(s.bmpFolder + "/USCS" + QString::number(n) + ".bmp");
    ASSERT_FALSE(img.isNull()) << n;
    EXPECT_EQ(img.size(), QSize(40, 40));
    // Black on white only, and something of each.
    int black = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        // The mask removes the alpha byte: opaque black is 0xFF000000 and would not equal 0
        // without it.
        const QRgb c = img.pixel(x, y) & 0xFFFFFF;
        ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << n;
        black += c == 0;
      }
    // Of the 1600 pixels at least 21 must be black and at least one white, so an empty or a solid
    // square does not pass as a pattern.
    EXPECT_GT(black, 20) << n;
    EXPECT_LT(black, 40 * 40) << n;
    // Images in different formats compare as unequal even when they look the same, so all are
    // brought to one format first. Otherwise the comparisons below could pass for the wrong
    // reason.
    images.push_back(img.convertToFormat(QImage::Format_RGB32));
  }
  // The inner loop starts after i, so each pair is compared once and no image with itself.
  for (size_t i = 0; i < images.size(); ++i)
    for (size_t j = i + 1; j < images.size(); ++j) EXPECT_NE(images[i], images[j]) << i + 1 << " " << j + 1;

  std::vector<QImage> samples;
  // These files are numbered by type code and not by position in the list, so the codes need not
  // be consecutive.
  for (const auto& sm : patterns::ShippedSamples()) {
    QImage img(s.bmpFolder + "/Sample" + QString::number(sm.typeCode) + ".bmp");
    ASSERT_FALSE(img.isNull()) << sm.typeCode;
    samples.push_back(img.convertToFormat(QImage::Format_RGB32));
  }
  for (size_t i = 0; i < samples.size(); ++i)
    for (size_t j = i + 1; j < samples.size(); ++j) EXPECT_NE(samples[i], samples[j]);

  QImage blank(s.bmpFolder + "/Blank.bmp");
  ASSERT_FALSE(blank.isNull());
  // The reference takes its size from the file, so this checks the colour alone: each pixel must
  // be white, whatever the dimensions.
  QImage white(blank.size(), QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(blank.convertToFormat(QImage::Format_RGB32), white);
}

// The twenty library files and their 360 patterns: every library has its
// own bitmap file names and 18 named symbols, every pattern is black on
// white and unlike every other, and each file reads back as the library it
// was made from.
TEST(PatternBitmaps, TwentyLibrariesOfDistinctPatternsShipWithTheirFiles) {
  Installed s;
  const std::vector<patterns::ShippedLibrary>& libs = patterns::ShippedLibraries();
  ASSERT_EQ(libs.size(), 20u);
  QStringList files, ids;
  for (const patterns::ShippedLibrary& l : libs) {
    files << QString::fromLatin1(l.file);
    ids << QString::fromLatin1(l.id);
  }
  // Compares the order as well: the library store keeps its own list of file names, and a library
  // added on one side only fails here.
  EXPECT_EQ(files, libraries::ShippedLibraryFileNames());
  EXPECT_EQ(ids.mid(0, 2), QStringList({"USCS", "ROCK"}));
  for (int i = 0; i < ids.size(); ++i) {
    EXPECT_TRUE(libraries::IsValidLibraryId(ids[i])) << ids[i].toStdString();
    // Where a file name is the ID followed by the symbol number, as in USCS3.bmp, IDs like A and
    // A1 would both reach A11: symbol 11 of the first and symbol 1 of the second. Distinct IDs
    // alone are therefore not enough, and each pair is tested.
    for (int j = i + 1; j < ids.size(); ++j)
      EXPECT_FALSE(libraries::LibraryIdsShareFiles(ids[i], ids[j])) << ids[i].toStdString() << " " << ids[j].toStdString();
  }

  // Has the same name as the namespace, which still works below: before :: only namespaces, types
  // and templates are looked up, so patterns::LibrarySymbol is not hidden by the variable.
  std::vector<std::pair<QString, QImage>> patterns;
  for (const patterns::ShippedLibrary& l : libs) {
    // Fatal, because the loop below indexes symbols 1 to 18 directly.
    ASSERT_EQ(l.symbols.size(), 18u) << l.id;
    QSet<QString> names;
    for (int n = 1; n <= 18; ++n) {
      // Numbers start at 1 and the vector at 0, so symbol 18 is element 17.
      const patterns::LibrarySymbol& sym = l.symbols[std::size_t(n - 1)];
      const QString what = QString::fromLatin1(l.id) + QString::number(n);
      names.insert(QString::fromUtf8(sym.name));
      // The first two libraries carry one-line texts, the others a paragraph.
      EXPECT_GT(qstrlen(sym.description), l.titledDescriptions ? 60u : 2u) << what.toStdString();
      const QString file = PatternBitmapFile(s.bmpFolder, QString::fromLatin1(l.id), n);
      // An empty path means that no bitmap was found for this symbol. It is caught here so that
      // the checks below do not run on a null image.
      ASSERT_FALSE(file.isEmpty()) << what.toStdString();
      const QImage img = QImage(file).convertToFormat(QImage::Format_RGB32);
      ASSERT_EQ(img.size(), QSize(40, 40)) << what.toStdString();
      int black = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
          const QRgb c = img.pixel(x, y) & 0xFFFFFF;
          ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << what.toStdString();
          black += c == 0;
        }
      EXPECT_GT(black, 20) << what.toStdString();
      // Together with the line above this asks for at least 21 pixels of each colour: 1579 black
      // ones of 1600 still pass, 1580 do not.
      EXPECT_LT(black, 40 * 40 - 20) << what.toStdString();
      // The installed file must match the pattern drawn in memory pixel for pixel, so a drawing
      // that changes without its bitmap is noticed.
      EXPECT_EQ(img, patterns::LibraryPatternImage(l, n).convertToFormat(QImage::Format_RGB32)) << what.toStdString();
      // Kept with its label, such as USCS3, so that a failing comparison at the end can name both
      // patterns.
      patterns.emplace_back(what, img);
    }
    // A set drops repeated names, so eighteen are left only if all differ within the library.
    EXPECT_EQ(names.size(), 18) << l.id;

    // The file holds the library's ID, name, and per symbol the colours and
    // a description that begins with the symbol's name.
    std::vector<libraries::TLibraryFileEntry> entries;
    QString error;
    ASSERT_TRUE(libraries::ReadLibraryFile(QDir(s.bmpFolder).filePath(l.file), entries, error)) << error.toStdString();
    // A library file could list several libraries; each shipped one holds exactly one, which makes
    // entries[0] below valid.
    ASSERT_EQ(entries.size(), 1u) << l.file;
    EXPECT_EQ(entries[0].ID, QString::fromLatin1(l.id));
    EXPECT_EQ(entries[0].Name, QString::fromUtf8(l.name));
    ASSERT_EQ(entries[0].Descriptions.size(), 18u) << l.file;
    for (std::size_t i = 0; i < 18; ++i) {
      const SDescription& d = entries[0].Descriptions[i];
      // The file's colours are cast to int to be compared with the plain integers of the shipped
      // table.
      EXPECT_EQ(int(d.FGColor), l.symbols[i].fgColor) << l.file << " " << i;
      EXPECT_EQ(int(d.BGColor), l.symbols[i].bgColor) << l.file << " " << i;
      QTextDocument doc;
      // The description is stored as RTF, so it is read into a document and compared as plain
      // text; formatting does not take part.
      plat::ReadRtf(d.Description.toLatin1(), doc);
      const QString text = doc.toPlainText().trimmed();
      // A titled description is the name, a line break and the paragraph. In the other libraries
      // the stored text is the description alone, with no title put before it.
      const QString expected = l.titledDescriptions
                                   ? QString::fromUtf8(l.symbols[i].name) + "\n" + QString::fromUtf8(l.symbols[i].description)
                                   : QString::fromUtf8(l.symbols[i].description);
      EXPECT_EQ(text, expected) << l.file << " " << i;
    }
  }
  // Twenty libraries of eighteen symbols. The loops below then compare 360 * 359 / 2 = 64620
  // pairs, across libraries as well as within them.
  ASSERT_EQ(patterns.size(), 360u);
  for (std::size_t i = 0; i < patterns.size(); ++i)
    for (std::size_t j = i + 1; j < patterns.size(); ++j)
      EXPECT_NE(patterns[i].second, patterns[j].second)
          << patterns[i].first.toStdString() << " " << patterns[j].first.toStdString();
}

// The sample's logs carry second lithologies from the soil, rock and
// material libraries, and its well's seals, pack and backfill are filled
// with well-component patterns, each in its symbol's colours.
TEST(SampleProject, LogsAndWellUseTheShippedLibraries) {
  Installed s;
  plat::Database log(s.result.projectFolder + "/Sampleslodrin.mdb");
  log.Open();
  // Filled by check during both loops and judged at the end, so they describe the second
  // lithologies and the well components together.
  QSet<QString> kinds, libraries;
  // Takes one use of a symbol in the log and compares it with the shipped library. A fatal failure
  // leaves just the lambda: the loop goes on with the next row, and the library of the failed one
  // is not recorded in the sets.
  auto check = [&](const QString& id, int number, int fg, int bg, const QString& name) {
    const patterns::ShippedLibrary* l = patterns::FindShippedLibrary(id);
    ASSERT_NE(l, nullptr) << id.toStdString();
    // Guards the index below. A stored 0 would otherwise become number - 1 = -1 and, as an
    // unsigned value, a huge index.
    ASSERT_TRUE(number >= 1 && number <= 18) << id.toStdString();
    const patterns::LibrarySymbol& sym = l->symbols[std::size_t(number - 1)];
    EXPECT_FALSE(PatternBitmapFile(s.bmpFolder, id, number).isEmpty()) << id.toStdString() << number;
    EXPECT_EQ(fg, sym.fgColor) << sym.name;
    EXPECT_EQ(bg, sym.bgColor) << sym.name;
    // The well components pass an empty name, because their table has no column for one; only the
    // lithologies are compared by name.
    if (!name.isEmpty()) {
      EXPECT_EQ(name, QString::fromUtf8(sym.name));
    }
    // Cuts the number and the extension off, so that MAT2.lib3 becomes MAT and the libraries of
    // one kind fall together in the set.
    kinds.insert(QString::fromLatin1(l->file).remove(QRegularExpression("[0-9]+\\.lib3$")));
    libraries.insert(id);
  };
  plat::Query second(&log, "SELECT * FROM Lithology WHERE StratumCode2 > 0");
  second.Open();
  // More rows than there are boreholes, so some hole has at least two layers with a second
  // lithology.
  EXPECT_GT(second.RecordCount(), 12);
  for (second.First(); !second.Eof(); second.Next())
    check(second.AsString("StratumLibrary2"), second.AsInteger("StratumCode2"), second.AsInteger("StratumFGColor2"),
          second.AsInteger("StratumBGColor2"), second.AsString("Name2"));
  // Components without a library are left out, including those where it is NULL, since a
  // comparison with NULL is not true. The count below makes sure that enough remain.
  plat::Query parts(&log, "SELECT * FROM WellType3_Components WHERE Library <> ''");
  parts.Open();
  EXPECT_GE(parts.RecordCount(), 5);
  for (parts.First(); !parts.Eof(); parts.Next())
    check(parts.AsString("Library"), parts.AsInteger("Symbol"), parts.AsInteger("FGColor"), parts.AsInteger("BGColor"),
          QString());
  // An exact comparison: each of the three kinds must be used at least once, and a library of
  // another kind fails.
  EXPECT_EQ(kinds, QSet<QString>({"LogSymbol", "MAT", "WELLCOMP"}));
  EXPECT_GE(libraries.size(), 7);
  EXPECT_FALSE(libraries.contains("USCS"));
}

TEST(Setup, ExistingFilesAreNeverOverwritten) {
  const QString root = cwtest::TempDir("keep");
  const QString dbFolder = root + "/Database", bmpFolder = root + "/Bitmaps";
  // The folders are made here because the files must be in place before the installer runs for the
  // first time.
  QDir().mkpath(dbFolder);
  QDir().mkpath(bmpFolder);
  const QByteArray mine = "the user's own file";
  // The last name differs from the shipped Blank.bmp in letter case only, to test that such a file
  // counts as already present.
  for (const QString& path : {dbFolder + "/cordwane2.mdb", bmpFolder + "/USCS3.bmp", bmpFolder + "/blank.bmp"}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mine);
  }
  const InstallResult first = InstallShippedData(dbFolder, bmpFolder);
  for (const QString& path : {dbFolder + "/cordwane2.mdb", bmpFolder + "/USCS3.bmp", bmpFolder + "/blank.bmp"}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), mine) << path.toStdString();
  }
  // On a file system that tells letter case apart, both files could exist side by side. The
  // installer must accept blank.bmp and not add a second one.
  EXPECT_FALSE(QFileInfo::exists(bmpFolder + "/Blank.bmp"));
  EXPECT_TRUE(first.kept.contains(dbFolder + "/cordwane2.mdb"));
  // A file that is kept does not stop the installation: its neighbours in both folders are still
  // written.
  EXPECT_TRUE(QFileInfo::exists(dbFolder + "/derazavadev.izo"));
  EXPECT_TRUE(QFileInfo::exists(bmpFolder + "/USCS4.bmp"));

  // A second run finds everything and writes nothing; the master list keeps its rows.
  plat::Database list(dbFolder + "/derazavadev.izo");
  list.Open();
  // Marks the master list, so that a second run which rebuilt the file or reset the row would
  // show.
  list.Execute("UPDATE Projects SET ProjectName = 'Renamed'");
  // Closed so that the second run does not meet a connection still open on the file; the same
  // object opens it again afterwards.
  list.Close();
  const InstallResult second = InstallShippedData(dbFolder, bmpFolder);
  // Covers the first run's own files as well as the three made by hand: anything written again
  // appears in the message.
  EXPECT_TRUE(second.written.isEmpty()) << second.written.join(", ").toStdString();
  list.Open();
  plat::Query q(&list, "SELECT ProjectName FROM Projects");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.AsString("ProjectName"), "Renamed");
}

TEST(Schema, ProjectFilesRefuseUnsafeIds) {
  // Each of these is blank, climbs out of the folder or holds a path separator of one kind or the
  // other. The answer is an empty path and not an exception, so callers have to test for it.
  for (const char* id : {"", "..", "../x", "a/b", "a\\b", "  "})
    EXPECT_TRUE(ProjectDatabasePath("/tmp", id).isEmpty()) << id;
  // The path is the folder, the ID and a fixed ending, with no check that the folder exists:
  // neither /data/p nor a file in it is needed here.
  EXPECT_EQ(ProjectDatabasePath("/data/p", "P-7"), "/data/p/P-7cordwane.mdb");
  EXPECT_EQ(LogDatabasePath("/data/p", "P-7"), "/data/p/P-7lodrin.mdb");
}

TEST(Schema, CreatingRefusesAnExistingFileAndKeepsIt) {
  const QString path = cwtest::TempDir("exists") + "/cordwane2.mdb";
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
  }
  // Creation refuses a path that is taken, even by a file that is no database. The content is read
  // back below because an exception alone would not show that the file was left as it was.
  EXPECT_THROW(CreateProgramDatabase(path), plat::EDatabaseError);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

TEST(Schema, AFailedCreationLeavesNoFileBehind) {
  const QString path = cwtest::TempDir("failed") + "/half.mdb";
  EXPECT_THROW(CreateDatabaseFile(path,
                                  [](plat::Database& db) {
                                    CreateTables(db, LogDatabaseTables());
                                    // Fails on purpose after the tables are made, so the file is
                                    // already partly filled when the exception comes and has to be
                                    // removed again.
                                    db.Execute("INSERT INTO NoSuchTable (A) VALUES (1)");
                                  }),
               plat::EDatabaseError);
  EXPECT_FALSE(QFileInfo::exists(path));
  // The same path can be made afterwards.
  CreateDatabaseFile(path, [](plat::Database& db) { CreateTables(db, LogDatabaseTables()); });
  // Opening the file made at the second attempt shows that the failed one left neither a file nor
  // a lock in the way.
  plat::Database db(path);
  db.Open();
  EXPECT_TRUE(db.TableNames().contains("Borehole"));
}

TEST(Schema, ASampleProjectIsMadeWholeOrNotAtAll) {
  const QString folder = cwtest::TempDir("sample-half");
  // Only the log's path is taken. The project database could be made without trouble, which is
  // what makes a half-made project possible.
  const QString logPath = LogDatabasePath(folder, "S1");
  {
    QFile f(logPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
  }
  EXPECT_THROW(CreateSampleProject(folder, "S1"), plat::EDatabaseError);
  // Whichever of the two files is made first, no project database may remain once the log database
  // is refused.
  EXPECT_FALSE(QFileInfo::exists(ProjectDatabasePath(folder, "S1")));
  QFile f(logPath);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Cleaning up must remove only what the call itself made: the file that was there before keeps
  // its content.
  EXPECT_EQ(f.readAll(), QByteArray("mine"));
}

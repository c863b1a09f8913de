#pragma once
// The document of one open cross-section (or template page): header and
// scales, template, path, boreholes with their logs, strata, legend strata
// and page objects, independent of any window. The editor window owns one;
// the 3D view and the tests make their own.
//
// The loader and the savers are the document's operations. They work on the
// project's databases named in a CrossSectionProject; the document does not
// own those. Every save runs in one transaction and returns whether it
// succeeded: on failure nothing of it stays in the database and the caller
// must not mark the document as saved.
//
// Work that belongs to other parts of the program (painting, intersecting
// sections, the editor's menus and quickbar, the map) is reached through the
// hooks of CrossSectionSeams; a hook left empty does nothing.
#include "HoleRecords.h"
#include "IntersectionRecords.h"
#include "PageObjectRecords.h"
#include "RangeNotes.h"
#include "SectionRecords.h"
#include "StrataRecords.h"
#include "TemplateRecords.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class Database;
}
class TIntersectingCrossSectionClass;

class CrossSection;

// Where the document's data live: the main window's databases and the open
// project (its id and folder).
struct CrossSectionProject {
  plat::Database* DataDB = nullptr;      // project database
  plat::Database* CordwaneDB = nullptr;  // program database (templates, master strata)
  QString ProjectNumber;                 // id of the open project
  QString Directory;                     // folder of the open project
  bool CreateInterSections = false;      // setting: find intersecting sections on load
  bool DescriptionMode = false;          // the project describes log layers by Name2
  // Settings of a new section built from a template: generate its strata,
  // let the generator use the intersecting sections' boreholes, and ask
  // whether to keep the generated strata.
  bool AutoStrata = false;
  bool UseInterX = false;
  bool AutoStrataMessage = false;
  // How a load reads the section. The section editor keeps them all on; the
  // 3D view, which shows several sections on one template and keeps its own
  // header values, turns them off:
  // - the section's own template is checked and loaded; off, the caller has
  //   loaded the template, and the section's Template column is read only
  //   while DataOptions.Template is empty;
  bool SectionTemplate = true;
  // - columns that older databases lack are added (XFence's optional
  //   columns, the log database's indexes); off, no database is changed and
  //   a missing column gives its default;
  bool ChangeSchema = true;
  // - the scale bar's stored length is read (25 when the column is
  //   missing); off, it starts at 0 and the page's scale bar takes the
  //   template's length;
  bool ReadScaleBarLength = true;
  // - best-fit elevations widen the data range by 5 % before rounding;
  bool BestFitMargin = true;
  // - lithology layers carry their names (Name, or Name2 in description
  //   mode);
  bool LogLayerNames = true;
  // - a log reader's failure is shown in a message box naming the table;
  //   off, the readers keep quiet (the 3D view, whose log lists nothing
  //   shows), except the remark reader, whose failure passes to the caller
  //   of the load;
  bool ReportLogFailures = true;
  // - the section's header values are read (OpenFenceExtras);
  bool ReadHeaderValues = true;
  // - the section's legend strata replace the list; off, they are appended
  //   (the 3D view's legend collects those of every section it shows).
  bool ReplaceLegendStrata = true;
};

// What a new section hands to the layer joiner, which generates its strata
// from the boreholes' logs.
struct LayerJoinerInput {
  std::vector<hole> Boreholes;           // copy of the section's boreholes
  std::vector<StrataStruct> KnownStrata; // copy of the project's strata definitions
  float SectionLength = 0.0f;            // path length, map units
  std::array<float, 4> WorldExtents{};   // section area: left x, right x, top and bottom elevation
  bool NameListMode = false;             // the project describes log layers by Name2
  bool UseIntersections = false;         // add the crossing sections' boreholes
  std::vector<SInterSectingXSection> Crossings;  // the section's crossings (with UseIntersections)
};

// Hooks into the rest of the program. Each is optional.
struct CrossSectionSeams {
  // Polylines and water levels of the section (editor window objects).
  std::function<void(CrossSection&, const QString& name)> LoadPolylines;
  std::function<void(CrossSection&, const QString& name)> LoadWaterLevels;
  std::function<bool(CrossSection&, plat::Database& db, const QString& name)> SavePolylines;
  std::function<bool(CrossSection&, plat::Database& db, const QString& name)> SaveWaterLevels;
  // The location map: reload its section paths (after the strata were saved).
  std::function<void()> SectionPathsChanged;
  // The map's record of one borehole (with its deviation survey).
  std::function<void(CrossSection&, hole&)> GetBoreholeFromMap;
  // The template chooser in its choose-only mode, when a section's template
  // is missing: the chosen name, or empty when the user cancelled.
  std::function<QString(CrossSection&)> ChooseTemplate;
  // The strata generated for a new section (they replace the section's
  // strata list); left empty, the layer joiner generates them
  // (GenerateSectionStrata).
  std::function<std::vector<StrataStruct>(CrossSection&, const LayerJoinerInput&)> GenerateStrata;
  // The editor window after the strata list changed: strata-name list and
  // page painting.
  std::function<void(CrossSection&)> StrataChanged;
  // The editor window after a full load or build: strata-name list, page painting,
  // section menus and caption, quickbar state and the main window's refresh.
  std::function<void(CrossSection&)> SectionLoaded;
};

class CrossSection {
public:
  CrossSection();
  explicit CrossSection(CrossSectionProject project);
  ~CrossSection();
  CrossSection(const CrossSection&) = delete;
  CrossSection& operator=(const CrossSection&) = delete;

  CrossSectionProject Project;
  CrossSectionSeams Seams;

  // The document.
  ::DataOptions DataOptions;
  STemplate Template;
  std::vector<StrataStruct> Strata;        // drawing order
  std::vector<StrataStruct> LegendStrata;  // legend order
  std::vector<MyPoint> SectionPath;        // X and Y on the map, in Index order
  std::vector<hole> Boreholes;
  std::vector<holelocs> KeyMapBoreholes;
  // Page objects in drawing order, and the section's title-bar header values.
  std::vector<SParaText> Paragraphs;
  std::vector<SBitmap> Bitmaps;
  std::vector<SLine> Lines;
  std::vector<SRectangle> Rectangles;
  std::vector<SFenceHeader> FenceHeaders;
  double LogDepthFactor = 1.0;
  double ScaleX = 1.0;
  double ScaleY = 1.0;
  bool AdjustScales = false;
  int EditMode = 0;  // 1 section, 2 template designer
  // The project's strata definitions, for the layer joiner of a new section.
  std::vector<StrataStruct> ProjectStrataList;
  // World coordinates of the section area: x of its left and right edges,
  // elevation of its top and bottom edges.
  std::array<float, 4> WorldExtents{};
  // The sections whose paths cross this one's, with their strata at the
  // crossings and the user's choice of the shown ones; none when the
  // project or the section has no name or the setting CreateInterSections
  // is off. Made anew by every load and build.
  std::unique_ptr<TIntersectingCrossSectionClass> Intersections;

  // The box the page picture sits in (pixels), its zoom and the screen's
  // pixels per inch; the editor window sets them before a load.
  struct TPageView {
    int Width = 1000;
    int Height = 700;
    double Zoom = 1.0;
    double PixelsPerInch = 96.0;
  };
  TPageView PageView;

  // How a load ended. NoSection and NoTemplate leave nothing usable: the
  // window that was to show the section closes. PathTooShort keeps what was
  // read up to the path (header, template, page objects, strata, legend) but
  // no boreholes, and the page is not laid out.
  enum class LoadResult { Loaded, NoSection, NoTemplate, PathTooShort };

  // Reads the section `name` into the document (header, template, page
  // objects, strata, legend strata, path, boreholes with their logs, key-map
  // boreholes), then lays out the page and hands over to the seams. Missing
  // rows are reported in a message box; database errors of the readers pass
  // to the caller.
  LoadResult OpenFenceDiagram(const QString& name);

  // Builds a new, unsaved section `name` on the template `templateName`:
  // header and scales from the template, map extent (Emin, Emax, Nmin, Nmax)
  // from `extent`, the drawn path, the selected boreholes in list order with
  // their logs. Then lays out the page, builds the intersections and, with
  // AutoStrata, lets the layer joiner generate the strata; the elevations
  // are fitted to the strata's first segments. With AutoStrataMessage, and
  // when strata besides the ground surface were generated, the user decides
  // whether to keep them (only "Ground Surface" strata stay otherwise). NoTemplate: the template is missing and none was
  // chosen. PathTooShort: fewer than two path points; nothing is laid out.
  LoadResult BuildCrossSectionFromTemplate(const QString& name, const QString& templateName,
                                           const std::vector<Point_2D>& path,
                                           const std::vector<SBorehole>& boreholes,
                                           const std::array<float, 4>& extent);

  // Positions of the boreholes along the path (HorzCoor), data extents and
  // best-fit elevations, page rectangles and the world-per-pixel scales
  // ScaleX, ScaleY; with AdjustScales the scales (and the scale bar) are
  // fitted to the data once and AdjustScales is cleared.
  void LayOutPage();
  // WorldExtents from the laid-out page.
  void SetWorldExtents();
  // Replaces the strata list by the strata that the layer joiner (or the
  // GenerateStrata hook) generates from the laid-out boreholes' logs, with
  // the project's strata definitions (ProjectStrataList) as its known
  // strata; `intersections` lets it take the crossing sections' boreholes
  // when UseInterX is on. Returns whether strata besides the ground surface
  // were generated.
  bool GenerateStrataFromLogs(bool intersections);
  // Makes the intersections object for the laid-out section and runs it:
  // newSection names a section that is not stored yet (its path is added to
  // the stored ones); empty for a stored section. Without a project folder,
  // project id or section name, or with CreateInterSections off, the
  // section has none.
  void BuildIntersections(const QString& newSection);

  // Writes the document under `name` (DataOptions.NameID takes the name
  // first): header, path and wells (always replaced), missing Borehole rows,
  // page objects, strata, legend strata, polylines, water levels and the
  // intersection choices, all in one transaction. With saveAs the name's
  // old page-object rows are kept. Returns false after a failure, which has
  // been shown and has left the stored section as it was.
  bool SaveCrossSection(const QString& name, bool saveAs);

  // Page objects and header values of the section `name`. Without stored
  // header values the section takes one per header line of its template.
  // Read errors pass to the caller.
  void OpenFenceExtras(const QString& name);
  // Replaces the section's page-object and header rows; with saveAs the
  // name's old rows are kept and the lists added to them.
  bool SavePageObjects(const QString& name, bool saveAs);

  // Strata tables: reads the strata of the section DataOptions.NameID;
  // rows that do not fit (a LineIndex or Index outside its list) are left
  // out and reported in a warning.
  void GetStrata();
  // Replaces the section's strata rows and the project's definitions of its
  // strata. saveAs has no effect here.
  bool SaveStrata(const QString& name, bool saveAs);

  // Legend strata (table LegendStrata, created when missing).
  void GetLegendStrata();
  bool SaveLegendStrata(const QString& name, bool saveAs);
  // Appends the template's legend strata to the strata list as hidden strata.
  void GetLegendTemplate();
  // Whether the program database holds the template DataOptions.Template;
  // when it does not, the user may choose another (the ChooseTemplate seam),
  // which then becomes the section's. False when none was chosen.
  bool CheckTemplate();

  // Stored values out of range that the load under way met (page objects,
  // path and borehole places, log sizes, and what the seams read), said in
  // one message at its end.
  TRangeNotes LoadNotes;

private:
  plat::Database& ProjectDb() const;
  plat::Database& ProgramDb() const;
  bool EnsureLegendTable(bool reportErrors);
  void ApplyDefaultSeries();
  void ReadBoreholes(const QStringList& numbers, bool alwaysWells);
  void ReadKeyMapBoreholes();
  void FitElevationsToStrata();
  double PathLength();
  void SaveHeader(plat::Database& db, const QString& name);
  void SavePath(plat::Database& db, const QString& name);
  void SaveWells(plat::Database& db, const QString& name);
};

// The strata that the layer joiner generates for a new section from the
// input's boreholes and known strata; the last one is the ground surface.
std::vector<StrataStruct> GenerateSectionStrata(const LayerJoinerInput& input);

// The strata of the stored section `name` from the project database (and
// the program database for master strata), in drawing order. Rows that do
// not fit (a LineIndex or Index outside its list, a missing definition) are
// left out and described in `problems`; read errors pass to the caller.
std::vector<StrataStruct> ReadSectionStrata(plat::Database& projectDb, plat::Database& programDb,
                                            const QString& name, QStringList& problems);

// A flag as decimal text, "0" or "1" (the Frame column of paragraphs).
QString BoolToNumberString(bool flag);

// Removes every row of a section from the project database: header, path,
// wells, strata, page objects, header values, legend, polylines, water levels
// and intersection choices. Tables the database lacks are passed over. One
// transaction; returns false (and changes nothing) on failure.
bool DeleteCrossSectionRows(plat::Database& db, const QString& name);

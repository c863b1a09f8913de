// Building a new section from a template, the map's path and the chosen
// boreholes. Nothing is written to the section tables: the section exists
// in the document until its first save.
#include "model/CrossSection.h"
#include "intersections/IntersectingCrossSectionClass.h"
#include "model/SectionTableHelpers.h"

#include "ColumnListClass.h"
#include "correlation/LayerJoiner.h"
#include "Database.h"
#include "Dialogs.h"
#include "templates/TemplateStore.h"

#include <algorithm>
#include <limits>

using namespace sectiontables;

// Assembles a section in the document from a template, a path and boreholes. The header is filled
// first, because the template, legend and borehole readers look things up through DataOptions and
// Template. Path and boreholes follow, LayOutPage turns them into positions and scales, and only
// then can strata be joined from the logs and the elevations fitted to them. A missing template or
// a path under two points returns early, with the document already partly overwritten.
// GenerateSectionStrata works from its input alone, without the document.
CrossSection::LoadResult CrossSection::BuildCrossSectionFromTemplate(const QString& name,
                                                                    const QString& templateName,
                                                                    const std::vector<Point_2D>& path,
                                                                    const std::vector<SBorehole>& boreholes,
                                                                    const std::array<float, 4>& extent) {
  plat::Database& db = ProjectDb();
  plat::Database& program = ProgramDb();
  EditMode = 1;
  Boreholes.clear();
  SectionPath.clear();

  const LoadNotesReport report(LoadNotes, QStringLiteral("the cross section \"%1\"").arg(name));
  // Header from the template's section settings.
  ::DataOptions& o = DataOptions;
  o.NameID = name;
  o.Template = templateName;
  {
    plat::Query style(&program, "SELECT * FROM TemplateFence WHERE Name = :StyleParam ORDER BY rowid");
    style.SetParam("StyleParam", templateName);
    style.Open();
    // Without a row for the template the options keep the values they had before the call.
    if (!style.IsEmpty()) {
      o.TopBestFit = style.AsBoolean("FTopBestFit");
      o.TopElevation = style.AsFloat("FTopElevation");
      o.BottomBestFit = style.AsBoolean("FBottomBestFit");
      o.BottomElevation = style.AsFloat("FBottomElevation");
      o.XScale = style.AsFloat("FXScale");
      o.YScale = style.AsFloat("FYScale");
      o.ScaleUnits = std::uint8_t(style.AsInteger("FScaleUnits"));
      o.XSecUnits = std::uint8_t(style.AsInteger("FXSecUnits"));
    }
  }
  // LayOutPage divides the new XScale by the old one to size the scale bar, and a zero scale gives
  // it no usable units per pixel, so zero becomes 1.
  if (o.XScale == 0.0) o.XScale = 1.0;
  if (o.YScale == 0.0) o.YScale = 1.0;
  o.Emin = extent[0];
  o.Emax = extent[1];
  o.Nmin = extent[2];
  o.Nmax = extent[3];
  {
    plat::Query fence(&db, "SELECT * FROM XFence WHERE NameID = :NameParam ORDER BY rowid");
    fence.SetParam("NameParam", name);
    fence.Open();
    const TColumnListClass columns(fence);
    // ApplyDefaultSeries fills a series from the template only while it reads "EMPTY", so another
    // default here would keep the template's series out.
    const QString empty = QStringLiteral("EMPTY");
    o.RemarkType1 = ReadDatabaseString("RemarkType1", empty, columns, fence, "XFence");
    o.RemarkType2 = ReadDatabaseString("RemarkType2", empty, columns, fence, "XFence");
    o.RemarkType3 = ReadDatabaseString("RemarkType3", empty, columns, fence, "XFence");
    o.RemarkType11 = ReadDatabaseString("RemarkType11", empty, columns, fence, "XFence");
    o.RemarkType22 = ReadDatabaseString("RemarkType22", empty, columns, fence, "XFence");
    o.RemarkType33 = ReadDatabaseString("RemarkType33", empty, columns, fence, "XFence");
  }
  o.ScaleBarLength = 25.0;

  // May put a template chosen by the user into o.Template, so the lines below take the name from
  // there and not from templateName.
  if (!CheckTemplate()) return LoadResult::NoTemplate;
  OpenTemplate(program, o.Template, Template, false);
  o.Template = Template.Name;
  OpenFenceExtras(name);
  ApplyDefaultSeries();

  GetStrata();
  GetLegendStrata();
  if (Seams.LoadPolylines) Seams.LoadPolylines(*this, name);
  if (Seams.LoadWaterLevels) Seams.LoadWaterLevels(*this, name);

  for (const Point_2D& p : path) {
    MyPoint m;
    m.X = p.x;
    m.Y = p.y;
    SectionPath.push_back(m);
  }
  if (SectionPath.size() < 2) return LoadResult::PathTooShort;

  QStringList numbers;
  for (const SBorehole& b : boreholes)
    if (b.Selected) numbers << b.BoreholeNumber;
  // Reads the well logs whatever the template's columns show, and appends to Boreholes, which is
  // why the list was cleared at the start.
  ReadBoreholes(numbers, true);
  ReadKeyMapBoreholes();

  // Sets each borehole's HorzCoor and the scales, which the generation of strata below depends on.
  LayOutPage();
  EditMode = 1;
  BuildIntersections(name);
  const bool intersections = Intersections != nullptr;

  // Strata generated from the boreholes' logs. The question whether to keep
  // them is asked only when there is something to drop: strata besides the
  // ground surface, which stays either way.
  const bool generated = Project.AutoStrata && GenerateStrataFromLogs(intersections);

  FitElevationsToStrata();
  if (Seams.StrataChanged) Seams.StrataChanged(*this);

  if (Project.AutoStrataMessage && generated) {
    const int answer = plat::MessageBox(QStringLiteral("Do you want to keep the Auto generated Strata?"),
                                        QStringLiteral("Keep Strata"), plat::MB_YESNO | plat::MB_ICONQUESTION);
    if (answer != plat::IDYES) {
      std::erase_if(Strata, [](const StrataStruct& s) {
        return !SameStrataName(s.StrataName, QStringLiteral("Ground Surface"));
      });
      if (Seams.StrataChanged) Seams.StrataChanged(*this);
    }
  }

  if (Seams.SectionLoaded) Seams.SectionLoaded(*this);
  return LoadResult::Loaded;
}

// Replaces Strata with what is generated from the logs and tells whether anything besides the
// ground surface came out: Ground Surface and Clay give true, Ground Surface alone gives false and
// so no question. Needs the positions and scales of LayOutPage.
bool CrossSection::GenerateStrataFromLogs(bool intersections) {
  SetWorldExtents();
  LayerJoinerInput input;
  input.Boreholes = Boreholes;
  input.KnownStrata = ProjectStrataList;
  input.SectionLength = float(PathLength());
  input.WorldExtents = WorldExtents;
  input.NameListMode = Project.DescriptionMode;
  // The pointer test guards the dereference on the next line; the project's option alone is not
  // enough.
  input.UseIntersections = Project.UseInterX && intersections && Intersections;
  if (input.UseIntersections) input.Crossings = Intersections->Crossings;
  Strata = Seams.GenerateStrata ? Seams.GenerateStrata(*this, input) : GenerateSectionStrata(input);
  return std::any_of(Strata.begin(), Strata.end(), [](const StrataStruct& s) {
    return !SameStrataName(s.StrataName, QStringLiteral("Ground Surface"));
  });
}

std::vector<StrataStruct> GenerateSectionStrata(const LayerJoinerInput& input) {
  TLayerJoiner joiner;
  joiner.SetBoreholes(input.Boreholes);
  joiner.SetKnownStrata(input.KnownStrata);
  joiner.SectionLength = input.SectionLength;
  // The crossing sections' strata at the crossings as extra boreholes.
  if (input.UseIntersections) joiner.AddIntersectionBoreholes(input.Crossings);
  // Same order as SetWorldExtents fills it: left, right, top, bottom. The inputs must be set
  // before GenerateStrata runs, and the result is copied out after it.
  joiner.WorldLeft = input.WorldExtents[0];
  joiner.WorldRight = input.WorldExtents[1];
  joiner.WorldTop = input.WorldExtents[2];
  joiner.WorldBottom = input.WorldExtents[3];
  joiner.NameListMode = input.NameListMode;
  joiner.GenerateStrata();
  std::vector<StrataStruct> strata;
  joiner.CopyStrataTo(strata);
  return strata;
}

// The section's elevations span the points of every stratum's first
// segment (top and bottom lines). Without any such point they stay as they
// were, so the top never falls below the bottom.
void CrossSection::FitElevationsToStrata() {
  // Start values far beyond real elevations, so the first point replaces both. Tops at 102 and 98
  // with bottoms at 90 and 85 give a lowest of 85 and a highest of 102.
  float lowest = 10000000.0f;
  float highest = -10000000.0f;
  bool found = false;
  for (const StrataStruct& s : Strata) {
    // Calling front() on an empty list is undefined.
    if (s.Segments.empty()) continue;
    const TFullBoundary& first = s.Segments.front();
    for (const TBoundary* line : {&first.Top, &first.Bottom})
      for (const MyPoint& p : line->Points) {
        lowest = std::min(lowest, float(p.Y));
        highest = std::max(highest, float(p.Y));
        found = true;
      }
  }
  // Without this return the start values would be stored, a bottom of 10000000 above a top of
  // -10000000.
  if (!found) return;
  DataOptions.BottomElevation = lowest;
  DataOptions.TopElevation = highest;
}

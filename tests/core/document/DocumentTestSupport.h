#pragma once
// Fixtures of the document tests: a project and a program database made by
// the schema module, a document bound to them, and a recorder of message
// boxes.
#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "TestSupport.h"
#include "model/CrossSection.h"
#include "model/DatabaseSchema.h"
#include "model/SampleProject.h"

#include <gtest/gtest.h>
#include <memory>

namespace doctest {

// Records every message box instead of showing it; answers with 'answer'.
struct Messages {
  explicit Messages(int answer = plat::IDOK) : answer_(answer) {}
  QList<plat::MessageRequest> seen;
  QStringList Texts() const {
    QStringList t;
    for (const auto& r : seen) t << r.text;
    return t;
  }
  int answer_;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    seen << r;
    return answer_;
  }};
};

// A document's project: the two databases, the project number, the folder.
inline CrossSectionProject ProjectContext(plat::Database& data, plat::Database& program, const QString& id,
                                          const QString& folder) {
  CrossSectionProject p;
  p.DataDB = &data;
  p.CordwaneDB = &program;
  p.ProjectNumber = id;
  p.Directory = folder;
  return p;
}

// A blank project database and the program database in a fresh folder.
struct Project {
  QString folder = cwtest::TempDir("doc");
  QString id = QStringLiteral("P1");
  plat::Database data;
  plat::Database program;

  Project() {
    schema::CreateBlankProjectDatabase(folder + "/" + id + schema::kProjectDatabaseSuffix);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    data.Open(folder + "/" + id + schema::kProjectDatabaseSuffix);
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
  }

  CrossSectionProject Context() { return ProjectContext(data, program, id, folder); }

  std::unique_ptr<CrossSection> NewDocument(const QString& name) {
    auto doc = std::make_unique<CrossSection>(Context());
    doc->DataOptions.NameID = name;
    doc->DataOptions.Template = schema::kDefaultTemplate;
    return doc;
  }

  int Count(const QString& sql, const QVariantMap& params = {}) {
    plat::Query q(&data, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
    q.Open();
    return q.AsInteger(0);
  }
};

// The sample project (BH-01 .. BH-05, logs in metres) with the shipped
// program database in a fresh folder; new sections built over its boreholes
// along the sample path, their strata generated without asking.
struct SampleBuild {
  QString folder;
  QString id = QStringLiteral("P1");
  plat::Database data;
  plat::Database program;

  explicit SampleBuild(const char* name) : folder(cwtest::TempDir(name)) {
    schema::CreateSampleProject(folder, id);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    data.Open(schema::ProjectDatabasePath(folder, id));
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
  }

  // The project's log database, to change the logs as a user's differ.
  QString LogPath() const { return schema::LogDatabasePath(folder, id); }

  CrossSectionProject Context() { return ProjectContext(data, program, id, folder); }

  CrossSection::LoadResult Build(CrossSection& doc, const QString& name,
                                 const QStringList& holes = {"BH-01", "BH-03", "BH-05"}) {
    doc.Project.AutoStrata = true;
    doc.Project.AutoStrataMessage = false;
    const std::vector<Point_2D> path{{512300.0, 5403198.0}, {512400.0, 5403247.0}, {512500.0, 5403292.0}};
    std::vector<SBorehole> chosen;
    for (const QString& h : holes) chosen.push_back({"a", "b", h, true});
    return doc.BuildCrossSectionFromTemplate(name, "Default", path, chosen,
                                             {512000.1f, 513000.7f, 5403000.3f, 5404000.9f});
  }
};

inline MyPoint Pt(double x, double y, bool snapped = false, const QString& to = QString(), int index = 0,
                  BoundaryType type = BoundaryType::Top) {
  MyPoint p;
  p.X = x;
  p.Y = y;
  p.Snapped = snapped;
  p.Snap.SnappedToName = to;
  p.Snap.SnappedToIndex = index;
  p.Snap.SnappedToType = type;
  return p;
}

inline StrataStruct Stratum(const QString& name, StrataKind kind, bool project) {
  StrataStruct s;
  s.StrataName = name;
  s.StrataType = kind;
  s.StrataLoc = project;
  s.Description = "{\\rtf1 " + name + "}";
  s.Color1 = 0x102030;
  s.Color2 = 0x405060;
  s.Pattern = 7;
  s.StretchFactor = 1.5;
  s.Library = "USCS";
  s.UseCurveFit = false;
  s.MultipleSegments = true;
  s.BP = {0x0000FF, psDash, 2};
  s.BBP = {0x00FF00, psDot, 3};
  s.IndexForLegend = 4;
  return s;
}

// Ground surface and a layer with own points; a layer that borrows the
// ground's line for its top; a hidden stratum; a fault with two segments.
inline std::vector<StrataStruct> SampleStrata() {
  std::vector<StrataStruct> strata;
  StrataStruct ground = Stratum("Ground Surface", StrataStruct::GroundSurface, true);
  ground.Segments.resize(1);
  ground.Segments[0].Top.Points = {Pt(0, 104.8), Pt(50.5, 104.3), Pt(120, 103.1)};
  ground.Segments[0].Bottom.Points = {Pt(0, 103.0), Pt(120, 101.25, true, "Fault \"F1\"", 1, BoundaryType::Bottom)};
  ground.Segments[0].DirOfFill = TFullBoundary::DirRight;
  strata.push_back(ground);

  StrataStruct clay = Stratum("Clay o'Brien \"soft\"", StrataStruct::Layer, true);
  clay.IndexForLegend = 1;
  clay.Segments.resize(2);
  clay.Segments[0].Top.UseThis = "Ground Surface";
  clay.Segments[0].Top.UseThisIndex = 0;
  clay.Segments[0].Bottom.Points = {Pt(0, 99.5), Pt(120, 98.0)};
  clay.Segments[0].DirOfFill = TFullBoundary::DirLeft;
  clay.Segments[1].Top.Points = {Pt(130, 97.0), Pt(160, 96.5)};
  clay.Segments[1].Bottom.UseThis = "Ground Surface";
  clay.Segments[1].Bottom.UseThisIndex = 0;
  strata.push_back(clay);

  StrataStruct hidden = Stratum("Peat", StrataStruct::Lense, true);
  hidden.Hidden = true;
  hidden.IndexForLegend = 2;
  hidden.Segments.resize(1);  // never stored: a hidden stratum keeps no geometry
  hidden.Segments[0].Top.Points = {Pt(1, 1)};
  strata.push_back(hidden);

  StrataStruct fault = Stratum("Fault \"F1\"", StrataStruct::Fault, true);
  fault.Segments.resize(2);
  fault.Segments[0].Top.Points = {Pt(60, 105), Pt(70, 80)};
  fault.Segments[1].Top.Points = {Pt(90, 105), Pt(95, 90), Pt(99, 80)};
  strata.push_back(fault);
  return strata;
}

// Compares what the tables keep of a stratum.
inline void ExpectSameLook(const StrataStruct& a, const StrataStruct& b) {
  SCOPED_TRACE(a.StrataName.toStdString());
  EXPECT_EQ(a.StrataName, b.StrataName);
  EXPECT_EQ(int(a.StrataType), int(b.StrataType));
  EXPECT_EQ(a.Description, b.Description);
  EXPECT_EQ(a.StrataLoc, b.StrataLoc);
  EXPECT_EQ(a.Hidden, b.Hidden);
  EXPECT_EQ(a.IndexForLegend, b.IndexForLegend);
  EXPECT_EQ(a.Color1, b.Color1);
  EXPECT_EQ(a.Color2, b.Color2);
  EXPECT_EQ(a.Pattern, b.Pattern);
  EXPECT_DOUBLE_EQ(a.StretchFactor, b.StretchFactor);
  EXPECT_EQ(a.Library, b.Library);
  EXPECT_EQ(a.UseCurveFit, b.UseCurveFit);
  EXPECT_EQ(a.MultipleSegments, b.MultipleSegments);
  EXPECT_EQ(a.BP, b.BP);
  EXPECT_EQ(a.BBP, b.BBP);
}

inline void ExpectSameLine(const TBoundary& a, const TBoundary& b) {
  EXPECT_EQ(a.UseThis, b.UseThis);
  EXPECT_EQ(a.UseThisIndex, b.UseThisIndex);
  ASSERT_EQ(a.Points.size(), b.Points.size());
  for (size_t i = 0; i < a.Points.size(); ++i) {
    EXPECT_DOUBLE_EQ(a.Points[i].X, b.Points[i].X);
    EXPECT_DOUBLE_EQ(a.Points[i].Y, b.Points[i].Y);
    EXPECT_EQ(a.Points[i].Snapped, b.Points[i].Snapped);
    EXPECT_EQ(a.Points[i].Snap, b.Points[i].Snap);
  }
}

inline void ExpectSameStratum(const StrataStruct& a, const StrataStruct& b) {
  ExpectSameLook(a, b);
  ASSERT_EQ(a.Segments.size(), b.Segments.size()) << a.StrataName.toStdString();
  for (size_t k = 0; k < a.Segments.size(); ++k) {
    SCOPED_TRACE("segment " + std::to_string(k));
    EXPECT_EQ(a.Segments[k].DirOfFill, b.Segments[k].DirOfFill);
    ExpectSameLine(a.Segments[k].Top, b.Segments[k].Top);
    ExpectSameLine(a.Segments[k].Bottom, b.Segments[k].Bottom);
  }
}

} // namespace doctest

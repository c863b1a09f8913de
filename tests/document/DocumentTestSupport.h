/*
 * Sets up what a document test needs and compares strata field by field. Project creates and opens
 * both databases in its constructor, and Context() hands their addresses to the documents that
 * NewDocument builds, so a Project has to outlive them. Count looks straight into the project
 * tables, past the document. The ExpectSame helpers nest: a stratum is compared by its look, then
 * segment by segment through the top and bottom lines.
 */
#pragma once
// Fixtures of the document tests: a project and a program database made by
// the schema module, a document bound to them, and a recorder of message
// boxes.
#include "Database.h"
#include "Dialogs.h"
#include "TestSupport.h"
#include "model/CrossSection.h"
#include "model/DatabaseSchema.h"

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
  // Declared last, so it is destroyed first, while seen and answer_ still exist. The lambda holds
  // this, so the object must stay where it was built; it reads answer_ on each call, so a test can
  // change the reply between two boxes.
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    seen << r;
    return answer_;
  }};
};

// A blank project database and the program database in a fresh folder.
struct Project {
  QString folder = cwtest::TempDir("doc");
  QString id = QStringLiteral("P1");
  plat::Database data;
  plat::Database program;

  Project() {
    // Both files are created before they are opened; the paths are put together again for Open, so
    // change them in pairs.
    schema::CreateBlankProjectDatabase(folder + "/" + id + schema::kProjectDatabaseSuffix);
    schema::CreateProgramDatabase(folder + "/" + schema::kProgramDatabaseFile);
    data.Open(folder + "/" + id + schema::kProjectDatabaseSuffix);
    program.Open(folder + "/" + schema::kProgramDatabaseFile);
  }

  CrossSectionProject Context() {
    CrossSectionProject p;
    p.DataDB = &data;
    p.CordwaneDB = &program;
    p.ProjectNumber = id;
    p.Directory = folder;
    return p;
  }

  std::unique_ptr<CrossSection> NewDocument(const QString& name) {
    auto doc = std::make_unique<CrossSection>(Context());
    doc->DataOptions.NameID = name;
    doc->DataOptions.Template = schema::kDefaultTemplate;
    return doc;
  }

  // Queries the project database, not the program one, and reads the first column, so sql should
  // yield one number, as SELECT COUNT(*) does.
  int Count(const QString& sql, const QVariantMap& params = {}) {
    plat::Query q(&data, sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
    q.Open();
    return q.AsInteger(0);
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
  // ASSERT leaves this helper before the loop can index past a shorter list; the caller still goes
  // on to its next check.
  ASSERT_EQ(a.Points.size(), b.Points.size());
  for (size_t i = 0; i < a.Points.size(); ++i) {
    EXPECT_DOUBLE_EQ(a.Points[i].X, b.Points[i].X);
    EXPECT_DOUBLE_EQ(a.Points[i].Y, b.Points[i].Y);
    EXPECT_EQ(a.Points[i].Snapped, b.Points[i].Snapped);
    // Compared even where Snapped is false, so a leftover snap target counts as a difference.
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

#pragma once
// Fixtures of the intersecting-sections tests: a small project (project and
// program databases made by the schema module) with section paths and
// strata written by the section's own strata saver, strata from (x, y)
// pairs, and a recorder of the message boxes a run shows.
#include "Database.h"
#include "Dialogs.h"
#include "ScopedAnswerers.h"
#include "intersections/IntersectingCrossSectionClass.h"

#include <QPointF>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace xtest {

using XY = std::vector<std::pair<double, double>>;

// Records every message box and answers OK.
struct Messages {
  QStringList texts;
  plat::ScopedAnswerers answer{[this](const plat::MessageRequest& r) {
    texts << r.text;
    return plat::IDOK;
  }};
};

// A line of points.
std::vector<MyPoint> Line(const XY& points);
// A point snapped to the top (or bottom) line of stratum `to`.
MyPoint SnappedPoint(double x, double y, const QString& to, BoundaryType type);

// A stratum of one segment with its own top and bottom points; a line whose
// `borrow` name is given borrows that stratum's line instead.
StrataStruct Stratum(const QString& name, StrataKind kind, const XY& top, const XY& bottom = {},
                     const QString& borrowTop = QString(), const QString& borrowBottom = QString());

struct Project {
  Project();
  QString folder;
  QString id = QStringLiteral("P1");
  plat::Database data;
  plat::Database program;

  // The path of a section as XPath rows; `rowOrder` gives the order in
  // which the points' rows are written (by default the path's order).
  void Path(const QString& name, const XY& points, const std::vector<int>& rowOrder = {});
  // The strata of a section, written by the section's strata saver.
  void Strata(const QString& name, const std::vector<StrataStruct>& strata);
  // The run for the stored section `name` with its own strata, set up as
  // the loader sets it up; Run also runs it.
  std::unique_ptr<TIntersectingCrossSectionClass> Prepared(const QString& name, const XY& path,
                                                           const std::vector<StrataStruct>& strata = {});
  std::unique_ptr<TIntersectingCrossSectionClass> Run(const QString& name, const XY& path,
                                                      const std::vector<StrataStruct>& strata = {},
                                                      const QString& runName = QStringLiteral("0"));
};

} // namespace xtest

// The strata of the crossing sections as they are stored: read with the
// section's own strata reader, snapped ends resolved and borrowed lines
// filled in.
#include "intersections/IntersectingCrossSectionClass.h"

#include "Database.h"
#include "model/CrossSection.h"
#include "model/SectionTableHelpers.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Names compared as stratum names are, without surrounding blanks.
bool SameTrimmedName(const QString& a, const QString& b) {
  const QStringView x = QStringView(a).trimmed(), y = QStringView(b).trimmed();
  // Letter case is folded character by character: names of other lengths differ.
  return x.size() == y.size() && x.compare(y, Qt::CaseInsensitive) == 0;
}

bool HasSnappedPoint(const MLine& line) {
  return std::any_of(line.begin(), line.end(), [](const MyPoint& p) { return p.Snapped; });
}

// The stratum's first segment has an empty line that borrows another
// stratum's line.
bool BorrowsEmptyLine(const StrataStruct& s) {
  if (s.Segments.empty()) return false;
  const TFullBoundary& g = s.Segments.front();
  return (g.Top.Points.empty() && !g.Top.UseThis.isEmpty()) ||
         (g.Bottom.Points.empty() && !g.Bottom.UseThis.isEmpty());
}

} // namespace

void TIntersectingCrossSectionClass::LoadCrossingStrata() {
  // 1. Reading. A section crossed more than once is read once; one that
  // cannot be read is reported and its crossings are left out.
  std::map<QString, TAlterandStrata> read;
  std::map<QString, bool> failed;
  std::vector<bool> keep(Crossings.size(), true);
  // All of it in one read transaction per database: the engine takes and
  // drops its file lock once instead of once per query. Nothing is written;
  // the guards end them. A database that cannot start one is read without.
  std::optional<plat::Transaction> readingProject, readingProgram;
  const auto startReading = [](plat::Database* db, std::optional<plat::Transaction>& reading) {
    if (!db) return;
    try {
      reading.emplace(*db);
    } catch (const std::exception&) {
    }
  };
  if (!Crossings.empty()) {
    startReading(projectDb_, readingProject);
    startReading(programDb_, readingProgram);
  }
  for (std::size_t c = 0; c < Crossings.size(); ++c) {
    SInterSectingXSection& r = Crossings[c];
    if (r.IntXSection.isEmpty()) continue;
    const QString key = r.IntXSection.trimmed().toCaseFolded();
    if (failed.count(key) != 0) {
      keep[c] = false;
      continue;
    }
    auto it = read.find(key);
    if (it == read.end()) {
      try {
        it = read.emplace(key, GetXSectionStrata(r.IntXSection)).first;
      } catch (const std::exception& e) {
        ReportFailure(QStringLiteral("Error reading the strata of the intersecting cross section \"%1\"; it is "
                                     "not shown. ")
                          .arg(r.IntXSection),
                      e);
        failed[key] = true;
        keep[c] = false;
        continue;
      }
    }
    r.Strata = it->second.Strata;
    r.AlterationZones = it->second.AlterationZones;
  }
  readingProgram.reset();
  readingProject.reset();
  std::vector<SInterSectingXSection> kept;
  for (std::size_t c = 0; c < Crossings.size(); ++c)
    if (keep[c]) kept.push_back(std::move(Crossings[c]));
  Crossings = std::move(kept);
  if (!readProblems_.isEmpty()) {
    sectiontables::ShowWarning(
        QStringLiteral("Some stored strata rows of the intersecting cross sections could not be used:\n\n") +
        readProblems_.join(QLatin1Char('\n')));
    readProblems_.clear();
  }

  // 2. Snapped points: each line completed from the lines of the crossing
  // section's strata as they stand before the call. A crossing section
  // whose lines cannot be completed is left out, all of them told in one
  // message.
  QStringList unreachable;
  std::erase_if(Crossings, [&](SInterSectingXSection& r) {
    try {
      for (StrataStruct& s : r.Strata) {
        if (s.Segments.empty()) continue;
        for (MLine* line : {&s.Segments.front().Top.Points, &s.Segments.front().Bottom.Points}) {
          if (!HasSnappedPoint(*line)) continue;
          MLine work = *line;
          SetSnappedStrata(work, r.Strata);
          *line = std::move(work);
        }
      }
      for (StrataStruct& z : r.AlterationZones) {
        if (z.Segments.empty() || !HasSnappedPoint(z.Segments.front().Top.Points)) continue;
        MLine work = z.Segments.front().Top.Points;
        SetSnappedStrata(work, r.Strata);
        z.Segments.front().Top.Points = std::move(work);
      }
    } catch (const EUnreachableLine& e) {
      const QString line = QStringLiteral("%1: %2").arg(r.IntXSection, QString::fromStdString(e.what()));
      if (!unreachable.contains(line)) unreachable << line;
      return true;
    }
    return false;
  });
  if (!unreachable.isEmpty())
    sectiontables::ShowWarning(
        QStringLiteral("These intersecting cross sections are not shown: a boundary line of their strata is "
                       "snapped to a line that has no point within reach.\n\n") +
        unreachable.join(QLatin1Char('\n')));

  // 3. Borrowed boundaries, in order: a stratum may borrow a line that an
  // earlier one has just been given.
  for (SInterSectingXSection& r : Crossings) {
    for (std::size_t i = 0; i < r.Strata.size(); ++i) {
      if (!BorrowsEmptyLine(r.Strata[i])) continue;
      StrataStruct work = r.Strata[i];
      SetUsedLayers(work, r.Strata);
      r.Strata[i] = std::move(work);
    }
    for (StrataStruct& z : r.AlterationZones)
      if (BorrowsEmptyLine(z)) SetUsedLayers(z, r.Strata);
  }
}

TAlterandStrata TIntersectingCrossSectionClass::GetXSectionStrata(const QString& name) {
  if (!projectDb_ || !programDb_)
    throw plat::EDatabaseError(QStringLiteral("No project or program database is open."));
  QStringList problems;
  TStrataList strata = ReadSectionStrata(*projectDb_, *programDb_, name, problems);
  for (const QString& p : problems) readProblems_ << QStringLiteral("%1: %2").arg(name, p);
  TAlterandStrata result;
  for (StrataStruct& s : strata) {
    // Only layers have bottom lines of their own; a lens keeps its whole
    // outline in its top line.
    if (s.StrataType != StrataStruct::Layer)
      for (TFullBoundary& g : s.Segments) g.Bottom.Points.clear();
    if (s.StrataType == StrataStruct::AlterationZone)
      result.AlterationZones.push_back(std::move(s));
    else
      result.Strata.push_back(std::move(s));
  }
  return result;
}

void TIntersectingCrossSectionClass::SetUsedLayers(StrataStruct& stratum, const TStrataList& strata) {
  try {
    const QString own = stratum.StrataName.trimmed();
    if (stratum.Segments.empty()) return;
    TFullBoundary& s = stratum.Segments.front();
    // The line always comes from the first segment of the named stratum; the
    // last stratum of the list of that name wins. A stratum never borrows
    // from itself.
    const auto borrow = [&](TBoundary& line, bool fromBottom) {
      if (!line.Points.empty() || line.UseThis.isEmpty()) return;
      const QString used = line.UseThis;
      for (const StrataStruct& t : strata) {
        if (t.Segments.empty() || SameTrimmedName(own, t.StrataName) || !SameTrimmedName(used, t.StrataName))
          continue;
        line.Points = fromBottom ? t.Segments.front().Bottom.Points : t.Segments.front().Top.Points;
      }
    };
    borrow(s.Top, true);
    borrow(s.Bottom, false);
  } catch (const std::exception& e) {
    ReportFailure(QStringLiteral("Error in SetUsedLayers() method. "), e);
  }
}

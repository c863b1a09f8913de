// The strata of the crossing sections as they are stored: read with the
// section's own strata reader, snapped ends resolved and borrowed lines
// filled in.
#include "intersections/IntersectingCrossSectionClass.h"
#include "intersections/IntersectingCrossSectionLines.h"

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

TIntersectingCrossSectionClass::TSectionLines::TSectionLines(TAlterandStrata completed)
    : Lines(std::move(completed)), Records(Lines) {
  for (TStrataList* list : {&Records.Strata, &Records.AlterationZones})
    for (StrataStruct& s : *list)
      for (TFullBoundary& g : s.Segments) {
        g.Top.Points = MLine();
        g.Bottom.Points = MLine();
      }
  StrataCuts = Index(Lines.Strata);
  ZoneCuts = Index(Lines.AlterationZones);
}

std::vector<TIntersectingCrossSectionClass::TSectionLines::TStratumCuts>
TIntersectingCrossSectionClass::TSectionLines::Index(const TStrataList& list) {
  std::vector<TStratumCuts> cuts;
  cuts.reserve(list.size());
  for (const StrataStruct& s : list) {
    TStratumCuts& c = cuts.emplace_back();
    c.reserve(s.Segments.size());
    for (const TFullBoundary& g : s.Segments)
      c.push_back({TLineCutIndex(g.Top.Points), TLineCutIndex(g.Bottom.Points)});
  }
  return cuts;
}

const TIntersectingCrossSectionClass::TSectionLines*
TIntersectingCrossSectionClass::LinesOf(const SInterSectingXSection& r) const {
  if (r.IntXSection.isEmpty()) return nullptr;
  const auto it = sectionLines_.find(r.IntXSection.trimmed().toCaseFolded());
  if (it == sectionLines_.end()) return nullptr;
  // Only for the strata as the run gave them to the crossing, in that order.
  const TAlterandStrata& records = it->second->Records;
  const auto same = [](const TStrataList& a, const TStrataList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].StrataName != b[i].StrataName || a[i].Segments.size() != b[i].Segments.size()) return false;
    return true;
  };
  if (!same(records.Strata, r.Strata) || !same(records.AlterationZones, r.AlterationZones)) return nullptr;
  return it->second.get();
}

void TIntersectingCrossSectionClass::LoadCrossingStrata() {
  sectionLines_.clear();
  const auto keyOf = [](const SInterSectingXSection& r) { return r.IntXSection.trimmed().toCaseFolded(); };

  // 1. Reading. A section crossed more than once is read once; one that
  // cannot be read is reported and its crossings are left out.
  std::map<QString, TAlterandStrata> read;
  std::map<QString, QString> names;  // each section's name as its first crossing gives it
  std::vector<QString> order;        // the sections in the order of their first crossings
  std::map<QString, bool> failed;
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
  for (const SInterSectingXSection& r : Crossings) {
    if (r.IntXSection.isEmpty()) continue;
    const QString key = keyOf(r);
    if (failed.count(key) != 0 || read.count(key) != 0) continue;
    try {
      read.emplace(key, GetXSectionStrata(r.IntXSection));
      names.emplace(key, r.IntXSection);
      order.push_back(key);
    } catch (const std::exception& e) {
      ReportFailure(QStringLiteral("Error reading the strata of the intersecting cross section \"%1\"; it is "
                                   "not shown. ")
                        .arg(r.IntXSection),
                    e);
      failed[key] = true;
    }
  }
  readingProgram.reset();
  readingProject.reset();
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
  for (const QString& key : order) {
    TAlterandStrata& section = read[key];
    try {
      for (StrataStruct& s : section.Strata) {
        if (s.Segments.empty()) continue;
        for (MLine* line : {&s.Segments.front().Top.Points, &s.Segments.front().Bottom.Points}) {
          if (!HasSnappedPoint(*line)) continue;
          MLine work = *line;
          SetSnappedStrata(work, section.Strata);
          *line = std::move(work);
          ++work_.CompletedLines;
        }
      }
      for (StrataStruct& z : section.AlterationZones) {
        if (z.Segments.empty() || !HasSnappedPoint(z.Segments.front().Top.Points)) continue;
        MLine work = z.Segments.front().Top.Points;
        SetSnappedStrata(work, section.Strata);
        z.Segments.front().Top.Points = std::move(work);
        ++work_.CompletedLines;
      }
    } catch (const EUnreachableLine& e) {
      const QString line = QStringLiteral("%1: %2").arg(names[key], QString::fromStdString(e.what()));
      if (!unreachable.contains(line)) unreachable << line;
      failed[key] = true;
    }
  }
  if (!unreachable.isEmpty())
    sectiontables::ShowWarning(
        QStringLiteral("These intersecting cross sections are not shown: a boundary line of their strata is "
                       "snapped to a line that has no point within reach.\n\n") +
        unreachable.join(QLatin1Char('\n')));

  // 3. Borrowed boundaries, in order: a stratum may borrow a line that an
  // earlier one has just been given. Then the lines are held once for all
  // crossings of the section, and each crossing takes the strata without them.
  for (const QString& key : order) {
    if (failed.count(key) != 0) continue;
    TAlterandStrata& section = read[key];
    for (std::size_t i = 0; i < section.Strata.size(); ++i) {
      if (!BorrowsEmptyLine(section.Strata[i])) continue;
      StrataStruct work = section.Strata[i];
      SetUsedLayers(work, section.Strata);
      section.Strata[i] = std::move(work);
      ++work_.CompletedLines;
    }
    for (StrataStruct& z : section.AlterationZones)
      if (BorrowsEmptyLine(z)) {
        SetUsedLayers(z, section.Strata);
        ++work_.CompletedLines;
      }
    sectionLines_[key] = std::make_shared<const TSectionLines>(std::move(section));
  }
  std::erase_if(Crossings, [&](SInterSectingXSection& r) {
    if (r.IntXSection.isEmpty()) return false;
    const auto it = sectionLines_.find(keyOf(r));
    if (it == sectionLines_.end()) return true;
    r.Strata = it->second->Records.Strata;
    r.AlterationZones = it->second->Records.AlterationZones;
    return false;
  });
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

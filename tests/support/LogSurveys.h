#pragma once
// The deviation survey of a borehole as the location map hands it to a
// section: the log database's survey rows of its number, by depth.
#include "Database.h"
#include "DevSurvey.h"
#include "HoleRecords.h"

namespace cwtest {
inline void ReadSurveyFromLog(plat::Database& log, hole& h) {
  plat::Query q(&log, "SELECT * FROM DeviationSurvey WHERE BoreholeNumber = :b ORDER BY Depth");
  q.SetParam("b", h.BoreholeNumber);
  q.Open();
  h.DevSurvey = DevSurvey{};
  for (q.First(); !q.Eof(); q.Next()) {
    SReadingPoint r;
    r.Depth = float(q.AsFloat("Depth"));
    r.X = q.AsFloat("X");
    r.Y = q.AsFloat("Y");
    r.Z = q.AsFloat("Z");
    r.TDepth = q.AsFloat("TDepth");
    h.DevSurvey.Readings.push_back(r);
  }
  h.DevSurvey.Deviated = h.DevSurvey.Readings.empty() ? 0 : 1;
}
} // namespace cwtest

#pragma once
// The boreholes of a cross-section exchange file: [Wells] with "Number" and
// eight keys per borehole w, and per borehole the sections
// [Wells Lithology w], [Sample w], [Graph w], [Water Content w],
// [Geophysics w], [Well Type 3 w], [Well Type 3 Components w] and
// [Well Type 3 Water Levels w]. Every list is written whole and in memory
// order and read back in file order; nothing is sorted, checked against the
// log database or recomputed.
//
// Not carried: the deviation survey, the sample-text types and remark
// records, a layer's name, a sample's number, type, recovery and texts.
#include "HoleRecords.h"

#include <vector>

namespace plat {
class TMemIniFile;
}

namespace exchange {

void WriteBoreholeSections(plat::TMemIniFile& ini, const std::vector<hole>& boreholes);
// Replaces both lists: the boreholes read, and one location entry per
// borehole (map X and Y, symbol, number).
void ReadBoreholeSections(plat::TMemIniFile& ini, std::vector<hole>& boreholes, std::vector<holelocs>& locations);

} // namespace exchange

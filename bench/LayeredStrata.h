#pragma once
// The strata of a generated crossing section for the intersections
// benchmarks, as a section built on its path holds them: 40 strata "Unit 01"
// .. "Unit 40" along the section's `length`, each line of `points` points at
// the heights top(k, x) of stratum k; each top line its own, each bottom
// borrowing the top of the stratum below (the last one's its own), and every
// eighth stratum a lens from `lensFrom` to `lensTo` of the length whose ends
// lie on the top line of the stratum above it.
#include "StrataRecords.h"

#include <functional>
#include <vector>

std::vector<StrataStruct> LayeredStrata(int points, double length, double lensFrom, double lensTo,
                                        const std::function<double(int k, double x)>& top);

#pragma once
// The contents of the shipped library files after the first two: what each
// library holds, symbol by symbol, with the patterns drawn from the motifs.
// Only PatternBitmaps.cpp reads these lists; everything else asks
// ShippedLibraries().
#include "model/PatternBitmaps.h"

#include <vector>

namespace patterns::catalogue {

// Colours are 0x00BBGGRR.
constexpr int Bgr(int r, int g, int b) { return (b << 16) | (g << 8) | r; }
inline constexpr int kBlack = 0x000000;
inline constexpr int kWhiteColor = 0xFFFFFF;

// LogSymbol3.lib3 to LogSymbol8.lib3: soils and rocks.
std::vector<ShippedLibrary> LithologyLibraries();
// MAT1.lib3 to MAT3.lib3: fills, concretes and grouts, bentonites and
// aggregates.
std::vector<ShippedLibrary> MaterialLibraries();
// WELLCOMP1.lib3 to WELLCOMP9.lib3: casings, screens, seals, caps,
// centralisers and fittings, backfills, filter packs, surface completions,
// instruments and pumps.
std::vector<ShippedLibrary> WellComponentLibraries();

} // namespace patterns::catalogue

#pragma once
// The symbol bitmaps and library files the program ships: the twenty
// symbol libraries (soils, rocks, materials and well components, 18
// patterns each), the sample symbols and the empty symbol. They are drawn
// here, black on white, 40 by 40 pixels for the patterns, and written as
// bitmap files into the bitmap folder beside the library files that the
// first start imports.
#include <QString>
#include <QStringList>
#include <vector>

class QImage;
class QPainter;

namespace patterns {

inline constexpr int kSymbolCount = 18;
inline constexpr int kSampleCount = 6;
inline constexpr int kPatternSize = 40;

// One symbol of the library "USCS" (or "ROCK"): its name (also the
// lithology macro's name), its description, and the colours it is shown in
// (0x00BBGGRR).
struct ShippedSymbol {
  int number;
  const char* name;
  const char* description;
  int fgColor;
  int bgColor;
};
const std::vector<ShippedSymbol>& ShippedSymbols();
// The rock-type library "ROCK" that ships as a library file.
inline constexpr const char* kRockLibrary = "ROCK";
const std::vector<ShippedSymbol>& RockSymbols();

// One symbol of a shipped library file: its name, a paragraph that
// describes it, its colours (0x00BBGGRR) and what draws its pattern.
struct LibrarySymbol {
  const char* name;
  const char* description;
  int fgColor;
  int bgColor;
  void (*paint)(QPainter&);
};
// A library file the program ships: the file's name, the library's ID
// (letters only, so that no two libraries share bitmap file names) and
// name, and its 18 symbols. The descriptions of the first two libraries
// are their one-line texts; the others' begin with the symbol's name.
struct ShippedLibrary {
  const char* file;
  const char* id;
  const char* name;
  std::vector<LibrarySymbol> symbols;
  bool titledDescriptions = true;
};
// The twenty library files in the order of their import: LogSymbol1 to 8
// (soils and rocks), MAT1 to 3 (materials), WELLCOMP1 to 9 (well
// components).
const std::vector<ShippedLibrary>& ShippedLibraries();
// The shipped library with that ID; nullptr when none has it.
const ShippedLibrary* FindShippedLibrary(const QString& id);
// The number (1 to 18) of the symbol of that name in the shipped library;
// throws std::logic_error when there is none (the sample names symbols it
// uses).
int ShippedSymbolNumber(const QString& id, const char* name);
// Pattern n (1 to 18) of a shipped library; a null image for other n.
QImage LibraryPatternImage(const ShippedLibrary& library, int number);
// A symbol's description as the library file and the database store it.
QString LibrarySymbolRtf(const ShippedLibrary& library, const LibrarySymbol& symbol);

// One sample symbol: the sample type it stands for.
struct ShippedSample {
  int typeCode;
  const char* type;
};
const std::vector<ShippedSample>& ShippedSamples();

// Pattern n (1 to 18) of the shipped library; a null image for other n.
QImage PatternImage(int number);
// Pattern n (1 to 18) of the rock-type library.
QImage RockPatternImage(int number);
// Sample symbol of a type code (1 to 6); a null image for other codes.
QImage SampleImage(int typeCode);
// The empty symbol: all white.
QImage BlankImage();

// File names: "USCS7.bmp", "Sample3.bmp", "Blank.bmp".
QString PatternFileName(const QString& library, int number);
QString SampleFileName(int typeCode);
QString BlankFileName();

// A symbol's description as the stored rich text.
QString SymbolRtf(const QString& description);

// Writes every shipped bitmap and the twenty library files into the folder
// (made when missing). Files that exist already, in any letter case, are
// left as they are. Returns the paths written.
QStringList WritePatternBitmaps(const QString& folder);

} // namespace patterns

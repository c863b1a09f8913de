#pragma once
// The lithologic symbol bitmaps the program ships: the library "USCS" with
// its 18 fill patterns, the sample symbols and the empty symbol. They are
// drawn here, black on white, 40 by 40 pixels for the patterns, and written
// as bitmap files into the bitmap folder.
#include <QString>
#include <QStringList>
#include <vector>

class QImage;

namespace patterns {

inline constexpr int kSymbolCount = 18;
inline constexpr int kSampleCount = 6;
inline constexpr int kPatternSize = 40;

// One symbol of the shipped library: its name (also the lithology macro's
// name), its description, and the colours it is shown in (0x00BBGGRR).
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

// Writes every shipped bitmap and the shipped library files (LogSymbol1.lib3
// with "USCS", LogSymbol2.lib3 with "ROCK") into the folder (made when
// missing). Files
// that exist already are left as they are. Returns the paths written.
QStringList WritePatternBitmaps(const QString& folder);

} // namespace patterns

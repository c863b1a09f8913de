#pragma once
// What the template and cross-section exchange files share: numbered keys,
// the line-break escaping of long texts, one-byte fields, the font block,
// the four page-object sections and the strata item block.
//
// A list is its count key "Number" and then, per item, the item's keys: the
// key word, a blank and the item number (index + 1); a nested list's keys
// carry the outer numbers first ("BLine x 2 1 5"). Every reader takes a
// fixed default for a missing key or a value that does not convert; list
// counts go through TMemIniFile::ReadCount, so a negative count is 0 and no
// count asks for more items than the file could describe.
#include "Color.h"
#include "LogFont.h"
#include "PageObjectRecords.h"
#include "StrataRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace plat {
class TMemIniFile;
}

namespace exchange {

// What exchange files of real use hold at most, with room to spare. A file
// that claims more (a count of millions, a name of megabytes, a file of a
// hundred megabytes) is damaged or hostile: it is refused whole, before it
// could make the program allocate or work without bound.
inline constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
inline constexpr qint64 kMaxItems = 250000;             // list items of all lists of a file
inline constexpr qsizetype kMaxLineBytes = 1024 * 1024; // one value: a long description
inline constexpr int kMaxNameLength = 255;              // a name or a header text
inline constexpr int kMaxBoreholes = 1000;              // boreholes of a section
inline constexpr int kMaxLogRows = 10000;               // rows of one log list of a borehole
inline constexpr int kMaxLogPoints = 100000;            // points of one graph or geophysical log
inline constexpr int kMaxStrata = 2000;                 // strata of a section, legend entries of a template
inline constexpr int kMaxSegments = 1000;               // segments of one stratum
inline constexpr int kMaxLinePoints = 30000;            // points of one boundary line or of the path
inline constexpr int kMaxPageObjects = 5000;            // page objects of one kind
inline constexpr int kMaxHeaders = 1000;                // header lines

// A name (of a section, template, borehole, stratum) or a header text; a
// longer one than kMaxNameLength refuses the file.
QString ReadName(plat::TMemIniFile& ini, const QString& section, const QString& key);
// Loads an exchange file, refusing one larger than kMaxFileBytes before
// reading it and one with a line longer than kMaxLineBytes.
bool LoadExchangeFile(plat::TMemIniFile& ini, const QString& path, QString& error);
// After the reading: false, with the reason, when the text was refused.
bool Accepted(const plat::TMemIniFile& ini, QString& error);

// "word 3", "word 3 1", "word 3 1 5".
QString ItemKey(const QString& word, int i);
QString ItemKey(const QString& word, int i, int j);
QString ItemKey(const QString& word, int i, int j, int k);

// Line-break escaping of paragraph texts and stratum descriptions: CR is
// written as "~" and LF as "^"; reading turns every "~" into CR and every
// "^" into LF.
QString EscapeLineBreaks(const QString& text);
QString UnescapeLineBreaks(const QString& text);

// One-byte fields are written as a signed byte (-128..127) and read by the
// low eight bits of the integer.
void WriteByte(plat::TMemIniFile& ini, const QString& section, const QString& key, std::uint8_t value);
std::uint8_t ReadByte(const plat::TMemIniFile& ini, const QString& section, const QString& key, std::uint8_t def);
// A snapped-to index: the low eight bits of the integer, taken as signed.
int ReadSignedByte(const plat::TMemIniFile& ini, const QString& section, const QString& key, int def);

// The font block under a role word: "Face Name <role>", "Color <role>",
// "Height <role>", "Weight <role>", "Italic <role>", "Underline <role>".
// Reading changes only those fields (face cut to 31 characters).
void WriteIniFont(plat::TMemIniFile& ini, const QString& section, const QString& role, const LOGFONTA& font,
                  TColor color);
void ReadIniFont(const plat::TMemIniFile& ini, const QString& section, const QString& role, LOGFONTA& font,
                 TColor& color);

// [Paragraphs], [Bitmaps], [Lines] and [Rectangles]; `which` selects them by
// the content codes 1, 2, 3, 4 (0: all four).
void WritePageObjectSections(plat::TMemIniFile& ini, const std::vector<SParaText>& paragraphs,
                             const std::vector<SBitmap>& bitmaps, const std::vector<SLine>& lines,
                             const std::vector<SRectangle>& rectangles, int which = 0);
void ReadPageObjectSections(plat::TMemIniFile& ini, std::vector<SParaText>& paragraphs,
                            std::vector<SBitmap>& bitmaps, std::vector<SLine>& lines,
                            std::vector<SRectangle>& rectangles, int which = 0);

// The strata item block: "Number" and every stratum with its segments and
// points. `multipleSegments` adds the key word "MultipleSegments" (the
// cross-section file's [Strata]).
void WriteStrataItems(plat::TMemIniFile& ini, const QString& section, const std::vector<StrataStruct>& strata,
                      bool multipleSegments);
void ReadStrataItems(plat::TMemIniFile& ini, const QString& section, std::vector<StrataStruct>& strata,
                     bool multipleSegments);
// One stratum of the block under item number `number`.
void WriteStratum(plat::TMemIniFile& ini, const QString& section, int number, const StrataStruct& stratum,
                  bool multipleSegments);
void ReadStratum(plat::TMemIniFile& ini, const QString& section, int number, StrataStruct& stratum,
                 bool multipleSegments);

} // namespace exchange

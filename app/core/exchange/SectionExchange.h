#pragma once
// The cross-section exchange file (.sec): one open section as INI text.
// Sections in the writer's order: [Name] (name, content code "Flag",
// strata selector "Layer"), the page-object sections, [Headers], [Strata],
// [Scales], [Wells] with eight sections per borehole, [Path].
//
// The content code selects what the file carries: 14 the whole section;
// 1, 2, 3, 4 one page-object section, 8 the header lines, 16 the strata,
// 11 the scales, 13 the boreholes, 15 the path; any other code [Name]
// alone. The strata selector 0 carries every stratum, k (1 or more) only
// the stratum at position k, under item number k + 1; "Number" always
// holds the length of the whole list.
//
// The file names the section's template but does not carry it. Members the
// file does not carry keep their values (a new document's, on import).
#include "HoleRecords.h"
#include "PageObjectRecords.h"
#include "SectionRecords.h"
#include "StrataRecords.h"

#include <QString>
#include <vector>

namespace plat {
class TMemIniFile;
}
class CrossSection;

namespace exchange {

inline constexpr int kWholeSection = 14;

// What the file carries of an open section.
struct SectionFile {
  ::DataOptions DataOptions;
  std::vector<SParaText> Paragraphs;
  std::vector<SBitmap> Bitmaps;
  std::vector<SLine> Lines;
  std::vector<SRectangle> Rectangles;
  std::vector<SFenceHeader> FenceHeaders;
  std::vector<StrataStruct> Strata;
  std::vector<hole> Boreholes;
  std::vector<holelocs> KeyMapBoreholes;  // one per borehole read
  std::vector<MyPoint> SectionPath;
};
// Copies of the document's parts, and the parts given back to it.
SectionFile SectionFileOf(const CrossSection& doc);
void TakeSectionFile(SectionFile&& file, CrossSection& doc);

// Writes [Name] and the sections the code selects. A selector that is not a
// position of the strata list carries no stratum.
void WriteSectionSections(plat::TMemIniFile& ini, const SectionFile& doc, int flag, int layer);
// Reads [Name] and the sections its code selects (a file without "Flag" is
// read whole); what the code leaves out stays as it was. A single stratum
// is read only into a position the strata list has. The boreholes' location
// list follows the boreholes read.
void ReadSectionSections(plat::TMemIniFile& ini, SectionFile& doc);

// The file as a whole (temporary file, then renamed over the path); false,
// with the reason in `error`, when it could not be written, leaving an
// older file at the path as it was.
bool WriteSectionFile(const QString& path, const CrossSection& doc, int flag, int layer, QString& error);
// Whether the text is a cross-section exchange file: its [Name] section holds
// the key "Cross Section Name" (a template file's holds "Template Name").
// False, with the reason in `error`, when it is not.
bool IsSectionFile(const plat::TMemIniFile& ini, QString& error);
// Loads the file when it is a cross-section exchange file; false, with the
// reason in `error`, when it is missing, not a regular file, larger than
// exchange files are (ExchangeBlocks.h) or not a cross-section exchange file.
bool LoadSectionFile(plat::TMemIniFile& ini, const QString& path, QString& error);
// Reads the file into the document; false, with the reason in `error`, when
// it is missing, not a regular file, not a cross-section exchange file, or
// holds more than files of real use hold (ExchangeBlocks.h); nothing is read
// then.
bool ReadSectionFile(const QString& path, CrossSection& doc, QString& error);
// The same for a file loaded already (LoadSectionFile).
bool ReadSectionFile(plat::TMemIniFile& ini, CrossSection& doc, QString& error);

} // namespace exchange

#pragma once
// The template exchange file (.ftm): one template with the legend strata of
// the window that holds it, as INI text. Sections in file order: [Name],
// [Paragraphs], [Bitmaps], [Lines], [Rectangles], [TitleBar], [Headers],
// [Legend], [LegendItems], [ScaleBar], [KeyMap], [Fence], [Page].
//
// The file carries no password, no location-map margin or other-path pen,
// no data-column kinds, series, pens or graph settings: a template read from
// it keeps the values it had for those (a new template's, on import).
#include <QString>
#include <vector>

namespace plat {
class TMemIniFile;
}
struct STemplate;
struct StrataStruct;

namespace exchange {

void WriteTemplateSections(plat::TMemIniFile& ini, const STemplate& tem, const std::vector<StrataStruct>& strata);
// Every carried field from its key or its default; every list resized to
// its count.
void ReadTemplateSections(plat::TMemIniFile& ini, STemplate& tem, std::vector<StrataStruct>& strata);

// Writes the file as a whole (temporary file, then renamed over the path):
// false, with the reason in `error`, when it could not be written; an older
// file at the path is then left as it was.
bool WriteTemplateFile(const QString& path, const STemplate& tem, const std::vector<StrataStruct>& strata,
                       QString& error);
// Reads the file into a template and strata list; false, with the reason in
// `error`, when it is missing, not a regular file, or holds more than files
// of real use hold (ExchangeBlocks.h); nothing is read then.
bool ReadTemplateFile(const QString& path, STemplate& tem, std::vector<StrataStruct>& strata, QString& error);

} // namespace exchange

/*
 * Turns a cross-section into INI text and back, with a SectionFile standing between the document
 * and the text. Writing copies the document's parts into a SectionFile and lets the content code
 * pick the sections. Reading starts from the same kind of copy, overwrites what the file's own
 * code picks, and moves the parts back only once Accepted has passed the whole text. Writer and
 * reader have to agree on codes, section names, key words and item numbers, since a key that is
 * not found simply reads as its default.
 */
#include "exchange/SectionExchange.h"

#include "MemIniFile.h"
#include "exchange/BoreholeExchange.h"
#include "exchange/ExchangeBlocks.h"
#include "model/CrossSection.h"

namespace exchange {

namespace {

using plat::TMemIniFile;

// Key words have to stay Latin-1: each byte of the literal becomes one character.
QString L(const char* text) { return QString::fromLatin1(text); }

const QString kNumber = QStringLiteral("Number");

// Serves the codes 8, 11, 13, 15 and 16. The codes 1 to 4 go through PageObjectCode instead,
// because one call handles all four page-object sections.
bool Carries(int flag, int code) { return flag == kWholeSection || flag == code; }

// The page-object section a content code selects alone (0: none of them).
int PageObjectCode(int flag) { return flag >= 1 && flag <= 4 ? flag : 0; }

// A row ties a key to a DataOptions member, so WriteScales and ReadScales cannot drift apart in
// spelling. Only the reader uses def.
struct ScaleKeys {
  const char* key;
  double DataOptions::*field;
  double def;
};

// The real-valued keys of [Scales] before "XSecUnits", and after it.
const ScaleKeys kScalesHead[] = {
    {"MMXmin", &DataOptions::MMXmin, 0.0},          {"MMXmax", &DataOptions::MMXmax, 1.0},
    {"MMYmin", &DataOptions::BottomElevation, 0.0}, {"MMYmax", &DataOptions::TopElevation, 1.0},
    {"YMAX", &DataOptions::YMAX, 1.0},              {"YMIN", &DataOptions::YMIN, 0.0},
};
// These keys stand between "XSecUnits" and "ScaleUnits" in the written text.
const ScaleKeys kScalesScales[] = {
    {"XScale", &DataOptions::XScale, 1.0},
    {"YScale", &DataOptions::YScale, 1.0},
    {"ScaleBarLength", &DataOptions::ScaleBarLength, 25.0},
};
// Minimum and maximum share one default, so a file without these keys reads as Emin = Emax =
// 99999.
const ScaleKeys kScalesExtent[] = {
    {"Emax", &DataOptions::Emax, 99999.0},
    {"Emin", &DataOptions::Emin, 99999.0},
    {"Nmin", &DataOptions::Nmin, 99999.0},
    {"Nmax", &DataOptions::Nmax, 99999.0},
};
// Carries no default, because ReadScales gives every remark the same one.
struct RemarkKey {
  const char* key;
  QString DataOptions::*field;
};
const RemarkKey kRemarks[] = {
    {"RemarkType1", &DataOptions::RemarkType1},   {"RemarkType2", &DataOptions::RemarkType2},
    {"RemarkType3", &DataOptions::RemarkType3},   {"RemarkType11", &DataOptions::RemarkType11},
    {"RemarkType22", &DataOptions::RemarkType22}, {"RemarkType33", &DataOptions::RemarkType33},
};

void WriteScales(TMemIniFile& ini, const DataOptions& o) {
  const QString s = L("Scales");
  ini.WriteString(s, L("NameID"), o.NameID);
  ini.WriteString(s, L("Template"), o.Template);
  ini.WriteFloat(s, L("CorridorWidth"), o.CorridorWidth);
  ini.WriteBool(s, L("TopBFit"), o.TopBestFit);
  ini.WriteBool(s, L("BottomBFit"), o.BottomBestFit);
  // The keys do not all match their members: "MMYmin" and "MMYmax" hold BottomElevation and
  // TopElevation, while YMIN and YMAX are separate members.
  for (const ScaleKeys& k : kScalesHead) ini.WriteFloat(s, L(k.key), o.*k.field);
  WriteByte(ini, s, L("XSecUnits"), o.XSecUnits);
  for (const ScaleKeys& k : kScalesScales) ini.WriteFloat(s, L(k.key), o.*k.field);
  WriteByte(ini, s, L("ScaleUnits"), o.ScaleUnits);
  for (const RemarkKey& k : kRemarks) ini.WriteString(s, L(k.key), o.*k.field);
  for (const ScaleKeys& k : kScalesExtent) ini.WriteFloat(s, L(k.key), o.*k.field);
}

// Assigns every member it handles, so a missing key replaces the old value with the default
// instead of keeping it.
void ReadScales(TMemIniFile& ini, DataOptions& o) {
  const QString s = L("Scales");
  // Replaces the NameID that ReadSectionSections took from [Name]; when the file carries [Scales],
  // this one stays.
  o.NameID = ReadName(ini, s, L("NameID"));
  o.Template = ReadName(ini, s, L("Template"));
  o.CorridorWidth = ini.ReadFloat(s, L("CorridorWidth"), 1.0);
  o.TopBestFit = ini.ReadBool(s, L("TopBFit"), true);
  o.BottomBestFit = ini.ReadBool(s, L("BottomBFit"), true);
  for (const ScaleKeys& k : kScalesHead) o.*k.field = ini.ReadFloat(s, L(k.key), k.def);
  o.XSecUnits = ReadByte(ini, s, L("XSecUnits"), 0);
  for (const ScaleKeys& k : kScalesScales) o.*k.field = ini.ReadFloat(s, L(k.key), k.def);
  o.ScaleUnits = ReadByte(ini, s, L("ScaleUnits"), 0);
  // A missing remark becomes the word EMPTY, not an empty string.
  for (const RemarkKey& k : kRemarks) o.*k.field = ini.ReadString(s, L(k.key), L("EMPTY"));
  for (const ScaleKeys& k : kScalesExtent) o.*k.field = ini.ReadFloat(s, L(k.key), k.def);
}

} // namespace

// The initializers follow the declaration order of SectionFile; a member added there needs its
// place here and a line in TakeSectionFile.
SectionFile SectionFileOf(const CrossSection& doc) {
  return SectionFile{doc.DataOptions, doc.Paragraphs, doc.Bitmaps,   doc.Lines,           doc.Rectangles,
                     doc.FenceHeaders, doc.Strata,     doc.Boreholes, doc.KeyMapBoreholes, doc.SectionPath};
}

// Moves every part, so the caller must not use the contents of `file` afterwards.
void TakeSectionFile(SectionFile&& file, CrossSection& doc) {
  doc.DataOptions = std::move(file.DataOptions);
  doc.Paragraphs = std::move(file.Paragraphs);
  doc.Bitmaps = std::move(file.Bitmaps);
  doc.Lines = std::move(file.Lines);
  doc.Rectangles = std::move(file.Rectangles);
  doc.FenceHeaders = std::move(file.FenceHeaders);
  doc.Strata = std::move(file.Strata);
  doc.Boreholes = std::move(file.Boreholes);
  doc.KeyMapBoreholes = std::move(file.KeyMapBoreholes);
  doc.SectionPath = std::move(file.SectionPath);
}

// KeyMapBoreholes is not written; ReadBoreholeSections fills it when the boreholes are read.
void WriteSectionSections(TMemIniFile& ini, const SectionFile& doc, int flag, int layer) {
  QString s = L("Name");
  ini.WriteString(s, L("Cross Section Name"), doc.DataOptions.NameID);
  ini.WriteInteger(s, L("Flag"), flag);
  ini.WriteInteger(s, L("Layer"), layer);

  // The condition is needed because PageObjectCode gives 0 both for code 14 and for a code such as
  // 8, and WritePageObjectSections takes 0 as all four sections.
  if (flag == kWholeSection || PageObjectCode(flag))
    WritePageObjectSections(ini, doc.Paragraphs, doc.Bitmaps, doc.Lines, doc.Rectangles, PageObjectCode(flag));

  if (Carries(flag, 8)) {
    s = L("Headers");
    ini.WriteInteger(s, kNumber, int(doc.FenceHeaders.size()));
    for (std::size_t n = 0; n < doc.FenceHeaders.size(); ++n) {
      const int i = int(n) + 1;
      ini.WriteString(s, ItemKey(L("Type"), i), doc.FenceHeaders[n].Type);
      ini.WriteString(s, ItemKey(L("Text"), i), doc.FenceHeaders[n].Value);
    }
  }

  if (Carries(flag, 16)) {
    s = L("Strata");
    if (layer == 0) {
      WriteStrataItems(ini, s, doc.Strata, true);
    } else {
      // With five strata and layer 3, "Number" is 5 and the only stratum written is Strata[3],
      // under item number 4. Layer 5 or a negative layer leaves "Number" alone in the section.
      ini.WriteInteger(s, kNumber, int(doc.Strata.size()));
      if (layer > 0 && std::size_t(layer) < doc.Strata.size())
        WriteStratum(ini, s, layer + 1, doc.Strata[std::size_t(layer)], true);
    }
  }

  if (Carries(flag, 11)) WriteScales(ini, doc.DataOptions);
  if (Carries(flag, 13)) WriteBoreholeSections(ini, doc.Boreholes);

  if (Carries(flag, 15)) {
    s = L("Path");
    ini.WriteInteger(s, kNumber, int(doc.SectionPath.size()));
    for (std::size_t n = 0; n < doc.SectionPath.size(); ++n) {
      const int k = int(n) + 1;
      ini.WriteFloat(s, ItemKey(L("X"), k), doc.SectionPath[n].X);
      ini.WriteFloat(s, ItemKey(L("Y"), k), doc.SectionPath[n].Y);
    }
  }
}

// Expects `doc` to hold the present document's parts: sections that the code leaves out are not
// touched, and a single stratum needs an existing place.
void ReadSectionSections(TMemIniFile& ini, SectionFile& doc) {
  QString s = L("Name");
  doc.DataOptions.NameID = ReadName(ini, s, L("Cross Section Name"));
  const int flag = ini.ReadInteger(s, L("Flag"), kWholeSection);
  const int layer = ini.ReadInteger(s, L("Layer"), 0);

  if (flag == kWholeSection || PageObjectCode(flag))
    ReadPageObjectSections(ini, doc.Paragraphs, doc.Bitmaps, doc.Lines, doc.Rectangles, PageObjectCode(flag));

  if (Carries(flag, 8)) {
    s = L("Headers");
    // Shortens or extends the list to the file's count; a count of 0 empties it.
    doc.FenceHeaders.resize(std::size_t(ini.ReadCount(s, kNumber, kMaxHeaders)));
    for (std::size_t n = 0; n < doc.FenceHeaders.size(); ++n) {
      const int i = int(n) + 1;
      doc.FenceHeaders[n].Type = ReadName(ini, s, ItemKey(L("Type"), i));
      doc.FenceHeaders[n].Value = ReadName(ini, s, ItemKey(L("Text"), i));
    }
  }

  if (Carries(flag, 16)) {
    s = L("Strata");
    if (layer == 0) {
      ReadStrataItems(ini, s, doc.Strata, true);
    } else if (layer > 0 && std::size_t(layer) < doc.Strata.size()) {
      // One stratum, into the place the list already has; a position the
      // list lacks (a new window's list is empty) reads nothing.
      ReadStratum(ini, s, layer + 1, doc.Strata[std::size_t(layer)], true);
    }
  }

  if (Carries(flag, 11)) ReadScales(ini, doc.DataOptions);
  if (Carries(flag, 13)) ReadBoreholeSections(ini, doc.Boreholes, doc.KeyMapBoreholes);

  if (Carries(flag, 15)) {
    s = L("Path");
    const int n = ini.ReadCount(s, kNumber, kMaxLinePoints);
    // Drops the old points first, so none of them survives in the new path.
    doc.SectionPath.assign(std::size_t(n), MyPoint{});
    for (int k = 1; k <= n; ++k) {
      doc.SectionPath[std::size_t(k - 1)].X = ini.ReadFloat(s, ItemKey(L("X"), k), 0.0);
      doc.SectionPath[std::size_t(k - 1)].Y = ini.ReadFloat(s, ItemKey(L("Y"), k), 0.0);
    }
  }
}

// Builds the whole text in memory before UpdateFile touches the disk.
bool WriteSectionFile(const QString& path, const CrossSection& doc, int flag, int layer, QString& error) {
  TMemIniFile ini;
  WriteSectionSections(ini, SectionFileOf(doc), flag, layer);
  return ini.UpdateFile(path, error);
}

bool IsSectionFile(const TMemIniFile& ini, QString& error) {
  // Every cross-section file names its section under [Name], also when the
  // name is empty; a template file names its template there instead.
  const QString s = L("Name");
  // Tests for the key and not for its value, so an unnamed section still counts.
  if (ini.ValueExists(s, L("Cross Section Name"))) return true;
  error = ini.ValueExists(s, L("Template Name"))
              ? QStringLiteral("it is a template exchange file, not a cross-section exchange file.")
              : QStringLiteral("it is not a cross-section exchange file (its [Name] section names no cross-section).");
  return false;
}

bool LoadSectionFile(TMemIniFile& ini, const QString& path, QString& error) {
  if (!LoadExchangeFile(ini, path, error)) return false;
  if (IsSectionFile(ini, error)) return true;
  // Empties `ini` so that the caller does not go on with the text of a refused file.
  ini.SetText(QByteArray());
  return false;
}

bool ReadSectionFile(const QString& path, CrossSection& doc, QString& error) {
  TMemIniFile ini;
  return LoadSectionFile(ini, path, error) && ReadSectionFile(ini, doc, error);
}

bool ReadSectionFile(TMemIniFile& ini, CrossSection& doc, QString& error) {
  // Checked again here because a caller may pass an `ini` that did not come through
  // LoadSectionFile.
  if (!IsSectionFile(ini, error)) return false;
  // Reading into a copy leaves `doc` untouched if Accepted refuses the text further down.
  SectionFile file = SectionFileOf(doc);
  ReadSectionSections(ini, file);
  // A file that claims more than files hold is refused whole: the document
  // stays as it was.
  if (!Accepted(ini, error)) return false;
  TakeSectionFile(std::move(file), doc);
  return true;
}

} // namespace exchange

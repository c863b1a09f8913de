#pragma once
// What the exchange-file fuzz targets and their regression replay do with
// one input: read it as INI text, as a template file and as a cross-section
// file, write what was read, read that again and write it once more. Each
// returns false when the two writings differ: what the readers take from a
// file must be what the writers put into one.
#include "MemIniFile.h"
#include "TemplateRecords.h"
#include "exchange/SectionExchange.h"
#include "exchange/TemplateExchange.h"

#include <QByteArray>
#include <vector>

namespace exchangetest {

inline bool ExerciseIni(const QByteArray& bytes) {
  plat::TMemIniFile ini;
  ini.SetText(bytes);
  (void)ini.ReadInteger(QStringLiteral("Name"), QStringLiteral("Flag"), 14);
  (void)ini.ReadFloat(QStringLiteral("Scales"), QStringLiteral("XScale"), 1.0);
  (void)ini.ReadBool(QStringLiteral("KeyMap"), QStringLiteral("Visible"), false);
  (void)ini.ReadCount(QStringLiteral("Wells"), QStringLiteral("Number"));
  const QByteArray first = ini.Text();
  plat::TMemIniFile again;
  again.SetText(first);
  return again.Text() == first;
}

inline QByteArray TemplateText(const QByteArray& bytes) {
  plat::TMemIniFile ini;
  ini.SetText(bytes);
  STemplate tem;
  std::vector<StrataStruct> strata;
  exchange::ReadTemplateSections(ini, tem, strata);
  plat::TMemIniFile out;
  exchange::WriteTemplateSections(out, tem, strata);
  return out.Text();
}

inline bool ExerciseTemplateFile(const QByteArray& bytes) {
  const QByteArray first = TemplateText(bytes);
  return TemplateText(first) == first;
}

inline QByteArray SectionText(const QByteArray& bytes) {
  plat::TMemIniFile ini;
  ini.SetText(bytes);
  exchange::SectionFile section;
  exchange::ReadSectionSections(ini, section);
  plat::TMemIniFile out;
  exchange::WriteSectionSections(out, section, exchange::kWholeSection, 0);
  return out.Text();
}

inline bool ExerciseSectionFile(const QByteArray& bytes) {
  const QByteArray first = SectionText(bytes);
  return SectionText(first) == first;
}

} // namespace exchangetest

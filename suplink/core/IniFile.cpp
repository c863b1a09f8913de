/*
 * Keeps the INI text as a plain list of lines and searches it afresh on each read or write, so an
 * edit touches only the lines concerned. SectionLine finds the header and KeyLine searches on from
 * there; the read and write methods build on these two. Changes stay in memory until Save.
 */
#include "IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {
bool IsSection(const QString& line) {
  const QString t = line.trimmed();
  return t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'));
}
} // namespace

TIniFile::TIniFile(const QString& path) : path_(path) {
  QFile f(path);
  if (f.open(QIODevice::ReadOnly)) lines_ = FromText(f.readAll()).lines_;
}

TIniFile TIniFile::FromText(const QByteArray& text) {
  TIniFile ini;
  QString all = QString::fromUtf8(text);
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Trailing empty lines are dropped because Text() ends the last line itself; otherwise each load
  // and save would add another.
  ini.lines_ = all.split(QLatin1Char('\n'));
  while (!ini.lines_.isEmpty() && ini.lines_.last().isEmpty()) ini.lines_.removeLast();
  return ini;
}

int TIniFile::SectionLine(const QString& section) const {
  for (int i = 0; i < lines_.size(); ++i) {
    const QString t = lines_[i].trimmed();
    if (IsSection(t) && t.mid(1, t.size() - 2).compare(section, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

int TIniFile::KeyLine(int sectionLine, const QString& key) const {
  // The search ends at the next header, so a key of the same name in a later section is not found.
  // The first of duplicate keys wins.
  for (int i = sectionLine + 1; i < lines_.size() && !IsSection(lines_[i]); ++i) {
    const qsizetype eq = lines_[i].indexOf(QLatin1Char('='));
    if (eq > 0 && lines_[i].left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const int s = SectionLine(section);
  const int k = s < 0 ? -1 : KeyLine(s, key);
  if (k < 0) return def;
  // Only the first "=" separates: "A=b=c" reads as "b=c".
  return lines_[k].mid(lines_[k].indexOf(QLatin1Char('=')) + 1).trimmed();
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  bool ok = false;
  // A missing key reads as an empty text, which fails to convert just as "12x" does, so both give
  // the default.
  const int value = ReadString(section, key, QString()).toInt(&ok);
  return ok ? value : def;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QString clean = value;
  // A line break in the value would start a new line that could be read as another key or section.
  clean.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
  const QString line = key + QLatin1Char('=') + clean;
  int s = SectionLine(section);
  if (s < 0) {
    lines_ << QLatin1Char('[') + section + QLatin1Char(']') << line;
    return;
  }
  if (const int k = KeyLine(s, key); k >= 0) {
    lines_[k] = line;
    return;
  }
  // A new key goes after the section's last non-blank line. For "[A]", "x=1", "", "[B]" the end
  // moves to 3, then back to 2, and the blank line stays before "[B]".
  int end = s + 1;
  while (end < lines_.size() && !IsSection(lines_[end])) ++end;
  while (end > s + 1 && lines_[end - 1].trimmed().isEmpty()) --end;
  lines_.insert(end, line);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

QByteArray TIniFile::Text() const { return (lines_.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

bool TIniFile::Save(const QString& path) const {
  // QSaveFile replaces the target only in commit(), which also fails after a write error, so a
  // failed save leaves the old file as it was.
  QSaveFile f(path.isEmpty() ? path_ : path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(Text());
  return f.commit();
}

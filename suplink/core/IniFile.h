#pragma once
// A plain INI text as the outside upgrade program and the version file use
// it: "[Section]" lines and "Key=Value" lines, keys and sections taken
// exactly as written (blanks and colons included), compared without regard
// to case. Writing replaces the named keys and keeps every other line.
#include <QByteArray>
#include <QString>
#include <QStringList>

class TIniFile {
public:
  TIniFile() = default;
  // Reads a file; a missing or unreadable file gives an empty text.
  explicit TIniFile(const QString& path);
  static TIniFile FromText(const QByteArray& text);

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);

  QByteArray Text() const;
  // Writes the text to the file given at construction (or `path`); false
  // when it cannot be written.
  bool Save(const QString& path = QString()) const;

private:
  // Index of the section's header line, -1 when it is missing.
  int SectionLine(const QString& section) const;
  // Index of the key's line within the section, -1 when it is missing.
  int KeyLine(int sectionLine, const QString& key) const;
  QString path_;
  QStringList lines_;
};

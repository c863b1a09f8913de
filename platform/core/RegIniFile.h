#pragma once
// The program's settings store: a registry key read and written section by
// section, kept in an INI file of the user's configuration folder.
//
// A key path "Software\Vendor\Program" names the file
// <config>/Vendor/Program.ini, where <config> is the user's configuration
// folder (XDG_CONFIG_HOME, normally ~/.config). Further parts of the key
// ("Software\Vendor\Program\Toolbar") and sections with "\" in their name
// ("Toolbar\SecToolbar") are nested sub-keys: INI groups inside that file.
// So "Software\Vorn\CordwaneV2" with section "Other" is the group [Other]
// of ~/.config/Vorn/CordwaneV2.ini.
//
// Behaviour callers rely on:
// - A missing file, section or value is not an error: every read returns the
//   default it was given. The file and its folder are made on first write.
// - Section and value names compare without regard to case, as registry
//   names do; the spelling written first is kept.
// - Value names may hold "\" and "/", and values any text; both come back
//   unchanged.
// - Integers are written in decimal; ReadInteger also takes "0x1F" and "$1F".
// - Booleans are stored as the integers 1 and 0. ReadBool is true for any
//   non-zero integer; the words "true" and "false" are taken as well, any
//   other text gives the default.
// - Reals are written with "." as the decimal separator and as many digits
//   as needed to read back the same number; ReadFloat takes "." or ",".
// - Text that does not convert gives the default.
// - Writes are seen at once by every store object of the program that uses
//   the same file; they reach the disk when Flush() is called or when the
//   object is destroyed at the latest.
//
// - A settings file that is not a regular file (a folder, a named pipe, a
//   device, links followed) or that is larger than a megabyte is refused:
//   reading it could block or take very long. So is a symbolic link:
//   saving would replace whatever file it points to. The run then uses the
//   defaults and keeps its writes in a private stand-in; the user's file is
//   neither read nor written. Each refusal is written to the log and kept
//   for TakeRefusals, once per file and run.
// - A configuration folder whose name (from the environment) is not valid
//   UTF-8 is refused the same way, for every file in it: read through Qt,
//   its name would turn into another folder's. A folder that cannot be made
//   or written is used for reading; that nothing can be kept there is told
//   the same way. Each folder is told once per run.
//
// Where the file lives can be redirected (tests, portable set-ups): see
// SetConfigFolder and the environment variable CORDWANE_CONFIG_DIR.
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

namespace plat {

class TRegIniFile {
public:
  // The program's own key.
  static constexpr const char* ProgramKey = "Software\\Vorn\\CordwaneV2";

  explicit TRegIniFile(const QString& key = QString::fromLatin1(ProgramKey));
  ~TRegIniFile();
  TRegIniFile(const TRegIniFile&) = delete;
  TRegIniFile& operator=(const TRegIniFile&) = delete;

  QString ReadString(const QString& section, const QString& name, const QString& def) const;
  int ReadInteger(const QString& section, const QString& name, int def) const;
  bool ReadBool(const QString& section, const QString& name, bool def) const;
  double ReadFloat(const QString& section, const QString& name, double def) const;

  void WriteString(const QString& section, const QString& name, const QString& value);
  void WriteInteger(const QString& section, const QString& name, int value);
  void WriteBool(const QString& section, const QString& name, bool value);
  void WriteFloat(const QString& section, const QString& name, double value);

  // Value names of a section (not its sub-sections).
  QStringList ReadSection(const QString& section) const;
  // Sub-sections of a section; an empty section means the key itself.
  QStringList ReadSections(const QString& section = QString()) const;
  // "name=value" for every value of a section.
  QStringList ReadSectionValues(const QString& section) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& name) const;
  // Removes a section with all its values and sub-sections.
  void EraseSection(const QString& section);
  // Removes one value.
  void DeleteKey(const QString& section, const QString& name);

  // Writes pending changes to the disk; false when the file cannot be written.
  bool Flush();

  // The file behind this object.
  QString FileName() const;

  // The messages of the settings files refused since the last call, one per
  // file (see above); the caller shows them.
  static QStringList TakeRefusals();

  // Folder that replaces the user's configuration folder for every store
  // opened afterwards; an empty folder restores the normal place. When no
  // folder is set here, a non-empty CORDWANE_CONFIG_DIR is used instead.
  static void SetConfigFolder(const QString& folder);
  static QString ConfigFolder();
  // The file a key path is kept in.
  static QString FileNameForKey(const QString& key);

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

} // namespace plat

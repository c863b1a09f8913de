/*
 * Keeps text, integer and on/off settings in an INI file through QSettings, under keys of the form
 * section/name. The file path is taken once, when a Settings object is constructed, so an override
 * has to be set before that and does not move objects that already exist.
 */
#pragma once
// Stand-in for the settings layer until it lands: one INI group per sub-key
// of "Software\Vorn\CordwaneV2".
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QDir>

namespace standin {

// The returned reference is writable: assigning to it sets the override, and an empty string means
// the per-user configuration folder is used.
inline QString& SettingsFileOverride() {
  static QString s;
  return s;
}
inline QString SettingsFile() {
  if (!SettingsFileOverride().isEmpty()) return SettingsFileOverride();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QStringLiteral("Vorn/CordwaneV2.ini"));
}

class Settings {
public:
  Settings() : s_(SettingsFile(), QSettings::IniFormat) {}
  QString ReadString(const QString& sec, const QString& name, const QString& def) {
    return s_.value(sec + QLatin1Char('/') + name, def).toString();
  }
  // A missing key and a value that is not an integer both give def, so the text "true" reads as
  // the default in ReadBool too.
  int ReadInteger(const QString& sec, const QString& name, int def) {
    bool ok = false;
    const QVariant v = s_.value(sec + QLatin1Char('/') + name);
    const int r = v.toInt(&ok);
    return v.isValid() && ok ? r : def;
  }
  bool ReadBool(const QString& sec, const QString& name, bool def) {
    return ReadInteger(sec, name, def ? 1 : 0) != 0;
  }
  void WriteString(const QString& sec, const QString& name, const QString& v) { s_.setValue(sec + QLatin1Char('/') + name, v); }
  void WriteInteger(const QString& sec, const QString& name, int v) { s_.setValue(sec + QLatin1Char('/') + name, v); }
  void WriteBool(const QString& sec, const QString& name, bool v) { WriteInteger(sec, name, v ? 1 : 0); }

private:
  QSettings s_;
};

} // namespace standin

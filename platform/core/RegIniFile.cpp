#include "RegIniFile.h"

#include "FloatText.h"
#include "RegularFile.h"

#include <QDir>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>

namespace plat {
namespace {

QString& configFolderOverride() {
  static QString folder;
  return folder;
}

// QSettings takes "/" in a key as a group separator. Names are escaped on
// their way in so that "/" stays part of the name: "%" becomes "%25" and
// "/" becomes "%2F".
QString encodeName(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (const QChar c : name) {
    if (c == u'%')
      out += QLatin1String("%25");
    else if (c == u'/')
      out += QLatin1String("%2F");
    else
      out += c;
  }
  return out;
}

QString decodeName(const QString& name) {
  QString out;
  out.reserve(name.size());
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (name[i] == u'%' && i + 2 < name.size()) {
      const QStringView code = QStringView(name).mid(i + 1, 2);
      if (code.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0) {
        out += u'%';
        i += 2;
        continue;
      }
      if (code.compare(QLatin1String("2F"), Qt::CaseInsensitive) == 0) {
        out += u'/';
        i += 2;
        continue;
      }
    }
    out += name[i];
  }
  return out;
}

// Key parts: "\"-separated, empty parts dropped as the registry does.
QStringList keyParts(const QString& path) { return path.split(u'\\', Qt::SkipEmptyParts); }

QString joinGroup(const QString& group, const QString& child) {
  return group.isEmpty() ? child : group + u'/' + child;
}

QString variantText(const QVariant& v) {
  // An unquoted value with commas ("1,5" typed by hand) reads as a list.
  if (v.metaType().id() == QMetaType::QStringList) return v.toStringList().join(u',');
  return v.toString();
}

bool parseInteger(const QString& raw, int& out) {
  const QString text = raw.trimmed();
  bool ok = false;
  if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    const uint v = text.mid(2).toUInt(&ok, 16);
    if (ok) out = int(v);
    return ok;
  }
  if (text.startsWith(u'$')) {
    const uint v = text.mid(1).toUInt(&ok, 16);
    if (ok) out = int(v);
    return ok;
  }
  const int v = text.toInt(&ok, 10);
  if (ok) {
    out = v;
    return true;
  }
  // Unsigned 32-bit values (colours written by other tools) wrap as they
  // would in a double word.
  const uint u = text.toUInt(&ok, 10);
  if (ok) out = int(u);
  return ok;
}

// The settings file is read whole before the first value: a file far
// beyond what the program ever writes (a few kilobytes) is not its own.
constexpr qint64 kMaxSettingsFileSize = 1024 * 1024;

// Settings files refused in this run, each with the private file that
// stands in for it: reads give the defaults, writes stay in the stand-in,
// and the user's file is never read nor written.
struct Refusals {
  QHash<QString, QString> standIns; // refused file -> stand-in
  QStringList untold;               // messages not yet taken
  QSet<QString> toldFolders;        // settings folders already told about
  QSet<QString> writableFolders;    // settings folders a file could be written in
  std::unique_ptr<QTemporaryDir> folder;
};

Refusals& refusals() {
  static Refusals r;
  return r;
}

QString refusalReason(const QString& file) {
  const QString kind = NonRegularFileKind(file);
  if (!kind.isEmpty()) return QStringLiteral("it is ") + kind + QStringLiteral(", not a file");
  // Saving replaces the file; through a link it would replace the link's target.
  if (IsSymbolicLink(file))
    return QStringLiteral("it is a symbolic link, and the program does not write its settings through a link");
  const QFileInfo info(file);
  if (info.exists() && info.size() > kMaxSettingsFileSize)
    return QStringLiteral("it is too large (%1 bytes; a settings file has at most %2 bytes)")
        .arg(info.size())
        .arg(kMaxSettingsFileSize);
  return QString();
}

// The configuration folder in the bytes the environment names it by, when
// the environment names it (empty when SetConfigFolder set it): the
// program's own variable, else the desktop's, else the home folder that
// holds ".config".
QByteArray configFolderBytes() {
  if (!configFolderOverride().isEmpty()) return {};
  for (const char* name : {"CORDWANE_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"}) {
    const QByteArray raw = qgetenv(name);
    if (!raw.isEmpty()) return raw;
  }
  return {};
}

// Whether a file name read from the environment comes through as text: a
// name that is not valid UTF-8 becomes another name (its odd bytes replaced)
// and would lead to another folder.
bool nameReadsAsText(const QByteArray& raw) { return QFile::encodeName(QFile::decodeName(raw)) == raw; }

void tell(Refusals& r, const QString& text) {
  qWarning("%s", qPrintable(text));
  r.untold << text;
}

// A private file that stands in for a refused one during this run.
QString standInFor(Refusals& r, const QString& file) {
  if (!r.folder) r.folder = std::make_unique<QTemporaryDir>();
  const QString standIn = r.folder->isValid()
                              ? r.folder->filePath(QStringLiteral("settings%1.ini").arg(r.standIns.size() + 1))
                              : QString();
  r.standIns.insert(file, standIn);
  return standIn;
}

// The file the settings of `file` are kept in during this run: the file
// itself, or the stand-in of a refused one. Its folder is made when it is
// missing; a folder that cannot be made or written is told once, and its
// file is still read.
QString storeFileFor(const QString& file) {
  Refusals& r = refusals();
  if (const auto it = r.standIns.constFind(file); it != r.standIns.constEnd()) return it.value();
  const QString folder = QFileInfo(file).absolutePath();
  // A folder name that is not text stands for no folder the program can
  // name: neither it nor the folder its name turns into is used.
  if (const QByteArray raw = configFolderBytes(); !raw.isEmpty() && !nameReadsAsText(raw)) {
    const QString shown = QString::fromUtf8(raw);
    if (!r.toldFolders.contains(shown)) {
      r.toldFolders.insert(shown);
      tell(r, QStringLiteral("The settings folder %1 is not used: its name is not valid UTF-8 text, and the program "
                             "would read and write another folder in its place. The program runs with its default "
                             "settings, and changes to them are not kept.")
                  .arg(QDir::toNativeSeparators(shown)));
    }
    return standInFor(r, file);
  }
  const QString reason = refusalReason(file);
  if (!reason.isEmpty()) {
    tell(r, QStringLiteral("The settings file %1 is not used: %2. The program runs with its default "
                           "settings, and changes to them are not kept; the file is left as it is.")
                .arg(QDir::toNativeSeparators(file), reason));
    return standInFor(r, file);
  }
  // The file is saved by writing a new one beside it and putting it in its
  // place: whether that can be done is tried once per folder, with a file
  // that goes again at once (permissions alone do not tell: a read-only
  // or special file system refuses what they allow).
  if (!r.toldFolders.contains(folder)) QDir().mkpath(folder);
  if (!r.toldFolders.contains(folder) && !r.writableFolders.contains(folder)) {
    const bool made = QFileInfo(folder).isDir();
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".settings-XXXXXX")));
    if (made && probe.open()) {
      r.writableFolders.insert(folder);
    } else {
      r.toldFolders.insert(folder);
      tell(r, QStringLiteral("The settings folder %1 cannot be written%2. The program reads the settings it holds, "
                             "but changes to them are not kept.")
                  .arg(QDir::toNativeSeparators(folder),
                       made ? QString() : QStringLiteral(" (it cannot be made there)")));
    }
  }
  return file;
}

// What the store objects of the program see changes with every write and
// removal through any of them, and with every reading of a file again: a
// sync (Flush, the end of an object, Qt's own sync after writes) or a new
// object, which reads its file again when it changed on disk. Each of these
// starts a new generation; names listed in an older one are listed again.
std::atomic<quint64>& storeGeneration() {
  static std::atomic<quint64> generation{0};
  return generation;
}

void storeChanged() { storeGeneration().fetch_add(1, std::memory_order_relaxed); }

// The settings of one store object. Qt syncs an object with changes by an
// event of its own; the sync may read changes of other programs.
class StoreSettings : public QSettings {
public:
  StoreSettings(const QString& file) : QSettings(file, QSettings::IniFormat) {}

protected:
  bool event(QEvent* event) override {
    const bool done = QSettings::event(event);
    if (event->type() == QEvent::UpdateRequest) storeChanged();
    return done;
  }
};

} // namespace

struct TRegIniFile::Impl {
  QString fileName;
  QString storeFile;  // the file read and written: fileName, or the stand-in of a refused one
  QStringList prefix; // sub-keys of the key below the file
  mutable StoreSettings settings;
  // The child groups and keys of the groups looked into, as listed in a
  // generation of the store (see storeGeneration). Listing them takes a
  // walk over every name below the group, and a read looks into two groups.
  struct Listing {
    quint64 generation = 0;
    QStringList names;
  };
  mutable QHash<QString, Listing> groupListings, keyListings;

  Impl(const QString& file, const QString& store, const QStringList& pre)
      : fileName(file), storeFile(store), prefix(pre), settings(store) {
    storeChanged(); // the file was read again when it changed on disk
  }

  const QStringList& childNames(const QString& group, bool groups) const {
    const quint64 generation = storeGeneration().load(std::memory_order_relaxed);
    Listing& listing = (groups ? groupListings : keyListings)[group];
    if (listing.generation == generation && generation != 0) return listing.names;
    if (!group.isEmpty()) settings.beginGroup(group);
    listing.names = groups ? settings.childGroups() : settings.childKeys();
    if (!group.isEmpty()) settings.endGroup();
    listing.generation = generation;
    return listing.names;
  }

  // The child group of `group` whose name equals `name` without regard to
  // case; the exact spelling wins. Empty when there is none.
  QString findChild(const QString& group, const QString& name, bool groups) const {
    const QStringList& names = childNames(group, groups);
    const QString enc = encodeName(name);
    if (names.contains(enc)) return enc;
    for (const QString& n : names)
      if (decodeName(n).compare(name, Qt::CaseInsensitive) == 0) return n;
    return {};
  }

  // The QSettings group of a section, spelled as stored where it exists.
  // `exists` tells whether every part of it is there.
  QString groupOf(const QString& section, bool* exists = nullptr) const {
    QStringList parts = prefix;
    parts += keyParts(section);
    QString group;
    bool found = true;
    for (const QString& part : parts) {
      QString use;
      if (found) use = findChild(group, part, true);
      if (use.isEmpty()) {
        found = false;
        use = encodeName(part);
      }
      group = joinGroup(group, use);
    }
    if (exists) *exists = found;
    return group;
  }

  // The QSettings key of a value; empty when the value is not stored.
  QString existingKey(const QString& section, const QString& name) const {
    if (name.isEmpty()) return {};
    bool exists = false;
    const QString group = groupOf(section, &exists);
    if (!exists) return {};
    const QString key = findChild(group, name, false);
    return key.isEmpty() ? QString() : joinGroup(group, key);
  }

  // Where a value is to be written: the stored spelling when it exists.
  QString keyForWrite(const QString& section, const QString& name) const {
    const QString group = groupOf(section);
    const QString key = findChild(group, name, false);
    return joinGroup(group, key.isEmpty() ? encodeName(name) : key);
  }

  bool read(const QString& section, const QString& name, QString& out) const {
    const QString key = existingKey(section, name);
    if (key.isEmpty()) return false;
    const QVariant v = settings.value(key);
    if (!v.isValid()) return false;
    out = variantText(v);
    return true;
  }

  void write(const QString& section, const QString& name, const QString& text) {
    if (name.isEmpty()) return; // no unnamed values in an INI group
    const QString key = keyForWrite(section, name);
    // A value that already reads so is left as it is: nothing is then
    // written to the file again, nor waited for on the disk, for nothing.
    const QVariant old = settings.value(key);
    if (old.metaType().id() == QMetaType::QString && old.toString() == text) return;
    settings.setValue(key, text);
    keepListingsAfterWrite(key);
  }

  // A write through this object starts a new generation. Listings that were
  // current up to it stay so, with the written key's names added where it
  // adds any (in the sorted place Qt lists them in).
  void keepListingsAfterWrite(const QString& key) {
    const quint64 before = storeGeneration().fetch_add(1, std::memory_order_relaxed);
    const quint64 now = before + 1;
    const auto addName = [](Listing& listing, const QString& name) {
      const auto at = std::lower_bound(listing.names.begin(), listing.names.end(), name);
      if (at == listing.names.end() || *at != name) listing.names.insert(at, name);
    };
    const QStringList parts = key.split(u'/');
    QString group;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      const bool last = i + 1 == parts.size();
      QHash<QString, Listing>& listings = last ? keyListings : groupListings;
      if (auto it = listings.find(group); it != listings.end() && it->generation == before) addName(*it, parts[i]);
      group = joinGroup(group, parts[i]);
    }
    for (QHash<QString, Listing>* listings : {&groupListings, &keyListings})
      for (Listing& listing : *listings)
        if (listing.generation == before) listing.generation = now;
  }
};

TRegIniFile::TRegIniFile(const QString& key) {
  const QString file = FileNameForKey(key);
  QStringList parts = keyParts(key);
  if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
    parts.removeFirst();
  const QStringList prefix = parts.size() > 2 ? parts.mid(2) : QStringList();
  d = std::make_unique<Impl>(file, storeFileFor(file), prefix);
}

TRegIniFile::~TRegIniFile() {
  d->settings.sync();
  storeChanged();
}

QString TRegIniFile::ReadString(const QString& section, const QString& name, const QString& def) const {
  QString text;
  return d->read(section, name, text) ? text : def;
}

int TRegIniFile::ReadInteger(const QString& section, const QString& name, int def) const {
  QString text;
  int v = def;
  if (d->read(section, name, text) && parseInteger(text, v)) return v;
  return def;
}

bool TRegIniFile::ReadBool(const QString& section, const QString& name, bool def) const {
  QString text;
  if (!d->read(section, name, text)) return def;
  text = text.trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  int v = 0;
  return parseInteger(text, v) ? v != 0 : def;
}

double TRegIniFile::ReadFloat(const QString& section, const QString& name, double def) const {
  QString text;
  if (!d->read(section, name, text)) return def;
  bool ok = false;
  const double v = TextToFloat(text, &ok);
  return ok ? v : def;
}

void TRegIniFile::WriteString(const QString& section, const QString& name, const QString& value) {
  d->write(section, name, value);
}

void TRegIniFile::WriteInteger(const QString& section, const QString& name, int value) {
  d->write(section, name, QString::number(value));
}

void TRegIniFile::WriteBool(const QString& section, const QString& name, bool value) {
  d->write(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TRegIniFile::WriteFloat(const QString& section, const QString& name, double value) {
  d->write(section, name, FloatToText(value));
}

QStringList TRegIniFile::ReadSection(const QString& section) const {
  bool exists = false;
  const QString group = d->groupOf(section, &exists);
  if (!exists) return {};
  if (!group.isEmpty()) d->settings.beginGroup(group);
  const QStringList keys = d->settings.childKeys();
  if (!group.isEmpty()) d->settings.endGroup();
  QStringList out;
  for (const QString& k : keys) out << decodeName(k);
  return out;
}

QStringList TRegIniFile::ReadSections(const QString& section) const {
  bool exists = false;
  const QString group = d->groupOf(section, &exists);
  if (!exists) return {};
  if (!group.isEmpty()) d->settings.beginGroup(group);
  const QStringList groups = d->settings.childGroups();
  if (!group.isEmpty()) d->settings.endGroup();
  QStringList out;
  for (const QString& g : groups) out << decodeName(g);
  return out;
}

QStringList TRegIniFile::ReadSectionValues(const QString& section) const {
  bool exists = false;
  const QString group = d->groupOf(section, &exists);
  if (!exists) return {};
  QStringList out;
  if (!group.isEmpty()) d->settings.beginGroup(group);
  const QStringList keys = d->settings.childKeys();
  for (const QString& k : keys) out << decodeName(k) + u'=' + variantText(d->settings.value(k));
  if (!group.isEmpty()) d->settings.endGroup();
  return out;
}

bool TRegIniFile::SectionExists(const QString& section) const {
  bool exists = false;
  d->groupOf(section, &exists);
  return exists;
}

bool TRegIniFile::ValueExists(const QString& section, const QString& name) const {
  return !d->existingKey(section, name).isEmpty();
}

void TRegIniFile::EraseSection(const QString& section) {
  // An empty section would be the whole key: never erased by accident.
  if (keyParts(section).isEmpty()) return;
  bool exists = false;
  const QString group = d->groupOf(section, &exists);
  if (exists) d->settings.remove(group);
  storeChanged();
}

void TRegIniFile::DeleteKey(const QString& section, const QString& name) {
  const QString key = d->existingKey(section, name);
  if (key.isEmpty()) return;
  // QSettings::remove also drops a sub-section of the same name; a
  // registry value and a sub-key of one name are independent, so keep it.
  QList<QPair<QString, QVariant>> keep;
  d->settings.beginGroup(key);
  for (const QString& k : d->settings.allKeys()) keep.append({joinGroup(key, k), d->settings.value(k)});
  d->settings.endGroup();
  d->settings.remove(key);
  for (const auto& [k, v] : keep) d->settings.setValue(k, v);
  storeChanged();
}

bool TRegIniFile::Flush() {
  QDir().mkpath(QFileInfo(d->storeFile).absolutePath());
  d->settings.sync();
  storeChanged();
  return d->settings.status() == QSettings::NoError;
}

QString TRegIniFile::FileName() const { return d->fileName; }

QStringList TRegIniFile::TakeRefusals() {
  QStringList told;
  told.swap(refusals().untold);
  return told;
}

void TRegIniFile::SetConfigFolder(const QString& folder) { configFolderOverride() = folder; }

QString TRegIniFile::ConfigFolder() {
  if (!configFolderOverride().isEmpty()) return configFolderOverride();
  const QString env = qEnvironmentVariable("CORDWANE_CONFIG_DIR");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString TRegIniFile::FileNameForKey(const QString& key) {
  QStringList parts = keyParts(key);
  if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
    parts.removeFirst();
  // Each part becomes at most one file-name component.
  for (QString& p : parts) {
    p.replace(u'/', u'_');
    if (p == QLatin1String(".") || p == QLatin1String("..")) p = QStringLiteral("_");
  }
  QDir folder(ConfigFolder());
  if (parts.isEmpty()) return folder.filePath(QStringLiteral("Settings.ini"));
  if (parts.size() == 1) return folder.filePath(parts[0] + QLatin1String(".ini"));
  return QDir(folder.filePath(parts[0])).filePath(parts[1] + QLatin1String(".ini"));
}

} // namespace plat

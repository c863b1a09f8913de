/*
 * Keeps the sections and keys of an INI text in memory, in the order they first appeared, with
 * indexes by case-folded name for lookup. LoadFromFile checks and reads a file and passes its
 * bytes to SetText, which replaces the whole content; the readers then go through Find and the
 * writers through Put. Text and UpdateFile turn the content back into bytes. A budget set by
 * SetText bounds the item counts that ReadCount hands out, so LimitCounts and ReadCount belong
 * after loading.
 */
#include "MemIniFile.h"

#include "FloatText.h"
#include "WholeFile.h"
#include "WindowsText.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

// Used for the indexes only; the stored names keep the spelling they first had.
QString Folded(const QString& name) { return name.toCaseFolded(); }

QString DecodeLine(QByteArrayView bytes) {
  // Most lines are plain ASCII, which both readings agree on.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return QString::fromLatin1(bytes.data(), bytes.size());
  // A mark at the start of a line is a character of it: only the one at the
  // start of the text is dropped, by SetText. A line that is no UTF-8 comes
  // from a file a Windows installation wrote in its code page.
  return FromUtf8OrCp1252(bytes);
}

} // namespace

// Comments, blank lines and lines without a usable key are dropped here, so Text does not give
// them back. The key count must be zero before parsing, since Put adds to it and the budget is
// made from it.
void TMemIniFile::SetText(const QByteArray& text) {
  sections_.clear();
  sectionIndex_.clear();
  keyCount_ = 0;
  refusal_.clear();
  longestLine_ = 0;
  QByteArrayView rest(text);
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  Section* current = nullptr;  // re-taken at every section line (the vector grows)
  while (!rest.isEmpty()) {
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != '\n' && rest[end] != '\r') ++end;
    longestLine_ = std::max(longestLine_, end);
    const QString line = DecodeLine(rest.first(end));
    // The last line may have no break: end is then the size, and end + 1 would lie past it. A CR
    // LF pair yields one extra empty line, which is skipped below.
    rest = rest.sliced(std::min(end + 1, rest.size()));
    // Blanks before a section or key carry nothing, whatever kind of blank.
    qsizetype start = 0;
    while (start < line.size() && line.at(start).isSpace()) ++start;
    const QStringView body = QStringView(line).sliced(start);
    if (body.isEmpty() || body.front() == u';') continue;
    if (body.front() == u'[') {
      const qsizetype close = body.indexOf(u']');
      // A heading without "]" is ignored and the section before it stays current, so the keys that
      // follow go there.
      if (close < 0) continue;
      current = &SectionForWrite(body.sliced(1, close - 1).trimmed().toString());
      continue;
    }
    const qsizetype eq = body.indexOf(u'=');
    // Drops keys that stand before the first section, and lines such as "=5".
    if (!current || eq <= 0) continue;
    const QString key = body.first(eq).trimmed().toString();
    if (key.isEmpty()) continue;
    // The first of repeated keys wins: "A=1" followed by "a=2" in one section leaves 1. Blanks
    // around the value are kept; the number readers allow for them.
    Put(*current, key, body.sliced(eq + 1).toString(), false);
  }
  countBudget_ = keyCount_ + CountAllowance;
}

void TMemIniFile::LimitCounts(qint64 items) {
  // Can only lower what is left of the budget; a negative number of items counts as 0 and still
  // leaves CountAllowance.
  countBudget_ = std::min(countBudget_, std::max<qint64>(0, items) + CountAllowance);
}

bool TMemIniFile::LoadFromFile(const QString& path, QString& error, qint64 maxBytes) {
  maxBytes = std::clamp<qint64>(maxBytes, 0, MaxFileSize);
  // Emptied first, so a failed load leaves no content of an earlier file behind.
  SetText(QByteArray());
  error.clear();
  // Opened without blocking and checked on the open file itself: a named
  // pipe or a device put under the name is never read.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = QStringLiteral("The file %1 cannot be opened.").arg(path);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = QStringLiteral("%1 is not a regular file.").arg(path);
    return false;
  }
  if (st.st_size > maxBytes) {
    ::close(fd);
    error = QStringLiteral("The file %1 is larger than %2 MB.").arg(path).arg(double(maxBytes) / (1024 * 1024));
    return false;
  }
  // Once open succeeds, the file object owns the descriptor and closes it on the later returns;
  // until then each failure must close it by hand.
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    error = file.errorString();
    return false;
  }
  // The size may change while it is read: never more than the limit.
  const QByteArray bytes = file.read(maxBytes + 1);
  // One byte more than the limit was asked for, so a file that grew after the size check shows
  // itself by maxBytes + 1 bytes.
  if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes) {
    error = bytes.size() > maxBytes ? QStringLiteral("The file %1 is too large.").arg(path) : file.errorString();
    return false;
  }
  SetText(bytes);
  return true;
}

// The pointer leads into the stored values and holds only until the content is next changed.
const QString* TMemIniFile::Find(const QString& section, const QString& key) const {
  const auto s = sectionIndex_.constFind(Folded(section));
  if (s == sectionIndex_.cend()) return nullptr;
  const Section& sec = sections_[std::size_t(*s)];
  const auto k = sec.index.constFind(Folded(key));
  if (k == sec.index.cend()) return nullptr;
  return &sec.values[std::size_t(*k)].second;
}

QString TMemIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const QString* v = Find(section, key);
  return v ? *v : def;
}

// The whole text must be a number that fits an int: " 12 " gives 12, while "12px" and "3000000000"
// give def.
int TMemIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const QString* v = Find(section, key);
  if (!v) return def;
  bool ok = false;
  const int n = v->trimmed().toInt(&ok, 10);
  return ok ? n : def;
}

// Only whole numbers count: "-1" is true, "0" is false, and "true" gives def.
bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  const QString* v = Find(section, key);
  if (!v) return def;
  bool ok = false;
  const qlonglong n = v->trimmed().toLongLong(&ok, 10);
  return ok ? n != 0 : def;
}

double TMemIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
  const QString* v = Find(section, key);
  if (!v) return def;
  bool ok = false;
  const double n = TextToFloat(*v, &ok);
  // Infinities and NaN are no numbers of a drawing.
  return ok && std::isfinite(n) ? n : def;
}

bool TMemIniFile::SectionExists(const QString& section) const {
  return sectionIndex_.contains(Folded(section));
}

bool TMemIniFile::ValueExists(const QString& section, const QString& key) const { return Find(section, key); }

// Not const, because a granted count is taken off the budget shared by all counts: with 100 left,
// a count of 60 leaves 40, and a following 50 is refused and read as 0. A missing, unreadable or
// non-positive count gives 0 without a refusal.
int TMemIniFile::ReadCount(const QString& section, const QString& key, qint64 limit) {
  const QString* v = Find(section, key);
  if (!v) return 0;
  bool ok = false;
  const qlonglong n = v->trimmed().toLongLong(&ok, 10);
  if (!ok || n <= 0) return 0;
  // The bound by INT_MAX keeps the cast at the end exact, even for a larger limit.
  if (n > std::min<qint64>(limit, INT_MAX)) {
    Refuse(QStringLiteral("the count \"%1\" of [%2] is %3, and a file holds at most %4 of these")
               .arg(key, section)
               .arg(n)
               .arg(limit));
    return 0;
  }
  if (n > countBudget_) {
    Refuse(QStringLiteral("the count \"%1\" of [%2] is %3, more items than the file describes or a file holds")
               .arg(key, section)
               .arg(n));
    return 0;
  }
  countBudget_ -= n;
  return int(n);
}

void TMemIniFile::Refuse(const QString& why) {
  // The first reason stays until SetText clears it.
  if (refusal_.isEmpty()) refusal_ = why;
}

// The reference holds only until another section is added, as the vector may move. The indexes
// store positions, which stay right when it grows.
TMemIniFile::Section& TMemIniFile::SectionForWrite(const QString& section) {
  const QString folded = Folded(section);
  const auto it = sectionIndex_.constFind(folded);
  if (it != sectionIndex_.cend()) return sections_[std::size_t(*it)];
  sectionIndex_.insert(folded, int(sections_.size()));
  sections_.push_back(Section{section, {}, {}});
  return sections_.back();
}

// Parsing passes replace as false, writing as true. A replaced value keeps the key's old place and
// spelling.
void TMemIniFile::Put(Section& s, const QString& key, const QString& value, bool replace) {
  const QString folded = Folded(key);
  const auto it = s.index.constFind(folded);
  if (it != s.index.cend()) {
    if (replace) s.values[std::size_t(*it)].second = value;
    return;
  }
  s.index.insert(folded, int(s.values.size()));
  s.values.emplace_back(key, value);
  ++keyCount_;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QString line = value;
  // One value, one line: a break would start keys or sections of its own.
  line.replace(u'\r', u' ');
  line.replace(u'\n', u' ');
  Put(SectionForWrite(section), key, line, true);
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMemIniFile::WriteFloat(const QString& section, const QString& key, double value) {
  // At most 15 digits are written, so 0.1 + 0.2 is stored as 0.3 and may not read back as the
  // identical double.
  WriteString(section, key, FloatToGeneralText(value));
}

QByteArray TMemIniFile::Text() const {
  QByteArray out;
  for (const Section& s : sections_) {
    out += '[' + s.name.toUtf8() + "]\r\n";
    for (const auto& [key, value] : s.values) out += key.toUtf8() + '=' + value.toUtf8() + "\r\n";
    out += "\r\n";
  }
  return out;
}

bool TMemIniFile::UpdateFile(const QString& path, QString& error) const {
  const QByteArray text = Text();
  // A short write makes the callback return false, so it counts as a failure.
  return WriteWholeFile(
      path, [&text](QIODevice& device) { return device.write(text) == text.size(); }, error);
}

} // namespace plat

#pragma once
// An INI text held in memory: read from a file or bytes, or built up key by
// key and then written out as a whole. The exchange files (templates and
// cross-sections carried between installations) are written and read with
// it.
//
// Reading:
// - Lines end in CR LF, LF or CR; a UTF-8 byte-order mark at the start is
//   skipped. Each line is decoded as UTF-8 when it is valid UTF-8, otherwise
//   as Windows-1252 (files written by installations on Windows, in their
//   code page).
// - "[name]" starts a section; "key=value" is a value of the current
//   section. The key is taken without surrounding blanks; the value is
//   everything after the first "=", unchanged (no blanks or quotes removed).
//   Lines before the first section, lines without "=" or with an empty key,
//   and lines starting with ";" carry nothing.
// - Section and key names compare without regard to case. A section that
//   occurs twice is one section; a key that occurs twice in a section keeps
//   its first value.
// - A missing key, or a value that does not convert, gives the default the
//   caller passes. Integers are decimal with an optional sign; reals take
//   "." or "," as the decimal separator; booleans are integers, any
//   non-zero value is true.
// - Counts of lists come through ReadCount, which never hands out more items
//   in total than the text holds keys (plus a small allowance for items the
//   text leaves to their defaults), nor more items for one list than the
//   caller's limit: a damaged or hostile count cannot make a reader allocate
//   without bound. A count beyond either reads as 0 and makes the text
//   refused (Refusal), so that a reader can turn the whole file down.
// - LoadFromFile reads only a regular file of at most MaxFileSize bytes (or
//   the caller's smaller limit), checked before anything is read.
//
// Writing:
// - Sections appear in the order they were first written, keys within a
//   section likewise; writing a key again replaces its value in place.
// - A value is written on one line: a line break in it becomes a blank.
// - Reals are written with "." and at most 15 significant digits
//   (FloatToGeneralText), so the text reads the same under any regional
//   settings.
// - The text is UTF-8 with CR LF line ends, an empty line after each
//   section. UpdateFile writes it to a temporary file beside the target and
//   renames it over the target only when it is complete (WriteWholeFile): a
//   failed write leaves the old file whole.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <climits>
#include <vector>

namespace plat {

class TMemIniFile {
public:
  static constexpr qint64 MaxFileSize = 128 * 1024 * 1024;
  // Items ReadCount hands out beyond the number of keys of the text.
  static constexpr qint64 CountAllowance = 256;

  TMemIniFile() = default;

  // Replaces the contents by the parsed text.
  void SetText(const QByteArray& text);
  // Reads the file; false, with the reason in `error`, when it is not a
  // regular file, is too large or cannot be read (the contents are then
  // empty).
  bool LoadFromFile(const QString& path, QString& error, qint64 maxBytes = MaxFileSize);

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  double ReadFloat(const QString& section, const QString& key, double def) const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Number of values the text holds.
  qint64 KeyCount() const { return keyCount_; }

  // The count of a list: the integer (default 0), 0 when negative. It uses
  // up that much of the text's allowance. A count above `limit` or above
  // what remains of the allowance reads as 0 and refuses the text.
  int ReadCount(const QString& section, const QString& key, qint64 limit = INT_MAX);
  // At most this many items in all (plus the allowance) for the counts read
  // from now on, however many keys the text holds.
  void LimitCounts(qint64 items);
  // Refuses the text for a reason a reader found (the first one is kept).
  void Refuse(const QString& why);
  // Why the text was refused since it was set; empty when it was not.
  const QString& Refusal() const { return refusal_; }
  // The length in bytes of the longest line of the text set.
  qsizetype LongestLine() const { return longestLine_; }

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void WriteFloat(const QString& section, const QString& key, double value);

  // The whole text as written to a file.
  QByteArray Text() const;
  // Writes Text() to the path as a whole; false with the reason in `error`.
  bool UpdateFile(const QString& path, QString& error) const;

private:
  struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> values;
    QHash<QString, int> index;  // folded key -> position in values
  };
  const QString* Find(const QString& section, const QString& key) const;
  Section& SectionForWrite(const QString& section);
  void Put(Section& s, const QString& key, const QString& value, bool replace);

  std::vector<Section> sections_;
  QHash<QString, int> sectionIndex_;  // folded name -> position in sections_
  qint64 keyCount_ = 0;
  qint64 countBudget_ = CountAllowance;
  QString refusal_;
  qsizetype longestLine_ = 0;
};

} // namespace plat

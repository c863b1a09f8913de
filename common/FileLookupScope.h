#pragma once
// Remembers the file look-ups of pattern fills while one paint lasts.
//
// A page paint fills every layer of every column from a few pattern bitmaps
// and asks the file system the same questions thousands of times: which file
// a name finds in the bitmap folder (letter case aside) and whether that file
// changed. While a scope lives on a thread the answers are asked once and
// remembered; scopes nest (an inner one uses the outer one's answers), and
// when the outermost ends everything is forgotten, so the next paint sees
// files that changed in between.

#include "Color.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <array>
#include <optional>

class TFileLookupScope {
public:
  using Stamp = std::array<qint64, 3>; // modified, changed (ns), size; size -1: no regular file

  TFileLookupScope();
  ~TFileLookupScope();
  TFileLookupScope(const TFileLookupScope&) = delete;
  TFileLookupScope& operator=(const TFileLookupScope&) = delete;

  // The remembered answers of the thread's scope; nothing without a scope.
  static std::optional<QString> FoundFile(const QString& folder, const QString& name);
  static void RememberFoundFile(const QString& folder, const QString& name, const QString& path);
  static std::optional<Stamp> FileStamp(const QString& path);
  static void RememberFileStamp(const QString& path, const Stamp& stamp);
  // A pattern file as a fill names it, and the file that name finds ("" when none).
  static std::optional<QString> PatternFile(const QString& given);
  static void RememberPatternFile(const QString& given, const QString& path);
  // A pattern as fills load it: the file as a fill names it, recoloured to
  // the two colours or not. A null image when it could not be read.
  struct PatternKey {
    QString given;
    bool recolour = false;
    TColor foreground = 0, background = 0;
    friend bool operator==(const PatternKey&, const PatternKey&) = default;
  };
  static std::optional<QImage> LoadedPattern(const PatternKey& key);
  static void RememberLoadedPattern(const PatternKey& key, const QImage& pattern);
  // The bitmap file of a library's pattern symbol in a folder ("" when none).
  struct SymbolKey {
    QString folder, library;
    int symbol = 0;
    friend bool operator==(const SymbolKey&, const SymbolKey&) = default;
  };
  static std::optional<QString> SymbolFile(const SymbolKey& key);
  static void RememberSymbolFile(const SymbolKey& key, const QString& path);

private:
  struct Memo {
    QHash<QString, QString> found; // folder '\n' name -> path ("" when none)
    QHash<QString, Stamp> stamps;
    QHash<QString, QString> patterns;
    QHash<PatternKey, QImage> loaded;
    QHash<SymbolKey, QString> symbols;
  };
  static thread_local Memo* active_;
  Memo* own_ = nullptr;
};

size_t qHash(const TFileLookupScope::PatternKey& key, size_t seed = 0);
size_t qHash(const TFileLookupScope::SymbolKey& key, size_t seed = 0);

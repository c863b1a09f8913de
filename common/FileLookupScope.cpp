#include "FileLookupScope.h"

thread_local TFileLookupScope::Memo* TFileLookupScope::active_ = nullptr;

size_t qHash(const TFileLookupScope::PatternKey& k, size_t seed) {
  return qHashMulti(seed, k.given, k.recolour, quint32(k.foreground), quint32(k.background));
}

size_t qHash(const TFileLookupScope::SymbolKey& k, size_t seed) {
  return qHashMulti(seed, k.folder, k.library, k.symbol);
}

namespace {
QString FoundKey(const QString& folder, const QString& name) { return folder + QLatin1Char('\n') + name; }
} // namespace

TFileLookupScope::TFileLookupScope() {
  if (active_) return;
  own_ = new Memo;
  active_ = own_;
}

TFileLookupScope::~TFileLookupScope() {
  if (!own_) return;
  active_ = nullptr;
  delete own_;
}

std::optional<QString> TFileLookupScope::FoundFile(const QString& folder, const QString& name) {
  if (!active_) return std::nullopt;
  const auto it = active_->found.constFind(FoundKey(folder, name));
  if (it == active_->found.cend()) return std::nullopt;
  return *it;
}

void TFileLookupScope::RememberFoundFile(const QString& folder, const QString& name, const QString& path) {
  if (active_) active_->found.insert(FoundKey(folder, name), path);
}

std::optional<TFileLookupScope::Stamp> TFileLookupScope::FileStamp(const QString& path) {
  if (!active_) return std::nullopt;
  const auto it = active_->stamps.constFind(path);
  if (it == active_->stamps.cend()) return std::nullopt;
  return *it;
}

void TFileLookupScope::RememberFileStamp(const QString& path, const Stamp& stamp) {
  if (active_) active_->stamps.insert(path, stamp);
}

std::optional<QString> TFileLookupScope::PatternFile(const QString& given) {
  if (!active_) return std::nullopt;
  const auto it = active_->patterns.constFind(given);
  if (it == active_->patterns.cend()) return std::nullopt;
  return *it;
}

void TFileLookupScope::RememberPatternFile(const QString& given, const QString& path) {
  if (active_) active_->patterns.insert(given, path);
}

std::optional<QImage> TFileLookupScope::LoadedPattern(const PatternKey& key) {
  if (!active_) return std::nullopt;
  const auto it = active_->loaded.constFind(key);
  if (it == active_->loaded.cend()) return std::nullopt;
  return *it;
}

void TFileLookupScope::RememberLoadedPattern(const PatternKey& key, const QImage& pattern) {
  if (active_) active_->loaded.insert(key, pattern);
}

std::optional<QString> TFileLookupScope::SymbolFile(const SymbolKey& key) {
  if (!active_) return std::nullopt;
  const auto it = active_->symbols.constFind(key);
  if (it == active_->symbols.cend()) return std::nullopt;
  return *it;
}

void TFileLookupScope::RememberSymbolFile(const SymbolKey& key, const QString& path) {
  if (active_) active_->symbols.insert(key, path);
}

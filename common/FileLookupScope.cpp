/*
 * Keeps one memo of file answers per thread for as long as the outermost scope object lives. That
 * scope allocates the memo and publishes it through active_, which the static functions read.
 * Without a memo the getters return nothing and the Remember functions do nothing, so both can be
 * called outside a scope. An empty result tells the caller to do the look-up itself and hand the
 * answer back.
 */
#include "FileLookupScope.h"

// One pointer per thread, so no locking is needed and threads do not share answers.
thread_local TFileLookupScope::Memo* TFileLookupScope::active_ = nullptr;

size_t qHash(const TFileLookupScope::PatternKey& k, size_t seed) {
  // Covers the same four fields that equality compares, so equal keys hash alike.
  return qHashMulti(seed, k.given, k.recolour, quint32(k.foreground), quint32(k.background));
}

size_t qHash(const TFileLookupScope::SymbolKey& k, size_t seed) {
  return qHashMulti(seed, k.folder, k.library, k.symbol);
}

namespace {
// The line break keeps the parts apart: "ab" with "c" and "a" with "bc" would otherwise share the
// key "abc".
QString FoundKey(const QString& folder, const QString& name) { return folder + QLatin1Char('\n') + name; }

// The answer kept in `table` for `key`; nothing without a scope or an answer.
template <class K, class V>
std::optional<V> Known(const QHash<K, V>* table, const K& key) {
  if (!table) return std::nullopt;
  const auto it = table->constFind(key);
  // Nothing means "not asked yet". A remembered empty path or null image is returned as an answer,
  // so a failed look-up is not repeated either.
  if (it == table->cend()) return std::nullopt;
  return *it;
}

template <class K, class V>
void Keep(QHash<K, V>* table, const K& key, const V& value) {
  if (table) table->insert(key, value);
}
} // namespace

TFileLookupScope::TFileLookupScope() {
  // A nested scope leaves own_ null, which makes its destructor do nothing.
  if (active_) return;
  own_ = new Memo;
  active_ = own_;
}

TFileLookupScope::~TFileLookupScope() {
  if (!own_) return;
  // Scopes must end on the thread they began on, inner ones first; once the owner is gone, a
  // remaining inner scope finds no answers.
  active_ = nullptr;
  delete own_;
}

std::optional<QString> TFileLookupScope::FoundFile(const QString& folder, const QString& name) {
  return Known(active_ ? &active_->found : nullptr, FoundKey(folder, name));
}

void TFileLookupScope::RememberFoundFile(const QString& folder, const QString& name, const QString& path) {
  Keep(active_ ? &active_->found : nullptr, FoundKey(folder, name), path);
}

std::optional<TFileLookupScope::Stamp> TFileLookupScope::FileStamp(const QString& path) {
  return Known(active_ ? &active_->stamps : nullptr, path);
}

void TFileLookupScope::RememberFileStamp(const QString& path, const Stamp& stamp) {
  Keep(active_ ? &active_->stamps : nullptr, path, stamp);
}

std::optional<QString> TFileLookupScope::PatternFile(const QString& given) {
  return Known(active_ ? &active_->patterns : nullptr, given);
}

void TFileLookupScope::RememberPatternFile(const QString& given, const QString& path) {
  Keep(active_ ? &active_->patterns : nullptr, given, path);
}

std::optional<QImage> TFileLookupScope::LoadedPattern(const PatternKey& key) {
  return Known(active_ ? &active_->loaded : nullptr, key);
}

void TFileLookupScope::RememberLoadedPattern(const PatternKey& key, const QImage& pattern) {
  Keep(active_ ? &active_->loaded : nullptr, key, pattern);
}

std::optional<QString> TFileLookupScope::SymbolFile(const SymbolKey& key) {
  return Known(active_ ? &active_->symbols : nullptr, key);
}

void TFileLookupScope::RememberSymbolFile(const SymbolKey& key, const QString& path) {
  Keep(active_ ? &active_->symbols : nullptr, key, path);
}

#pragma once
// What a function makes of an SQL text, kept for the whole program: every
// connection (a log database is opened for each load) runs the same few
// hundred texts. Safe across threads; forgets all once it holds `kMostTexts`.
#include <QHash>
#include <QString>
#include <mutex>

namespace plat {

template <class Value>
class ProgramTextCache {
public:
  explicit ProgramTextCache(Value (*make)(const QString&)) : make_(make) {}

  Value Get(const QString& text) {
    {
      const std::lock_guard<std::mutex> hold(lock_);
      const auto it = known_.constFind(text);
      if (it != known_.constEnd()) return *it;
    }
    Value value = make_(text); // outside the lock: making may take a while
    const std::lock_guard<std::mutex> hold(lock_);
    if (known_.size() >= kMostTexts) known_.clear();
    known_.insert(text, value);
    return value;
  }

private:
  static constexpr qsizetype kMostTexts = 512;
  Value (*make_)(const QString&);
  std::mutex lock_;
  QHash<QString, Value> known_;
};

} // namespace plat

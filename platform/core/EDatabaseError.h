#pragma once
// The one error type of the database layer.
#include <QString>
#include <stdexcept>

namespace plat {

// A database error: the engine's message (what()), the statement it came
// from (empty when none) and the engine's result code (0 when the error was
// found by this layer).
class EDatabaseError : public std::runtime_error {
 public:
  explicit EDatabaseError(const QString& message, const QString& sql = QString(), int code = 0);
  QString Message() const { return m_message; }
  QString Sql() const { return m_sql; }
  int Code() const { return m_code; }
  // The name messages show before the text ("Error saving ... " + name + text).
  static const char* ClassName() { return "EDatabaseError"; }

 private:
  QString m_message;
  QString m_sql;
  int m_code;
};

} // namespace plat

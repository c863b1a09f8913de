#pragma once
// A transaction guard on a Database.

namespace plat {

class Database;

// Rolls back unless Commit() was called. Nested guards use savepoints.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit();
  void Rollback();
  bool Active() const { return m_active; }

 private:
  Database& m_db;
  int m_level;
  bool m_active = true;
};

} // namespace plat

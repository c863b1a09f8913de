/*
 * Ties one level of the database's transaction nesting to a C++ scope, checking the depth noted at
 * the start against the current one before it ends anything.
 */
#include "Transaction.h"

#include "Database.h"

namespace plat {

Transaction::Transaction(Database& db) : m_db(db) {
  m_db.BeginTransaction();
  m_level = m_db.TransactionDepth();
}

Transaction::~Transaction() {
  if (!m_active) return;
  try {
    Rollback();
  } catch (...) {
    // Nothing more can be done; the engine drops the transaction on close.
  }
}

void Transaction::Commit() {
  if (!m_active) throw EDatabaseError(QStringLiteral("The transaction has already ended."));
  if (m_db.TransactionDepth() < m_level) {
    m_active = false;
    throw EDatabaseError(QStringLiteral("The transaction was rolled back by the database engine."));
  }
  // This throws with the guard still active, so it can commit once the inner level has ended.
  if (m_db.TransactionDepth() > m_level)
    throw EDatabaseError(QStringLiteral("An inner transaction is still open."));
  m_db.Commit();
  m_active = false;
}

void Transaction::Rollback() {
  if (!m_active) return;
  // Cleared first, so that a rollback that throws is not tried again by the destructor.
  m_active = false;
  while (m_db.TransactionDepth() >= m_level && m_db.TransactionDepth() > 0) m_db.Rollback();
}

} // namespace plat

#include "Database.h"

#include "RegularFile.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace plat {

// ---------------------------------------------------------------------------
// Errors and names

EDatabaseError::EDatabaseError(const QString& message, const QString& sql, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql), m_code(code) {}

QString QuoteIdent(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---------------------------------------------------------------------------
// SQL text: a small tokenizer and the dialect translation

namespace {

enum class Tok { Space, Word, Ident, String, Number, Param, LParen, RParen, Comma, Semicolon, Other };

struct Token {
  Tok kind;
  QString text;  // as written; for Ident the bare name
};

bool IsWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

std::vector<Token> Tokenize(const QString& s) {
  std::vector<Token> out;
  const int n = int(s.size());
  int i = 0;
  auto take = [&](Tok kind, int from, int to) { out.push_back({kind, s.mid(from, to - from)}); };
  while (i < n) {
    const QChar c = s[i];
    const int start = i;
    if (c.isSpace()) {
      while (i < n && s[i].isSpace()) ++i;
      take(Tok::Space, start, i);
    } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
      while (i < n && s[i] != QLatin1Char('\n')) ++i;
      take(Tok::Space, start, i);
    } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
      const int end = int(s.indexOf(QLatin1String("*/"), i + 2));
      i = end < 0 ? n : end + 2;
      take(Tok::Space, start, i);
    } else if (c == QLatin1Char('\'')) {
      ++i;
      while (i < n) {
        if (s[i] == QLatin1Char('\'')) {
          if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        ++i;
      }
      take(Tok::String, start, i);
    } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
      // Quoted name; the quote character doubled stands for itself.
      QString name;
      ++i;
      while (i < n) {
        if (s[i] == c) {
          if (i + 1 < n && s[i + 1] == c) {
            name += c;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        name += s[i++];
      }
      out.push_back({Tok::Ident, name});
    } else if (c == QLatin1Char('[')) {
      const int end = int(s.indexOf(QLatin1Char(']'), i + 1));
      i = end < 0 ? n : end + 1;
      out.push_back({Tok::Ident, s.mid(start + 1, (end < 0 ? n : end) - start - 1)});
    } else if (c == QLatin1Char(':') && i + 1 < n && IsWordStart(s[i + 1])) {
      ++i;
      while (i < n && IsWordChar(s[i])) ++i;
      take(Tok::Param, start, i);
    } else if (IsWordStart(c)) {
      while (i < n && IsWordChar(s[i])) ++i;
      take(Tok::Word, start, i);
    } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
      while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.'))) {
        const QChar e = s[i].toUpper();
        ++i;
        if (e == QLatin1Char('E') && i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) ++i;
      }
      take(Tok::Number, start, i);
    } else if (c == QLatin1Char('(')) {
      take(Tok::LParen, i, i + 1), ++i;
    } else if (c == QLatin1Char(')')) {
      take(Tok::RParen, i, i + 1), ++i;
    } else if (c == QLatin1Char(',')) {
      take(Tok::Comma, i, i + 1), ++i;
    } else if (c == QLatin1Char(';')) {
      take(Tok::Semicolon, i, i + 1), ++i;
    } else {
      static const char* const pairs[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};
      int len = 1;
      for (const char* p : pairs)
        if (s.mid(i, 2) == QLatin1String(p)) len = 2;
      take(Tok::Other, i, i + len);
      i += len;
    }
  }
  return out;
}

bool Is(const Token& t, const char* word) {
  return t.kind == Tok::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsAnyOf(const Token& t, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (Is(t, w)) return true;
  return false;
}

bool IsName(const Token& t) { return t.kind == Tok::Word || t.kind == Tok::Ident; }

// Writes tokens back as SQL; names become quoted.
QString Joined(const std::vector<Token>& toks, bool quoteWords = false) {
  QString out;
  Tok prev = Tok::LParen;
  for (const Token& t : toks) {
    if (t.kind == Tok::Space) continue;
    const bool tight =
        prev == Tok::LParen || t.kind == Tok::RParen || t.kind == Tok::Comma || t.kind == Tok::Semicolon;
    if (!out.isEmpty() && !tight) out += QLatin1Char(' ');
    if (t.kind == Tok::Ident || (quoteWords && t.kind == Tok::Word))
      out += QuoteIdent(t.text);
    else
      out += t.text;
    prev = t.kind;
  }
  return out;
}

QString Text(const Token& t) { return t.kind == Tok::Ident ? QuoteIdent(t.text) : t.text; }

// Type words of the desktop dialect, and what they become here.
struct TypeMap {
  const char* from;
  const char* to;  // nullptr: a counter
  bool text;
  bool keepSize;
};

const TypeMap kTypes[] = {
    {"TEXT", "TEXT", true, true},
    {"CHAR", "TEXT", true, true},
    {"VARCHAR", "TEXT", true, true},
    {"CHARACTER", "TEXT", true, true},
    {"CHARACTER VARYING", "TEXT", true, true},
    {"NATIONAL CHAR", "TEXT", true, true},
    {"NATIONAL CHARACTER", "TEXT", true, true},
    {"NATIONAL CHARACTER VARYING", "TEXT", true, true},
    {"NCHAR", "TEXT", true, true},
    {"NVARCHAR", "TEXT", true, true},
    {"STRING", "TEXT", true, true},
    {"ALPHANUMERIC", "TEXT", true, true},
    {"MEMO", "TEXT", true, false},
    {"LONGTEXT", "TEXT", true, false},
    {"LONGCHAR", "TEXT", true, false},
    {"NOTE", "TEXT", true, false},
    {"NTEXT", "TEXT", true, false},
    {"GUID", "TEXT", true, false},
    {"UNIQUEIDENTIFIER", "TEXT", true, false},
    {"LONG", "INTEGER", false, false},
    {"INT", "INTEGER", false, false},
    {"INTEGER", "INTEGER", false, false},
    {"INTEGER4", "INTEGER", false, false},
    {"SHORT", "INTEGER", false, false},
    {"SMALLINT", "INTEGER", false, false},
    {"INTEGER2", "INTEGER", false, false},
    {"BYTE", "INTEGER", false, false},
    {"TINYINT", "INTEGER", false, false},
    {"INTEGER1", "INTEGER", false, false},
    {"YESNO", "INTEGER", false, false},
    {"BIT", "INTEGER", false, false},
    {"LOGICAL", "INTEGER", false, false},
    {"LOGICAL1", "INTEGER", false, false},
    {"BOOLEAN", "INTEGER", false, false},
    {"COUNTER", nullptr, false, false},
    {"AUTOINCREMENT", nullptr, false, false},
    {"IDENTITY", nullptr, false, false},
    {"DOUBLE", "REAL", false, false},
    {"DOUBLE PRECISION", "REAL", false, false},
    {"FLOAT", "REAL", false, false},
    {"FLOAT8", "REAL", false, false},
    {"IEEEDOUBLE", "REAL", false, false},
    {"NUMBER", "REAL", false, false},
    {"REAL", "REAL", false, false},
    {"SINGLE", "REAL", false, false},
    {"FLOAT4", "REAL", false, false},
    {"IEEESINGLE", "REAL", false, false},
    {"CURRENCY", "REAL", false, false},
    {"MONEY", "REAL", false, false},
    {"DATETIME", "DATETIME", false, false},
    {"DATE", "DATETIME", false, false},
    {"TIME", "DATETIME", false, false},
    {"TIMESTAMP", "DATETIME", false, false},
    {"LONGBINARY", "BLOB", false, false},
    {"OLEOBJECT", "BLOB", false, false},
    {"GENERAL", "BLOB", false, false},
    {"BINARY", "BLOB", false, false},
    {"VARBINARY", "BLOB", false, false},
    {"IMAGE", "BLOB", false, false},
};

// Words that end a column's type and begin its constraints.
bool IsConstraintWord(const Token& t) {
  return IsAnyOf(t, {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                     "REFERENCES", "GENERATED", "AS", "WITH"});
}

using Tokens = std::vector<Token>;

Tokens Solid(const Tokens& toks) {
  Tokens out;
  for (const Token& t : toks)
    if (t.kind != Tok::Space) out.push_back(t);
  return out;
}

// Splits at commas outside parentheses.
std::vector<Tokens> SplitItems(const Tokens& toks) {
  std::vector<Tokens> items(1);
  int depth = 0;
  for (const Token& t : toks) {
    if (t.kind == Tok::LParen) ++depth;
    if (t.kind == Tok::RParen) --depth;
    if (t.kind == Tok::Comma && depth == 0)
      items.emplace_back();
    else
      items.back().push_back(t);
  }
  return items;
}

// Index of the parenthesis that closes the one at 'open', or -1.
int Closing(const Tokens& toks, int open) {
  int depth = 0;
  for (int i = open; i < int(toks.size()); ++i) {
    if (toks[i].kind == Tok::LParen) ++depth;
    if (toks[i].kind == Tok::RParen && --depth == 0) return i;
  }
  return -1;
}

// A table constraint (CONSTRAINT n PRIMARY KEY (a, b), UNIQUE (..), ...):
// the index name and the listed columns are quoted.
QString TableConstraint(const Tokens& item) {
  Tokens out;
  for (int i = 0; i < int(item.size()); ++i) {
    const Token& t = item[i];
    if (Is(t, "CONSTRAINT") && i + 1 < int(item.size()) && IsName(item[i + 1])) {
      out.push_back(t);
      out.push_back({Tok::Ident, item[++i].text});
    } else if (Is(t, "CHECK")) {
      out.insert(out.end(), item.begin() + i, item.end());
      break;
    } else if (t.kind == Tok::LParen) {
      const int close = Closing(item, i);
      if (close < 0) {
        out.insert(out.end(), item.begin() + i, item.end());
        break;
      }
      for (int k = i; k <= close; ++k) {
        Token c = item[k];
        if (c.kind == Tok::Word && !IsAnyOf(c, {"ASC", "DESC"})) c.kind = Tok::Ident;
        out.push_back(c);
      }
      i = close;
    } else if (Is(t, "REFERENCES") && i + 1 < int(item.size()) && IsName(item[i + 1])) {
      out.push_back(t);
      out.push_back({Tok::Ident, item[++i].text});
    } else {
      out.push_back(t);
    }
  }
  return Joined(out);
}

// The names a table-level PRIMARY KEY lists (upper case), or empty.
QStringList PrimaryKeyColumns(const Tokens& item) {
  QStringList cols;
  for (int i = 0; i + 2 < int(item.size()); ++i) {
    if (Is(item[i], "PRIMARY") && Is(item[i + 1], "KEY") && item[i + 2].kind == Tok::LParen) {
      for (int k = i + 3; k < int(item.size()) && item[k].kind != Tok::RParen; ++k)
        if (IsName(item[k]) && !IsAnyOf(item[k], {"ASC", "DESC"})) cols << item[k].text.toUpper();
    }
  }
  return cols;
}

bool HasPrimaryKey(const Tokens& toks) {
  for (int i = 0; i + 1 < int(toks.size()); ++i)
    if (Is(toks[i], "PRIMARY") && Is(toks[i + 1], "KEY")) return true;
  return false;
}

// Drops "[CONSTRAINT name] PRIMARY KEY [ASC|DESC]" from a column's constraints.
Tokens WithoutPrimaryKey(const Tokens& rest) {
  Tokens out;
  for (int i = 0; i < int(rest.size()); ++i) {
    if (Is(rest[i], "CONSTRAINT") && i + 3 < int(rest.size()) && Is(rest[i + 2], "PRIMARY")) {
      i += 1;  // the name; PRIMARY KEY follows
      continue;
    }
    if (Is(rest[i], "PRIMARY") && i + 1 < int(rest.size()) && Is(rest[i + 1], "KEY")) {
      ++i;
      if (i + 1 < int(rest.size()) && IsAnyOf(rest[i + 1], {"ASC", "DESC"})) ++i;
      continue;
    }
    out.push_back(rest[i]);
  }
  return out;
}

enum class CounterUse { Plain, Key };

// One column definition: name, type (mapped), constraints. A text column gets
// COLLATE NOCASE unless it names a collation itself. A counter becomes the
// table's auto-numbered key when 'counter' is Key, else a plain integer.
QString ColumnDef(const Tokens& item, CounterUse counter) {
  if (item.empty() || !IsName(item[0])) return Joined(item);
  int i = 1;
  QStringList typeWords;
  while (i < int(item.size()) && item[i].kind == Tok::Word && !IsConstraintWord(item[i]))
    typeWords << item[i++].text;
  Tokens size;
  if (!typeWords.isEmpty() && i < int(item.size()) && item[i].kind == Tok::LParen) {
    const int close = Closing(item, i);
    if (close > 0) {
      size.assign(item.begin() + i, item.begin() + close + 1);
      i = close + 1;
    }
  }
  Tokens rest;
  for (; i < int(item.size()); ++i) {
    // Text compression options of the desktop engine mean nothing here.
    if (Is(item[i], "WITH") && i + 1 < int(item.size()) && IsAnyOf(item[i + 1], {"COMPRESSION", "COMP"})) {
      ++i;
      continue;
    }
    Token t = item[i];
    if ((Is(t, "CONSTRAINT") || Is(t, "REFERENCES")) && i + 1 < int(item.size()) && IsName(item[i + 1])) {
      rest.push_back(t);
      rest.push_back({Tok::Ident, item[++i].text});
      continue;
    }
    rest.push_back(t);
  }

  const QString joinedType = typeWords.join(QLatin1Char(' ')).toUpper();
  const TypeMap* mapped = nullptr;
  for (const TypeMap& m : kTypes)
    if (joinedType == QLatin1String(m.from)) mapped = &m;

  QString out = QuoteIdent(item[0].text);
  bool text = false;
  if (mapped && !mapped->to) {
    if (counter == CounterUse::Key) {
      out += QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
      rest = WithoutPrimaryKey(rest);
    } else {
      out += QLatin1String(" INTEGER");
    }
  } else if (mapped) {
    out += QLatin1Char(' ') + QLatin1String(mapped->to);
    if (mapped->keepSize && !size.empty()) out += Joined(size);
    text = mapped->text;
  } else if (!typeWords.isEmpty()) {
    // Unknown here: passed on as written; the engine decides.
    out += QLatin1Char(' ') + typeWords.join(QLatin1Char(' '));
    if (!size.empty()) out += Joined(size);
    const QString up = joinedType;
    text = up.contains(QLatin1String("CHAR")) || up.contains(QLatin1String("CLOB")) ||
           up.contains(QLatin1String("TEXT"));
  }
  bool collated = false;
  for (const Token& t : rest)
    if (Is(t, "COLLATE")) collated = true;
  if (!rest.empty()) out += QLatin1Char(' ') + Joined(rest);
  if (text && !collated) out += QLatin1String(" COLLATE NOCASE");
  return out;
}

bool IsCounter(const Tokens& item) {
  return item.size() >= 2 && IsName(item[0]) && IsAnyOf(item[1], {"COUNTER", "AUTOINCREMENT", "IDENTITY"});
}

bool IsTableConstraint(const Tokens& item) {
  return !item.empty() && IsAnyOf(item[0], {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"});
}

// CREATE TABLE name ( items ) [rest]
QString CreateTable(const Tokens& t, const QString& fallback) {
  int i = 2;
  Tokens head{t[0], t[1]};
  if (i + 2 < int(t.size()) && Is(t[i], "IF") && Is(t[i + 1], "NOT") && Is(t[i + 2], "EXISTS")) {
    head.insert(head.end(), t.begin() + i, t.begin() + i + 3);
    i += 3;
  }
  if (i + 1 >= int(t.size()) || !IsName(t[i]) || t[i + 1].kind != Tok::LParen) return fallback;
  const Token name = t[i];
  const int open = i + 1;
  const int close = Closing(t, open);
  if (close < 0) return fallback;
  std::vector<Tokens> items = SplitItems(Tokens(t.begin() + open + 1, t.begin() + close));

  // Where a counter column can be the table's auto-numbered key.
  int counterItem = -1;
  int keyConstraintItem = -1;
  int keys = 0;
  QStringList tableKey;
  for (int k = 0; k < int(items.size()); ++k) {
    if (IsTableConstraint(items[k])) {
      const QStringList cols = PrimaryKeyColumns(items[k]);
      if (!cols.isEmpty()) {
        tableKey = cols;
        keyConstraintItem = k;
        ++keys;
      }
    } else {
      if (IsCounter(items[k]) && counterItem < 0) counterItem = k;
      if (HasPrimaryKey(items[k])) ++keys;
    }
  }
  bool counterKey = false;
  if (counterItem >= 0) {
    const QString counterName = items[counterItem][0].text.toUpper();
    const bool ownKey = HasPrimaryKey(items[counterItem]);
    if (keys == 0 || (keys == 1 && ownKey && keyConstraintItem < 0))
      counterKey = true;
    else if (keys == 1 && tableKey == QStringList{counterName}) {
      counterKey = true;
      items.erase(items.begin() + keyConstraintItem);
      if (counterItem > keyConstraintItem) --counterItem;
    }
  }

  QStringList defs;
  for (int k = 0; k < int(items.size()); ++k) {
    if (items[k].empty()) return fallback;
    if (IsTableConstraint(items[k]))
      defs << TableConstraint(items[k]);
    else
      defs << ColumnDef(items[k], counterKey && k == counterItem ? CounterUse::Key : CounterUse::Plain);
  }
  Tokens tail(t.begin() + close + 1, t.end());
  while (!tail.empty() && tail.back().kind == Tok::Semicolon) tail.pop_back();
  QString out = Joined(head) + QLatin1Char(' ') + Text(Token{Tok::Ident, name.text}) + QLatin1String(" (") +
                defs.join(QLatin1String(", ")) + QLatin1Char(')');
  if (!tail.empty()) out += QLatin1Char(' ') + Joined(tail);
  return out;
}

// ALTER TABLE name ADD [COLUMN] definition
QString AlterTable(const Tokens& t, const QString& fallback) {
  if (t.size() < 5 || !IsName(t[2]) || !Is(t[3], "ADD")) return fallback;
  int i = 4;
  if (Is(t[i], "COLUMN")) ++i;
  Tokens def(t.begin() + i, t.end());
  while (!def.empty() && def.back().kind == Tok::Semicolon) def.pop_back();
  if (def.empty() || IsTableConstraint(def) || SplitItems(def).size() != 1) return fallback;
  return QLatin1String("ALTER TABLE ") + QuoteIdent(t[2].text) + QLatin1String(" ADD COLUMN ") +
         ColumnDef(def, CounterUse::Plain);
}

} // namespace

QString TranslateSql(const QString& sql) {
  const Tokens all = Tokenize(sql);

  // One statement only: nothing but blanks may follow a semicolon.
  bool ended = false;
  for (const Token& t : all) {
    if (t.kind == Tok::Semicolon)
      ended = true;
    else if (t.kind != Tok::Space && ended)
      throw EDatabaseError(QStringLiteral("Only one statement can be run at a time."), sql);
  }

  const Tokens t = Solid(all);
  if (t.empty()) return sql;

  if (t.size() >= 2 && Is(t[0], "CREATE") && Is(t[1], "TABLE")) {
    const QString out = CreateTable(t, QString());
    if (!out.isEmpty()) return out;
  } else if (t.size() >= 2 && Is(t[0], "ALTER") && Is(t[1], "TABLE")) {
    const QString out = AlterTable(t, QString());
    if (!out.isEmpty()) return out;
  }

  // Any other statement keeps its text; bracketed names become quoted ones.
  // In reading and writing statements the keyword INDEX has no place, so a
  // bare Index there is the column of that name. "DELETE * FROM" loses its *.
  const bool dml = IsAnyOf(t[0], {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE"});
  QString out;
  bool deleteStar = Is(t[0], "DELETE");
  bool first = true;
  bool skipSpace = false;
  for (const Token& tok : all) {
    if (tok.kind == Tok::Space) {
      if (!skipSpace) out += tok.text;
      skipSpace = false;
      continue;
    }
    skipSpace = false;
    if (deleteStar && !first) {
      deleteStar = false;
      if (tok.kind == Tok::Other && tok.text == QLatin1String("*")) {
        skipSpace = true;
        continue;
      }
    }
    first = false;
    if (tok.kind == Tok::Ident)
      out += QuoteIdent(tok.text);
    else if (dml && Is(tok, "INDEX"))
      out += QuoteIdent(tok.text);
    else
      out += tok.text;
  }
  return out;
}

// ---------------------------------------------------------------------------
// Database

namespace {

QString EngineMessage(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

} // namespace

Database::Database() = default;

Database::Database(const QString& fileName) : m_fileName(fileName) {}

Database::~Database() {
  Close();
  const std::set<Query*> queries = m_queries;
  for (Query* q : queries) q->Detached();
}

void Database::SetFileName(const QString& fileName) {
  if (fileName == m_fileName) return;
  Close();
  m_fileName = fileName;
}

void Database::Open(const QString& fileName, OpenMode mode) {
  SetFileName(fileName);
  Open(mode);
}

void Database::Open(OpenMode mode) {
  if (m_db) return;
  if (m_fileName.isEmpty()) throw EDatabaseError(QStringLiteral("No database file has been named."));
  // A folder, a pipe or a device is refused before the engine touches it:
  // reading a pipe would block, a device would stream without end.
  if (const QString kind = NonRegularFileKind(m_fileName); !kind.isEmpty())
    throw EDatabaseError(NonRegularFileMessage(m_fileName, kind, QStringLiteral("database file")), QString(),
                         SQLITE_CANTOPEN);
  int flags = SQLITE_OPEN_READWRITE;
  if (mode == OpenMode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
  sqlite3* db = nullptr;
  // An absolute path is never taken for a URI or for ":memory:".
  const QByteArray path = QFile::encodeName(QFileInfo(m_fileName).absoluteFilePath());
  int rc = sqlite3_open_v2(path.constData(), &db, flags, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 5000);
    // A double-quoted name is always a name: a misspelt or missing column
    // must fail, not be read as a text value that quietly matches nothing.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int*>(nullptr));
    // The engine reads the file first here, so a file that is not a database
    // is found now rather than at some later statement.
    rc = sqlite3_exec(db, "PRAGMA foreign_keys = OFF; SELECT count(*) FROM sqlite_master;", nullptr,
                      nullptr, nullptr);
  }
  if (rc != SQLITE_OK) {
    QString message = db ? EngineMessage(db) : QStringLiteral("out of memory");
    sqlite3_close(db);
    throw EDatabaseError(message + QLatin1String(": ") + QDir::toNativeSeparators(m_fileName), QString(), rc);
  }
  m_db = db;
  m_depth = 0;
}

void Database::Close() {
  for (Query* q : m_queries) q->Close();
  if (!m_db) return;
  // An open transaction is rolled back by the engine as the file is let go.
  sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_depth = 0;
}

sqlite3* Database::Handle() {
  if (!m_db) Open(OpenMode::Existing);
  return m_db;
}

void Database::ExecPlain(const char* sql) {
  sqlite3* db = Handle();
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw EDatabaseError(EngineMessage(db), QString::fromLatin1(sql), rc);
}

QStringList Database::TableNames() {
  Query q(this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                               "'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
  q.Open();
  QStringList names;
  for (; !q.Eof(); q.Next()) names << q.AsString(0);
  return names;
}

QStringList Database::ColumnNames(const QString& table) {
  Query q(this, QLatin1String("SELECT * FROM ") + QuoteIdent(table) + QLatin1String(" LIMIT 0"));
  q.Open();
  return q.FieldNames();
}

int Database::Execute(const QString& sql, const QVariantMap& params) {
  Query q(this, sql);
  for (auto it = params.begin(); it != params.end(); ++it) q.SetParam(it.key(), it.value());
  return q.ExecSQL();
}

qint64 Database::LastInsertRowId() { return sqlite3_last_insert_rowid(Handle()); }

namespace {
QByteArray SavepointName(int level) { return "cw_level_" + QByteArray::number(level); }
} // namespace

void Database::BeginTransaction() {
  Handle();
  if (m_depth > 0 && sqlite3_get_autocommit(m_db))
    throw EDatabaseError(QStringLiteral("The transaction was rolled back by the database engine."));
  if (m_depth == 0)
    ExecPlain("BEGIN IMMEDIATE");
  else
    ExecPlain(("SAVEPOINT " + SavepointName(m_depth)).constData());
  ++m_depth;
}

void Database::Commit() {
  if (m_depth == 0) throw EDatabaseError(QStringLiteral("No transaction is active."));
  if (!m_db || sqlite3_get_autocommit(m_db)) {
    m_depth = 0;
    throw EDatabaseError(QStringLiteral("The transaction was rolled back by the database engine."));
  }
  if (m_depth == 1) {
    ExecPlain("COMMIT");
  } else {
    ExecPlain(("RELEASE " + SavepointName(m_depth - 1)).constData());
  }
  --m_depth;
}

void Database::Rollback() {
  if (m_depth == 0) return;
  if (!m_db || sqlite3_get_autocommit(m_db)) {
    m_depth = 0;
    return;
  }
  if (m_depth == 1) {
    const int rc = sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
    if (rc != SQLITE_OK) throw EDatabaseError(EngineMessage(m_db), QStringLiteral("ROLLBACK"), rc);
  } else {
    const QByteArray sp = SavepointName(m_depth - 1);
    ExecPlain(("ROLLBACK TO " + sp + "; RELEASE " + sp).constData());
    --m_depth;
  }
}

// ---------------------------------------------------------------------------
// Transaction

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
  if (m_db.TransactionDepth() > m_level)
    throw EDatabaseError(QStringLiteral("An inner transaction is still open."));
  m_db.Commit();
  m_active = false;
}

void Transaction::Rollback() {
  if (!m_active) return;
  m_active = false;
  while (m_db.TransactionDepth() >= m_level && m_db.TransactionDepth() > 0) m_db.Rollback();
}

// ---------------------------------------------------------------------------
// Query

namespace {

struct StmtFree {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFree>;

enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity AffinityOf(const char* declared) {
  if (!declared || !*declared) return Affinity::Blob;
  const QByteArray up = QByteArray(declared).toUpper();
  if (up.contains("INT")) return Affinity::Integer;
  if (up.contains("CHAR") || up.contains("CLOB") || up.contains("TEXT")) return Affinity::Text;
  if (up.contains("BLOB")) return Affinity::Blob;
  if (up.contains("REAL") || up.contains("FLOA") || up.contains("DOUB")) return Affinity::Real;
  return Affinity::Numeric;
}

qint64 RoundToInt64(double v) {
  const double r = std::nearbyint(v);  // halves to even, as the stored data expects
  if (!(r >= double(std::numeric_limits<qint64>::min()))) return std::numeric_limits<qint64>::min();
  if (r >= double(std::numeric_limits<qint64>::max())) return std::numeric_limits<qint64>::max();
  return qint64(r);
}

QVariant ReadCell(sqlite3_stmt* st, int i, Affinity affinity) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      if (affinity == Affinity::Real) return QVariant(double(sqlite3_column_int64(st, i)));
      return QVariant(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: {
      // An infinity (a NaN is stored as NULL already) is no value any
      // reader could use: it reads as missing, like NULL.
      const double d = sqlite3_column_double(st, i);
      if (!std::isfinite(d)) return QVariant();
      if (affinity == Affinity::Integer) return QVariant(RoundToInt64(d));
      return QVariant(d);
    }
    case SQLITE_TEXT: {
      QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                       sqlite3_column_bytes(st, i));
      // "NaN" or "inf" kept as text in a number column reads as missing too.
      if (affinity != Affinity::Text && affinity != Affinity::Blob) {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (ok && !std::isfinite(d)) return QVariant();
      }
      return QVariant(text);
    }
    case SQLITE_BLOB: {
      const int n = sqlite3_column_bytes(st, i);
      const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
      return QVariant(n > 0 ? QByteArray(p, n) : QByteArray(""));
    }
    default:
      return QVariant();
  }
}

int Bind(sqlite3_stmt* st, int i, const QVariant& v) {
  if (!v.isValid() || v.isNull()) return sqlite3_bind_null(st, i);
  switch (v.typeId()) {
    case QMetaType::Bool:
      return sqlite3_bind_int64(st, i, v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      if (b.isEmpty()) return sqlite3_bind_zeroblob(st, i, 0);
      return sqlite3_bind_blob64(st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate:
      return sqlite3_bind_text(st, i, v.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                               SQLITE_TRANSIENT);
    case QMetaType::QDateTime:
      return sqlite3_bind_text(st, i, v.toDateTime().toString(Qt::ISODate).toUtf8().constData(), -1,
                               SQLITE_TRANSIENT);
    default: {
      const QByteArray text = v.toString().toUtf8();
      return sqlite3_bind_text64(st, i, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
  }
}

const QVariant& NullValue() {
  static const QVariant null;
  return null;
}

} // namespace

Query::Query(Database* db, const QString& sql) : m_sql(sql) { SetDatabase(db); }

Query::~Query() {
  if (m_db) m_db->Detach(this);
}

void Query::SetDatabase(Database* db) {
  Close();
  if (m_db) m_db->Detach(this);
  m_db = db;
  if (m_db) m_db->Attach(this);
}

void Query::Detached() {
  Close();
  m_db = nullptr;
}

Database& Query::Db() const {
  if (!m_db) throw EDatabaseError(QStringLiteral("The query has no database."), m_sql);
  return *m_db;
}

void Query::SetSQL(const QString& sql) {
  Close();
  m_sql = sql;
  m_params.clear();
}

void Query::ClearSQL() { SetSQL(QString()); }

void Query::AddSQL(const QString& line) {
  Close();
  if (!m_sql.isEmpty()) m_sql += QLatin1Char('\n');
  m_sql += line;
  m_params.clear();
}

QStringList Query::ParamNames() const {
  QStringList names;
  for (const Token& t : Tokenize(m_sql)) {
    if (t.kind != Tok::Param) continue;
    const QString name = t.text.mid(1);
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  }
  return names;
}

void Query::SetParam(const QString& name, const QVariant& value) {
  QString bare = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
  if (!ParamNames().contains(bare, Qt::CaseInsensitive))
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found.").arg(bare), m_sql);
  m_params.insert(bare.toUpper(), value);
}

QVariant Query::Param(const QString& name) const {
  const QString bare = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
  return m_params.value(bare.toUpper());
}

void Query::Open() {
  Close();
  Run_(true);
  m_active = true;
}

void Query::Close() {
  m_active = false;
  m_fields.clear();
  m_rows.clear();
  m_row = 0;
}

int Query::ExecSQL() {
  Close();
  Run_(false);
  m_fields.clear();
  return m_rowsAffected;
}

void Query::Run_(bool keepRows) {
  sqlite3* db = Db().Handle();
  const QString translated = TranslateSql(m_sql);
  const QByteArray text = translated.toUtf8();
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &raw, nullptr);
  Stmt st(raw);
  if (rc != SQLITE_OK) throw EDatabaseError(EngineMessage(db), m_sql, rc);
  if (!st) throw EDatabaseError(QStringLiteral("The SQL text holds no statement."), m_sql);

  const int params = sqlite3_bind_parameter_count(st.get());
  for (int i = 1; i <= params; ++i) {
    const char* bound = sqlite3_bind_parameter_name(st.get(), i);
    const QString name = bound ? QString::fromUtf8(bound) : QString();
    if (!name.startsWith(QLatin1Char(':')))
      throw EDatabaseError(QStringLiteral("Parameters are named as :Name."), m_sql);
    const auto value = m_params.constFind(name.mid(1).toUpper());
    if (value == m_params.constEnd())
      throw EDatabaseError(QStringLiteral("Parameter '%1' has no value.").arg(name.mid(1)), m_sql);
    rc = Bind(st.get(), i, *value);
    if (rc != SQLITE_OK) throw EDatabaseError(EngineMessage(db), m_sql, rc);
  }

  const int columns = sqlite3_column_count(st.get());
  std::vector<Affinity> affinity(columns);
  m_fields.clear();
  for (int c = 0; c < columns; ++c) {
    m_fields.push_back(QString::fromUtf8(sqlite3_column_name(st.get(), c)));
    affinity[c] = AffinityOf(sqlite3_column_decltype(st.get(), c));
  }

  const sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
  m_rows.clear();
  while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
    if (!keepRows) continue;
    std::vector<QVariant> row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) row.push_back(ReadCell(st.get(), c, affinity[c]));
    m_rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    m_rows.clear();
    throw EDatabaseError(EngineMessage(db), m_sql, rc);
  }
  m_rowsAffected = sqlite3_total_changes64(db) != changesBefore ? sqlite3_changes(db) : 0;
  m_lastRowId = sqlite3_last_insert_rowid(db);
  m_row = 0;
}

void Query::Next() {
  if (m_row < m_rows.size()) ++m_row;
}

QStringList Query::FieldNames() const {
  QStringList names;
  for (const QString& f : m_fields) names << f;
  return names;
}

int Query::FieldIndex(const QString& name) const {
  const QString bare = name.trimmed();
  for (int i = 0; i < int(m_fields.size()); ++i)
    if (m_fields[i].compare(bare, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int Query::IndexOf(const QString& field) const {
  if (!m_active) throw EDatabaseError(QStringLiteral("The query is not open."), m_sql);
  const int i = FieldIndex(field);
  if (i < 0) throw EDatabaseError(QStringLiteral("Field '%1' not found.").arg(field), m_sql);
  return i;
}

const QVariant& Query::Cell(int index) const {
  if (!m_active) throw EDatabaseError(QStringLiteral("The query is not open."), m_sql);
  if (index < 0 || index >= int(m_fields.size()))
    throw EDatabaseError(QStringLiteral("Field index %1 out of range.").arg(index), m_sql);
  if (Eof()) return NullValue();
  return m_rows[m_row][size_t(index)];
}

QVariant Query::Value(const QString& field) const { return Cell(IndexOf(field)); }
QVariant Query::Value(int index) const { return Cell(index); }
bool Query::IsNull(const QString& field) const { return !Cell(IndexOf(field)).isValid(); }
bool Query::IsNull(int index) const { return !Cell(index).isValid(); }

namespace {

bool ParseNumber(const QString& text, double& out) {
  QString t = text.trimmed();
  if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  out = t.toDouble(&ok);
  return ok;
}


QString ToText(const QVariant& v, const QString& def) {
  if (!v.isValid()) return def;
  switch (v.typeId()) {
    case QMetaType::Double:
      return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
      return QString::fromUtf8(v.toByteArray());
    default:
      return v.toString();
  }
}

qint64 ToInt64(const QVariant& v, qint64 def, const QString& sql) {
  if (!v.isValid()) return def;
  if (v.typeId() == QMetaType::Double && !std::isfinite(v.toDouble())) return def;
  switch (v.typeId()) {
    case QMetaType::LongLong:
      return v.toLongLong();
    case QMetaType::Double:
      return RoundToInt64(v.toDouble());
    default: {
      const QString text = ToText(v, QString());
      bool ok = false;
      const qint64 n = text.trimmed().toLongLong(&ok);
      if (ok) return n;
      double d = 0;
      if (ParseNumber(text, d)) return std::isfinite(d) ? RoundToInt64(d) : def;
      throw EDatabaseError(QStringLiteral("'%1' is not a valid integer value.").arg(text), sql);
    }
  }
}

double ToDouble(const QVariant& v, double def, const QString& sql) {
  if (!v.isValid()) return def;
  switch (v.typeId()) {
    case QMetaType::LongLong:
      return double(v.toLongLong());
    case QMetaType::Double:
      return std::isfinite(v.toDouble()) ? v.toDouble() : def;
    default: {
      const QString text = ToText(v, QString());
      double d = 0;
      if (ParseNumber(text, d)) return std::isfinite(d) ? d : def;
      throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value.").arg(text), sql);
    }
  }
}

bool ToBool(const QVariant& v, bool def, const QString& sql) {
  if (!v.isValid()) return def;
  switch (v.typeId()) {
    case QMetaType::LongLong:
      return v.toLongLong() != 0;
    case QMetaType::Double:
      return v.toDouble() != 0.0;
    default: {
      const QString text = ToText(v, QString()).trimmed();
      for (const char* yes : {"TRUE", "YES", "ON"})
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) return true;
      for (const char* no : {"FALSE", "NO", "OFF", ""})
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) return false;
      double d = 0;
      if (ParseNumber(text, d)) return std::isfinite(d) ? d != 0.0 : def;
      throw EDatabaseError(QStringLiteral("'%1' is not a valid boolean value.").arg(text), sql);
    }
  }
}

QByteArray ToBlob(const QVariant& v) {
  if (!v.isValid()) return QByteArray();
  if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
  return ToText(v, QString()).toUtf8();
}

} // namespace

QString Query::AsString(const QString& field, const QString& def) const { return ToText(Value(field), def); }
QString Query::AsString(int index, const QString& def) const { return ToText(Value(index), def); }
qint64 Query::AsInt64(const QString& field, qint64 def) const { return ToInt64(Value(field), def, m_sql); }
qint64 Query::AsInt64(int index, qint64 def) const { return ToInt64(Value(index), def, m_sql); }
namespace {
// A stored integer beyond the range of int is held at its nearer end rather
// than wrapped round to an unrelated value.
int ToInt(qint64 n) {
  return int(std::clamp<qint64>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

int Query::AsInteger(const QString& field, int def) const { return ToInt(ToInt64(Value(field), def, m_sql)); }
int Query::AsInteger(int index, int def) const { return ToInt(ToInt64(Value(index), def, m_sql)); }
double Query::AsFloat(const QString& field, double def) const { return ToDouble(Value(field), def, m_sql); }
double Query::AsFloat(int index, double def) const { return ToDouble(Value(index), def, m_sql); }
bool Query::AsBoolean(const QString& field, bool def) const { return ToBool(Value(field), def, m_sql); }
bool Query::AsBoolean(int index, bool def) const { return ToBool(Value(index), def, m_sql); }
QByteArray Query::AsBlob(const QString& field) const { return ToBlob(Value(field)); }
QByteArray Query::AsBlob(int index) const { return ToBlob(Value(index)); }

} // namespace plat

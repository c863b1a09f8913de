/*
 * Rewrites one SQL statement of a desktop database dialect as SQLite text and lists the :Name
 * parameters a statement uses. The text is first cut into tokens, so that words inside comments,
 * literals and quoted names are not mistaken for keywords. CREATE TABLE and ALTER TABLE with ADD
 * are rebuilt from the tokens, with types mapped and a counter made the key where that is
 * possible. When a builder does not understand the shape it returns an empty string, and the
 * statement takes the common path, which copies it token by token with few changes. No state is
 * kept between calls.
 */
#include "SqlText.h"

#include "EDatabaseError.h"

#include <vector>

namespace plat {

QString QuoteIdent(const QString& name) {
  QString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---------------------------------------------------------------------------
// SQL text: a small tokenizer and the dialect translation

namespace {

// Space covers comments as well as blanks. Ident is a name that was quoted in some way, Word a
// bare one, keywords included. Other takes operators and whatever has no kind of its own.
enum class Tok { Space, Word, Ident, String, Number, Param, LParen, RParen, Comma, Semicolon, Other };

struct Token {
  Tok kind;
  QString text;  // as written; for Ident the bare name
};

bool IsWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Each pass consumes at least one character, and an unclosed comment, literal or quoted name runs
// to the end of the text, so the scan ends on any input. The order of the branches matters:
// comments are tried before operators, or -- would come out as two minus signs.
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
      // The line break is left for the next Space token, so a comment that is copied still ends
      // where it did.
      take(Tok::Space, start, i);
    } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
      const int end = int(s.indexOf(QLatin1String("*/"), i + 2));
      i = end < 0 ? n : end + 2;
      take(Tok::Space, start, i);
    } else if (c == QLatin1Char('\'')) {
      ++i;
      while (i < n) {
        if (s[i] == QLatin1Char('\'')) {
          // A doubled quote belongs to the literal: 'it''s' is one String token and keeps both
          // quotes.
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
      // The token holds the name without its quotes; QuoteIdent adds double quotes on output,
      // whichever quote character was used here.
      out.push_back({Tok::Ident, name});
    } else if (c == QLatin1Char('[')) {
      const int end = int(s.indexOf(QLatin1Char(']'), i + 1));
      i = end < 0 ? n : end + 1;
      // For [Name] at the start of the text, end is 5 and the length is 5 - 0 - 1 = 4. Without a
      // closing bracket the rest of the text is the name.
      out.push_back({Tok::Ident, s.mid(start + 1, (end < 0 ? n : end) - start - 1)});
    } else if (c == QLatin1Char(':') && i + 1 < n && IsWordStart(s[i + 1])) {
      ++i;
      while (i < n && IsWordChar(s[i])) ++i;
      // The token keeps its colon. A colon not followed by a letter or underscore ends up as
      // Other.
      take(Tok::Param, start, i);
    } else if (IsWordStart(c)) {
      while (i < n && IsWordChar(s[i])) ++i;
      take(Tok::Word, start, i);
    } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
      while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('.'))) {
        const QChar e = s[i].toUpper();
        ++i;
        // The sign of an exponent belongs to the number, so 1.5E-3 stays one token.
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
      // These pairs have to stay one token, because Joined puts a blank between neighbours and <=
      // would become < =.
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

// Only a bare word can match, so a column written as [Primary] is not taken for the keyword.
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
    // Comments go together with the blanks. Joined adds no line breaks, so a -- comment would
    // swallow everything after it.
    if (t.kind == Tok::Space) continue;
    // The tokens ( 10 , 2 ) come out as (10, 2).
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
  // Compared with the whole type in upper case, its words joined by one blank.
  const char* from;
  const char* to;  // nullptr: a counter
  // The column is to compare without regard to ASCII letter case.
  bool text;
  // Whether a size is written after the new type: VARCHAR(50) becomes TEXT(50), but NUMBER(10)
  // becomes REAL.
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
  // A bare word missing from this list is read as part of the type. In ID LONG NOT NULL the type
  // has to stop at NOT, or LONG would not be found in kTypes.
  return IsAnyOf(t, {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                     "REFERENCES", "GENERATED", "AS", "WITH"});
}

using Tokens = std::vector<Token>;

// The table builders address tokens by position, so blanks and comments have to be gone first.
Tokens Solid(const Tokens& toks) {
  Tokens out;
  for (const Token& t : toks)
    if (t.kind != Tok::Space) out.push_back(t);
  return out;
}

// Splits at commas outside parentheses.
std::vector<Tokens> SplitItems(const Tokens& toks) {
  // There is at least one item: an empty list gives one empty item, and a trailing comma gives an
  // empty last one. In Price DECIMAL(10,2), Name TEXT the first comma lies at depth 1 and does not
  // split.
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
  // 'open' must be the index of an opening parenthesis. It raises the depth to 1, and the
  // parenthesis that brings it back to 0 is the match.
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
      // A CHECK expression can hold functions and keywords as bare words, which must not turn into
      // quoted names, so the rest of the item is copied as it is.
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
        // Bare names in the list are marked for quoting, so that a column spelled like a keyword,
        // such as Index, is accepted. The sort words must stay bare to keep their meaning.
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
  // Upper case lets CreateTable compare these names with the counter's whatever the spelling. A
  // UNIQUE or FOREIGN KEY constraint yields an empty list.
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
    // A constraint name goes only when it belongs to the primary key. With CONSTRAINT pk PRIMARY
    // KEY NOT NULL this step passes over pk, the next one drops PRIMARY KEY, and NOT NULL remains.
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

// CreateTable passes Key for at most one column, since SQLite allows AUTOINCREMENT only on a
// single INTEGER PRIMARY KEY column.
enum class CounterUse { Plain, Key };

// One column definition: name, type (mapped), constraints. A text column gets
// COLLATE NOCASE unless it names a collation itself. A counter becomes the
// table's auto-numbered key when 'counter' is Key, else a plain integer.
QString ColumnDef(const Tokens& item, CounterUse counter) {
  // An item that does not begin with a name is written back with its type unmapped, and the engine
  // judges it.
  if (item.empty() || !IsName(item[0])) return Joined(item);
  int i = 1;
  QStringList typeWords;
  // A type may have several words, as DOUBLE PRECISION does; a quoted name, a parenthesis or a
  // constraint word ends it.
  while (i < int(item.size()) && item[i].kind == Tok::Word && !IsConstraintWord(item[i]))
    typeWords << item[i++].text;
  Tokens size;
  if (!typeWords.isEmpty() && i < int(item.size()) && item[i].kind == Tok::LParen) {
    const int close = Closing(item, i);
    // When the parenthesis is not closed, size stays empty and the tokens go into rest, so nothing
    // is lost.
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
      // Marked as a name so that Joined quotes it; the other bare words of the constraints are
      // written as they stand.
      rest.push_back({Tok::Ident, item[++i].text});
      continue;
    }
    rest.push_back(t);
  }

  const QString joinedType = typeWords.join(QLatin1Char(' ')).toUpper();
  const TypeMap* mapped = nullptr;
  for (const TypeMap& m : kTypes)
    if (joinedType == QLatin1String(m.from)) mapped = &m;

  // Example of the steps below: Name VARCHAR(50) NOT NULL becomes "Name" TEXT(50) NOT NULL COLLATE
  // NOCASE.
  QString out = QuoteIdent(item[0].text);
  bool text = false;
  if (mapped && !mapped->to) {
    if (counter == CounterUse::Key) {
      out += QLatin1String(" INTEGER PRIMARY KEY AUTOINCREMENT");
      // The key is already part of the text just added; left in the constraints, PRIMARY KEY would
      // stand there twice.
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
    // SQLite gives text affinity by these same substrings, so a type missing from kTypes, such as
    // VARCHAR2, gets the collation too.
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
  // The type is looked for at index 1, so the item must hold no blanks.
  return item.size() >= 2 && IsName(item[0]) && IsAnyOf(item[1], {"COUNTER", "AUTOINCREMENT", "IDENTITY"});
}

bool IsTableConstraint(const Tokens& item) {
  // The first bare word alone decides; a column named like one of these words counts as a column
  // only when it is quoted.
  return !item.empty() && IsAnyOf(item[0], {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"});
}

// CREATE TABLE name ( items ) [rest]
QString CreateTable(const Tokens& t, const QString& fallback) {
  // The caller has checked the first two tokens. Anything other than a name followed by a closed
  // list, such as CREATE TABLE with AS SELECT, returns the fallback.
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
  // Counts primary keys declared in a column and in table constraints alike; SQLite takes only one
  // per table.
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
      // Only the first counter can become the key; a further one is written as a plain INTEGER.
      if (IsCounter(items[k]) && counterItem < 0) counterItem = k;
      if (HasPrimaryKey(items[k])) ++keys;
    }
  }
  bool counterKey = false;
  if (counterItem >= 0) {
    // The counter becomes the key in three cases: the table declares no key, the counter declares
    // the only one itself, or the only one is a table constraint listing just the counter. When
    // the key covers other columns, the counter stays a plain integer.
    const QString counterName = items[counterItem][0].text.toUpper();
    const bool ownKey = HasPrimaryKey(items[counterItem]);
    if (keys == 0 || (keys == 1 && ownKey && keyConstraintItem < 0))
      counterKey = true;
    else if (keys == 1 && tableKey == QStringList{counterName}) {
      counterKey = true;
      // ColumnDef writes the key into the counter's own definition, so the constraint has to go,
      // or the table would have two primary keys. ID COUNTER, Name TEXT, PRIMARY KEY (ID) is left
      // with two items.
      items.erase(items.begin() + keyConstraintItem);
      // Erasing an earlier item moves the counter down: in PRIMARY KEY (ID), ID COUNTER its index
      // goes from 1 to 0.
      if (counterItem > keyConstraintItem) --counterItem;
    }
  }

  QStringList defs;
  for (int k = 0; k < int(items.size()); ++k) {
    // An empty item comes from a stray comma or an empty list; the text is then passed on for the
    // engine to judge.
    if (items[k].empty()) return fallback;
    if (IsTableConstraint(items[k]))
      defs << TableConstraint(items[k]);
    else
      defs << ColumnDef(items[k], counterKey && k == counterItem ? CounterUse::Key : CounterUse::Plain);
  }
  // Table options after the list, such as WITHOUT ROWID, are kept.
  Tokens tail(t.begin() + close + 1, t.end());
  while (!tail.empty() && tail.back().kind == Tok::Semicolon) tail.pop_back();
  QString out = Joined(head) + QLatin1Char(' ') + Text(Token{Tok::Ident, name.text}) + QLatin1String(" (") +
                defs.join(QLatin1String(", ")) + QLatin1Char(')');
  if (!tail.empty()) out += QLatin1Char(' ') + Joined(tail);
  return out;
}

// ALTER TABLE name ADD [COLUMN] definition
QString AlterTable(const Tokens& t, const QString& fallback) {
  // Five tokens are the least that holds a definition, and the check makes t[4] below valid.
  if (t.size() < 5 || !IsName(t[2]) || !Is(t[3], "ADD")) return fallback;
  int i = 4;
  if (Is(t[i], "COLUMN")) ++i;
  Tokens def(t.begin() + i, t.end());
  while (!def.empty() && def.back().kind == Tok::Semicolon) def.pop_back();
  // Only a single column is translated; a table constraint or several definitions separated by
  // commas return the fallback.
  if (def.empty() || IsTableConstraint(def) || SplitItems(def).size() != 1) return fallback;
  // Plain, because SQLite cannot add a PRIMARY KEY column to an existing table; a counter added
  // this way is an ordinary integer.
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
  // Text of blanks and comments alone goes back unchanged; past this point t[0] exists.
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
  // Holds until the first token after DELETE has been looked at, so a star further on, as in
  // COUNT(*), is kept.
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
        // The blank after the star goes with it, so DELETE * FROM T becomes DELETE FROM T with
        // single blanks.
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

QStringList SqlParameterNames(const QString& sql) {
  QStringList names;
  for (const Token& t : Tokenize(sql)) {
    if (t.kind != Tok::Param) continue;
    const QString name = t.text.mid(1);
    // The first spelling is the one kept: :Id followed by :ID gives only Id.
    if (!names.contains(name, Qt::CaseInsensitive)) names << name;
  }
  return names;
}

} // namespace plat

/*
 * Pins down how a password is stored and compared: the typed text is trimmed, an empty result
 * stays empty, and other text becomes a salted Argon2id hash. Matching also takes values still
 * held in the clear, so the tests set typed text against both kinds of stored value. No database
 * or dialog is involved.
 */
#include "shell/Passwords.h"

#include <gtest/gtest.h>

using namespace shell;

TEST(PasswordHash, StoredFormIsSaltedHashThatFitsTheColumn) {
  const QString a = StoredPasswordForm("Granite7");
  const QString b = StoredPasswordForm("Granite7");
  EXPECT_TRUE(a.startsWith("$argon2id$")) << "not in the hashed form";
  EXPECT_TRUE(IsHashedPassword(a));
  EXPECT_FALSE(a.contains("Granite7"));
  EXPECT_NE(a, "Granite7");
  EXPECT_NE(a, b) << "two hashes of one password must carry different salts";
  // 200 is the width of the Pass column, TEXT (200), so a longer value would not fit there.
  EXPECT_LE(a.size(), 200);
  // A long password still gives a value of the same bounded size.
  EXPECT_LE(StoredPasswordForm(QString(500, 'x')).size(), 200);
}

TEST(PasswordHash, EmptyPasswordIsStoredAsNothing) {
  EXPECT_EQ(StoredPasswordForm(""), "");
  EXPECT_EQ(StoredPasswordForm("   "), "");
}

TEST(PasswordHash, StoredFormIsOfTheTrimmedText) {
  const QString stored = StoredPasswordForm("  Shale  ");
  EXPECT_TRUE(PasswordMatches("Shale", stored));
  EXPECT_FALSE(PasswordMatches("Shale  x", stored));
}

TEST(PasswordHash, TrimRemovesOnlyTheEnds) {
  EXPECT_EQ(TrimPassword("  a b  "), "a b");
  EXPECT_EQ(TrimPassword("\t pw\r\n"), "pw");
  EXPECT_EQ(TrimPassword("   "), "");
  EXPECT_EQ(TrimPassword(""), "");
}

TEST(PasswordHash, IsHashedPasswordTellsOlderPlainValues) {
  EXPECT_FALSE(IsHashedPassword(""));
  EXPECT_FALSE(IsHashedPassword("secret"));
  // The leading "$" is part of the mark; the name of the algorithm alone does not make a hash.
  EXPECT_FALSE(IsHashedPassword("argon2id$"));
  EXPECT_TRUE(IsHashedPassword(HashPassword("x")));
}

// Typed text is trimmed and case counts, for hashed and plain values alike. An empty stored value
// matches only empty typed text: "   " matches "", while "x" does not, and "" fails against
// "Clay-Loam".
TEST(PasswordHash, MatchingRule) {
  const QString hashed = StoredPasswordForm("Clay-Loam");
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: the hashed form of "Clay-Loam"
    bool match;
  };
  const Case cases[] = {
      {"Clay-Loam", nullptr, true},      {"  Clay-Loam ", nullptr, true},  {"clay-loam", nullptr, false},
      {"CLAY-LOAM", nullptr, false},     {"Clay-Loa", nullptr, false},     {"", nullptr, false},
      {"Clay Loam", nullptr, false},     {"Clay-Loam", "Clay-Loam", true}, {" Clay-Loam\t", "Clay-Loam", true},
      {"clay-loam", "Clay-Loam", false}, {"", "", true},                   {"   ", "", true},
      {"x", "", false},                  {"", "Clay-Loam", false},
  };
  for (const Case& c : cases) {
    const QString stored = c.stored ? QString(c.stored) : hashed;
    EXPECT_EQ(PasswordMatches(c.typed, stored), c.match)
        << "typed '" << c.typed << "' against " << (c.stored ? c.stored : "<hash>");
  }
}

TEST(PasswordHash, NonAsciiPasswordsRoundTrip) {
  const QString pw = QString::fromUtf8("Gneiß-Übergang");
  const QString stored = StoredPasswordForm(pw);
  EXPECT_TRUE(PasswordMatches(pw, stored));
  EXPECT_FALSE(PasswordMatches(QString::fromUtf8("Gneiss-Ubergang"), stored));
}

TEST(PasswordHash, DamagedHashMatchesNothing) {
  QString stored = StoredPasswordForm("Basalt");
  // The cut takes the end of the hash and leaves its "$argon2id$" start, so a damaged value has to
  // count as no match even for the right password.
  stored.chop(4);
  EXPECT_FALSE(PasswordMatches("Basalt", stored));
  EXPECT_FALSE(PasswordMatches("Basalt", "$argon2id$garbage"));
}

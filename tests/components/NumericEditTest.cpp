#include "FloatEdit.h"
#include "IntegerEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Records the handlers the box calls, in order.
struct Events {
  std::vector<std::string> seen;
  void attach(TNumberEditBase& box) {
    box.OnChange = [this, &box](QObject* s) {
      EXPECT_EQ(s, &box);
      seen.push_back("change");
    };
    box.OnExit = [this](QObject*) { seen.push_back("exit"); };
    box.OnInvalidData = [this](QObject*) { seen.push_back("invalid"); };
  }
  int count(const std::string& what) const { return int(std::count(seen.begin(), seen.end(), what)); }
};

// Types the characters one by one at the caret, as keystrokes do.
void type(QLineEdit& box, const QString& keys) {
  for (QChar c : keys) box.insert(QString(c));
}
void leave(QWidget& box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&box, &out);
}

struct TypingCase {
  const char* start; // text before typing
  const char* keys;
  const char* text;  // text after typing
  int caret;         // -1: not checked
  int invalid;       // OnInvalidData calls while typing
  const char* afterExit;
};

template <typename Box> void runTyping(const TypingCase& k) {
  Box box;
  box.BeepOnInvalid = true;
  box.setText(k.start);
  Events ev;
  ev.attach(box);
  type(box, k.keys);
  const std::string where = std::string("'") + k.start + "' + '" + k.keys + "'";
  EXPECT_EQ(box.text().toStdString(), k.text) << where;
  if (k.caret >= 0) {
    EXPECT_EQ(box.cursorPosition(), k.caret) << where;
  }
  EXPECT_EQ(ev.count("invalid"), k.invalid) << where;
  ev.seen.clear();
  leave(box);
  EXPECT_EQ(box.text().toStdString(), k.afterExit) << where << " on exit";
  EXPECT_EQ(ev.seen.back(), "exit") << where << " exit handler last";
  const bool reset = std::string(k.text) != k.afterExit;
  EXPECT_EQ(ev.count("invalid"), reset ? 1 : 0) << where;
  EXPECT_EQ(ev.count("change"), reset ? 0 : 1) << where;
}
} // namespace

TEST(IntegerEdit, StartsAtZero) {
  TIntegerEdit box;
  EXPECT_EQ(box.text(), "0");
  EXPECT_EQ(box.LastValidText(), "0");
  EXPECT_EQ(box.Value(), 0);
  EXPECT_FALSE(box.BeepOnInvalid);
}

TEST(IntegerEdit, KeystrokesAndExit) {
  const TypingCase cases[] = {
      {"", "-", "-", 1, 0, "0"},      // a lone minus stays while typing, becomes 0 on exit
      {"", "+", "+", 1, 0, "0"},
      {"", "12a", "12", 2, 1, "12"},  // a letter reverts, caret back by one
      {"", "-7", "-7", 2, 0, "-7"},
      {"5", "-", "5", 1, 1, "5"},     // a sign after a digit
      {"", "x", "", 0, 1, ""},
      {"", "1.", "1", 1, 1, "1"},
      {"", "99999999999", "99999999999", -1, 0, "0"}, // out of range: digits stay, exit resets
  };
  for (const TypingCase& k : cases) runTyping<TIntegerEdit>(k);
}

TEST(IntegerEdit, ValueFollowsValidTextAndHandlersRunInOrder) {
  TIntegerEdit box;
  Events ev;
  ev.attach(box);
  box.clear();
  EXPECT_EQ(box.Value(), 0);
  EXPECT_EQ(box.text(), "");
  type(box, "-42");
  EXPECT_EQ(box.Value(), -42);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"change", "change", "change"})) << "empty, -4, -42; not the lone minus";
  ev.seen.clear();
  leave(box);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"change", "exit"}));
  box.WriteValue(17);
  EXPECT_EQ(box.text(), "17");
  EXPECT_EQ(box.LastValidText(), "17");
  EXPECT_EQ(box.Value(), 17);
  box.SetValue(-3);
  EXPECT_EQ(box.text(), "-3");

  // A lone minus left: "0", value 0, invalid data, then the exit handler.
  box.clear();
  type(box, "-");
  ev.seen.clear();
  leave(box);
  EXPECT_EQ(box.text(), "0");
  EXPECT_EQ(box.Value(), 0);
  EXPECT_EQ(ev.seen, (std::vector<std::string>{"invalid", "exit"}));

  // An empty box stays empty when left.
  box.clear();
  leave(box);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(box.Value(), 0);
}

TEST(IntegerEdit, ValidCharTable) {
  TIntegerEdit box;
  box.setText("12");
  struct Case { char c; int pos; bool ok; };
  for (Case k : {Case{'+', 0, true}, Case{'-', 0, true}, Case{'7', 0, true}, Case{'.', 0, false}, Case{'e', 0, false},
                 Case{'7', 2, true}, Case{'-', 2, false}, Case{'+', 1, false}, Case{'a', 1, false}})
    EXPECT_EQ(box.ValidChar(QLatin1Char(k.c), k.pos), k.ok) << k.c << " at " << k.pos;
}

TEST(FloatEdit, KeystrokesAndExit) {
  const TypingCase cases[] = {
      {"", "1e", "1e", 2, 0, "0"},           // exponent letter after a digit stays
      {"", "1e-", "1e-", 3, 0, "0"},         // and a sign after it
      {"", "1e-5", "1e-5", 4, 0, "1e-5"},
      {"", "1..", "1.", 2, 1, "1."},         // a second point right after a point
      {"", "1.e", "1.", 2, 1, "1."},         // exponent letter after a non-digit
      {"", "12-", "12", 2, 1, "12"},         // sign after a digit
      {"", "1.2.", "1.2.", 4, 0, "0"},       // two points apart: kept while typing, reset on exit
      {"", "-.5", "-.5", 3, 0, "-.5"},
      {"", ".", ".", 1, 0, "0"},
      {"", "2,", "2,", 2, 0, "2,"},         // "," is a decimal point under every locale
      {"", "2,5", "2,5", 3, 0, "2,5"},
      {"", "1,,", "1,", 2, 1, "1,"},
      {"", "1x", "1", 1, 1, "1"},
  };
  for (const TypingCase& k : cases) runTyping<TFloatEdit>(k);
}

TEST(FloatEdit, OnlyTheLastCharacterIsJudged) {
  TFloatEdit box;
  box.setText("123");
  box.setCursorPosition(1);
  type(box, "x"); // "1x23": the last character is a digit, so it stays
  EXPECT_EQ(box.text(), "1x23");
  leave(box);
  EXPECT_EQ(box.text(), "0");
}

TEST(FloatEdit, ValuesAndWrittenTexts) {
  TFloatEdit box;
  type(box, "e"); // "0e": an exponent letter after the zero
  box.clear();
  type(box, "1e-5");
  EXPECT_DOUBLE_EQ(box.Value(), 0.00001);
  struct Case { double value; const char* text; };
  for (Case k : {Case{2.5, "2.5"}, Case{1.0 / 3.0, "0.333333333333333"}, Case{0, "0"}, Case{-12, "-12"},
                 Case{0.00001, "1E-5"}, Case{1e15, "1E15"}, Case{123456.75, "123456.75"}}) {
    box.WriteValue(k.value);
    EXPECT_EQ(box.text().toStdString(), k.text);
    EXPECT_EQ(box.LastValidText().toStdString(), k.text);
    EXPECT_EQ(box.Value(), k.value);
    double back = -1;
    EXPECT_TRUE(TFloatEdit::Parse(box.text(), back)) << k.text << " reads back";
  }
  box.clear();
  EXPECT_EQ(box.Value(), 0);
  leave(box);
  EXPECT_EQ(box.text(), "");

  double v = 0;
  for (const char* bad : {"", "-", "e5", "1e", "1e+", "1.2.3", "1e999", "0x10", " 1"})
    EXPECT_FALSE(TFloatEdit::Parse(bad, v)) << bad;
}

TEST(FloatEdit, EveryLocaleTypesFractionsEitherWayAndWritesAPoint) {
  const QLocale old;
  for (const QLocale& l : {QLocale(QLocale::German), QLocale::c(), QLocale(QLocale::English), old}) {
    SCOPED_TRACE(l.name().toStdString());
    QLocale::setDefault(l);
    TFloatEdit box;
    box.clear();
    type(box, "2,5");
    EXPECT_EQ(box.text(), "2,5");
    EXPECT_DOUBLE_EQ(box.Value(), 2.5);
    box.clear();
    type(box, "0.25");
    EXPECT_DOUBLE_EQ(box.Value(), 0.25);
    box.clear();
    type(box, "1,,");
    EXPECT_EQ(box.text(), "1,") << "a second point right after a point";
    box.clear();
    type(box, "1,5e2");
    EXPECT_DOUBLE_EQ(box.Value(), 150);
    box.WriteValue(2.5);
    EXPECT_EQ(box.text(), "2.5") << "written with '.'";
    leave(box);
    EXPECT_EQ(box.text(), "2.5");
    EXPECT_DOUBLE_EQ(box.Value(), 2.5);
  }
  QLocale::setDefault(old);
}

TEST(NumericEdit, LoadedChecksTheTextOnce) {
  TIntegerEdit box;
  Events ev;
  box.setText("8");
  ev.attach(box);
  box.Loaded();
  EXPECT_EQ(box.Value(), 8);
  EXPECT_EQ(box.LastValidText(), "8");
  EXPECT_EQ(ev.seen, std::vector<std::string>{"change"});
}

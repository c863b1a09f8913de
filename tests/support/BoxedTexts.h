#pragma once
// Texts laid out in boxes by the tests of the kept box layouts: short and
// wrapped lines, a broken line, a word longer than its box, spaces that lead
// and trail, letters beyond Latin-1, a mnemonic sign, a tab and a carriage
// return.
#include <QList>
#include <QString>

namespace cwtest {

inline QList<QString> BoxedTexts() {
  return {QStringLiteral("17"),
          QStringLiteral("50\n75mm"),
          QStringLiteral("Silty sand with gravel, wet"),
          QStringLiteral("Overconsolidatedclay"),
          QStringLiteral("  lead and trail  "),
          QStringLiteral("Géologie Ørsted 井"),
          QStringLiteral("A & B"),
          QStringLiteral("tab\there\r\nnext")};
}

} // namespace cwtest

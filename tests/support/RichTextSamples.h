#pragma once
// Rich text as other rich-text editors write it, for the tests of the forms
// that edit stored texts.
#include <QByteArray>
#include <QString>

#include <vector>

namespace cwtest {

// RTF of exactly `size` bytes as a word processor writes it: a long header,
// then paragraphs of German words whose accented letters are code-page bytes
// (\'fc), each paragraph ended by \par and a line end. It reads as the
// paragraphs "Grüner, äußerst fester Ton mit Sand" (and blanks to fill the
// size).
inline QByteArray OtherEditorsRichText(qsizetype size) {
  QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
                   "Arial;}}\r\n{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n\\pard\\sa200\\sl276"
                   "\\slmult1\\f0\\fs20\\lang7 ";
  const QByteArray paragraph = "Gr\\'fcner, \\'e4u\\'dferst fester Ton mit Sand\\par\r\n";
  while (rtf.size() + paragraph.size() + 1 < size) rtf += paragraph;
  rtf += QByteArray(size - 1 - rtf.size(), ' ');
  return rtf + "}";
}

// What a user does to a stored text just under the editing limit: leaves it
// as it is (the editor closes and stores it), or types far more into it
// (the editor stays open: the text would pass the limit).
struct NearLimitEdit {
  const char* name;
  QString typed;
  bool closes;
};
inline std::vector<NearLimitEdit> NearLimitEdits() {
  return {{"unchanged", QString(), true},
          {"far more typed", QStringLiteral("\nsandiger Kies").repeated(2000), false}};
}

} // namespace cwtest

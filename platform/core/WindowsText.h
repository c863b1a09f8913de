#pragma once
// 8-bit text as Windows installations write it: the Windows-1252 code page
// (Western European), which the program meets in the files those
// installations made beside its own UTF-8.
#include <QByteArrayView>
#include <QChar>
#include <QString>

namespace plat {

// The character of a Windows-1252 byte. Bytes 0x80..0x9F carry the euro
// sign, dashes, curly quotes and the like; the five bytes the code page
// leaves undefined keep their Latin-1 value, as do 0xA0..0xFF.
QChar Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when the code page has none.
int UnicodeToCp1252(char16_t c);
// Bytes read as Windows-1252.
QString FromCp1252(QByteArrayView bytes);
// Bytes read as UTF-8 when they are valid UTF-8 (a byte-order mark kept as
// a character), otherwise as Windows-1252.
QString FromUtf8OrCp1252(QByteArrayView bytes);

} // namespace plat

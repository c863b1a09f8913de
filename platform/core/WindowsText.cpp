/*
 * Converts between Windows-1252 bytes and UTF-16 through one table for bytes 0x80 to 0x9F, and
 * reads text of unknown encoding by trying UTF-8 first.
 */
#include "WindowsText.h"

#include <QStringDecoder>
#include <array>

namespace plat {

namespace {

// Windows-1252 bytes 0x80..0x9F (the rest equals Latin-1). Undefined bytes keep
// their Latin-1 value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QChar Cp1252ToUnicode(unsigned char b) {
  if (b >= 0x80 && b < 0xA0)
    return QChar(kCp1252High[b - 0x80]);
  return QChar(b);
}

int UnicodeToCp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return c;
  // U+2026 is found at index 5 and gives 0x85. U+0081 stands in the table too, but the range test
  // refuses it, so an undefined byte does not convert back.
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c && !(c >= 0x80 && c < 0xA0))
      return 0x80 + i;
  return -1;
}

QString FromCp1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (char b : bytes) *out++ = Cp1252ToUnicode(static_cast<unsigned char>(b));
  return text;
}

QString FromUtf8OrCp1252(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text = utf8(bytes);
  // 0xE9 before a space is invalid UTF-8, so the whole text is read again as Windows-1252.
  if (!utf8.hasError()) return text;
  return FromCp1252(bytes);
}

} // namespace plat

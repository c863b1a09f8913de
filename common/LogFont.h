#pragma once
// The logical-font block the stored templates and column settings carry:
// height, width, escapement, orientation, weight, the style bytes, character
// set, the precision/quality bytes and a 32-byte, zero-terminated face name.
// Only the face name, height, weight, italic and underline are ever stored;
// the other members ride along and start at zero.
#include <QString>
#include <cstdint>

struct LOGFONTA {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char lfFaceName[32] = {};

  friend bool operator==(const LOGFONTA&, const LOGFONTA&) = default;
};
using LOGFONT = LOGFONTA;

// Longest face name the block holds (the last byte is the terminator).
constexpr int LF_FACESIZE_CHARS = 31;

// Stores a face name, cut to its first 31 characters; characters outside
// Latin-1 become '?'.
void SetLogFontFaceName(LOGFONTA& font, const QString& name);
// The face name held by the block.
QString LogFontFaceName(const LOGFONTA& font);

/*
 * Moves a face name between a QString and the block's fixed Latin-1 byte array.
 */
#include "LogFont.h"

#include <cstring>

void SetLogFontFaceName(LOGFONTA& font, const QString& name) {
  const QByteArray bytes = name.left(LF_FACESIZE_CHARS).toLatin1();
  // Clearing the whole array supplies the terminator and keeps stale bytes out of the block's
  // comparison.
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::memcpy(font.lfFaceName, bytes.constData(), std::size_t(qMin<qsizetype>(bytes.size(), LF_FACESIZE_CHARS)));
}

QString LogFontFaceName(const LOGFONTA& font) {
  return QString::fromLatin1(font.lfFaceName, qsizetype(strnlen(font.lfFaceName, sizeof font.lfFaceName)));
}

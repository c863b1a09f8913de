/*
 * Copies a stored font into a request, adding the face name character by character until the field
 * is full.
 */
#include "GLLogFont.h"

#include "Units.h"

#include <QByteArray>
#include <cstring>

tagGLLOGFONT GLLogFont(const LOGFONT& font, double heightFactor) {
  tagGLLOGFONT request{};
  request.height = RoundToInt(font.lfHeight * heightFactor);
  request.weight = font.lfWeight;
  request.italic = font.lfItalic;
  // The library takes the face name as UTF-8, cut to whole characters.
  const QString face = LogFontFaceName(font);
  QByteArray name;
  for (qsizetype i = 0; i < face.size(); ++i) {
    const QByteArray character = face.mid(i, 1).toUtf8();
    // The >= leaves one byte free, and the zeroed request supplies the terminator there.
    if (name.size() + character.size() >= qsizetype(sizeof request.faceName)) break;
    name += character;
  }
  std::memcpy(request.faceName, name.constData(), std::size_t(name.size()));
  return request;
}

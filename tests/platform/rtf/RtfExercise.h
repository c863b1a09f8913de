#pragma once
// One pass of a stored text through everything that reads or draws rich text:
// the reader, the writer and a second read of what it wrote, and the renderer
// into a bitmap and into a recorded picture, at several widths and scales,
// through the kept layouts and without them. Used by the fuzz target and by
// the test that replays the inputs the fuzzer once failed on.
#include "Rtf.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRect>
#include <QTextDocument>

namespace rtftest {

inline void ExerciseRichText(const QByteArray& data) {
  const std::unique_ptr<QTextDocument> doc = plat::ReadRtf(data);
  const QByteArray written = plat::WriteRtf(*doc);
  const std::unique_ptr<QTextDocument> again = plat::ReadRtf(written);
  (void)plat::IsRtf(data);

  QImage image(160, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // The stored text twice: laid out, then drawn from the kept layout.
    plat::RenderRichText(painter, QRect(4, 4, 150, 110), data, 100);
    plat::RenderRichText(painter, QRect(4, 4, 150, 110), data, 100);
    // A narrow box, measured only, and a large scale.
    plat::RenderRichText(painter, QRect(0, 0, 6, 400), *doc, 37, false);
    plat::RenderRichText(painter, QRect(10, 10, 140, 100), *again, 400);
  }
  QPicture picture;
  {
    QPainter painter(&picture);
    plat::RenderRichText(painter, QRect(0, 0, 300, 200), data, 25);
  }
}

} // namespace rtftest

#include "TextStamper.h"

#include "Color.h"

#include <QFont>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <bit>

namespace mapwerk {

namespace {

// Glyphs from this pixel size up are drawn as outlines, not from the cache.
constexpr int kLargestStampedPixelSize = 60;
// A clip of more rectangles than this is left to the canvas.
constexpr qsizetype kMostClipRects = 64;
// The largest area a text is drawn in to find its pixels.
constexpr int kMostScratchWidth = 4096, kMostScratchHeight = 1024;

bool PlainTargetFormat(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

TTextStamper::TTextStamper(plat::Canvas& canvas) : canvas_(canvas) {
  QPaintDevice* const device = canvas.Device();
  if (!canvas.IsActive() || !device || device->devType() != QInternal::Image) return;
  auto* const image = static_cast<QImage*>(device);
  if (!PlainTargetFormat(image->format()) || image->devicePixelRatio() != 1.0 || !image->isDetached()) return;
  QPainter& p = canvas.Painter();
  const QPaintEngine* const engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return;
  if (!p.deviceTransform().isIdentity() || p.opacity() != 1.0 ||
      p.compositionMode() != QPainter::CompositionMode_SourceOver)
    return;
  if (p.renderHints() & (QPainter::Antialiasing | QPainter::TextAntialiasing)) return;
  if (canvas.TextAlign() != (plat::TA_LEFT | plat::TA_TOP)) return;
  // The clip the painter has must be the canvas's own region.
  if (p.hasClipping() != canvas.HasClipRgn()) return;
  QRegion region(image->rect());
  if (canvas.HasClipRgn()) {
    if (p.clipRegion() != canvas.ClipRgn()) return;
    region = region.intersected(canvas.ClipRgn());
  }
  if (region.rectCount() > kMostClipRects) return;
  clip_.assign(region.begin(), region.end());
  dpiX_ = canvas.PixelsPerInchX();
  dpiY_ = canvas.PixelsPerInchY();
  bits_ = image->bits(); // the painter's own pixels: the image is not shared
  stride_ = image->bytesPerLine();
  target_ = image;
}

TTextStamper::~TTextStamper() = default;

TTextStamps::Key TTextStamper::KeyOf(const plat::TFont& font, const void* source, std::size_t count,
                                      std::uint64_t changes) const {
  return {font, dpiX_, dpiY_, source, count, changes};
}

QRgb TTextStamper::InkOf(const plat::TFont& font) const { return 0xFF000000u | plat::ToQColor(font.Color).rgb(); }

bool TTextStamper::Scratch(int width, int height) {
  scratchCanvas_.reset();
  scratch_ = QImage(width, height, target_->format());
  if (scratch_.isNull()) return false;
  scratch_.setDotsPerMeterX(target_->dotsPerMeterX());
  scratch_.setDotsPerMeterY(target_->dotsPerMeterY());
  auto canvas = std::make_unique<plat::Canvas>(&scratch_);
  if (!canvas->IsActive() || canvas->PixelsPerInchX() != dpiX_ || canvas->PixelsPerInchY() != dpiY_) return false;
  canvas->Painter().setLayoutDirection(canvas_.Painter().layoutDirection());
  scratchCanvas_ = std::move(canvas);
  return true;
}

bool TTextStamper::Ready(TTextStamps& stamps, TTextStamp& stamp, const plat::TFont& font, const QString& text) {
  if (stamp.First != TTextStamp::kNotMade) return stamp.Made();
  if (!target_ || font.Escapement != 0 || font.Underline() || font.StrikeOut()) return Unfit(stamp);
  if (plat::ToQColor(font.Color).alpha() != 255) return Unfit(stamp);
  if (!scratchCanvas_ && !Scratch(512, 128)) return Unfit(stamp);
  scratchCanvas_->SetFont(font);
  if (scratchCanvas_->QtFont().pixelSize() >= kLargestStampedPixelSize) return Unfit(stamp);
  const QSize extent = scratchCanvas_->TextExtent(text);
  const QRgb ink = InkOf(font), paper = ink ^ 0x00FFFFFFu;

  // The text is drawn with its reference point a margin inside a clean area
  // of paper; a text whose ink reaches the area's edge gets a wider margin,
  // and is left to the canvas when it reaches the edge again.
  for (int margin : {extent.height() / 4 + 3, 2 * extent.height() + 8}) {
    const int w = std::max(0, extent.width()) + 2 * margin, h = extent.height() + 2 * margin;
    if (w > kMostScratchWidth || h > kMostScratchHeight) return Unfit(stamp);
    if ((w > scratch_.width() || h > scratch_.height()) &&
        !Scratch(std::max(w, scratch_.width()), std::max(h, scratch_.height())))
      return Unfit(stamp);
    uchar* const bits = scratch_.bits();
    const qsizetype stride = scratch_.bytesPerLine();
    for (int y = 0; y < h; ++y) {
      QRgb* const line = reinterpret_cast<QRgb*>(bits + y * stride);
      std::fill(line, line + w, paper);
    }
    // (A scratch made larger above is a new canvas: the font is set here.)
    scratchCanvas_->SetFont(font);
    scratchCanvas_->Brush().Style = plat::bsClear;
    scratchCanvas_->TextOut(margin, margin, text);

    // The box of the ink: rows of paper alone are passed over quickly.
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
      const QRgb* const line = reinterpret_cast<const QRgb*>(bits + y * stride);
      QRgb any = 0;
      for (int x = 0; x < w; ++x) any |= line[x] ^ paper;
      if (!any) continue;
      int first = 0, last = w - 1;
      while (line[first] == paper) ++first;
      while (line[last] == paper) --last;
      left = std::min(left, first);
      right = std::max(right, last);
      top = std::min(top, y);
      bottom = y;
    }
    if (right < 0) { // no ink at all
      stamp.Left = stamp.Top = 0;
      stamp.Rows = stamp.Words = 0;
      return stamps.Store(stamp, {}) || Unfit(stamp);
    }
    if (left == 0 || top == 0 || right == w - 1 || bottom == h - 1) continue;

    const int words = (right - left) / 64 + 1, rows = bottom - top + 1;
    rows_.assign(std::size_t(words) * std::size_t(rows), 0);
    for (int y = top; y <= bottom; ++y) {
      const QRgb* const line = reinterpret_cast<const QRgb*>(bits + y * stride);
      std::uint64_t* const row = rows_.data() + std::size_t(y - top) * std::size_t(words);
      for (int x = left; x <= right; ++x) {
        if (line[x] == ink) row[(x - left) / 64] |= std::uint64_t(1) << ((x - left) % 64);
        else if (line[x] != paper) return Unfit(stamp); // a pixel of mixed colour: not plain text
      }
    }
    stamp.Left = std::int16_t(left - margin);
    stamp.Top = std::int16_t(top - margin);
    stamp.Rows = std::uint16_t(rows);
    stamp.Words = std::uint16_t(words);
    return stamps.Store(stamp, rows_) || Unfit(stamp);
  }
  return Unfit(stamp);
}

void TTextStamper::Put(const TTextStamps& stamps, const TTextStamp& stamp, int x, int y, QRgb ink) {
  if (!target_ || !stamp.Made() || stamp.Rows == 0) return;
  const qint64 left = qint64(x) + stamp.Left, top = qint64(y) + stamp.Top;
  const std::uint64_t* const words = stamps.Words(stamp);
  for (const QRect& c : clip_) {
    const qint64 firstRow = std::max<qint64>(0, c.top() - top);
    const qint64 endRow = std::min<qint64>(stamp.Rows, qint64(c.bottom()) + 1 - top);
    if (firstRow >= endRow) continue;
    const qint64 clipLeft = c.left(), clipEnd = qint64(c.right()) + 1;
    if (left >= clipEnd || left + 64 * qint64(stamp.Words) <= clipLeft) continue;
    for (qint64 r = firstRow; r < endRow; ++r) {
      QRgb* const line = reinterpret_cast<QRgb*>(bits_ + (top + r) * stride_);
      const std::uint64_t* const row = words + r * stamp.Words;
      for (int w = 0; w < stamp.Words; ++w) {
        std::uint64_t bits = row[w];
        if (!bits) continue;
        const qint64 base = left + 64 * qint64(w);
        // Only the bits of pixels inside the clip's columns.
        if (base < clipLeft) bits = clipLeft - base >= 64 ? 0 : bits & (~std::uint64_t(0) << (clipLeft - base));
        if (base + 64 > clipEnd)
          bits = clipEnd <= base ? 0 : bits & (~std::uint64_t(0) >> (64 - (clipEnd - base)));
        while (bits) {
          const int from = std::countr_zero(bits);
          const int run = std::countr_one(bits >> from);
          std::fill_n(line + base + from, run, ink);
          bits = from + run >= 64 ? 0 : bits & (~std::uint64_t(0) << (from + run));
        }
      }
    }
  }
}

} // namespace mapwerk

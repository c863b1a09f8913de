#pragma once
// Text stamps (TextStamps.h) made and set on one canvas during one drawing.
//
// Text is drawn without antialiasing: every pixel a text inks takes the text
// colour, whatever was below, and a text moved by whole pixels inks the same
// pixels moved alike. So a text's pixels are found once, by TextOut on a
// scratch picture of the target's kind, and set straight into the target
// wherever the text stands again, cut by the clip as the canvas cuts it.
// Stamps serve plain pictures only: a raster image of 32-bit pixels, drawn
// on without a transform, opacity or composition mode; and plain text:
// upright, neither underlined nor struck out, placed by its top-left
// corner, on a clear background, in glyphs small enough to be drawn from
// Qt's glyph cache. Anything else is left to the canvas.
#include "Canvas.h"
#include "TextStamps.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <memory>
#include <vector>

namespace mapwerk {

class TTextStamper {
public:
  explicit TTextStamper(plat::Canvas& canvas);
  ~TTextStamper();
  TTextStamper(const TTextStamper&) = delete;
  TTextStamper& operator=(const TTextStamper&) = delete;

  // True when stamps can stand in for the canvas's text on its target.
  bool Usable() const { return target_ != nullptr; }
  // The key of stamps of `font` on this canvas for the texts of a source.
  TTextStamps::Key KeyOf(const plat::TFont& font, const void* source, std::size_t count,
                         std::uint64_t changes) const;
  // Makes the stamp of `text` in `font` unless it is made: false when the
  // text cannot be stamped (the canvas draws it instead).
  bool Ready(TTextStamps& stamps, TTextStamp& stamp, const plat::TFont& font, const QString& text);
  // The pixel value a text in `font` inks on the target.
  QRgb InkOf(const plat::TFont& font) const;
  // Sets the stamp's pixels to `ink` with its reference point at (x, y),
  // inside the canvas's clip.
  void Put(const TTextStamps& stamps, const TTextStamp& stamp, int x, int y, QRgb ink);

private:
  bool Scratch(int width, int height);
  bool Unfit(TTextStamp& stamp) {
    stamp.First = TTextStamp::kUnfit;
    return false;
  }

  plat::Canvas& canvas_;
  QImage* target_ = nullptr; // null when stamps cannot serve
  uchar* bits_ = nullptr;
  qsizetype stride_ = 0;
  std::vector<QRect> clip_; // the clip's rectangles within the target
  int dpiX_ = 0, dpiY_ = 0;
  QImage scratch_;
  std::unique_ptr<plat::Canvas> scratchCanvas_;
  std::vector<std::uint64_t> rows_; // a stamp's rows while it is made
};

} // namespace mapwerk

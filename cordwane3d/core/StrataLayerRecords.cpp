/*
 * Hands pattern images and Qt regions to the rendering library as plain structures. These point
 * into the image, the source structure and the rectangle store, so those have to stay alive and
 * unchanged while the structures are in use.
 */
#include "StrataLayerRecords.h"

#include <QRect>

namespace fence3d {

tagGLBITMAP TStrataTexture::Source() const {
  tagGLBITMAP b{};
  if (Bitmap.isNull()) return b;
  b.width = Bitmap.width();
  b.height = Bitmap.height();
  b.bitsPerPixel = 24;
  // Rows may be padded: 5 pixels take 15 bytes, but a row aligned to four bytes takes 16.
  b.stride = int32_t(Bitmap.bytesPerLine());
  // The library only reads the bits.
  b.bits = const_cast<uint8_t*>(Bitmap.constBits());
  return b;
}

tagGLTEXTUREINFO TStrataTexture::Info(const tagGLBITMAP& source) const {
  tagGLTEXTUREINFO t{};
  t.colour1[0] = FirstColour.Red;
  t.colour1[1] = FirstColour.Green;
  t.colour1[2] = FirstColour.Blue;
  t.colour2[0] = SecondColour.Red;
  t.colour2[1] = SecondColour.Green;
  t.colour2[2] = SecondColour.Blue;
  t.source = &source;
  t.flags = GLTEX_MIPMAP | GLTEX_PATTERN;
  return t;
}

tagGLREGION ToGLRegion(const QRegion& region, std::vector<std::int32_t>& store) {
  store.clear();
  for (const QRect& r : region) {
    store.push_back(r.left());
    store.push_back(r.top());
    // QRect's right and bottom are the last pixels inside, so 0 to 9 is stored as 0 and 10.
    store.push_back(r.right() + 1);
    store.push_back(r.bottom() + 1);
  }
  tagGLREGION g{};
  g.count = std::uint32_t(store.size() / 4);
  g.rects = store.empty() ? nullptr : store.data();
  return g;
}

} // namespace fence3d

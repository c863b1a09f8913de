/*
 * Paints the loaded section onto a square image. The strata regions are built in the pixels of the
 * latest layout, so Draw lays the section out on the texture square before it paints anything, and
 * puts the screen layout back afterwards. Zones are painted before faults, so the fault lines lie
 * on top.
 */
#include "PanelPicture.h"

#include "Canvas.h"
#include "FenceSection3D.h"
#include "StrataLayerList.h"
#include "drawing/FenceView.h"
#include "drawing/StrataPainter.h"

#include <QPainter>

namespace fence3d {

namespace {

// The pixels of the region that touch its outside: the one-pixel frame a
// region is outlined with.
QRegion FrameOf(const QRegion& r) {
  // A pixel is inner when its left, right, upper and lower neighbours all lie in the region. A 5
  // by 5 square keeps 3 by 3 inside and gets a frame of 16 pixels; a region two pixels wide is all
  // frame.
  const QRegion inner = r.intersected(r.translated(1, 0))
                            .intersected(r.translated(-1, 0))
                            .intersected(r.translated(0, 1))
                            .intersected(r.translated(0, -1));
  return r.subtracted(inner);
}

void Fill(QPainter& painter, const QRegion& region, const QColor& colour) {
  for (const QRect& r : region) painter.fillRect(r, colour);
}

} // namespace

TColor PanelPicture::FlatColour(float red, float green, float blue) {
  // 0.5 gives 127.5 and so 127. Red goes into the lowest byte and blue into the third.
  const auto byte = [](float c) { return int(double(c) * 255.0) & 0xFF; };
  return TColor(byte(red) + 256 * byte(green) + 65536 * byte(blue));
}

void PanelPicture::DrawStrataType(TFenceView& view, plat::Canvas& canvas, StrataKind kind,
                                  const QString& bitmapFolder) {
  TStrataLayerList list;
  list.Create3DStrataList(view, kind, bitmapFolder);
  QPainter& painter = canvas.Painter();
  for (const tagSTRATALAYER& layer : list.Layers) {
    const TColor c = FlatColour(layer.BackColour.Red, layer.BackColour.Green, layer.BackColour.Blue);
    Fill(painter, layer.Region, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    Fill(painter, FrameOf(layer.Region), Qt::black);
  }
}

QImage PanelPicture::Draw(TFenceSection3D& section, TFenceView& view, const QString& bitmapFolder) {
  section.LayOutPage(false, true);
  const int size = section.TextureSize();
  QImage picture(size, size, QImage::Format_RGB888);
  // A new QImage holds undefined pixels, so the white has to come first.
  picture.fill(Qt::white);
  {
    plat::Canvas canvas(&picture);
    DrawStrataType(view, canvas, StrataStruct::AlterationZone, bitmapFolder);
    DrawFaults(view, canvas);
  }
  section.LayOutPage(false, false);
  return picture;
}

} // namespace fence3d

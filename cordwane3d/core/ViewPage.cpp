/*
 * Prepares the page the 3D scene is shown on, draws it for the window and prints it with the
 * scene's picture laid over the section area. UseViewPage and OpenViewTemplate put the switches
 * and the template into the view, and RefreshViewPage and PrintViewPage hand that view to
 * PaintPage, so both must run before a page is drawn. Printing lays the page out for the device
 * first and takes the picture's size from the section rectangle that results.
 */
#include "ViewPage.h"

#include "Canvas.h"
#include "drawing/FenceView.h"
#include "drawing/PagePainter.h"
#include "drawing/PrintSetup.h"
#include "render.h"
#include "Units.h"
#include "templates/TemplateStore.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace fence3d {

void UseViewPage(TFenceView& view) {
  view.Variant.EmptySectionArea = true;
  view.Variant.LegendByColumns = true;
  view.Variant.KeyMapSetsExtents = true;
  view.Variant.RectanglesFillByColour = true;
  view.Variant.KeepsScreenFontScale = true;
}

void SeedDisplayOptions(const SFence& fence, tagDisplayOptions& options) {
  options.AxesFontColor = fence.FAxisFontColor;
  options.AxesFont = fence.AxisFont;
  options.BoreholeFontColor = fence.FBoreHoleFontColor;
  options.BoreholeFont = fence.BoreholeFont;
  options.BoreholeSymbolColor = fence.FWellSymbolColor;
  // Of the symbol font only the height comes from the template; its other fields stay as the
  // caller had them.
  options.BoreholeSymbolFont.lfHeight = fence.FWellSymbolSize;
  options.XSecLabelFontColor = fence.XSectionFontColor;
  options.XSecLabelFont = fence.XSectionFont;
  // 2 becomes 1, 3 becomes 2 and any other value, 1 included, becomes 0.
  options.XSecLabelPos = fence.XSectionLabelPosition == 2 ? 1 : fence.XSectionLabelPosition == 3 ? 2 : 0;
}

void OpenViewTemplate(plat::Database& programDb, const QString& name, TFenceView& view,
                      tagDisplayOptions& options) {
  view.Doc.Template.Name = name;
  view.Doc.DataOptions.Template = name;
  OpenTemplate(programDb, name, view.Doc.Template, false, TemplateColumns::ReadOnly);
  view.Doc.Template.KeyMap.OtherPathLine = TVornPen{clBlack, psSolid, 0};
  SeedDisplayOptions(view.Doc.Template.Fence, options);
}

void CloseViewTemplate(TFenceView& view) {
  SFence& f = view.Doc.Template.Fence;
  f.ColumnFont1 = f.ColumnFont2 = f.ColumnFont3 = TVornFont{};
}

QPicture RefreshViewPage(TFenceView& view) {
  QPicture picture;
  {
    // The inner block ends the canvas before the picture it draws into is returned.
    plat::Canvas canvas(&picture);
    PaintPage(view, &canvas, false, 1.0f);
  }
  return picture;
}

QImage ScenePicture(GLScene* scene, int width, int height, int dpiX, int dpiY) {
  if (!scene || width < 1 || height < 1) return QImage();
  const tagGLDEVICEINFO device{dpiX, dpiY};
  tagGLBITMAPINFO request{};
  request.width.i = width;
  request.height.i = height;
  request.flags = 0;  // the sizes in pixels, as given
  // The smart pointer hands the library's bitmap to DeleteGLBitmap on each return path below.
  const std::unique_ptr<tagGLBITMAP, void (*)(tagGLBITMAP*)> bitmap(RenderGLBitmap(scene, &device, &request),
                                                                      DeleteGLBitmap);
  if (!bitmap || bitmap->bitsPerPixel != 24 || !bitmap->bits) return QImage();
  QImage image(bitmap->width, bitmap->height, QImage::Format_RGB888);
  if (image.isNull()) return QImage();
  // Rows bottom-up, blue-green-red.
  for (int y = 0; y < bitmap->height; ++y) {
    // Row y comes from source row height - 1 - y: of 100 rows, y = 0 reads row 99. The stride, not
    // 3 * width, gives the distance between source rows.
    const std::uint8_t* src = bitmap->bits + std::size_t(bitmap->height - 1 - y) * std::size_t(bitmap->stride);
    std::uint8_t* dst = image.scanLine(y);
    for (int x = 0; x < bitmap->width; ++x) {
      dst[3 * x] = src[3 * x + 2];
      dst[3 * x + 1] = src[3 * x + 1];
      dst[3 * x + 2] = src[3 * x];
    }
  }
  return image;
}

void PrintViewPage(TFenceView& view, plat::Canvas& canvas, int dpiX, int dpiY, const TRect& printable,
                   GLScene* scene) {
  TPrintSetup setup(view);
  setup.Apply(dpiX, dpiY, printable, false);
  // Point sizes turn into pixels as on the screen, scaled to the paper.
  canvas.Font().PixelsPerInch = std::max(1, RoundToInt(plat::TFont{}.PixelsPerInch * view.DeviceScaleY));
  PaintPage(view, &canvas, true, float(view.DeviceScaleX));
  // The section area as laid out for the device takes the scene's picture
  // made for it.
  const TRect area = view.Doc.Template.Fence.FenceRect;
  // An empty section rectangle gives a size below 1, hence a null image and no drawing.
  const QImage picture = ScenePicture(scene, area.Right - area.Left, area.Bottom - area.Top, dpiX, dpiY);
  if (!picture.isNull()) canvas.Draw(area.Left, area.Top, picture);
}

} // namespace fence3d

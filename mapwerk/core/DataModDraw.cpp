// The whole-map drawing, the key map drawn into another window's canvas and
// the map's printing.
#include "DataMod.h"

#include "Dialogs.h"
#include "MapPrintScale.h"
#include "MapWindowServices.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mapwerk {

namespace {

int Trunc(double v) { return int(std::trunc(v)); }

} // namespace

void TDataMod::MakeFontsReady() {
  // A picture of the map picture's kind, drawn on as DrawMap draws at the
  // map's full extent (zoom 1), with the objects' fonts as a new map has them.
  QImage picture(8, 8, QImage::Format_RGB32);
  plat::Canvas canvas(&picture);
  const SOutputScale scale = IdentityOutputScale();
  TMapClass map;
  {
    TParagraphClass paragraphs; // none: it measures its line in the canvas's font all the same
    paragraphs.MapClass = &map;
    paragraphs.DrawAll(canvas, scale, 1.0);
  }
  {
    plat::TFont base = canvas.Font();
    base.PixelsPerInch = OutputFontResolution(scale);
    canvas.SetFont(TMapGridClass::AxisLabelFont(base, map.AxisFont, 1.0f));
    (void)canvas.TextHeight(QString());
  }
  {
    TBoreholeClass boreholes; // none: its fonts are made all the same
    boreholes.MapClass = &map;
    boreholes.DrawAll(canvas, scale, 1.0);
  }
}

void TDataMod::DrawMap(TMapPicture& panel, SOutputScale scale) {
  if (Map.ZoomFactor > 100000.0 || Map.ZoomFactor < -100000.0) Map.ZoomFactor = 1.0;
  if (Boreholes().empty()) return; // nothing at all is drawn; the panel keeps its picture

  const double zoom = Map.ZoomFactor;
  const float fzoom = float(zoom);
  const int width = std::max(1, panel.PictureWidth()), height = std::max(1, panel.PictureHeight());
  QImage bitmap(width, height, QImage::Format_RGB32);
  bitmap.fill(Qt::white);
  plat::Canvas canvas(&bitmap);
  auto setupGrid = [&]() {
    MapGrid.Setup(Map.UnitsPerPixel, Map, panel, canvas, Map.DrawRect, Map.MinHor, Map.MaxHor, Map.MinVert,
                  Map.MaxVert, scale, fzoom);
  };

  // The area objects go into a layer of their own, which is laid under the
  // grid and cut at the frame plus 5 pixels.
  const int layerWidth = std::max(1, Trunc(width * scale.ScaleX + scale.OffsetX));
  const int layerHeight = std::max(1, Trunc(height * scale.ScaleY + scale.OffsetY));
  QImage layer(layerWidth, layerHeight, QImage::Format_RGB32);
  layer.fill(Qt::white);
  {
    plat::Canvas layerCanvas(&layer);
    layerCanvas.Brush().Color = clWhite;
    layerCanvas.Brush().Style = plat::bsSolid;
    layerCanvas.Rectangle(0, 0, layerWidth + 1, layerHeight + 1);
    setupGrid();
    const plat::TRect k2 = MapGrid.FrameRect(2);
    RectangleObjects.DrawAll(layerCanvas, scale, fzoom, k2);
    PolygonObjects.DrawAll(layerCanvas, scale, fzoom);
    EllipseObjects.DrawAll(layerCanvas, scale, fzoom);
    ParagraphObjects.DrawAll(layerCanvas, scale, zoom);
    layerCanvas.End();
  }

  setupGrid();
  canvas.SelectClipRgn(plat::CreateRectRgnIndirect(MapGrid.FrameRect(5)));
  canvas.Draw(0, 0, layer);
  canvas.ClearClipRgn();

  MapGrid.ShowGridLines = Map.Grid != 0;
  MapGrid.ShowAxes = true;
  MapGrid.FrameMode = false;
  MapGrid.DrawGrid(Map.UnitsPerPixel, Map, panel, canvas, Map.DrawRect, Map.MinHor, Map.MaxHor, Map.MinVert,
                   Map.MaxVert, scale, fzoom);

  // Everything else lies over the grid, cut 2 pixels inside the frame.
  const plat::TRect inner = MapGrid.FrameRect(-2);
  canvas.SelectClipRgn(plat::CreateRectRgnIndirect(inner));
  BoreholeObjects.ShowAllBoreholes = true;
  BoreholeObjects.ShowSelectedBoreholes = true;
  BoreholeObjects.DrawAll(canvas, scale, zoom);
  CrossSectionObjects.ShowAllPaths = true;
  CrossSectionObjects.ShowCurrentPath = true;
  CrossSectionObjects.ShowNewPath = true;
  CrossSectionObjects.DrawAll(canvas, scale, Map.UnitsPerPixel, zoom);
  LineObjects.DrawAll(canvas, scale, fzoom, inner);
  PolylineObjects.DrawAll(canvas, scale, fzoom);
  BitmapObjects.DrawAll(canvas, scale);
  NorthArrowObjects.Zoom = fzoom;
  NorthArrowObjects.DrawAll(canvas, scale);
  canvas.ClearClipRgn();
  canvas.End();

  panel.SetPicture(bitmap); // one assignment: the screen never shows a half-drawn map
}

void TDataMod::DrawAsKeyMap(TMapPicture& panel, plat::LPARAM lParam) {
  auto* info = reinterpret_cast<tagMAPINFO*>(lParam);
  if (!info || !info->Canvas) return;
  plat::Canvas& canvas = *info->Canvas;

  // The size of the target decides the scale: the larger side of the extent
  // fills the smaller side of the target; one factor serves both axes.
  const double w = std::abs(info->Target.Right - info->Target.Left);
  const double h = std::abs(info->Target.Top - info->Target.Bottom);
  double minHor = Map.MinHor, maxHor = Map.MaxHor, minVert = Map.MinVert, maxVert = Map.MaxVert;
  if (!info->UseMapExtent) {
    minHor = info->MinHor;
    maxHor = info->MaxHor;
    minVert = info->MinVert;
    maxVert = info->MaxVert;
  }
  const double divisor = w < h ? w : h;
  if (divisor <= 0.0) return; // a target without width or height shows nothing
  const double a = (maxHor - minHor) / divisor, b = (maxVert - minVert) / divisor;
  const double unitsPerPixel = a > b ? a : b;
  if (!(unitsPerPixel > 0.0) || !std::isfinite(unitsPerPixel)) return; // an extent without size shows nothing

  // Borrow the transform and the collections' looks; all is put back below.
  const plat::TRect savedRect = Map.DrawRect;
  const double savedUnits = Map.UnitsPerPixel, savedZoom = Map.ZoomFactor;
  const double savedMinHor = Map.MinHor, savedMaxHor = Map.MaxHor, savedMinVert = Map.MinVert,
               savedMaxVert = Map.MaxVert;
  const std::uint8_t savedHorAxis = Map.HorAxis, savedVertAxis = Map.VertAxis;
  const TVornFont savedSymbol = BoreholeObjects.SymbolFont, savedSelSymbol = BoreholeObjects.SelSymbolFont,
                  savedLabel = BoreholeObjects.LabelFont, savedSelLabel = BoreholeObjects.SelLabelFont;
  const TVornFont savedFenceFont = CrossSectionObjects.FenceFont, savedSelFenceFont = CrossSectionObjects.SelFenceFont;
  const TVornPen savedFencePen = CrossSectionObjects.FencePen, savedSelFencePen = CrossSectionObjects.SelFencePen;

  Map.DrawRect = {info->Target.Left, info->Target.Top, info->Target.Right, info->Target.Bottom};
  Map.MinHor = minHor;
  Map.MaxHor = maxHor;
  Map.MinVert = minVert;
  Map.MaxVert = maxVert;
  Map.UnitsPerPixel = unitsPerPixel;
  Map.ZoomFactor = 1.0;
  Map.HorAxis = info->ShowAxis ? 1 : 0;
  Map.VertAxis = info->ShowAxis ? 1 : 0;

  const SOutputScale scale = OutputScale;
  MapGrid.Setup(unitsPerPixel, Map, panel, canvas, Map.DrawRect, Map.MinHor, Map.MaxHor, Map.MinVert, Map.MaxVert,
                scale, 1.0f);
  const QRegion clip = plat::CreateRectRgnIndirect(MapGrid.FrameRect(2));
  canvas.SelectClipRgn(clip);

  const plat::TRect k2 = MapGrid.FrameRect(2);
  if (info->ShowRectangles) RectangleObjects.DrawAll(canvas, scale, 1.0f, k2);
  if (info->ShowLines) LineObjects.DrawAll(canvas, scale, 1.0f, k2);
  if (info->ShowPolylines) PolylineObjects.DrawAll(canvas, scale, 1.0f);
  if (info->ShowPolygons) PolygonObjects.DrawAll(canvas, scale, 1.0f);
  if (info->ShowEllipses) EllipseObjects.DrawAll(canvas, scale, 1.0f);

  MapGrid.ShowAxisLabels = false;
  MapGrid.ShowAxes = info->ShowAxis;
  MapGrid.ShowGridLines = info->ShowGrid;
  MapGrid.FrameMode = true;
  MapGrid.DrawGrid(unitsPerPixel, Map, panel, canvas, Map.DrawRect, Map.MinHor, Map.MaxHor, Map.MinVert, Map.MaxVert,
                   scale, 1.0f);
  MapGrid.ShowAxisLabels = true;
  MapGrid.ShowAxes = true;
  MapGrid.ShowGridLines = true;
  MapGrid.FrameMode = false;
  // The grid leaves the canvas unclipped; boreholes and paths stay inside the frame too.
  canvas.SelectClipRgn(clip);

  BoreholeObjects.UseSelection = true;
  BoreholeObjects.LabelFont = info->LabelFont;
  BoreholeObjects.SelLabelFont = info->SelLabelFont;
  BoreholeObjects.SymbolFont = info->SymbolFont;
  BoreholeObjects.SelSymbolFont = info->SelSymbolFont;
  BoreholeObjects.SelectedIds = info->SelectedIds;
  BoreholeObjects.ShowAllBoreholes = info->ShowAllBoreholes;
  BoreholeObjects.ShowSelectedBoreholes = info->ShowSelectedBoreholes;
  BoreholeObjects.DrawAll(canvas, scale, 1.0);
  BoreholeObjects.UseSelection = false;

  CrossSectionObjects.UseFenceStyles = true;
  CrossSectionObjects.FenceFont = info->PathLabelFont;
  CrossSectionObjects.FencePen = info->PathPen;
  CrossSectionObjects.SelFenceFont = info->CurPathLabelFont;
  CrossSectionObjects.SelFencePen = info->CurPathPen;
  CrossSectionObjects.CurrentSection = info->CurrentSection;
  CrossSectionObjects.ShowAllPaths = info->ShowAllPaths;
  CrossSectionObjects.ShowCurrentPath = info->ShowCurrentPath;
  CrossSectionObjects.ShowNewPath = false;
  CrossSectionObjects.DrawAll(canvas, scale, unitsPerPixel, 1.0);
  CrossSectionObjects.UseFenceStyles = false;

  BoreholeObjects.SymbolFont = savedSymbol;
  BoreholeObjects.SelSymbolFont = savedSelSymbol;
  BoreholeObjects.LabelFont = savedLabel;
  BoreholeObjects.SelLabelFont = savedSelLabel;
  BoreholeObjects.SelectedIds.clear();
  CrossSectionObjects.FenceFont = savedFenceFont;
  CrossSectionObjects.SelFenceFont = savedSelFenceFont;
  CrossSectionObjects.FencePen = savedFencePen;
  CrossSectionObjects.SelFencePen = savedSelFencePen;
  CrossSectionObjects.CurrentSection.clear();

  canvas.ClearClipRgn();

  Map.HorAxis = savedHorAxis;
  Map.VertAxis = savedVertAxis;
  Map.DrawRect = savedRect;
  Map.UnitsPerPixel = savedUnits;
  Map.MinHor = savedMinHor;
  Map.MaxHor = savedMaxHor;
  Map.MinVert = savedMinVert;
  Map.MaxVert = savedMaxVert;
  Map.ZoomFactor = savedZoom;
}

SOutputScale PrinterOutputScale(int printerDpiX, int printerDpiY, int offsetX, int offsetY, int screenDpiX,
                                int screenDpiY) {
  SOutputScale s;
  s.ScaleX = double(printerDpiX) / screenDpiX;
  s.ScaleY = double(printerDpiY) / screenDpiY;
  s.PenScale = s.ScaleY;
  s.OffsetX = offsetX;
  s.OffsetY = offsetY;
  s.ScaleX2 = s.ScaleX;
  s.ScaleY2 = s.ScaleY;
  s.PercentScale = 100.0 * s.ScaleY;
  return s;
}

SOutputScale PageOutputScale(const plat::TRect& area, int printerDpiX, int printerDpiY, int pageWidth, int pageHeight,
                             int screenDpiX, int screenDpiY) {
  // The map's size on screen, first, then enlarged or reduced as a whole so
  // that the area fills the page in one direction; centred in the other.
  SOutputScale s = PrinterOutputScale(printerDpiX, printerDpiY, 0, 0, screenDpiX, screenDpiY);
  const double w = area.Width() * s.ScaleX, h = area.Height() * s.ScaleY;
  if (!(w > 0.0) || !(h > 0.0) || pageWidth <= 0 || pageHeight <= 0) return s;
  const double fit = std::min(pageWidth / w, pageHeight / h);
  s.ScaleX *= fit;
  s.ScaleY *= fit;
  s.PenScale = s.ScaleY;
  s.ScaleX2 = s.ScaleX;
  s.ScaleY2 = s.ScaleY;
  s.PercentScale = 100.0 * s.ScaleY;
  s.OffsetX = Trunc((pageWidth - area.Width() * s.ScaleX) / 2.0 - area.Left * s.ScaleX);
  s.OffsetY = Trunc((pageHeight - area.Height() * s.ScaleY) / 2.0 - area.Top * s.ScaleY);
  return s;
}

void TDataMod::PrintMap(QObject*, TMapPicture& panel) {
  if (const auto& print = MapWindowServices().Print) print(*this, panel);
}

void TDataMod::PrintMapOnPage(QPagedPaintDevice& printer, int resolution, TMapPicture& panel) {
  auto putBackIdentity = [&]() {
    OutputScale = IdentityOutputScale();
    PolygonObjects.LastScale = OutputScale;
  };
  try {
    printer.setPageOrientation(QPageLayout::Landscape); // whatever the dialog chose
    plat::Canvas canvas(&printer);
    if (!canvas.IsActive()) throw std::runtime_error("the print job could not be started");

    const double zoom = Map.ZoomFactor;
    const float fzoom = float(zoom);
    // What the picture shows of the map: the grid's frame with the 5 pixels
    // the area objects reach beyond it, as far as it lies in the picture.
    MapGrid.Setup(Map.UnitsPerPixel, Map, panel, canvas, Map.DrawRect, Map.MinHor, Map.MaxHor, Map.MinVert,
                  Map.MaxVert, IdentityOutputScale(), fzoom);
    const QRect picture(0, 0, std::max(1, panel.PictureWidth()), std::max(1, panel.PictureHeight()));
    QRect shown = MapGrid.FrameRect(5).ToQRect().intersected(picture);
    if (shown.isEmpty()) shown = picture;
    // The painter's origin is the top left corner of the printable area.
    const QRect paint = printer.pageLayout().paintRectPixels(resolution);
    const SOutputScale s = PageOutputScale(plat::TRect::FromQRect(shown), canvas.PixelsPerInchX(),
                                           canvas.PixelsPerInchY(), paint.width(), paint.height(),
                                           ScreenPixelsPerInch(), ScreenPixelsPerInchY());
    OutputScale = s;
    PolygonObjects.LastScale = s;
    canvas.Font().PixelsPerInch = OutputFontResolution(s); // texts keep their size against the map

    MapGrid.Setup(Map.UnitsPerPixel, Map, panel, canvas, Map.DrawRect, Map.MinHor, Map.MaxHor, Map.MinVert,
                  Map.MaxVert, s, fzoom);
    const plat::TRect k5 = MapGrid.FrameRect(5);
    const QRegion region = plat::CreateRectRgnIndirect(k5);

    // The area objects under the grid, uncut.
    PolygonObjects.DrawAll(canvas, s, fzoom);
    EllipseObjects.DrawAll(canvas, s, fzoom);
    RectangleObjects.DrawAll(canvas, s, fzoom, k5);
    ParagraphObjects.DrawAll(canvas, s, zoom);

    MapGrid.DrawGrid(Map.UnitsPerPixel, Map, panel, canvas, Map.DrawRect, Map.MinHor, Map.MaxHor, Map.MinVert,
                     Map.MaxVert, s, fzoom);

    canvas.SelectClipRgn(region);
    BoreholeObjects.DrawAll(canvas, s, zoom);
    CrossSectionObjects.DrawAll(canvas, s, Map.UnitsPerPixel, zoom);
    LineObjects.DrawAll(canvas, s, fzoom, k5);
    PolylineObjects.DrawAll(canvas, s, fzoom);
    BitmapObjects.DrawAll(canvas, s);
    NorthArrowObjects.Zoom = fzoom;
    NorthArrowObjects.DrawAll(canvas, s);
    canvas.ClearClipRgn();
    canvas.End();

    putBackIdentity();
    DrawMap(panel, IdentityOutputScale());
  } catch (...) {
    putBackIdentity();
    DrawMap(panel, IdentityOutputScale());
    plat::MessageBox(QStringLiteral("An error Occurred in the 'PrintLocationMapBtnClick' method."),
                     QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
  }
}

} // namespace mapwerk

// Page painting: background, shadow and frame, the section area, the
// template blocks, the header values and the page objects, recorded into
// the view's picture on the screen or drawn onto a printer canvas.
#include "drawing/PagePainter.h"

#include "FileLookupScope.h"
#include "Canvas.h"
#include "Database.h"
#include "Dialogs.h"
#include "Prefer.h"
#include "TemplateRecords.h"
#include "drawing/FenceView.h"
#include "drawing/HeaderPainter.h"
#include "drawing/PageObjectLayer.h"
#include "drawing/StrataPainter.h"
#include "pageobjects/PageObjectPaint.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPicture>
#include <QPixmap>
#include <memory>
#include <new>
#include <utility>

namespace {

QPicture RecordMetafile(TFenceView& view, float scale);

constexpr TColor kDefaultBackground = 0x808000;
// The hourglass while the page is painted.
class WaitCursor {
public:
  WaitCursor() : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (active_)
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~WaitCursor() { Release(); }
  void Release() {
    if (active_)
      QGuiApplication::restoreOverrideCursor();
    active_ = false;
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

private:
  bool active_;
};

bool IsSectionPage(const TFenceView& view) { return view.Doc.EditMode != 2; }

// The stored definition of a stratum: the project's Strata row, else the
// program database's master row.
bool ReadDefinition(plat::Database* db, const QString& name, StrataStruct& s) {
  if (!db)
    return false;
  plat::Query q(db, "SELECT * FROM Strata WHERE StrataName = :NameParam ORDER BY rowid");
  q.SetParam("NameParam", name);
  q.Open();
  q.First();
  if (q.Eof())
    return false;
  s.Description = q.AsString("Description");
  const int kind = q.AsInteger("StrataType");
  s.StrataType = kind >= 0 && kind <= 5 ? StrataKind(kind) : StrataStruct::Layer;
  s.Color1 = q.AsInteger("Color1");
  s.Color2 = q.AsInteger("Color2");
  s.Pattern = q.AsInteger("Pattern");
  s.StretchFactor = q.AsFloat("StretchFactor");
  s.Library = q.AsString("Library");
  s.BP = TVornPen{q.AsInteger("BPColor"), std::uint8_t(q.AsInteger("BPStyle")), PenWidthFromData(q.AsInteger("BPWidth"))};
  s.BBP = TVornPen{q.AsInteger("BBPColor"), std::uint8_t(q.AsInteger("BBPStyle")), PenWidthFromData(q.AsInteger("BBPWidth"))};
  return true;
}

// A paint opens no message box: a read error is kept for the report after
// the paint, and a text already reported for this view is not kept again.
void KeepReadError(TFenceView& view, const QString& text, const std::exception& e) {
  const auto* db = dynamic_cast<const plat::EDatabaseError*>(&e);
  const QString message = text + (db ? db->Message() : QString::fromLocal8Bit(e.what()));
  if (!view.PaintErrors.contains(message) && !view.ReportedPaintErrors.contains(message))
    view.PaintErrors << message;
}

// A section without strata gets its ground surface along the borehole tops,
// and the legend strata of its template.
void GiveGroundSurface(TFenceView& view) {
  CrossSection& doc = view.Doc;
  if (view.Sites.size() != doc.Boreholes.size())
    view.SyncSites();
  const auto lookup = [&view, &doc](const QString& name, StrataStruct& s) {
    try {
      if (ReadDefinition(doc.Project.DataDB, name, s)) {
        s.StrataLoc = true;
        return true;
      }
      if (ReadDefinition(doc.Project.CordwaneDB, name, s)) {
        s.StrataLoc = false;
        return true;
      }
    } catch (const std::exception& e) {
      KeepReadError(view, QStringLiteral("Error reading the strata definition of ") + name + QStringLiteral(". "), e);
    }
    return false;
  };
  const std::vector<int> order = view.Geo.MakeGroundSurface(lookup);
  // The section's boreholes follow the geometry's order along the section.
  if (order.size() == doc.Boreholes.size()) {
    std::vector<hole> sorted;
    sorted.reserve(order.size());
    for (int i : order)
      sorted.push_back(std::move(doc.Boreholes[std::size_t(i)]));
    doc.Boreholes = std::move(sorted);
  }
  if (!doc.Project.CordwaneDB)
    return;
  try {
    doc.GetLegendTemplate();
  } catch (const std::exception& e) {
    KeepReadError(view, QStringLiteral("Error reading the legend strata of the template. "), e);
  }
}

void DrawLayer(TFenceView& view, TPageObjectLayer* layer, plat::Canvas& canvas, float scale) {
  if (!layer)
    return;
  const strata::TStrataGeometry& geo = view.Geo;
  const DataOptions& o = view.Doc.DataOptions;
  layer->SetOutputScale(scale);
  layer->SetPageRect(geo.PageRect());
  layer->SetFenceRect(geo.FenceRect());
  layer->SetDataExtents(o.MMXmin, o.MMXmax, o.BottomElevation, o.TopElevation);
  layer->SetPageUnitsPerPixel(geo.PageUnitsPerPixelX, geo.PageUnitsPerPixelY);
  layer->SetUnitsPerPixel(geo.UnitsPerPixelX, geo.UnitsPerPixelY);
  layer->Draw(canvas, float(geo.Zoom));
}

// The page's layout for the screen: the whole page rectangle, the
// background included. Throws std::bad_alloc when no raster of it can be made.
TRect LayOutScreenPage(TFenceView& view) {
  view.Geo.SetPageRects();
  const TRect r = view.Doc.Template.Page.PageRect;
  // The page picture the window shows is a raster of it.
  if (!PageRasterFits(std::max(1, r.Width()), std::max(1, r.Height())))
    throw std::bad_alloc();
  return r;
}

// Background, the page's shadow and its white face with a black frame; the
// page rectangle (laid out by LayOutScreenPage) ends up inset by its margins.
// The 3D view's page is only inset.
void PaintBackground(TFenceView& view, plat::Canvas& c) {
  strata::TStrataGeometry& geo = view.Geo;
  TRect& r = view.Doc.Template.Page.PageRect;
  const bool paint = !view.Variant.EmptySectionArea;

  const TColor background = view.Settings ? view.Settings->BackgroundColor : kDefaultBackground;
  c.Pen().SetWidth(1);
  c.Pen().SetStyle(plat::psSolidPen);
  c.Pen().SetColor(background);
  c.Brush().Style = plat::bsSolid;
  c.Brush().Color = background;
  if (paint) c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);

  r.Left = int((r.Right - r.Left) * 0.015);
  r.Right = r.Right - r.Left - 3;
  r.Top = int((r.Bottom - r.Top) * 0.015);
  r.Bottom = r.Bottom - r.Top - 3;
  // Room for the window's scroll bars (the 3D view's page has none shown).
  if (paint && geo.Zoom == 1.0) {
    if (geo.ScrollBox.VertRange != 0)
      r.Right -= 15;
    if (geo.ScrollBox.HorzRange != 0)
      r.Bottom -= 15;
  }

  c.Pen().SetColor(clBlack);
  c.Brush().Color = clBlack;
  if (paint) c.FillRect(plat::Rect(r.Left + 3, r.Top + 3, r.Right + 3, r.Bottom + 3));
  c.Brush().Color = clWhite;
  if (paint) c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// Where a paint goes: the screen (a raster of the page, kept in view.Screen),
// the page's metafile, or a device the caller gives (the printer).
enum class Target { Screen, Metafile, Device };

// The section drawing, the template and the page objects, on `c`.
void PaintContents(TFenceView& view, plat::Canvas& c, bool printing, float scale) {
  strata::TStrataGeometry& geo = view.Geo;
  geo.SetRectSizes(printing);
  geo.ResizeBitmapAndScale();
  view.Doc.ScaleX = geo.UnitsPerPixelX;
  view.Doc.ScaleY = geo.UnitsPerPixelY;
  if (!printing && !view.Variant.KeepsScreenFontScale)
    geo.FontScale = 1.0;

  // The 3D view's section area takes the rendered scene instead; its
  // section's objects are drawn once a section is loaded.
  const bool sectionArea = !view.Variant.EmptySectionArea;
  const bool section = sectionArea ? IsSectionPage(view) : view.Doc.EditMode == 1;
  if (section && sectionArea) {
    if (view.Doc.Strata.empty())
      GiveGroundSurface(view);
    DrawFenceDiagram(view, c, printing, scale);
  }
  if (view.DrawTemplate)
    view.DrawTemplate(c, printing);
  if (section) {
    if (!sectionArea)
      c.ClearClipRgn();
    PaintHeader(view, c);
    PaintFenceRectangles(view, c);
    PaintFenceLines(view, c);
    PaintFenceBitmap(view, c);
    PaintFenceParagraph(view, c);
    if (sectionArea) {
      DrawLayer(view, view.WaterLevelObjects.get(), c, scale);
      DrawLayer(view, view.PolylineObjects.get(), c, scale);
    } else {
      c.ClearClipRgn();
    }
  }
}

// The painting steps. On the screen and for the metafile the page is laid
// out and its background painted first; the metafile is returned. Throws
// std::bad_alloc when the page cannot be made.
QPicture PaintSteps(TFenceView& view, Target target, plat::Canvas* canvas, bool printing, float scale) {
  strata::TStrataGeometry& geo = view.Geo;
  geo.Mode = IsSectionPage(view) ? strata::TStrataGeometry::SectionPage : strata::TStrataGeometry::TemplatePage;
  // One paint asks the file system once per pattern file.
  const TFileLookupScope fileLookups;

  QPicture picture;
  {
    // The letter "s" measured as the page's metafile measures it.
    plat::Canvas recorder(&picture);
    if (!recorder.IsActive())
      throw std::bad_alloc();
    const QSize s = recorder.TextExtent(QStringLiteral("s"));
    view.CharHeight = s.height();
    view.CharWidth = s.width();
    if (target == Target::Device) {
      recorder.End();
      if (!printing) {
        LayOutScreenPage(view);
        PaintBackground(view, *canvas);
      }
      PaintContents(view, *canvas, printing, scale);
      return QPicture();
    }
    if (target == Target::Metafile) {
      const TRect whole = LayOutScreenPage(view);
      // The picture stands for the page: nothing beyond it is recorded.
      recorder.SetPictureArea(QRect(0, 0, std::max(whole.Right, 0), std::max(whole.Bottom, 0)));
      PaintBackground(view, recorder);
      PaintContents(view, recorder, false, scale);
      recorder.End();
      picture.setBoundingRect(QRect(0, 0, std::max(whole.Right, 0), std::max(whole.Bottom, 0)));
      return picture;
    }
  }

  // The screen: the page painted straight into a raster, as the window shows it.
  const SPage pageBefore = view.Doc.Template.Page;
  const TRect whole = LayOutScreenPage(view);
  QPixmap screen(std::max(1, whole.Right), std::max(1, whole.Bottom));
  if (screen.isNull())
    throw std::bad_alloc();
  screen.fill(Qt::white);
  {
    plat::Canvas c(&screen);
    if (!c.IsActive())
      throw std::bad_alloc();
    PaintBackground(view, c);
    PaintContents(view, c, false, scale);
  }
  view.Screen = screen;
  // Laying a page out turns a custom landscape page's sides each time: the
  // recording starts from the sides this paint started from, unless the
  // page has been changed since.
  const SPage pageAfter = view.Doc.Template.Page;
  view.Picture.Reset([&view, scale, pageBefore, pageAfter] {
    SPage& page = view.Doc.Template.Page;
    if (page.Width == pageAfter.Width && page.Height == pageAfter.Height) {
      page.Width = pageBefore.Width;
      page.Height = pageBefore.Height;
    }
    return RecordMetafile(view, scale);
  });
  if (view.PictureChanged)
    view.PictureChanged();
  return QPicture();
}

} // namespace

bool PageRasterFits(int width, int height) {
  constexpr qint64 kMaxPagePixels = qint64(1) << 29;
  constexpr int kMaxPageSide = 32767;
  return width > 0 && height > 0 && width <= kMaxPageSide && height <= kMaxPageSide &&
         qint64(width) * height <= kMaxPagePixels;
}

void PaintPage(TFenceView& view, plat::Canvas* canvas, bool printing, float scale) {
  bool outOfResources = false;
  {
    WaitCursor wait;
    try {
      PaintSteps(view, canvas ? Target::Device : Target::Screen, canvas, printing, scale);
    } catch (const std::bad_alloc&) {
      outOfResources = true;
    }
  }
  if (!outOfResources && view.PaintErrors.isEmpty())
    return;
  // A paint opens no message box: the fault is kept for the report after it.
  if (outOfResources)
    view.PaintFault = QStringLiteral("Not enough resources to resize Fence Diagram.");
  if (view.PaintFailed)
    view.PaintFailed();
}

namespace {

// The metafile of the last screen paint: the same steps again, recorded. A
// page that cannot be made gives an empty picture; its fault was reported by
// the screen paint.
QPicture RecordMetafile(TFenceView& view, float scale) {
  try {
    return PaintSteps(view, Target::Metafile, nullptr, false, scale);
  } catch (const std::bad_alloc&) {
    return QPicture();
  }
}

} // namespace

void ReportPaintFault(TFenceView& view) {
  const QStringList errors = std::exchange(view.PaintErrors, QStringList());
  for (const QString& text : errors) {
    view.ReportedPaintErrors << text;
    plat::MessageBox(text, QStringLiteral("Error"), plat::MB_OK | plat::MB_ICONERROR);
  }
  if (view.PaintFault.isEmpty())
    return;
  const QString text = std::exchange(view.PaintFault, QString());
  plat::MessageBox(text, QStringLiteral("Warning"), plat::MB_OK | plat::MB_ICONWARNING);
  if (!view.ZoomOut)
    return;
  // Zoomed out step by step without a further word until the page can be
  // made; a zoom that goes no lower ends it.
  for (;;) {
    const double before = view.Geo.Zoom;
    view.ZoomOut();
    if (view.PaintFault.isEmpty() || !(view.Geo.Zoom < before))
      break;
    view.PaintFault.clear();
  }
  view.PaintFault.clear();
}

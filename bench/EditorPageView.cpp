#include "EditorPageView.h"

#include "BenchProject.h"

#include "Canvas.h"
#include "Units.h"
#include "drawing/PagePainter.h"
#include "drawing/TemplatePainter.h"


EditorPageView::EditorPageView(const BenchProject& project, const QString& projectDb)
    : project_(project), projectDb_(projectDb.isEmpty() ? project.ProjectDb : projectDb),
      programDb_(project.ProgramDb) {
  settings_.BitmapDirectory = project.BitmapFolder;
  settings_.DatabaseDirectory = project.DatabaseFolder;
}

void EditorPageView::NewView() {
  CrossSectionProject p;
  p.DataDB = &projectDb_;
  p.CordwaneDB = &programDb_;
  p.ProjectNumber = project_.Id;
  p.Directory = project_.Folder;
  view_ = std::make_unique<TFenceView>(p);
  TFenceView& v = *view_;
  v.Settings = &settings_;
  v.BitmapFolder = settings_.BitmapDirectory;
  v.DrawTemplate = [&v](plat::Canvas& canvas, bool) { ::DrawTemplate(v, canvas); };
}

bool EditorPageView::Load() {
  TFenceView& v = *view_;
  CrossSection& d = v.Doc;
  d.PageView.Width = kBoxWidth;
  d.PageView.Height = kBoxHeight;
  d.PageView.Zoom = v.Geo.Zoom;
  const CrossSection::LoadResult r = d.OpenFenceDiagram(project_.SectionName);
  if (r != CrossSection::LoadResult::Loaded) return false;
  v.SyncSites();
  return true;
}

void EditorPageView::RepaintPage() {
  strata::TStrataGeometry& g = view_->Geo;
  g.ScrollBox.Width = kBoxWidth;
  g.ScrollBox.Height = kBoxHeight;
  g.Mode = strata::TStrataGeometry::SectionPage;
  g.SetPageRects();
  g.SetRectSizes(false);
  g.ResizeBitmapAndScale();
  view_->Printing = false;
  PaintPage(*view_, nullptr, false, 1.0f);
}

QSize EditorPageView::PictureSize() const { return view_->Screen.size(); }

QPixmap EditorPageView::ShowPicture() const { return view_->Screen; }

void EditorPageView::PrintOn(QImage& sheet, int dpi) {
  TFenceView& v = *view_;
  strata::TStrataGeometry& g = v.Geo;
  // What the print job changes, put back at the end.
  const double zoom = g.Zoom, unitsX = g.UnitsPerPixelX, unitsY = g.UnitsPerPixelY;
  const double pageUnitsX = g.PageUnitsPerPixelX, pageUnitsY = g.PageUnitsPerPixelY;
  const double outX = g.OutputScaleX, outY = g.OutputScaleY, fontScale = g.FontScale;
  const double richScale = g.RichTextScale, penScale = g.PenScale;
  const TRect pageRect = v.Doc.Template.Page.PageRect, fenceRect = v.Doc.Template.Fence.FenceRect;
  const TRect lastPageRect = g.LastPageRect;

  const SPage page = v.Doc.Template.Page;
  const TRect& screenPage = v.Doc.Template.Page.PageRect;
  const double widthInches = ConvertLength(page.Width, page.Units, 1);
  const double heightInches = ConvertLength(page.Height, page.Units, 1);
  const double z = g.Zoom > 0.0 ? g.Zoom : 1.0;
  v.DeviceScaleX = screenPage.Width() > 0 ? dpi * widthInches * z / screenPage.Width() : 1.0;
  v.DeviceScaleY = screenPage.Height() > 0 ? dpi * heightInches * z / screenPage.Height() : 1.0;
  v.PointScale = dpi / 72.0;
  v.TextScale = 1.0;
  v.LineScale = v.DeviceScaleX;
  g.Zoom = 1.0;
  g.OutputScaleX = v.DeviceScaleX;
  g.OutputScaleY = v.DeviceScaleY;
  g.PenScale = v.LineScale;
  g.FontScale = v.DeviceScaleY;
  g.RichTextScale = v.TextScale;
  // The whole sheet is printable.
  v.Doc.Template.Page.PageRect = TRect{0, 0, sheet.width(), sheet.height()};
  g.SetRectSizes(true);
  g.ResizeBitmapAndScale();
  v.Printing = true;
  {
    plat::Canvas canvas(&sheet);
    canvas.Font().PixelsPerInch = std::max(1, RoundToInt(plat::TFont{}.PixelsPerInch * v.DeviceScaleY));
    PaintPage(v, &canvas, true, float(v.DeviceScaleX));
  }

  v.Printing = false;
  v.DeviceScaleX = 1.0;
  v.DeviceScaleY = 1.0;
  v.PointScale = 0.0;
  v.TextScale = 0.0;
  v.LineScale = 1.0;
  g.Zoom = zoom;
  g.UnitsPerPixelX = unitsX;
  g.UnitsPerPixelY = unitsY;
  g.PageUnitsPerPixelX = pageUnitsX;
  g.PageUnitsPerPixelY = pageUnitsY;
  g.OutputScaleX = outX;
  g.OutputScaleY = outY;
  g.FontScale = fontScale;
  g.RichTextScale = richScale;
  g.PenScale = penScale;
  g.LastPageRect = lastPageRect;
  v.Doc.Template.Page.PageRect = pageRect;
  v.Doc.Template.Fence.FenceRect = fenceRect;
}

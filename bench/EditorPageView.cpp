/*
 * Takes one section page through load, screen paint, print and export without a window. The object
 * owns the database connections and settings, and NewView lends them to a fresh TFenceView on
 * which the other steps work. NewView therefore comes first, then Load, then RepaintPage, which
 * fills the picture that ShowPicture and PictureSize read.
 */
#include "EditorPageView.h"

#include "BenchProject.h"

#include "Canvas.h"
#include "Units.h"
#include "WholeFile.h"
#include "drawing/PageExport.h"
#include "drawing/PagePainter.h"
#include "drawing/PrintSetup.h"
#include "drawing/TemplatePainter.h"

#include <QIODevice>
#include <map>
#include <memory>


// The project is kept by reference and read again in NewView and Load, so it must outlive this
// object.
EditorPageView::EditorPageView(const BenchProject& project, const QString& projectDb)
    : project_(project), projectDb_(projectDb.isEmpty() ? project.ProjectDb : projectDb),
      programDb_(project.ProgramDb) {
  settings_.BitmapDirectory = project.BitmapFolder;
  settings_.DatabaseDirectory = project.DatabaseFolder;
}

void EditorPageView::OpenDatabases() {
  projectDb_.Open();
  programDb_.Open();
}

void EditorPageView::NewView() {
  CrossSectionProject p;
  p.DataDB = &projectDb_;
  p.CordwaneDB = &programDb_;
  p.ProjectNumber = project_.Id;
  p.Directory = project_.Folder;
  p.CreateInterSections = FindCrossings;
  view_ = std::make_unique<TFenceView>(p);
  TFenceView& v = *view_;
  v.Settings = &settings_;
  v.BitmapFolder = settings_.BitmapDirectory;
  // Captures the view that owns this callback, so a later NewView replaces both together.
  v.DrawTemplate = [&v](plat::Canvas& canvas, bool) { ::DrawTemplate(v, canvas); };
}

bool EditorPageView::Load() {
  TFenceView& v = *view_;
  CrossSection& d = v.Doc;
  // The box and zoom go in before the open, so the document already holds them while it loads.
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
  // Without a canvas the page lands in the view's own Screen; PrintOn passes one instead.
  PaintPage(*view_, nullptr, false, 1.0f);
}

QSize EditorPageView::PictureSize() const { return view_->Screen.size(); }

QPixmap EditorPageView::ShowPicture() const { return view_->Screen; }

void EditorPageView::PrintOn(QPaintDevice& sheet, int dpi) {
  TFenceView& v = *view_;
  // The whole sheet is printable.
  TPrintSetup setup(v);
  setup.ApplyForPrinter(dpi, dpi, TRect{0, 0, sheet.width(), sheet.height()}, true);
  {
    plat::Canvas canvas(&sheet);
    // Needs the scales set by the print setup above: a DeviceScaleY of 2 doubles the default font
    // resolution, and a scale that rounds to 0 still gives 1.
    canvas.Font().PixelsPerInch = std::max(1, RoundToInt(plat::TFont{}.PixelsPerInch * v.DeviceScaleY));
    PaintPage(v, &canvas, true, float(v.DeviceScaleX));
  }
}

bool EditorPageView::ExportBitmap(const QString& file, QSize pixels) {
  QImage image = NewPageImage(view_->Doc.Template.Page, pixels);
  if (image.isNull() || !PaintPageForExport(*view_, image)) return false;
  QString error;
  return plat::WriteWholeFile(file, [&image](QIODevice& d) { return image.save(&d, "BMP"); }, error);
}

bool EditorPageView::ExportMetafile(const QString& file, QSize pixels) {
  QByteArray metafile;
  if (!PaintPageMetafile(*view_, pixels, metafile)) return false;
  QString error;
  // A short write or an error (-1) differs from the array's size and counts as failure.
  return plat::WriteWholeFile(file, [&metafile](QIODevice& d) { return d.write(metafile) == metafile.size(); }, error);
}

EditorPageView* EditorPageView::Shown(int boreholes) {
  static std::map<int, std::unique_ptr<EditorPageView>> shown;
  auto& page = shown[boreholes];
  if (!page) {
    page = std::make_unique<EditorPageView>(BenchProject::Section(boreholes));
    page->NewView();
    if (!page->Load()) {
      // Leaves a null entry in the map, so the next call for this count tries the load again.
      page.reset();
      return nullptr;
    }
    page->RepaintPage();
  }
  return page.get();
}

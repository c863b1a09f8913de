#include "FenceSection3D.h"

#include <algorithm>

namespace fence3d {

namespace {
constexpr int kViewSize = 1000;     // the view's page: a fixed square of pixels
constexpr int kLargestTexture = 1024;
} // namespace

TFenceSection3D::TFenceSection3D(TFenceView& view) : View(view) {
  UseViewRules(View.Doc.Project);
  UseViewGeometry();
}

int TFenceSection3D::TextureSize() const {
  return MaxTextureSize > 0 ? std::min(MaxTextureSize, kLargestTexture) : kLargestTexture;
}

void TFenceSection3D::UseViewRules(CrossSectionProject& project) {
  project.SectionTemplate = false;
  project.ChangeSchema = false;
  project.ReadScaleBarLength = false;
  project.BestFitMargin = false;
  project.LogLayerNames = false;
  project.ReportLogFailures = false;
  project.ReadHeaderValues = false;
  project.ReplaceLegendStrata = false;
  project.CreateInterSections = false;
  project.AutoStrata = false;
}

void TFenceSection3D::UseViewGeometry() {
  strata::TStrataGeometry& g = View.Geo;
  // The view never asks: a scale too small for the area is fitted, and a
  // line from the top to the bottom of the area fills to its stored side.
  g.AskScaleQuestion = [](strata::ScaleAxis) { return 1; };
  g.AskFillDirection = nullptr;
  g.DataColumnRoom = false;
  g.BestFitMargin = false;
  g.FitPrintedPage = true;
  g.ScrollBox.Width = kViewSize;
  g.ScrollBox.Height = kViewSize;
  View.Doc.PageView.Width = kViewSize;
  View.Doc.PageView.Height = kViewSize;
}

CrossSection::LoadResult TFenceSection3D::OpenFenceDiagram(const QString& name) {
  UseViewRules(View.Doc.Project);
  UseViewGeometry();
  const CrossSection::LoadResult result = View.Doc.OpenFenceDiagram(name);
  View.SyncSites();
  if (result != CrossSection::LoadResult::NoSection) View.Geo.CreateStrataList();
  return result;
}

void TFenceSection3D::LayOutPage(bool printing, bool texture) {
  UseViewGeometry();
  strata::TStrataGeometry& g = View.Geo;
  g.SetPageRects();
  g.SetRectSizes(printing);
  if (texture) View.Doc.Template.Fence.FenceRect = TRect{0, 0, TextureSize(), TextureSize()};
  g.ResizeBitmapAndScale();
}

} // namespace fence3d

// The 3D view's section data: loading a section into the view, its
// strata-name list, the page layout of its square view and the strata
// layer list of a panel.
#include "TFenceDiagram3DForm.h"

#include "FontRec.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

// The settings the strata geometry of the view takes.
void TakeGeometrySettings(TFenceDiagram3DForm& form) {
  const TPrefer& settings = Cordwane3DSettings();
  form.View.Geo.PickWidth = form.PickWidth;
  form.View.Geo.SettingsPickWidth = settings.PickWidth;
  form.View.Geo.CurveFitDegree = settings.CurveFitDegree;
  form.View.BitmapFolder = settings.BitmapDirectory;
}

} // namespace

CrossSection::LoadResult TFenceDiagram3DForm::OpenFenceDiagram(const QString& name) {
  TakeGeometrySettings(*this);
  // The log database the view opened is the project's: its folder is the
  // project folder the loader finds it in.
  if (!Fence3DLodrinDB.FileName().isEmpty())
    Doc.Project.Directory = QFileInfo(Fence3DLodrinDB.FileName()).absolutePath();
  PageKind = 1;
  const CrossSection::LoadResult result = Section.OpenFenceDiagram(name);
  if (result == CrossSection::LoadResult::NoSection) return result;
  CreateStrataList();
  if (result != CrossSection::LoadResult::Loaded) return result;
  Initialising = false;
  PageKind = 1;
  PaintPage(nullptr, false);
  return result;
}

void TFenceDiagram3DForm::CreateStrataList() {
  View.Geo.CreateStrataList();
  const strata::TStrataNameList& names = View.Geo.StrataNames;
  const QSignalBlocker quiet(StrataNames);
  StrataNames->setEnabled(false);
  StrataNames->clear();
  StrataNames->addItems(names.Items);
  StrataNames->setEnabled(true);
  StrataNames->setCurrentIndex(0);
}

int TFenceDiagram3DForm::GetStrataNamesIndex(int position) const { return View.Geo.GetStrataNamesIndex(position); }

int TFenceDiagram3DForm::ReverseStrataNamesIndex(int index) const {
  return View.Geo.ReverseStrataNamesIndex(index);
}

void TFenceDiagram3DForm::ResizeStrata(int n) { View.Geo.ResizeStrata(n); }

void TFenceDiagram3DForm::LayOutPage(bool printing, bool texture) {
  TakeGeometrySettings(*this);
  Section.LayOutPage(printing, texture);
}

void TFenceDiagram3DForm::Create3DStrataList(fence3d::TStrataLayerList& list, StrataKind kind) {
  TakeGeometrySettings(*this);
  list.Create3DStrataList(View, kind, View.BitmapFolder);
}

plat::TFont TFenceDiagram3DForm::getStyledFont(int styleCode) {
  plat::TFont font;
  font.Style = FontStyleFromCode(styleCode);
  return font;
}

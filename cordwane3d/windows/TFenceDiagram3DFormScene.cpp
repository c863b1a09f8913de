// The 3D view's scene: its creation on the two render controls, the panels
// of the sections, the borehole cylinders and the view state of the project.
#include "TFenceDiagram3DForm.h"

#include "BoreholeCylinders.h"
#include "Dialogs.h"
#include "FencePanels.h"
#include "FenceScene.h"
#include "LegendHeaderState.h"
#include "MessageNumbers.h"
#include "PanelPicture.h"
#include "TFenceDiagram3DMapRenderCanvas.h"
#include "TFenceDiagram3DRenderCanvas.h"
#include "ViewStateTables.h"

// Builds the OpenGL scene of the view, fills it with section panels and borehole cylinders, and
// moves its state to and from the project's tables. Create3DScene has to succeed first: without a
// Scene, adding panels or boreholes and loading the project state return at once. The load methods
// share IgnoredState: LoadHeaderState starts the list, LoadLegendState adds to it, and
// LoadProjectState adds its own entries, shows them all in one warning and clears it. Called in
// another order, entries would be lost or reported late.
bool TFenceDiagram3DForm::GetUnitsString(int unit, QString& text) { return FenceScene::GetUnitsString(unit, text); }

bool TFenceDiagram3DForm::Create3DScene() {
  const TPrefer& settings = Cordwane3DSettings();
  FenceSceneSettings sceneSettings;
  sceneSettings.FenceLinePen = settings.FenceLine;
  sceneSettings.FenceFontName = settings.FenceFont.Name;
  sceneSettings.FenceFontSize = settings.FenceFont.Size;
  // Without a render canvas 96 pixels per inch are assumed, and null windows are passed on below.
  sceneSettings.PixelsPerInchY = RenderCanvas ? RenderCanvas->logicalDpiY() : 96;
  FenceScene made;
  if (!made.Create3DScene(RenderCanvas ? RenderCanvas->GLWindow() : nullptr, MapCanvas ? MapCanvas->GLWindow() : nullptr,
                          sceneSettings, DisplayOptions))
    return false;
  // Font, light and render information are taken from the builder before Release hands the scene
  // over to the form.
  BoreholeSymbolFont = made.SymbolFont();
  FirstLight = made.FirstLight();
  RenderInfo = made.RenderInfo();
  // Section carries the texture limit to Create3DEnvPicture, which draws the panel pictures from
  // it.
  Section.MaxTextureSize = RenderInfo.maxTextureSize;
  Scene = made.Release();  // deleted by CleanUp
  if (MapCanvas) MapCanvas->Scene = Scene;
  return true;
}

GLGroup* TFenceDiagram3DForm::Create3DCrossSection(const QString& name) {
  if (!Scene) return nullptr;
  fence3d::PanelRequest request;
  request.Name = name;
  for (const MyPoint& p : Doc.SectionPath) request.Path.emplace_back(p.X, p.Y);
  request.FontFactor = FontFactor();
  request.Fonts = &SceneFonts;
  // The layers are built on request: the page is laid out with the second argument true, the lists
  // for layers, intrusions and lenses are appended in that order, and the page is laid out again
  // with it false. Keep the two LayOutPage calls paired around the loop.
  request.BuildLayers = [this](fence3d::TStrataLayerList& list) {
    LayOutPage(false, true);
    for (const StrataKind kind : {StrataStruct::Layer, StrataStruct::Intrusion, StrataStruct::Lense})
      Create3DStrataList(list, kind);
    LayOutPage(false, false);
  };
  request.DrawPicture = [this] { return Create3DEnvPicture(); };
  return fence3d::FencePanels::Create3DCrossSection(Scene, request, DisplayOptions);
}

QImage TFenceDiagram3DForm::Create3DEnvPicture() {
  return fence3d::PanelPicture::Draw(Section, View, Cordwane3DSettings().BitmapDirectory);
}

void TFenceDiagram3DForm::Create3DBoreholes(float diameter) {
  const plat::HWND map = MapForm ? plat::WindowHandle(MapForm.data()) : 0;
  if (!map || !Scene) return;
  // The map form answers by writing the address of its borehole list into this pointer. It stays
  // null when there is no answer, and the list is not deleted here.
  std::vector<SLog>* boreholes = nullptr;
  plat::SendMessage(map, WM_LOCMAP_GETBOREHOLES, 0, reinterpret_cast<plat::LPARAM>(&boreholes));
  if (!boreholes) return;
  BoreholeCylinderStyle style;
  style.FontFactor = FontFactor();
  style.Fonts = &SceneFonts;
  style.SymbolFont = BoreholeSymbolFont;
  style.HoleLabelPosition = Doc.Template.Fence.FHoleLabelPosition;
  // Hole label position comes from the template and the diameter from the caller; the other style
  // values are the form's own.
  style.Diameter = diameter;
  BoreholeCylinders::Create3DBoreholes(Scene, *boreholes, Doc.KeyMapBoreholes, DisplayOptions, style);
}

void TFenceDiagram3DForm::GetProjectTemplate(const QString& projectId) {
  fence3d::ViewStateTables tables(Fence3DDataDB, projectId);
  // The current template name goes in and the result replaces it.
  Doc.DataOptions.Template = tables.GetProjectTemplate(Doc.DataOptions.Template);
}

void TFenceDiagram3DForm::LoadProjectState(const QString& projectId) {
  if (!Scene) return;
  fence3d::ViewStateTables tables(Fence3DDataDB, projectId);
  tables.LoadProjectState(Scene, Grid, DisplayOptions, PolyLighting);
  // By now the list may also hold entries from the header and legend loads, so one message covers
  // all three.
  IgnoredState << tables.Ignored;
  if (IgnoredState.isEmpty()) return;
  plat::MessageBox(QStringLiteral("Some of the stored state of the 3D view is out of range and was not used; the "
                                  "view keeps its own values instead of: ") +
                       IgnoredState.join(QStringLiteral(", ")) + QLatin1Char('.'),
                   QStringLiteral("Warning - 3D View State"), plat::MB_OK | plat::MB_ICONWARNING, this);
  // Cleared so that the next load does not report these entries again.
  IgnoredState.clear();
}

void TFenceDiagram3DForm::LoadHeaderState(const QString& projectId) {
  fence3d::LegendHeaderState state(Fence3DDataDB, projectId);
  state.LoadHeaderState(Doc.FenceHeaders, Doc.Template.Headers);
  // Assigned, not appended: entries left from an earlier load are dropped here.
  IgnoredState = state.Ignored;
}

void TFenceDiagram3DForm::LoadLegendState(const QString& projectId) {
  fence3d::LegendHeaderState state(Fence3DDataDB, projectId);
  state.LoadLegendState(Doc.LegendStrata);
  IgnoredState << state.Ignored;
}

bool TFenceDiagram3DForm::SaveProjectState(const QString& projectId) {
  fence3d::ViewStateTables tables(Fence3DDataDB, projectId);
  const fence3d::ViewStateToSave state{Scene,          Grid,           Doc.DataOptions.Template, PolyLighting,
                                       &DisplayOptions, &Doc.FenceHeaders, &Doc.LegendStrata};
  // Any result other than Failed counts as saved.
  return tables.SaveProjectState(state) != fence3d::ViewStateTables::SaveResult::Failed;
}

// What the editor window lends the open page: its line objects (polylines
// and water levels) with their storage, the template chooser of the section
// loader, and the repaint after the strata changed.
#include "editor/FenceDiagramForm.h"

#include "Canvas.h"
#include "Dialogs.h"
#include "MapRecords.h"
#include "MessageNumbers.h"
#include "Messages.h"
#include "editor/PolyLineClass.h"
#include "editor/PolyLineSeams.h"
#include "editor/WaterLevelClass.h"
#include "shell/MainForm.h"
#include "shell/SelectTemplateForm.h"

#include <QPainter>

void TFenceDiagramForm::WireDocumentSeams() {
  InstallLineObjectSeams(View);

  TLineObjectHost host;
  host.EditorWindow = plat::WindowHandle(this);
  host.MainWindow = MainHandle();
  host.DialogParent = this;
  // The page picture (the overlay's parent).
  const auto page = [this]() -> QWidget* { return Overlay ? Overlay->parentWidget() : nullptr; };
  host.SetCursor = [page](Qt::CursorShape shape) {
    if (QWidget* w = page()) w->setCursor(shape);
  };
  host.FeedbackChanged = [this] {
    if (Overlay) Overlay->update();
  };
  host.CaptureMouse = [page](bool capture) {
    QWidget* w = page();
    if (!w) return;
    if (capture)
      w->grabMouse();
    else
      w->releaseMouse();
  };
  host.Repaint = [this] { RepaintPage(); };
  host.EndPlacement = [this] {
    PlacementMode = 0;
    BoundaryEditState = 5;
  };
  BindLineObjects(View, host);

  CrossSectionSeams& seams = Doc().Seams;
  // A section whose template is gone: the user picks another one.
  seams.ChooseTemplate = [this](CrossSection& doc) -> QString {
    if (!doc.Project.CordwaneDB) return {};
    shell::TSelectTemplateForm chooser(*doc.Project.CordwaneDB, this);
    chooser.ChooserMode = 2;
    if (plat::ShowModal(chooser) != plat::mrOk) return {};
    return chooser.ChosenTemplate();
  };
  // The map's record of a borehole carries its deviation survey, so that a
  // deviated borehole is drawn along its trace.
  seams.GetBoreholeFromMap = [](CrossSection&, hole& h) {
    if (!::MainForm) return;
    const SLog log = ::MainForm->GetBoreholeFromMap<SLog>(h.BoreholeNumber);
    h.DevSurvey = log.DevSurvey;
  };
  // After a section was saved the map reloads its section paths.
  seams.SectionPathsChanged = [] {
    if (::MainForm && ::MainForm->LocationMap)
      plat::SendMessage(plat::WindowHandle(::MainForm->LocationMap), WM_LOCMAP_RELOADPATHS, 0, 0);
  };
  seams.StrataChanged = [this](CrossSection&) {
    View.SyncSites();
    CreateStrataList();
    RepaintPage();
  };
}

void TFenceDiagramForm::EndAddingLineObject() {
  // The object being drawn ends its line: its dialog, then placement mode 0
  // and the idle boundary state through the host.
  TPolyLineClass* object = nullptr;
  if (PlacementMode == 6)
    object = WaterLevelObjectOf(View);
  else if (PlacementMode == 5)
    object = PolylineObjectOf(View);
  if (object && object->Adding) {
    object->FinishAdding();
  }
  PlacementMode = 0;
  BoundaryEditState = 5;
}

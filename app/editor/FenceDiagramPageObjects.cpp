// Page-object editing on the section page (picking, hovering, moving and
// resizing existing objects, placing new ones), as the mouse tools hand it
// over in page hundredths. The page-object tool takes these over.
#include "editor/FenceDiagramForm.h"

void TFenceDiagramForm::PickPageObject(int, int) {}
void TFenceDiagramForm::HoverPageObject(int, int) {}
void TFenceDiagramForm::TrackObjectSizing(int, int) {}
void TFenceDiagramForm::TrackObjectMove(int, int) {}
void TFenceDiagramForm::EndObjectSizing(int, int) {}
void TFenceDiagramForm::EndObjectMove(int, int) {}
void TFenceDiagramForm::AddPageObjectMouseDown(int, int) {}
void TFenceDiagramForm::AddPageObjectMouseMove(int, int) {}
void TFenceDiagramForm::AddPageObjectMouseUp(int, int) {}

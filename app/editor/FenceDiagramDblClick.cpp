// A double-click on the page: ends the placing of a line object, offers a
// borehole to the log program, or selects the stratum under the pointer.
#include "editor/FenceDiagramForm.h"

#include "Dialogs.h"
#include "Prefer.h"
#include "Units.h"
#include "shell/ShellOpen.h"

#include <QComboBox>
#include <QFileInfo>

#include <cmath>

QStringList LodrinArguments(const QString& projectId, const QString& boreholeNumber) {
  return {projectId, boreholeNumber};
}

// Gives the upright column of a borehole in pixels, centred on its horizontal position. With the
// position at pixel 200, a width of 20 and a scale of 1, Left is 190 and Right is 210.
TRect TFenceDiagramForm::BoreholeColumnRect(int holeIndex) const {
  const hole& h = Doc().Boreholes[std::size_t(holeIndex)];
  const strata::TStrataGeometry& g = View.Geo;
  const int x = g.FromRealToPixX(h.HorzCoor);
  const double s = g.OutputScaleX;
  const float w2 = float(Doc().Template.Fence.FBoreholeWidth2 * Zoom);
  TRect r;
  r.Left = int(std::trunc(x - w2 * s * 0.5));
  r.Top = g.FromRealToPixY(h.Elevation);
  // Elevation gives the top and the depth runs down from it: depth 30 at 0.5 units per pixel adds
  // 60 pixels. A zero scale would divide by zero, so the column gets no height and BoreholeAtPoint
  // cannot hit it.
  r.Bottom = g.UnitsPerPixelY != 0.0 ? int(std::trunc(r.Top + h.Depth / g.UnitsPerPixelY)) : r.Top;
  r.Right = int(std::trunc(r.Left + w2 * s));
  return r;
}

int TFenceDiagramForm::BoreholeAtPoint(int x, int y) const {
  int hit = -1;
  const auto& holes = Doc().Boreholes;
  for (std::size_t i = 0; i < holes.size(); ++i) {
    // A borehole drawn along its trace has no upright column to hit.
    if (holes[i].DevSurvey.Deviated) continue;
    const TRect r = BoreholeColumnRect(int(i));
    // The right and bottom edges lie outside. The search runs on after a hit, so of overlapping
    // columns the last in the list wins.
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) hit = int(i);
  }
  return hit;
}

void TFenceDiagramForm::ImageDblClick(QObject* sender) {
  // No return here: after the placing ends, the same double-click still goes through the tests
  // below.
  if (PlacementMode == 5 || PlacementMode == 6) {
    EndAddingLineObject();
    RepaintPage();
  }
  if (BoundaryEditState != 5) {
    if (EditMode == 1) FenceDblClick(sender);
    return;
  }
  const int hit = BoreholeAtPoint(MouseX, MouseY);
  if (hit >= 0) {
    const QString number = Doc().Boreholes[std::size_t(hit)].BoreholeNumber;
    if (plat::MessageBox(QStringLiteral("Edit borehole ") + number + QStringLiteral(" in Lodrin?"),
                         QStringLiteral("Edit Borehole"), plat::MB_YESNO | plat::MB_ICONQUESTION,
                         this) == plat::IDYES) {
      // Without settings the path stays empty and ends in the same message as a file that is not
      // there.
      const QString program = View.Settings ? View.Settings->LodrinProgram : QString();
      if (program.isEmpty() || !QFileInfo(program).isFile()) {
        plat::MessageBox(QStringLiteral("Cannot find Lodrin program."), QStringLiteral("Error"),
                         plat::MB_OK | plat::MB_ICONERROR, this);
      } else {
        const QStringList arguments = LodrinArguments(Doc().Project.ProjectNumber, number);
        // A StartProgram set on the form takes the place of the shell call.
        const bool started =
            StartProgram ? StartProgram(program, arguments) : shell::StartProgram(program, arguments, QString());
        if (!started)
          plat::MessageBox(QStringLiteral("Cannot open Lodrin program."), QStringLiteral("Error"),
                           plat::MB_OK | plat::MB_ICONERROR, this);
      }
    }
    if (EditMode == 1) FenceDblClick(sender);
    return;
  }
  bool any = false;
  const QPoint point(MouseX, MouseY);
  auto& strata = Doc().Strata;
  // Where regions overlap, each listed stratum under the pointer is selected in turn and the last
  // one stays selected.
  for (std::size_t i = 0; i < strata.size(); ++i) {
    if (!strata[i].Region.Contains(point)) continue;
    const int position = View.Geo.ReverseStrataNamesIndex(int(i));
    if (position <= 0) continue;  // hidden: not in the name list
    any = true;
    StrataSelected = true;
    if (StrataCombo) StrataCombo->setCurrentIndex(position);
    View.Geo.StrataNames.ItemIndex = position;
    StrataNamesChange(sender);
    SetQuickbarState(10);
  }
  if (!any && EditMode == 1) FenceDblClick(sender);
}

// A double-click on the page: ends the placing of a line object, offers a
// borehole to the log program, or selects the stratum under the pointer.
#include "editor/FenceDiagramForm.h"

#include "Dialogs.h"
#include "Prefer.h"
#include "Units.h"
#include "shell/ShellOpen.h"

#include <QComboBox>
#include <QFileInfo>

#include <algorithm>

// Resolves a double-click at the stored MouseX and MouseY in a fixed order of precedence.
// Placement modes 5 and 6 are ended first, and handling then carries on. With BoundaryEditState
// other than 5, what remains is FenceDblClick, and that needs EditMode 1. Otherwise a borehole hit
// wins over the strata, which are searched last. Hits are tested against regions kept by the view,
// so they follow what was painted, not the current data.
QStringList LodrinArguments(const QString& projectId, const QString& boreholeNumber) {
  return {projectId, boreholeNumber};
}

TRect TFenceDiagramForm::BoreholeColumnRect(int holeIndex) const {
  const auto& regions = View.BoreholeHitRegions;
  if (holeIndex < 0 || holeIndex >= int(regions.size())) return TRect{};
  const QRect r = regions[std::size_t(holeIndex)].boundingRect();
  // QRect's right() and bottom() are the last pixels inside, so one is added to get exclusive
  // edges: left 10 with width 5 has right() 14 and gives 15.
  return r.isEmpty() ? TRect{} : TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

int TFenceDiagramForm::BoreholeAtPoint(int x, int y) const {
  // The boreholes as last painted: an upright column, or the borehole's
  // strip along its trace.
  int hit = -1;
  const auto& regions = View.BoreholeHitRegions;
  // The regions date from the last paint and may differ in number from the boreholes. The smaller
  // count keeps the result a valid index into both, which ImageDblClick relies on.
  const std::size_t count = std::min(regions.size(), Doc().Boreholes.size());
  // No early exit: where regions overlap, the highest index wins.
  for (std::size_t i = 0; i < count; ++i)
    if (regions[i].contains(QPoint(x, y))) hit = int(i);
  return hit;
}

void TFenceDiagramForm::ImageDblClick(QObject* sender) {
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
      const QString program = View.Settings ? View.Settings->LodrinProgram : QString();
      if (program.isEmpty() || !QFileInfo(program).isFile()) {
        plat::MessageBox(QStringLiteral("Cannot find Lodrin program."), QStringLiteral("Error"),
                         plat::MB_OK | plat::MB_ICONERROR, this);
      } else {
        const QStringList arguments = LodrinArguments(Doc().Project.ProjectNumber, number);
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
  // The search goes on after a hit, so with overlapping strata StrataNamesChange runs for each
  // listed one and the last stays selected.
  for (std::size_t i = 0; i < strata.size(); ++i) {
    if (!strata[i].Region.Contains(point)) continue;
    const int position = View.Geo.ReverseStrataNamesIndex(int(i));
    if (position <= 0) continue;  // hidden: not in the name list
    any = true;
    StrataSelected = true;
    if (StrataCombo) StrataCombo->setCurrentIndex(position);
    // The menu code reads the combo box if there is one and this index otherwise, so both are set.
    View.Geo.StrataNames.ItemIndex = position;
    StrataNamesChange(sender);
    SetQuickbarState(10);
  }
  if (!any && EditMode == 1) FenceDblClick(sender);
}

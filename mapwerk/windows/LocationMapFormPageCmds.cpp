// The window's page-setup, map-options and save commands.
#include "LocationMapForm.h"

#include "Dialogs.h"
#include "LocationMapGridForm.h"
#include "MarginsSetupForm.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <cmath>

namespace mapwerk {

void TLocationMapForm::PageSetupBtnClick() {
  TMapClass& m = Document->Map;
  // The margins are part of the map's undo snapshots: the dialog works on
  // copies, and its OK takes a snapshot before they change.
  int left = m.MarginLeft, top = m.MarginTop, right = m.MarginRight, bottom = m.MarginBottom;
  if (RunMarginsSetupDialog(left, top, right, bottom, this) == plat::mrOk) {
    Document->SaveUndoSnapshot();
    m.MarginLeft = left;
    m.MarginTop = top;
    m.MarginRight = right;
    m.MarginBottom = bottom;
  }
  // Cancel too lays the map out inside the margins.
  ApplyPageMargins();
  Document->DrawMap(*ClickPanel, OutputScale);
}

plat::TRect TLocationMapForm::MarginPlot() const {
  return Document->Map.MarginRect(ClickPanel->x(), ClickPanel->y(), ClickPanel->width(), ClickPanel->height());
}

bool TLocationMapForm::ApplyPageMargins() {
  Document->Map.DrawRect = MarginPlot();
  // Both scroll ranges of the scroll box that holds the picture become 0.
  for (QWidget* p = ClickPanel->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
      area->horizontalScrollBar()->setRange(0, 0);
      area->verticalScrollBar()->setRange(0, 0);
      break;
    }
  return true;
}

void TLocationMapForm::LocGridClick() { RunLocationMapSetup(this, *Document, *ClickPanel, OutputScale); }

void TLocationMapForm::SaveProjectBtnClick() {
  // The storage reports its own failures, table by table; nothing is said on success.
  Document->SaveMap();
}

bool TLocationMapForm::AskToSave() {
  if (!Document || !Document->Modified()) return true;
  const int answer =
      plat::MessageBox(QStringLiteral("Changes to the location map have not been saved. Do you wish to save them now?"),
                       QStringLiteral("Warning"), plat::MB_YESNO | plat::MB_ICONWARNING, this);
  // Put aside (Escape, the question's close box): the map stays with its changes.
  if (answer == plat::IDCANCEL) return false;
  if (answer != plat::IDYES) return true;
  // Saved as Save Project saves; a save that failed (reported) keeps the
  // map and its changes.
  return Document->SaveMap();
}

} // namespace mapwerk

// The window's page-setup, map-options and save commands.
#include "LocationMapForm.h"

#include "LocationMapGridForm.h"
#include "MarginsSetupForm.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <cmath>

namespace mapwerk {

void TLocationMapForm::PageSetupBtnClick() {
  TMapClass& m = Document->Map;
  RunMarginsSetupDialog(m.MarginLeft, m.MarginTop, m.MarginRight, m.MarginBottom, this); // result not examined
  ApplyPageMargins();
  Document->DrawMap(*ClickPanel, OutputScale);
}

bool TLocationMapForm::ApplyPageMargins() {
  TMapClass& m = Document->Map;
  m.DrawRect = m.MarginRect(ClickPanel->x(), ClickPanel->y(), ClickPanel->width(), ClickPanel->height());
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

} // namespace mapwerk

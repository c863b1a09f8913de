// The window's page-setup, map-options and save commands.
#include "LocationMap.h"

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
  const long double w = ClickPanel->width(), h = ClickPanel->height();
  const long double x0 = ClickPanel->x(), y0 = ClickPanel->y();
  m.DrawRect.Left = int(std::trunc(m.MarginLeft * 0.01L * w + x0));
  m.DrawRect.Top = int(std::trunc(m.MarginTop * 0.01L * h + y0));
  m.DrawRect.Right = int(std::trunc(w - m.MarginRight * 0.01L * w));
  m.DrawRect.Bottom = int(std::trunc(h - m.MarginBottom * 0.01L * h));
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

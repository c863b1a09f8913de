/*
 * Keeps a line's two end points as texts in a three by three grid whose first row and column hold
 * captions; ShowPoints fills the four inner cells, and the two checks read them back without
 * turning them into numbers.
 */
#include "LinePositionGrid.h"

#include "Dialogs.h"

TLinePositionGrid::TLinePositionGrid(QWidget* parent) : TStringGrid(3, 3, parent) {
  setObjectName(QStringLiteral("PositionGrid"));
  setToolTip(QStringLiteral("Position of the line"));
  SetCell(0, 0, QStringLiteral("Position"));
  SetCell(1, 0, QStringLiteral("X"));
  SetCell(2, 0, QStringLiteral("Y"));
  SetCell(0, 1, QStringLiteral("Start"));
  SetCell(0, 2, QStringLiteral("End"));
}

void TLinePositionGrid::ShowPoints(const QString& startX, const QString& startY, const QString& endX,
                                   const QString& endY) {
  SetCell(1, 1, startX);
  SetCell(1, 2, endX);
  SetCell(2, 1, startY);
  SetCell(2, 2, endY);
}

void TLinePositionGrid::ShowAll(const QString& text) { ShowPoints(text, text, text, text); }

// Texts are compared, not numbers, so "1" and "1.0" differ; X is tested first, so two equal points
// count as Vertical.
TLinePositionGrid::Orientation TLinePositionGrid::TextOrientation() const {
  if (StartX() == EndX()) return Vertical;
  if (StartY() == EndY()) return Horizontal;
  return Diagonal;
}

bool TLinePositionGrid::CheckPlaced(QWidget* owner) const {
  const QString x1 = StartX(), x2 = EndX(), y1 = StartY(), y2 = EndY();
  // Equal texts on one axis alone are accepted: from 2, 5 to 2, 9 is a vertical line.
  if (x1.isEmpty() || x2.isEmpty() || y1.isEmpty() || y2.isEmpty() || (x1 == x2 && y1 == y2)) {
    plat::MessageBox(QStringLiteral("The location of the line has not been entered properly."),
                     QStringLiteral("Error - Line Location"), plat::MB_OK | plat::MB_ICONERROR, owner);
    return false;
  }
  return true;
}

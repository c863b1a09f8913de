#pragma once
// The position grid of the line dialogs: the start and end points of one line
// as texts, "X" and "Y" across, "Start" and "End" down. The dialog converts
// the texts to and from its own units; the grid knows which orientation the
// texts describe and whether they place a line at all.
#include "StringGrid.h"

class TLinePositionGrid : public TStringGrid {
  Q_OBJECT
public:
  // The items of the dialogs' orientation choice, in their order.
  enum Orientation { Diagonal = 0, Horizontal = 1, Vertical = 2 };

  explicit TLinePositionGrid(QWidget* parent = nullptr);

  QString StartX() const { return Cell(1, 1); }
  QString StartY() const { return Cell(2, 1); }
  QString EndX() const { return Cell(1, 2); }
  QString EndY() const { return Cell(2, 2); }
  void ShowPoints(const QString& startX, const QString& startY, const QString& endX, const QString& endY);
  // The same text in all four cells.
  void ShowAll(const QString& text);

  // Equal X texts make a vertical line, else equal Y texts a horizontal one,
  // else the line is diagonal.
  Orientation TextOrientation() const;
  // False, after the error box "The location of the line has not been
  // entered properly.", when a cell is empty or start and end are the same
  // texts.
  bool CheckPlaced(QWidget* owner) const;
};

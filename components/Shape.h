/*
 * Holds one colour, white until SetBrushColor changes it, and paints it through the overridden
 * paintEvent.
 */
#pragma once
// A filled rounded square showing a colour.
#include "Color.h"

#include <QWidget>

class TShape : public QWidget {
  Q_OBJECT
public:
  explicit TShape(QWidget* parent = nullptr) : QWidget(parent) {}
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TColor brushColor_ = clWhite;
};

#pragma once
// Stand-ins for the shared components the preferences dialog places, until
// the component package offers them: numeric boxes, the pen sample and the
// pen dialog, and the font-record conversions.
#include "Prefer.h"

#include <QFont>
#include <QFrame>
#include <QLineEdit>

namespace prefsui {

class IntegerBox : public QLineEdit {
  Q_OBJECT
public:
  explicit IntegerBox(QWidget* parent = nullptr);
  int Value() const;
  void WriteValue(int v);
};

class FloatBox : public QLineEdit {
  Q_OBJECT
public:
  explicit FloatBox(QWidget* parent = nullptr);
  double Value() const;
  void WriteValue(double v);
};

class PenSample : public QFrame {
  Q_OBJECT
public:
  explicit PenSample(QWidget* parent = nullptr);
  void SetPen(const TVornPen& pen);
  TVornPen Pen() const { return pen_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TVornPen pen_;
};

// Shows the "Line Properties" form for the pen; true and the pen changed
// when the user pressed OK.
bool EditPen(TVornPen& pen, QWidget* parent);

void FontFromFontRec(const TVornFont& rec, QFont& font);
void FontRecFromFont(TVornFont& rec, const QFont& font, TColor color);

} // namespace prefsui

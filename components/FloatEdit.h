#pragma once
// An edit box for real numbers (see TNumberEditBase for the check while
// typing and on leaving the box).
//
// Decimal point of TFloatEdit: "." and "," both, under every locale, as
// everywhere numbers are typed ("2,5" is 2.5). The exponent is "e" or "E".
// Text written by WriteValue always uses ".", with up to 15 significant
// digits and no trailing zeros (0.00001 is written "1E-5").
//
// A number the program writes stays the box's value at its full precision
// for as long as the box shows the text written for it: leaving the box, or
// a check of that text, does not replace the value by the shorter number the
// text reads as. Only a text the user changed is read as typed.
#include "NumberEditBase.h"

class TFloatEdit : public TNumberEditBase {
  Q_OBJECT
public:
  explicit TFloatEdit(QWidget* owner = nullptr);
  double Value() const { return value_; }
  void SetValue(double value) { WriteValue(value); }
  void WriteValue(double value);
  // Shows the value rounded to `decimals` decimals ("." as separator); the
  // value stays the full one while that text is shown.
  void WriteValue(double value, int decimals);
  bool ValidChar(QChar c, int position) const override;
  // Sign, digits with one decimal point ("." or ","), optional
  // exponent; finite results only.
  static bool Parse(const QString& text, double& value);
  // The text WriteValue gives a number.
  static QString FormatValue(double value);
  // Whether c counts as a decimal point.
  static bool IsDecimalPoint(QChar c);

protected:
  bool takeText(const QString& text) override;
  void clearValue() override { value_ = 0; }
  void resetToZero() override { WriteValue(0.0); }

private:
  void writeShown(double value, const QString& text);
  double value_ = 0.0;
  // The text the program last wrote, and the number it was written for.
  QString written_ = QStringLiteral("0");
  double writtenValue_ = 0.0;
};

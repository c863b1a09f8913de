#pragma once
// An edit box for whole numbers (see TNumberEditBase for the check while
// typing and on leaving the box).
#include "NumberEditBase.h"

class TIntegerEdit : public TNumberEditBase {
  Q_OBJECT
public:
  explicit TIntegerEdit(QWidget* owner = nullptr);
  int Value() const { return value_; }
  void SetValue(int value) { WriteValue(value); }
  void WriteValue(int value);
  bool ValidChar(QChar c, int position) const override;
  // Optional sign and decimal digits, within the range of int.
  static bool Parse(const QString& text, int& value);

protected:
  bool takeText(const QString& text) override;
  void clearValue() override { value_ = 0; }
  void resetToZero() override { WriteValue(0); }

private:
  int value_ = 0;
};

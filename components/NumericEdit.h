#pragma once
// Single-line edit boxes that accept only a number while the user types:
// TIntegerEdit for whole numbers, TFloatEdit for real numbers.
//
// Each box keeps the last valid text. After every change of the text it
// checks it: a text that parses (or an empty one, value 0) becomes the last
// valid text and the value, and the form's OnChange runs. A text that does
// not parse stays while its last character may still start a number
// (ValidChar, e.g. a lone "-"); otherwise the last valid text is put back,
// the caret goes back by one, the box beeps when BeepOnInvalid is set and
// OnInvalidData runs. On leaving the box an unusable text becomes "0"
// (OnInvalidData runs); with a usable one OnChange runs; OnExit runs last
// either way.
//
// The form's handlers are the members OnChange and OnExit: the box calls
// them itself after its own check. Text the box writes itself (putting the
// last valid text back, WriteValue) runs no handler.
//
// Decimal point of TFloatEdit: "." is always a decimal point, and so is the
// decimal separator of the current default locale (for example ","), so a
// fraction can always be typed; parsing accepts both. The exponent is "e" or
// "E". Text written by WriteValue always uses ".", with up to 15 significant
// digits and no trailing zeros (0.00001 is written "1E-5").
#include <QLineEdit>
#include <functional>

using TNotifyEvent = std::function<void(QObject* sender)>;

class TNumberEditBase : public QLineEdit {
  Q_OBJECT
public:
  bool BeepOnInvalid = false;
  TNotifyEvent OnInvalidData;
  // The form's change and exit handlers, called by the box after its check.
  TNotifyEvent OnChange;
  TNotifyEvent OnExit;

  // Checks the text after a change; connected to every change of the text.
  void InternalChange(QObject* sender);
  // Checks the text when the focus leaves the box.
  void InternalExit(QObject* sender);
  // Whether the character may stand at the 0-based position while a number
  // is typed (judged against the current text for "directly after").
  virtual bool ValidChar(QChar c, int position) const = 0;
  // Runs the check once on the current text and makes it the last valid text
  // (for a box whose text was set before its handlers).
  void Loaded();
  QString LastValidText() const { return lastValid_; }

protected:
  explicit TNumberEditBase(QWidget* owner);
  // Parses a non-empty text; stores the number as the value when it parses.
  virtual bool takeText(const QString& text) = 0;
  // Value 0 without touching the text (an empty box).
  virtual void clearValue() = 0;
  // Writes 0 as value and text (leaving with an unusable text).
  virtual void resetToZero() = 0;
  // Sets the text without running the check.
  void writeText(const QString& text);
  // Sets the text and the last valid text without running the check.
  void writeValidText(const QString& text);
  void focusOutEvent(QFocusEvent* event) override;
  QChar charBefore(int position) const;

private:
  void beep();
  QString lastValid_ = QStringLiteral("0");
  bool writing_ = false;
};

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

class TFloatEdit : public TNumberEditBase {
  Q_OBJECT
public:
  explicit TFloatEdit(QWidget* owner = nullptr);
  double Value() const { return value_; }
  void SetValue(double value) { WriteValue(value); }
  void WriteValue(double value);
  bool ValidChar(QChar c, int position) const override;
  // Sign, digits with one decimal point ("." or the locale's), optional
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
  double value_ = 0.0;
};

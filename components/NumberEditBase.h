#pragma once
// The common part of the single-line edit boxes that accept only a number
// while the user types: TIntegerEdit for whole numbers, TFloatEdit for real
// numbers.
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

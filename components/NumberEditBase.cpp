/*
 * Checks the text of a number box on each change and again when the focus leaves, while the
 * derived class does the parsing and holds the value. A text that passes is remembered in
 * lastValid_, which a rejected change falls back to. The writing_ flag marks the box's own writes,
 * so that they don't start another check.
 */
#include "NumberEditBase.h"

#include <QApplication>
#include <QFocusEvent>

TNumberEditBase::TNumberEditBase(QWidget* owner) : QLineEdit(owner) {
  writeValidText(QStringLiteral("0"));
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!writing_) InternalChange(this);
  });
}

void TNumberEditBase::writeText(const QString& text) {
  writing_ = true;
  setText(text);
  writing_ = false;
}

void TNumberEditBase::writeValidText(const QString& text) {
  lastValid_ = text;
  writeText(text);
}

void TNumberEditBase::beep() {
  if (BeepOnInvalid) QApplication::beep();
}

QChar TNumberEditBase::charBefore(int position) const {
  const QString t = text();
  return position > 0 && position - 1 < t.size() ? t.at(position - 1) : QChar();
}

void TNumberEditBase::InternalChange(QObject*) {
  const QString t = text();
  if (t.isEmpty() || takeText(t)) {
    if (t.isEmpty()) clearValue();
    lastValid_ = t;
    if (OnChange) OnChange(this);
    return;
  }
  const int last = t.size() - 1;
  if (ValidChar(t.at(last), last)) return; // still typing
  // Typing "x" after "12" gives "12x" with the caret at 3. The caret is read before writeText,
  // because setText moves it to the end, and is then put at 2.
  const int caret = std::max(0, cursorPosition() - 1);
  writeText(lastValid_);
  setCursorPosition(std::min(caret, int(lastValid_.size())));
  beep();
  if (OnInvalidData) OnInvalidData(this);
}

void TNumberEditBase::InternalExit(QObject*) {
  const QString t = text();
  if (t.isEmpty() || takeText(t)) {
    if (t.isEmpty()) clearValue();
    lastValid_ = t;
    if (OnChange) OnChange(this);
  } else {
    resetToZero();
    beep();
    if (OnInvalidData) OnInvalidData(this);
  }
  // By now the value is settled, so the handler can read it even after an unusable text.
  if (OnExit) OnExit(this);
}

void TNumberEditBase::Loaded() {
  InternalChange(this);
  lastValid_ = text();
}

void TNumberEditBase::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Leaving the window or opening a menu is not leaving the box.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  InternalExit(this);
}

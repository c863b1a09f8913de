#pragma once
// Small helpers the password dialogs share.
class QLineEdit;
class QWidget;

namespace shell::detail {
// A one-line edit that echoes "*" for every character.
void MakePasswordEdit(QLineEdit& edit);
// Places a window in the middle of its screen.
void CenterOnScreen(QWidget& window);
} // namespace shell::detail

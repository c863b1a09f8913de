#pragma once
// Small helpers the password dialogs share.
class QLineEdit;
class QWidget;

namespace shell::detail {
// A one-line edit that echoes "*" for every character.
void MakePasswordEdit(QLineEdit& edit);
// Places a window in the middle of its screen.
void CenterOnScreen(QWidget& window);
// Opens the help file at a topic.
void OpenHelpTopic(int topic);
} // namespace shell::detail

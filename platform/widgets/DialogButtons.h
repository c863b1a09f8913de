#pragma once
// The OK / Cancel / Help row at the foot of the editor's small dialogs: the
// OK button is the default, the other two never become default by focus;
// the row puts the three at the right.
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

struct TDialogButtons {
  QPushButton* Ok;
  QPushButton* Cancel;
  QPushButton* Help;
};

// The hints most of the dialogs give.
inline QString StandardOkHint() { return QStringLiteral("Press to save changes and exit"); }
inline QString StandardCancelHint() { return QStringLiteral("Press to exit without saving changes"); }
inline QString StandardHelpHint() { return QStringLiteral("Press for more information on using this form"); }

// okText is the OK button's caption ("Ok" or "OK").
TDialogButtons MakeDialogButtons(QWidget* parent, const QString& okText, const QString& okHint = StandardOkHint(),
                                 const QString& cancelHint = StandardCancelHint(),
                                 const QString& helpHint = StandardHelpHint());
// A stretch, then the three buttons.
QHBoxLayout* DialogButtonRow(const TDialogButtons& buttons);

// One button that never becomes default by focus, with an object name
// (empty for none).
QPushButton* MakeDialogButton(const QString& caption, const char* name, QWidget* parent);

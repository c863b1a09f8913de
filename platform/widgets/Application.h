#pragma once
// The program's application object: the event loop of the user-interface
// thread. An error that escapes the handler of an event (a click, a key, a
// paint, a timer, a queued message) does not end the program: it is shown
// in a message box with its text and the loop goes on with the next event.
// F1 shows the help of the form it is pressed in (Help.h). Message boxes and
// forms are shown by the widget dialogs (WidgetDialogs.h). The program's
// symbol font is loaded from beside the program (SymbolFont.h), at once or,
// when the caller asks, by the caller later.
// Tests run on the same application object.
#include "Messages.h"

#include <QApplication>
#include <QString>

namespace plat {

// When the application object loads the program's symbol font.
enum class SymbolFontLoading {
  Now,    // while it is made
  Later,  // the caller calls LoadSymbolFont() before any text is drawn: the
          // first font read makes the system read its whole font set-up, and
          // the program's splash window shows before that, as a stored picture
};

class TApplication : public QApplication {
public:
  TApplication(int& argc, char** argv, SymbolFontLoading symbolFont = SymbolFontLoading::Now);

  // Delivers one event; an error escaping its handler is reported.
  bool notify(QObject* receiver, QEvent* event) override;

  // The caption of the message box that shows an escaped error.
  static QString ErrorCaption();
  // Shows an escaped error's text. While one is on screen, further errors
  // (for example of the paints behind the box) are only written to the
  // error stream, so a failing handler cannot pile up boxes.
  static void ReportEscapedError(const QString& text);
};

// The message handle of the application's main form (the top-level window
// named "MainForm"); 0 when there is none or it takes no messages.
HWND MainFormHandle();

} // namespace plat

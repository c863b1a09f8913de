#pragma once
// The program's application object: the event loop of the user-interface
// thread. An error that escapes the handler of an event (a click, a key, a
// paint, a timer, a queued message) does not end the program: it is shown
// in a message box with its text and the loop goes on with the next event.
// F1 shows the help of the form it is pressed in (Help.h). Message boxes and
// forms are shown by the widget dialogs (WidgetDialogs.h). The program's
// symbol font is loaded from beside the program (SymbolFont.h), at once or,
// when the caller asks, by the caller later.
// A style sheet named on the command line ("-stylesheet <file>" and its
// other spellings, which Qt reads as the application object is made) is
// read only when it can be read in bounded time: a regular file of at most
// a megabyte. Any other (a device such as /dev/zero, a named pipe, a
// folder, a file too large or unreadable) is taken off the command line
// before Qt sees it, and the run goes on without it; the caller shows the
// messages of TakeSkippedOptions.
// Tests run on the same application object.
#include "Messages.h"

#include <QApplication>
#include <QString>
#include <QStringList>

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

  // The messages of the command-line options taken off unused (style
  // sheets that cannot be read in bounded time), once; the caller shows them.
  static QStringList TakeSkippedOptions();

  // A request to end the program from outside: the terminate signal
  // (SIGTERM) while CatchTerminateSignal is on, or RequestQuit (the splash
  // window closed by the window manager). From then on QuitRequested() is
  // true, and while the application's event loop runs the application quits
  // as at the end of the desktop session: its windows close, each asking
  // about its unsaved work, and one that keeps its work keeps the program.
  // Before the loop runs, the program's start asks QuitRequested() and ends.
  // CatchTerminateSignal(false) gives the signal its default action back and
  // forgets a request.
  static void CatchTerminateSignal(bool on);
  static void RequestQuit();
  static bool QuitRequested();

  // The caption of the message box that shows an escaped error.
  static QString ErrorCaption();
  // Shows an escaped error's text. While one is on screen, further errors
  // (for example of the paints behind the box) are only written to the
  // error stream, so a failing handler cannot pile up boxes.
  static void ReportEscapedError(const QString& text);

protected:
  // The application's quit (the end of the desktop session, the terminate
  // signal, a quit asked by the program) closes the windows, each asking
  // about its unsaved work, and ends the event loop. While a dialog stands
  // (StandingDialogs.h) its window and the code that waits for
  // it lie beneath the quit: the dialogs are closed as their close boxes
  // close them, and the quit comes again once their calls have returned.
  bool event(QEvent* event) override;

private:
  // Takes the style sheets that cannot be read in bounded time off the
  // command line, before Qt reads them; returns argc.
  static int& SkipUnreadableStyleSheets(int& argc, char** argv);
};

// The message handle of the application's main form (the top-level window
// named "MainForm"); 0 when there is none or it takes no messages.
HWND MainFormHandle();

} // namespace plat

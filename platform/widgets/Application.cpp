#include "Application.h"

#include "Dialogs.h"
#include "HelpKeyFilter.h"
#include "KeptIconStyle.h"
#include "SymbolFont.h"
#include "WidgetDialogs.h"

#include <QMetaObject>
#include <QWidget>
#include <QThread>

#include <cxxabi.h>
#include <cstdio>
#include <exception>
#include <new>

namespace plat {

namespace {
bool& reporting() {
  static bool r = false;
  return r;
}
} // namespace

TApplication::TApplication(int& argc, char** argv, SymbolFontLoading symbolFont) : QApplication(argc, argv) {
  InstallWidgetDialogs();
  InstallHelpKey();
  InstallKeptIconStyle();
  // Well symbols and north arrows are characters of the program's own font.
  if (symbolFont == SymbolFontLoading::Now) LoadSymbolFont();
}

QString TApplication::ErrorCaption() { return QStringLiteral("Error - Unexpected Error"); }

void TApplication::ReportEscapedError(const QString& text) {
  // Message boxes belong to the user-interface thread: an error of another
  // thread's event loop is shown there.
  if (QCoreApplication* app = QCoreApplication::instance(); app && QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(app, [text] { ReportEscapedError(text); }, Qt::QueuedConnection);
    return;
  }
  if (reporting()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(ErrorCaption()), qPrintable(text));
    return;
  }
  reporting() = true;
  try {
    MessageBox(text, ErrorCaption(), MB_OK | MB_ICONERROR);
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(ErrorCaption()), qPrintable(text));
  }
  reporting() = false;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (abi::__forced_unwind&) {
    throw;  // a thread being cancelled
  } catch (const std::bad_alloc&) {
    ReportEscapedError(QStringLiteral("There is not enough memory to finish the last action."));
  } catch (const std::exception& e) {
    const QString text = QString::fromUtf8(e.what()).trimmed();
    ReportEscapedError(text.isEmpty() ? QStringLiteral("The last action failed.") : text);
  } catch (...) {
    ReportEscapedError(QStringLiteral("The last action failed with an error of unknown kind."));
  }
  return false;
}

HWND MainFormHandle() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("MainForm"))
      if (const HWND h = WindowHandle(w)) return h;
  return 0;
}

} // namespace plat

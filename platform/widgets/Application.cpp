#include "Application.h"

#include "Dialogs.h"
#include "HelpKeyFilter.h"
#include "KeptIconStyle.h"
#include "StandingDialogs.h"
#include "SymbolFont.h"
#include "WidgetDialogs.h"

#include <QMetaObject>
#include <QSocketNotifier>
#include <QWidget>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <cxxabi.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <exception>
#include <new>

namespace plat {

namespace {
bool& reporting() {
  static bool r = false;
  return r;
}

// A style sheet is a few kilobytes of text.
constexpr qint64 kMaxStyleSheetBytes = 1024 * 1024;

QStringList& skippedOptions() {
  static QStringList notes;
  return notes;
}

// Why the style sheet at `path` cannot be read in bounded time; empty when
// it can. The kind of file is asked of the file system before it is opened
// (opening a device may start it), and it is then read whole, without
// waiting: a file the system cannot hand over at once is not taken.
QString StyleSheetProblem(const char* path) {
  struct stat info {};
  if (::stat(path, &info) != 0)
    return QStringLiteral("it cannot be found (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
  if (S_ISDIR(info.st_mode)) return QStringLiteral("it is a folder, not a file");
  if (S_ISFIFO(info.st_mode)) return QStringLiteral("it is a named pipe, not a file");
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return QStringLiteral("it is a device, not a file");
  if (!S_ISREG(info.st_mode)) return QStringLiteral("it is a special file, not a file");
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return QStringLiteral("it cannot be opened (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
  QString problem;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) problem = QStringLiteral("it is not a file");
  qint64 total = 0;
  char buffer[65536];
  while (problem.isEmpty()) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      problem = errno == EAGAIN || errno == EWOULDBLOCK
                    ? QStringLiteral("it cannot be read without waiting")
                    : QStringLiteral("it cannot be read (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
      break;
    }
    total += n;
    if (total > kMaxStyleSheetBytes)
      problem = QStringLiteral("it is larger than %1 bytes, more than a style sheet holds").arg(kMaxStyleSheetBytes);
  }
  ::close(fd);
  return problem;
}

// Qt's own options that take the next argument as their value: that value
// is never an option itself.
bool TakesValue(const char* option) {
  static const char* const options[] = {"-platformpluginpath", "-platform", "-platformtheme", "-qwindowgeometry",
                                        "-geometry", "-qwindowtitle", "-title", "-qwindowicon", "-icon", "-plugin",
                                        "-session", "-style", "-display", "-name", "-stylesheet"};
  for (const char* o : options)
    if (std::strcmp(option, o) == 0) return true;
  return false;
}

bool& quitRequested() {
  static bool requested = false;
  return requested;
}

// The terminate signal reaches the event loop through a pipe: the handler
// only writes a byte to it, the loop reads it and asks the quit.
int g_signalPipe[2] = {-1, -1};
QSocketNotifier* g_signalNotifier = nullptr;

void OnTerminateSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
  errno = saved;
}

} // namespace

void TApplication::CatchTerminateSignal(bool on) {
  if (on) {
    if (g_signalPipe[0] >= 0) return;
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
      g_signalPipe[0] = g_signalPipe[1] = -1;
      return;
    }
    g_signalNotifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_signalNotifier, &QSocketNotifier::activated, [] {
      char bytes[64];
      while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
      }
      RequestQuit();
    });
    struct sigaction action {};
    action.sa_handler = OnTerminateSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    return;
  }
  quitRequested() = false;
  if (g_signalPipe[0] < 0) return;
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  delete g_signalNotifier;
  g_signalNotifier = nullptr;
  ::close(g_signalPipe[0]);
  ::close(g_signalPipe[1]);
  g_signalPipe[0] = g_signalPipe[1] = -1;
}

void TApplication::RequestQuit() {
  quitRequested() = true;
  // Outside the application's event loop (the start) this does nothing: the
  // start asks QuitRequested().
  QCoreApplication::quit();
}

bool TApplication::QuitRequested() { return quitRequested(); }

int& TApplication::SkipUnreadableStyleSheets(int& argc, char** argv) {
  if (!argv) return argc;
  int out = 1;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!arg || arg[0] != '-') {
      argv[out++] = argv[i];
      continue;
    }
    // Qt takes "--option" as "-option".
    const char* option = arg[1] == '-' ? arg + 1 : arg;
    const char* file = nullptr;
    int taken = 1;
    if (std::strcmp(option, "-stylesheet") == 0 && i + 1 < argc) {
      file = argv[i + 1];
      taken = 2;
    } else if (std::strncmp(option, "-stylesheet=", 12) == 0) {
      file = option + 12;
    } else if (TakesValue(option) && i + 1 < argc) {
      taken = 2;
    }
    const QString problem = file ? StyleSheetProblem(file) : QString();
    if (!problem.isEmpty()) {
      // Taken off: Qt never sees it.
      skippedOptions() << QStringLiteral("The style sheet \"%1\" named on the command line is not used: %2. The "
                                         "program goes on with its own look.")
                              .arg(QString::fromLocal8Bit(file), problem);
      i += taken - 1;
      continue;
    }
    for (int k = 0; k < taken; ++k) argv[out++] = argv[i + k];
    i += taken - 1;
  }
  if (out < argc) argv[out] = nullptr;
  argc = out;
  return argc;
}

QStringList TApplication::TakeSkippedOptions() {
  QStringList notes;
  notes.swap(skippedOptions());
  return notes;
}

TApplication::TApplication(int& argc, char** argv, SymbolFontLoading symbolFont)
    : QApplication(SkipUnreadableStyleSheets(argc, argv), argv) {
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

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::Quit && StandingDialogs() > 0) {
    // One quit waits at a time: asked again meanwhile, it is the same quit.
    static bool waiting = false;
    if (!waiting) {
      waiting = true;
      CloseStandingDialogs([] {
        waiting = false;
        QCoreApplication::quit();
      });
    } else {
      CloseStandingDialogs({});
    }
    event->ignore();
    return true;
  }
  return QApplication::event(event);
}

HWND MainFormHandle() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("MainForm"))
      if (const HWND h = WindowHandle(w)) return h;
  return 0;
}

} // namespace plat

#include "OpenUrl.h"

#include "Dialogs.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace plat {

namespace {

UrlOpener& opener() {
  static UrlOpener o;
  return o;
}

// How long the desktop's opener is given to say that it has no program for
// the address. One still running by then has started a program (some
// desktops keep the opener running while the program shows the page).
constexpr int kOpenerAnswerMs = 3000;

// Opens the address with the desktop's opener and waits for its answer: the
// opener starts at once whether or not the desktop has a program for the
// address (no web browser, no mail program), and only its exit code tells.
bool OpenWithDesktop(const QUrl& url) {
  const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (launcher.isEmpty()) return QDesktopServices::openUrl(url);
  auto* process = new QProcess;
  process->setProgram(launcher);
  process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  process->start();
  if (!process->waitForStarted(5000)) {
    delete process;
    return false;
  }
  if (process->state() != QProcess::NotRunning) {
    // Windows are painted meanwhile; what the user does waits.
    QEventLoop wait;
    QTimer::singleShot(kOpenerAnswerMs, &wait, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (process->state() == QProcess::NotRunning) {
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
  }
  // The program it started goes on by itself; so does the opener, which
  // lets go of its record when it ends. An opener that was only slow and
  // still found nothing to open the address with says so then.
  const QString address = url.isLocalFile() ? url.toLocalFile() : url.toString();
  QObject::connect(process, &QProcess::finished, process, [process, address](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status == QProcess::NormalExit && code != 0)
      MessageBox(QStringLiteral("The desktop has no program to open \"%1\".").arg(address), QStringLiteral("Error"),
                 MB_OK | MB_ICONERROR);
  });
  return true;
}

} // namespace

bool OpenUrl(const QUrl& url) {
  if (opener()) return opener()(url);
  return OpenWithDesktop(url);
}

UrlOpener SetUrlOpener(UrlOpener o) { return std::exchange(opener(), std::move(o)); }

} // namespace plat

#include "XServer.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cwtest {

namespace {

bool g_running = false;
bool g_installed = false;
QString g_problem;

// Starts a program with its output thrown away; `keepFd` stays open in it.
// The program ends with the test program, however that ends.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  const int null = open("/dev/null", O_RDWR);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
  }
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

// Waits for a child; its exit code, -1 when it was still running at the end
// of the time (it is left running then).
int WaitFor(pid_t pid, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 || clock.elapsed() > timeoutMs) return -1;
    usleep(20000);
  }
}

void End(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  if (WaitFor(pid, 5000) == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = 0;
}

std::string Find(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString(); }

} // namespace

bool XServer::Running() { return g_running; }
QString XServer::Problem() { return g_problem; }
bool XServer::Installed() { return g_installed; }

bool XServer::Start() {
  const std::string xvfb = Find("Xvfb");
  g_installed = !xvfb.empty();
  if (!g_installed) {
    g_problem = QStringLiteral("Xvfb is not installed");
    return false;
  }
  const std::string openbox = Find("openbox"), wmctrl = Find("wmctrl"), xdotool = Find("xdotool");
  if (openbox.empty() || wmctrl.empty() || xdotool.empty()) {
    g_problem = QStringLiteral("The window manager (openbox) or its tools (wmctrl, xdotool) are not installed; "
                               "tools/packages.txt lists them.");
    return false;
  }
  // The server picks a free display and writes its number to the pipe.
  int fds[2];
  if (pipe(fds) != 0) {
    g_problem = QStringLiteral("No pipe for Xvfb: ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  server_ = Spawn(xvfb, {"-displayfd", std::to_string(fds[1]), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                         "-noreset"},
                  fds[1]);
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 20000 && number.find('\n') == std::string::npos) {
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    number.append(buffer, size_t(n));
  }
  close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == '\r')) number.pop_back();
  if (number.empty()) {
    End(server_);
    g_problem = QStringLiteral("Xvfb did not start");
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  manager_ = Spawn(openbox, {"--sm-disable"});
  // The window manager is there once it answers.
  clock.restart();
  bool managed = false;
  while (!managed && clock.elapsed() < 20000) {
    managed = WaitFor(Spawn(wmctrl, {"-m"}), 5000) == 0;
    if (!managed) usleep(100000);
  }
  if (!managed) {
    End(manager_);
    End(server_);
    g_problem = QStringLiteral("The window manager did not start on the private X server");
    return false;
  }
  g_running = true;
  return true;
}

XServer::~XServer() {
  End(manager_);
  End(server_);
  g_running = false;
}

int RunDesktopTool(const QString& program, const QStringList& arguments, int timeoutMs) {
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForStarted(timeoutMs)) return -1;
  QElapsedTimer clock;
  clock.start();
  // The program's events go on meanwhile; they may take the tool's end
  // themselves (its notifier), after which waitForFinished() has nothing to
  // wait for and says false: the state tells.
  while (tool.state() != QProcess::NotRunning && !tool.waitForFinished(10)) {
    QCoreApplication::processEvents();
    if (tool.state() != QProcess::NotRunning && clock.elapsed() > timeoutMs) {
      tool.kill();
      tool.waitForFinished(1000);
      return -1;
    }
  }
  return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

bool StartDesktopTool(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

bool SyncWithTheServer() {
  if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) return false;
  // A round trip to the server: once its answer is there, whatever the
  // server sent the program before it has been read, and sync() hands it on
  // to the windows.
  QGuiApplication::sync();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  return true;
}

bool DeliverInput(const QStringList& arguments) {
  if (RunDesktopTool(QStringLiteral("xdotool"), arguments) != 0) return false;
  const bool arrived = SyncWithTheServer();
  // The input and what it brought that was posted for later are handled.
  for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
  return arrived;
}

} // namespace cwtest

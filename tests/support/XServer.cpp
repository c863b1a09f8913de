#include "XServer.h"

#include "TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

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
  const std::string openbox = Find("openbox"), wmctrl = Find("wmctrl"), xdotool = Find("xdotool"),
                    touch = Find("touch");
  if (openbox.empty() || wmctrl.empty() || xdotool.empty() || touch.empty()) {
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
  // openbox puts up the name wmctrl reads at the beginning of its start,
  // before it has taken the screen's windows and its keys: a window mapped
  // in between is shown without it or never shown at all, and a request
  // made to it is lost. It runs its startup command once it has started
  // and handles what comes; the command leaves a mark in a folder of ours.
  std::string folder = QDir::tempPath().toStdString() + "/cw-openbox-XXXXXX";
  if (!mkdtemp(folder.data())) {
    End(server_);
    g_problem = QStringLiteral("No folder for the window manager's start: ") + QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  folder_ = folder;
  const std::string started = folder_ + "/started";
  manager_ = Spawn(openbox, {"--sm-disable", "--startup", "'" + touch + "' '" + started + "'"});
  clock.restart();
  bool ready = false;
  while (clock.elapsed() < 60000) {
    ready = access(started.c_str(), F_OK) == 0;
    if (ready) break;
    if (waitpid(manager_, nullptr, WNOHANG) == manager_) {
      manager_ = 0;  // it ended
      break;
    }
    usleep(20000);
  }
  if (!ready) {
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
  if (!folder_.empty()) {
    unlink((folder_ + "/started").c_str());
    rmdir(folder_.c_str());
  }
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

namespace {

// The tests' own connection to the private server, for asking it what it
// and the window manager report (the program's connection is Qt's).
xcb_connection_t* Connection() {
  static xcb_connection_t* connection = nullptr;
  if (!connection) {
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
      xcb_disconnect(connection);
      connection = nullptr;
    }
  }
  return connection;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The first 32-bit value of a window's property (0 when it has none).
std::uint32_t Property(xcb_connection_t* c, xcb_window_t window, const char* name) {
  xcb_get_property_reply_t* reply =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, Atom(c, name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
  std::uint32_t value = 0;
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
    value = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
  std::free(reply);
  return value;
}

bool Viewable(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* reply =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  std::free(reply);
  return viewable;
}

// The window manager has taken the window once it has set its WM_STATE to
// NormalState (1).
bool Managed(xcb_connection_t* c, xcb_window_t window) { return Property(c, window, "WM_STATE") == 1; }

xcb_window_t ActiveWindow(xcb_connection_t* c) { return Property(c, Root(c), "_NET_ACTIVE_WINDOW"); }

xcb_window_t Focus(xcb_connection_t* c) {
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const xcb_window_t focus = reply ? reply->focus : xcb_window_t(XCB_WINDOW_NONE);
  std::free(reply);
  return focus;
}

// Whether `window` is `top` or lies inside it.
bool Inside(xcb_connection_t* c, xcb_window_t window, xcb_window_t top) {
  const xcb_window_t root = Root(c);
  while (window != XCB_WINDOW_NONE && window != root) {
    if (window == top) return true;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    window = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
  }
  return false;
}

// Where the pointer is and the deepest window mapped under it.
struct Pointer {
  QPoint at;
  xcb_window_t window = XCB_WINDOW_NONE;
};

Pointer PointerNow(xcb_connection_t* c) {
  Pointer pointer;
  xcb_window_t window = Root(c);
  for (bool first = true;; first = false) {
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, window), nullptr);
    if (!reply) break;
    if (first) pointer.at = QPoint(reply->root_x, reply->root_y);
    pointer.window = window;
    const xcb_window_t child = reply->child;
    std::free(reply);
    if (child == XCB_WINDOW_NONE) break;
    window = child;
  }
  return pointer;
}

QString Hex(std::uint32_t id) { return QStringLiteral("0x%1").arg(id, 0, 16); }

xcb_window_t XWindowOf(QWidget& window) { return xcb_window_t(window.window()->winId()); }

// The window of the desktop that holds `window`: the child of the root it
// lies in (a window manager's frame, or a window it has not taken).
xcb_window_t TopOf(xcb_connection_t* c, xcb_window_t window) {
  const xcb_window_t root = Root(c);
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
    std::free(tree);
    if (parent == XCB_WINDOW_NONE || parent == root) return window;
    window = parent;
  }
}

// The client window inside a frame (the one with WM_STATE), or none.
xcb_window_t ClientIn(xcb_connection_t* c, xcb_window_t window) {
  if (Property(c, window, "WM_STATE")) return window;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
  xcb_window_t found = XCB_WINDOW_NONE;
  if (tree) {
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree) && found == XCB_WINDOW_NONE; ++i)
      found = ClientIn(c, children[i]);
  }
  std::free(tree);
  return found;
}

QString WindowName(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
  QString name;
  if (reply && reply->format == 8)
    name = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                             xcb_get_property_value_length(reply));
  std::free(reply);
  return name;
}

QString WidgetName(QWidget* w) {
  return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

QString PointerState(xcb_connection_t* c) {
  const Pointer pointer = PointerNow(c);
  QString whose;
  if (QWidget* under = QWidget::find(WId(pointer.window))) {
    whose = WidgetName(under);
  } else {
    const xcb_window_t top = TopOf(c, pointer.window);
    const xcb_window_t client = ClientIn(c, top);
    QWidget* program = QWidget::find(WId(client));
    whose = QStringLiteral("not the program's; on the desktop in %1 holding %2 \"%3\"%4")
                .arg(Hex(top), Hex(client), WindowName(c, client),
                     program ? QStringLiteral(", the program's ") + WidgetName(program) : QString());
  }
  return QStringLiteral("the pointer at %1,%2 over window %3 (%4)")
      .arg(pointer.at.x())
      .arg(pointer.at.y())
      .arg(Hex(pointer.window), whose);
}

::testing::AssertionResult NoServer() {
  return ::testing::AssertionFailure() << "no connection to the private X server";
}

} // namespace

QString DesktopStateOf(QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c) return QStringLiteral("no connection to the private X server");
  const xcb_window_t id = XWindowOf(window);
  QWidget* active = QApplication::activeWindow();
  return QStringLiteral("window %1: %2, %3; the window manager's active window %4, the input focus on %5; the "
                        "program's active window %6; %7")
      .arg(Hex(id), Viewable(c, id) ? QStringLiteral("viewable") : QStringLiteral("not viewable"),
           Managed(c, id) ? QStringLiteral("taken by the window manager")
                          : QStringLiteral("not taken by the window manager"),
           Hex(ActiveWindow(c)), Hex(Focus(c)),
           active ? Hex(std::uint32_t(active->winId())) + QLatin1Char(' ') +
                        QString::fromLatin1(active->metaObject()->className())
                  : QStringLiteral("none"),
           PointerState(c));
}

::testing::AssertionResult WaitUntilManaged(QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c) return NoServer();
  const xcb_window_t id = XWindowOf(window);
  if (WaitUntil([&] { return Viewable(c, id) && Managed(c, id); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window manager did not take the window: "
                                       << DesktopStateOf(window).toStdString();
}

::testing::AssertionResult IsTheActiveWindow(QWidget& window) {
  xcb_connection_t* c = Connection();
  if (!c) return NoServer();
  const xcb_window_t id = XWindowOf(window);
  if (Viewable(c, id) && ActiveWindow(c) == id && Inside(c, Focus(c), id) &&
      QApplication::activeWindow() == window.window())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "not the active window: " << DesktopStateOf(window).toStdString();
}

::testing::AssertionResult ActivateWindow(QWidget& window) {
  const ::testing::AssertionResult managed = WaitUntilManaged(window);
  if (!managed) return managed;
  if (IsTheActiveWindow(window)) return ::testing::AssertionSuccess();
  const QString id = Hex(XWindowOf(window));
  if (RunDesktopTool(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), id}) != 0)
    return ::testing::AssertionFailure() << "xdotool windowactivate " << id.toStdString() << " failed";
  if (WaitUntil([&] { return bool(IsTheActiveWindow(window)); })) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the window manager did not make the window active: "
                                       << DesktopStateOf(window).toStdString();
}

::testing::AssertionResult TypeKeys(QWidget& window, const QString& keys, bool handled) {
  ::testing::AssertionResult active = IsTheActiveWindow(window);
  if (!active) return active << " (keys " << keys.toStdString() << ")";
  const QStringList arguments{QStringLiteral("key"), keys};
  const bool typed = handled ? DeliverInput(arguments) : StartDesktopTool(QStringLiteral("xdotool"), arguments);
  if (typed) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xdotool key " << keys.toStdString() << " failed";
}

::testing::AssertionResult MovePointerOver(QWidget& target, const QPoint& global) {
  xcb_connection_t* c = Connection();
  if (!c) return NoServer();
  if (RunDesktopTool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(global.x()),
                                                 QString::number(global.y())}) != 0)
    return ::testing::AssertionFailure() << "xdotool mousemove failed";
  const auto over = [&] {
    const Pointer pointer = PointerNow(c);
    if (pointer.at != global) return false;
    QWidget* under = QWidget::find(WId(pointer.window));
    if (!under) return false;
    if (under == &target || target.isAncestorOf(under)) return true;
    // A widget without a window of its own: the window that holds it, with
    // the widget at that point.
    QWidget* at = under->childAt(under->mapFromGlobal(global));
    return under->isAncestorOf(&target) && at && (at == &target || target.isAncestorOf(at));
  };
  if (WaitUntil(over)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the pointer is not over " << target.metaObject()->className() << " "
                                       << target.objectName().toStdString() << " at " << global.x() << ","
                                       << global.y() << ": " << PointerState(c).toStdString();
}

::testing::AssertionResult ClickOn(QWidget& target, const QPoint& global) {
  const ::testing::AssertionResult over = MovePointerOver(target, global);
  if (!over) return over;
  if (DeliverInput({QStringLiteral("click"), QStringLiteral("1")})) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "xdotool click failed";
}

} // namespace cwtest

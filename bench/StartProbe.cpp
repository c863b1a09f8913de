// A probe preloaded (LD_PRELOAD) into a program started by the start
// benchmark: it watches the application's events from outside the program's
// code and, once the main window (the top-level widget named "MainForm") has
// had its first paint, prints the times of the start on one line and ends
// the process at once (the benchmark times the start, not the shutdown).
//
//   cw-start-probe splash_shown=NS splash_hidden=NS painted=NS cpu_splash=NS cpu=NS
//
// Times are CLOCK_MONOTONIC nanoseconds, comparable with the starting
// process's own clock; "cpu_splash" is the processor time used while the
// splash window stood (its fixed wait), "cpu" the process's processor time
// up to the paint. Without a splash window both splash times are 0.
//
// For profiling one phase of the start by hand: with CW_PROBE_EXIT_AT_SPLASH
// set the process ends as the splash window shows (the start before the
// splash); with CW_PROBE_ZERO_AT_HIDE set, a run under callgrind forgets its
// counts as the splash closes, so its totals are the start after the splash.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <cstdlib>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#endif

namespace {

long long Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

class StartProbe : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Paint) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    QWidget* top = widget->window();
    if (top->objectName() == QLatin1String("SplashForm") && widget == top) {
      if (type == QEvent::Show && !splashShown_) {
        splashShown_ = Now(CLOCK_MONOTONIC);
        cpuAtSplashShown_ = Now(CLOCK_PROCESS_CPUTIME_ID);
        if (std::getenv("CW_PROBE_EXIT_AT_SPLASH")) _exit(0);
      } else if (type == QEvent::Hide && splashShown_ && !splashHidden_) {
        splashHidden_ = Now(CLOCK_MONOTONIC);
        cpuAtSplashHidden_ = Now(CLOCK_PROCESS_CPUTIME_ID);
        if (std::getenv("CW_PROBE_ZERO_AT_HIDE")) CALLGRIND_ZERO_STATS;
      }
    } else if (type == QEvent::Paint && !paintSeen_ && top->objectName() == QLatin1String("MainForm")) {
      paintSeen_ = true;
      // The window's whole first paint is one pass: it is over when the
      // event loop next takes a timer.
      QTimer::singleShot(0, this, [this] { Report(); });
    }
    return false;
  }

private:
  void Report() {
    const long long painted = Now(CLOCK_MONOTONIC);
    const long long cpu = Now(CLOCK_PROCESS_CPUTIME_ID);
    std::printf("\ncw-start-probe splash_shown=%lld splash_hidden=%lld painted=%lld cpu_splash=%lld cpu=%lld\n",
                splashShown_, splashHidden_, painted, cpuAtSplashHidden_ - cpuAtSplashShown_, cpu);
    std::fflush(stdout);
    _exit(0);
  }

  long long splashShown_ = 0, splashHidden_ = 0;
  long long cpuAtSplashShown_ = 0, cpuAtSplashHidden_ = 0;
  bool paintSeen_ = false;
};

void InstallProbe() {
  auto* probe = new StartProbe;
  probe->moveToThread(QCoreApplication::instance()->thread());
  QCoreApplication::instance()->installEventFilter(probe);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)

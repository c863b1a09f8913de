#include "BrokenPipeGuard.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <pthread.h>

namespace plat {

namespace {
sigset_t PipeSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

bool Pending() {
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}
} // namespace

TBrokenPipeGuard::TBrokenPipeGuard() {
  wasPending_ = Pending();
  const sigset_t pipe = PipeSignal();
  sigset_t previous;
  sigemptyset(&previous);
  pthread_sigmask(SIG_BLOCK, &pipe, &previous);
  wasBlocked_ = sigismember(&previous, SIGPIPE) == 1;
}

TBrokenPipeGuard::~TBrokenPipeGuard() {
  const sigset_t pipe = PipeSignal();
  if (!wasPending_ && Pending()) {
    const timespec now{0, 0};
    while (sigtimedwait(&pipe, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  if (!wasBlocked_) pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
}

void TBrokenPipeGuard::IgnoreInProcess() {
  // A handler that does nothing rather than SIG_IGN: an ignored signal
  // stays ignored in the programs started from here (the mail program, the
  // log program, their shell scripts), a handler goes back to the system's
  // default when they start.
  struct sigaction nothing = {};
  nothing.sa_handler = [](int) {};
  nothing.sa_flags = SA_RESTART;
  sigemptyset(&nothing.sa_mask);
  sigaction(SIGPIPE, &nothing, nullptr);
}

} // namespace plat

// Writing to a pipe whose reader has gone: the write fails with EPIPE and
// the process goes on. Each case runs in a child process that starts with
// the system's default for SIGPIPE (ending the process), as a program that
// does nothing about it would; the child must end normally.
#include "BrokenPipeGuard.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A write end whose read end is closed.
int BrokenPipe() {
  int ends[2];
  if (pipe(ends) != 0) std::_Exit(3);
  close(ends[0]);
  return ends[1];
}

// Ends the child with 0 when a write to a broken pipe failed with EPIPE.
[[noreturn]] void WriteAndExit(int fd) {
  const ssize_t n = write(fd, "x", 1);
  std::_Exit(n < 0 && errno == EPIPE ? 0 : 4);
}

bool SignalPending() {
  sigset_t pending;
  sigemptyset(&pending);
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

bool SignalBlocked() {
  sigset_t mask;
  sigemptyset(&mask);
  pthread_sigmask(SIG_SETMASK, nullptr, &mask);
  return sigismember(&mask, SIGPIPE) == 1;
}

struct BrokenPipes : ::testing::Test {
  BrokenPipes() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

} // namespace

TEST_F(BrokenPipes, WithoutAnythingDoneTheProcessEnds) {
  // What the cases below guard against.
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        WriteAndExit(BrokenPipe());
      },
      ::testing::KilledBySignal(SIGPIPE), "");
}

TEST_F(BrokenPipes, IgnoredInTheProcessAWriteFails) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        plat::TBrokenPipeGuard::IgnoreInProcess();
        WriteAndExit(BrokenPipe());
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BrokenPipes, ProgramsStartedAfterwardsHaveTheSystemsDefault) {
  // A shell started from the process ends by SIGPIPE as usual, so that its
  // pipelines work as they always do.
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        plat::TBrokenPipeGuard::IgnoreInProcess();
        const int status = std::system("kill -s PIPE $$; exit 9");
        std::_Exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE ? 0 : 7);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BrokenPipes, UnderAGuardAWriteFailsAndNoSignalIsLeftOver) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        const int fd = BrokenPipe();
        {
          plat::TBrokenPipeGuard guard;
          for (int i = 0; i < 3; ++i)
            if (write(fd, "x", 1) >= 0 || errno != EPIPE) std::_Exit(5);
        }
        // Nothing is waiting to end the process once the guard has gone,
        // and the signal is let through again as before.
        if (SignalPending() || SignalBlocked()) std::_Exit(6);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(BrokenPipes, AGuardKeepsWhatItFound) {
  EXPECT_EXIT(
      {
        std::signal(SIGPIPE, SIG_DFL);
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        // Held back already, with one waiting: both stay as they were.
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        raise(SIGPIPE);
        {
          plat::TBrokenPipeGuard guard;
          if (write(BrokenPipe(), "x", 1) >= 0) std::_Exit(5);
        }
        if (!SignalPending() || !SignalBlocked()) std::_Exit(6);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

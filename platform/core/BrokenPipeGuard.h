#pragma once
// Writing to a connection or a pipe whose other end has gone: the write
// fails (EPIPE) and the writer handles it, instead of the system ending the
// whole process with SIGPIPE.
//
// The program and the test programs disarm the signal for the whole process
// from their first line (IgnoreInProcess). Code that writes to connections
// from inside a library does not count on its host having done so: it holds
// a guard while it writes.

namespace plat {

class TBrokenPipeGuard {
public:
  // Holds SIGPIPE back from the calling thread while the guard lives.
  TBrokenPipeGuard();
  // A SIGPIPE this thread raised meanwhile is taken away (not one that was
  // waiting before), then the signal is let through again when it was
  // before.
  ~TBrokenPipeGuard();
  TBrokenPipeGuard(const TBrokenPipeGuard&) = delete;
  TBrokenPipeGuard& operator=(const TBrokenPipeGuard&) = delete;

  // SIGPIPE does nothing in the whole process, for every thread and
  // library; the programs started from the process have the system's
  // default again.
  static void IgnoreInProcess();

private:
  bool wasBlocked_ = false;
  bool wasPending_ = false;
};

} // namespace plat

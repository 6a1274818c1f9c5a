#pragma once

// The system's requests to end the program, seen at every wait so that the
// game ends between two of its steps as after "Exit". On POSIX systems the
// signals SIGTERM and SIGHUP, not handled asynchronously: they are blocked
// and read from a descriptor. Windows asks a program to end through its
// window, which SDL turns into a quit event; there is nothing to watch here.

namespace molvex {

class EndSignals {
 public:
  // Must run before any thread starts, so that every thread inherits the block.
  EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;
  ~EndSignals();

  // True once one of the signals has arrived; never waits.
  bool Received();
  // Readable once a signal is waiting; -1 when it could not be set up, and
  // where the system has no such descriptor.
  int Descriptor() const { return descriptor; }

 private:
  int descriptor = -1;
  bool received = false;
};

// Ctrl-C in the launching terminal or console: ignored while off, the
// default (ends the program) while on.
void SetInterruptEnabled(bool enabled);

}  // namespace molvex

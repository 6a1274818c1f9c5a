#pragma once

// The signals that end the program cleanly (SIGTERM, SIGHUP) are not handled
// asynchronously: they are blocked and read from a descriptor at every wait,
// so the game ends between two of its steps as after "Exit".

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
  // Readable once a signal is waiting; -1 when it could not be set up.
  int Descriptor() const { return descriptor; }

 private:
  int descriptor = -1;
  bool received = false;
};

// Ctrl-C in the launching terminal: ignored while off, the default (ends the
// program) while on.
void SetInterruptEnabled(bool enabled);

}  // namespace molvex

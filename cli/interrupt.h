// The signals that end a program unless it handles them (Ctrl-C, SIGTERM, a closed
// terminal or pipe, SIGQUIT, timers, the user signals): the first asks every save to stop
// and remove its temporary file, so the program ends with a summary; a second ends it at
// once, temporaries removed.
#pragma once

namespace lumetta::cli {

// Handles every such signal that has its default action; one the caller ignores (nohup,
// a background job) or handles stays as it is.
void installInterruptHandlers();

// The signal that interrupted the run, 0 when none did.
int interruptSignal();

// Runs while those signals are blocked in the calling thread: threads started from it
// inherit the block, so the signals reach the main thread (whose blocking reads they must
// interrupt).
class SignalsBlocked {
public:
    SignalsBlocked();
    ~SignalsBlocked();
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;
};

}  // namespace lumetta::cli

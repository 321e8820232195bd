#include "cli/interrupt.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "picture/picture.h"

namespace lumetta::cli {
namespace {

std::atomic<int> caught{0};

void onSignal(int number) {
    // The exchange stores the number and tells in one step whether a signal came before: a first
    // Ctrl-C (2) finds 0 and goes on, a second finds 2 and exits with 128 + 2 = 130.
    if (caught.exchange(number) != 0) {
        picture::removeTemporaryFiles();
        ::_exit(128 + number);
    }
    picture::interruptSaves();
}

// Every signal whose default action ends the process and that may be handled, except
// those that report a fault of the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT, SIGTRAP, SIGSYS): it cannot go on after them. SIGXFSZ is ignored instead, so
// that a file-size limit is a failed write.
sigset_t interruptSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGTERM, SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF,
                             SIGIO, SIGPWR, SIGSTKFLT, SIGXCPU})
        sigaddset(&set, number);
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaddset(&set, number);
    return set;
}

}  // namespace

void installInterruptHandlers() {
    const sigset_t set = interruptSignals();
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read returns EINTR and sees the flag
    for (int number = 1; number <= SIGRTMAX; ++number) {
        if (sigismember(&set, number) != 1) continue;
        struct sigaction old {};
        if (::sigaction(number, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL)
            continue;
        ::sigaction(number, &action, nullptr);
    }
}

int interruptSignal() { return caught.load(); }

SignalsBlocked::SignalsBlocked() {
    const sigset_t set = interruptSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalsBlocked::~SignalsBlocked() {
    const sigset_t set = interruptSignals();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

}  // namespace lumetta::cli

/*
 * Keeps the last caught signal number in one atomic that the handler writes and interruptSignal
 * reads, so ordinary code learns of an interruption by asking once a read or save has given up.
 */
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

sigset_t interruptSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

}  // namespace

void installInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: a blocking read returns EINTR and sees the flag
    for (const int number : {SIGINT, SIGTERM}) {
        struct sigaction old {};
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (::sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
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

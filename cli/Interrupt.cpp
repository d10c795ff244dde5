/*
 * Handles SIGINT through two flags: gDefer chooses between ending at once and marking, and
 * gInterrupted keeps the mark for the rest of the program.
 */
#include "cli/Interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace tavlo::cli {

namespace {

volatile std::sig_atomic_t gDefer = 0;
volatile std::sig_atomic_t gInterrupted = 0;

extern "C" void OnInterrupt(int) {
    // _exit may be called in a signal handler; exit may not, as it runs atexit handlers and
    // flushes streams.
    if (!gDefer) _exit(kInterruptExit);
    gInterrupted = 1;
}

}  // namespace

void InterruptInstall() {
    struct sigaction sa {};
    sa.sa_handler = OnInterrupt;
    sigemptyset(&sa.sa_mask);
    // System calls that can be restarted go on after the handler instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGINT, &sa, nullptr);
}

void InterruptDefer(bool defer) {
    gDefer = defer ? 1 : 0;
}

bool Interrupted() {
    return gInterrupted != 0;
}

}  // namespace tavlo::cli

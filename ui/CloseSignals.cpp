/*
 * Turns SIGTERM and SIGHUP into a callback run by the event loop. OnSignal writes to a pipe, the
 * notifier wakes Received, and that empties the pipe before calling the callback. The pipe and the
 * previous signal actions are shared by the whole file, so they serve one object at a time.
 */
#include "ui/CloseSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>

namespace tavlo {
namespace {

// The pipe's ends: the handler writes, the event loop reads.
int pipeEnds[2] = {-1, -1};
struct sigaction previousTerm {
}, previousHup{};

void OnSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up: nothing is lost.
    (void)!write(pipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

CloseOnSignals::CloseOnSignals(std::function<void()> close) : close_(std::move(close)) {
    // Without a pipe notifier_ stays null, and the destructor then has nothing to undo.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignals::Received);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGHUP, &action, &previousHup);
}

CloseOnSignals::~CloseOnSignals() {
    if (!notifier_) return;
    // The old actions return before the pipe closes, so OnSignal cannot write to a closed end.
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGHUP, &previousHup, nullptr);
    delete notifier_;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

void CloseOnSignals::Received() {
    char bytes[64];
    while (read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (close_) close_();
}

}  // namespace tavlo

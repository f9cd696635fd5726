/*
 * Keeps a flag that a signal handler sets and ordinary code polls and clears. Watching saves the
 * earlier handlers, which the new one chains to, and stopping puts them back.
 */
#include "engine/os/Termination.h"

#include <signal.h>

#include <csignal>

namespace {

volatile std::sig_atomic_t Requested = 0;
bool Watching = false;
constexpr int kSignals[2] = {SIGTERM, SIGINT};
// Same order as kSignals: SIGTERM at 0, SIGINT at 1; the handler's index relies on it.
struct sigaction Previous[2];

void OnTermination(int signal) {
    Requested = 1;
    // Only async-signal-safe work here: the note above, then the earlier plain handler.
    const struct sigaction& earlier = Previous[signal == SIGINT ? 1 : 0];
    if ((earlier.sa_flags & SA_SIGINFO) != 0) return;
    if (earlier.sa_handler == SIG_DFL || earlier.sa_handler == SIG_IGN) return;
    earlier.sa_handler(signal);
}

}  // namespace

void WatchTermination() {
    // A second pass would save OnTermination as its own predecessor, and the handler would then
    // call itself without end.
    if (Watching) return;
    Requested = 0;
    struct sigaction action {};
    action.sa_handler = OnTermination;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 2; ++i)
        sigaction(kSignals[i], &action, &Previous[i]);
    Watching = true;
}

void StopWatchingTermination() {
    if (!Watching) return;
    for (int i = 0; i < 2; ++i)
        sigaction(kSignals[i], &Previous[i], nullptr);
    Watching = false;
}

bool TerminationRequested() {
    return Requested != 0;
}

void ClearTerminationRequest() {
    Requested = 0;
}

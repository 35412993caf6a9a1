// SIGTERM, SIGHUP and SIGINT through a pipe: the handler only writes a byte, which is all a
// signal handler may safely do; the event loop reads the pipe and does the rest.  The
// converter's handler removes the held names (unlink is safe in a handler) and ends the process.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <initializer_list>

#include "platform/Termination.h"

namespace quenra::platform {

namespace {

int g_pipe[2] = {-1, -1};

extern "C" void OnTerminationSignal(int signal) {
    const int saved = errno;
    const char byte = char(signal);
    // A full pipe already holds a request that has not been read: nothing is lost.
    (void)!::write(g_pipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

int WatchTerminationRequests() {
    if (g_pipe[0] >= 0) return g_pipe[0];
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return -1;
    }
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
    return g_pipe[0];
}

void DrainTerminationRequests() {
    if (g_pipe[0] < 0) return;
    char bytes[64];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

namespace {

constexpr int kHeldNames = 16;
constexpr std::size_t kHeldNameMax = 4096;

// 0 free, 1 being filled or emptied, 2 held: the handler removes only what is held.
std::atomic<int> g_heldState[kHeldNames];
char g_heldName[kHeldNames][kHeldNameMax];

constexpr int kEndingSignals[] = {SIGTERM, SIGINT,  SIGHUP,  SIGQUIT, SIGPIPE,
                                  SIGALRM, SIGXFSZ, SIGXCPU, SIGUSR1, SIGUSR2};

extern "C" void OnEndingSignal(int signal) {
    for (int slot = 0; slot < kHeldNames; ++slot) {
        if (g_heldState[slot].load() == 2) ::unlink(g_heldName[slot]);
    }
    // Then the signal's own end: its default action, with the signal unblocked.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
}

}  // namespace

int HoldTemporaryName(const std::filesystem::path& path) {
    if (path.native().size() >= kHeldNameMax) return -1;
    for (int slot = 0; slot < kHeldNames; ++slot) {
        int expected = 0;
        if (!g_heldState[slot].compare_exchange_strong(expected, 1)) continue;
        std::memcpy(g_heldName[slot], path.c_str(), path.native().size() + 1);
        g_heldState[slot].store(2);
        return slot;
    }
    return -1;
}

void ReleaseTemporaryName(int slot) {
    if (slot >= 0 && slot < kHeldNames) g_heldState[slot].store(0);
}

void RemoveTemporaryFilesOnSignals() {
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kEndingSignals) {
        struct sigaction before {};
        // A signal the process was started with ignored (nohup, a shell's background job) stays
        // ignored.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

// Signals, not window messages, ask the program to end here.
EndMessage EndMessageOf(const void*) {
    return EndMessage::kNone;
}

}  // namespace quenra::platform

// SIGTERM, SIGHUP and SIGINT through a pipe: the handler only writes a byte, which is all a
// signal handler may safely do; the event loop reads the pipe and does the rest.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace quenra::platform

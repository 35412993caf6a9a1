// Requests to end the process from outside (logout, shutdown, a closed terminal, kill): the
// editor saves its recovery record before it goes.
#pragma once

#include <filesystem>

namespace quenra::platform {

// From the first call on, the requests no longer end the process at once: each one makes the
// returned descriptor readable (one byte per request, to be read by the caller).  -1 where the
// system reports such requests another way.
int WatchTerminationRequests();
// Reads the requests waiting on that descriptor, so that it is quiet until the next one.
void DrainTerminationRequests();

// What a window message says about ending the program (Windows, where a logout, a shutdown or
// taskkill arrive as window messages, not signals).  The session's end (WM_QUERYENDSESSION, and
// WM_ENDSESSION when it does end) and a WM_CLOSE that no close command of the window's own came
// before (the title bar's button, Alt+F4 and the taskbar send SC_CLOSE first; taskkill and other
// programs send WM_CLOSE alone) are requests to end from outside.  `message` is a MSG, as Qt's
// native event filter passes it; elsewhere every message is kNone.
enum class EndMessage {
    kNone,
    kQueryEndSession,  // answered "yes, the session may end" once the record is kept
    kEndSession,
    kCloseFromOutside,
};
EndMessage EndMessageOf(const void* message);

// Names of files that must not outlive the process (temporary files that have a name), held
// while they exist.  -1 when no more can be held (up to 16 at once).
int HoldTemporaryName(const std::filesystem::path& path);
void ReleaseTemporaryName(int slot);
// From now on, a signal that ends the process (TERM, INT, HUP, QUIT, PIPE, ALRM, the file-size
// and CPU limits, USR1, USR2) first removes the held names, then ends the process as it would
// have.  The converter calls it at start; the editor watches its requests instead.  (Windows:
// the console's Ctrl+C and close events do the same.)
void RemoveTemporaryFilesOnSignals();

}  // namespace quenra::platform

// On Windows a logout, a shutdown or taskkill reaches the editor as window messages, which
// EndMessageOf reads; there is no descriptor to watch.
#include "platform/Termination.h"

#include <windows.h>

namespace quenra::platform {

namespace {

// The window whose own close command (SC_CLOSE) is under way: its WM_CLOSE comes from the user.
HWND closingWindow = nullptr;

}  // namespace

EndMessage EndMessageOf(const void* message) {
    const MSG& msg = *static_cast<const MSG*>(message);
    switch (msg.message) {
        case WM_SYSCOMMAND:
            // The low four bits of the command are the system's own.
            if ((msg.wParam & 0xFFF0) == SC_CLOSE) closingWindow = msg.hwnd;
            return EndMessage::kNone;
        case WM_CLOSE:
            if (closingWindow == msg.hwnd) {
                closingWindow = nullptr;
                return EndMessage::kNone;
            }
            return EndMessage::kCloseFromOutside;
        case WM_QUERYENDSESSION:
            return EndMessage::kQueryEndSession;
        case WM_ENDSESSION:
            // FALSE: the session goes on after all.
            return msg.wParam ? EndMessage::kEndSession : EndMessage::kNone;
        default:
            return EndMessage::kNone;
    }
}

int WatchTerminationRequests() {
    return -1;
}

void DrainTerminationRequests() {}

// The writer's temporary files on Windows are removed by the objects that made them; a console
// program ended by Ctrl+C or its window's closing ends without running them.
int HoldTemporaryName(const std::filesystem::path&) {
    return -1;
}

void ReleaseTemporaryName(int) {}

void RemoveTemporaryFilesOnSignals() {}

}  // namespace quenra::platform

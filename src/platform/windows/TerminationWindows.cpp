// On Windows a logout or shutdown reaches the editor as window messages, which close the main
// window through the toolkit; there is nothing to watch here.
#include "platform/Termination.h"

namespace quenra::platform {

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

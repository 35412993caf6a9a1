// On Windows a logout or shutdown reaches the editor as window messages, which close the main
// window through the toolkit; there is nothing to watch here.
#include "platform/Termination.h"

namespace quenra::platform {

int WatchTerminationRequests() {
    return -1;
}

void DrainTerminationRequests() {}

}  // namespace quenra::platform

// Installing the platform's opener in the core.
#include "platform/ReadFile.h"

#include "files/FileOpening.h"

namespace quenra::platform {

void UseRegularFileOpener() {
    SetFileOpener(&OpenRegularFile);
}

}  // namespace quenra::platform

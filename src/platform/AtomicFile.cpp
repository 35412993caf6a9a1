// The single-call form of the atomic writer, the same on every system.
#include "platform/AtomicFile.h"

namespace quenra::platform {

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         WriteError* error) {
    AtomicFile file(target);
    const bool written = file.Open() && file.Write(bytes) && file.Commit();
    if (error) *error = file.Error();
    return written;
}

}  // namespace quenra::platform

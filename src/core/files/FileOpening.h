// Opening a file to read it: the open and insert commands, the converter and the settings files
// all come through here.  Only a regular file is read.  A folder, a device (/dev/zero never
// ends), a FIFO (whose opening waits for a writer) or a socket is refused with its reason, and
// nothing waits on the way.
//
// The standard library alone can only look at the path before opening it, so a path that turns
// into a FIFO between the look and the open could still make the open wait.  The platform layer
// installs an opener that opens without waiting and checks what it opened (SetFileOpener); the
// editor and the converter install it at start-up.
#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace quenra {

// Opens `path` for reading in binary mode, or gives nullptr.  When the path names something that
// is not a regular file, `reason` (when given) receives why, as NotRegularFileReason words it;
// for other failures (a missing file, no permission) it is left as it was.
using FileOpener = std::unique_ptr<std::istream> (*)(const std::filesystem::path& path,
                                                     std::string* reason);

// The opener in use: the installed one, else a look at the path followed by a standard stream.
std::unique_ptr<std::istream> OpenFileForReading(const std::filesystem::path& path,
                                                 std::string* reason = nullptr);

// Installs the opener that OpenFileForReading goes through; nullptr puts back the standard
// library's.  Gives the one installed before.
FileOpener SetFileOpener(FileOpener opener);

// What a path names when it is not a regular file.
enum class NotRegularKind { Folder, Fifo, CharacterDevice, BlockDevice, Socket, Other };

// "not a regular file (a FIFO)", "not a regular file (a folder)" and so on.
std::string NotRegularFileReason(NotRegularKind kind);

}  // namespace quenra

// Opening a file for reading the way the editor needs it: without ever waiting, and only when
// what was opened is a regular file.  The check is made on the opened file itself, so a path
// that is a FIFO (or turns into one) when it is opened is refused at once, with its reason.
#pragma once

#include <filesystem>
#include <istream>
#include <memory>
#include <string>

namespace quenra::platform {

// A binary stream over `path` when it is a regular file, else nullptr.  When the path names
// something else (a folder, a device, a FIFO, a socket), `reason`, when given, receives the
// words of NotRegularFileReason; a missing file or one without permission leaves it as it was.
// A read error of the stream sets its badbit.  (POSIX: opened with O_NONBLOCK, checked with
// fstat, then made blocking again; Windows: the handle must be a disk file and no folder.)
std::unique_ptr<std::istream> OpenRegularFile(const std::filesystem::path& path,
                                              std::string* reason);

// Standard input as a binary stream that reads with the system's own calls (no newline
// translation on Windows), or nullptr when the process has none.  Reads wait for the writer, as
// reads of standard input do.
std::unique_ptr<std::istream> OpenStandardInput();

// Makes every read of a file in the core (open, insert, the settings files) go through
// OpenRegularFile.  The editor and the converter call it at start-up.
void UseRegularFileOpener();

}  // namespace quenra::platform

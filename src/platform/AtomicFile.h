// The one way the editor writes a file: saves, exports, both settings files, the converter's
// output and, on Linux, the desktop launchers go through AtomicFile.  (Windows shell links are
// saved by the shell's own link object, not through here.)
//
// The new bytes go to a temporary file beside the target (one without a name where the system
// has them, see WriteJournal.h); only Commit puts them in the target's place, so until then (and
// after any failure) the target is as it was.  Between the last Write and Commit the caller may
// still change its mind (Discard, or let the object go).
//
// What the target was stays true of it afterwards: a symbolic link keeps pointing at the file it
// named, which gets the new bytes; owner, group, mode, access lists and extended attributes are
// kept; a file with several names (hard links), one whose attributes the temporary file cannot
// take, or a writable file in a folder that is not, is overwritten in place after a backup copy
// (in the journal folder, with a note, so that a write cut short is undone at the next start),
// so it keeps its identity.  A file the user may not write is refused, even where the folder
// would allow replacing it.  A FIFO, a device or a socket is refused before anything waits on
// it, unless the caller asks for it to be written in place, as a shell's redirection writes it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "files/ByteSink.h"

namespace quenra::platform {

// Why a write failed, in the few kinds a message can name.
enum class WriteError {
    None,
    NotFound,          // the folder (or a folder on the way) is missing
    PermissionDenied,  // the file or its folder may not be written (read-only mounts too)
    IsDirectory,       // the name is a folder
    DiskFull,          // no space left (or the user's quota is used up)
    NameTooLong,       // the name, or the whole path, is longer than the system allows
    NotRegularFile,    // a FIFO, a device or a socket, refused (ErrorText says which)
    Other,
};

// What becomes of a target that is no regular file.
enum class SpecialTargets {
    Refuse,        // the editor: nothing is opened, and the write fails with NotRegularFile
    WriteInPlace,  // the converter: written where it is (opening a FIFO waits for its reader)
};

class AtomicFile final : public ByteSink {
  public:
    explicit AtomicFile(std::filesystem::path target,
                        SpecialTargets special = SpecialTargets::Refuse);
    ~AtomicFile() override;  // discards what was not committed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Checks the target and creates the temporary file; false when the file cannot be written
    // (see Error).
    bool Open();
    // Buffered: a failure may only show at a later Write or at Commit.
    bool Write(std::string_view bytes) override;
    // Puts everything written in the target's place; false when anything failed, the target
    // then holding its old bytes (where even restoring them failed, ErrorText names the file
    // that still holds them).  The bytes are flushed to disk before they take the target's
    // place; making the folder's new entry durable as well is attempted, and a folder that
    // refuses does not fail the save.  Without a successful Open it fails with an Error.
    bool Commit();
    // Throws away what was written; the target stays as it was.
    void Discard();

    WriteError Error() const;
    // The system's own words for the failure ("" when there was none).
    const std::string& ErrorText() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Open, one Write and Commit in a single call.  `error`, when given, receives the kind.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         WriteError* error = nullptr);

// Whether a new file can be made in `folder`, found by making one (and removing it at once):
// permissions, read-only mounts and access lists all have their say.  Never touches a file that
// is already there.
bool CanCreateFileIn(const std::filesystem::path& folder);

}  // namespace quenra::platform

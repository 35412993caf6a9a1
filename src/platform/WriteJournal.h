// What a write that is cut short (a crash, kill -9, a power cut) leaves, and how the next start
// deals with it.
//
// A write that replaces a file leaves nothing: its new bytes wait in a file without a name
// (O_TMPFILE) that gets one only in the instant before it is renamed over the target.  Where the
// file system has no nameless files, the temporary file is named after a fixed pattern
// (".NAME.XXXXXX.quenra-tmp" beside the target) and a note of it is kept in the journal folder
// while it exists.  A write in place (a file with several names, or a writable file in a folder
// that is not) first copies the old bytes to a backup in the journal folder and writes a note
// of the write; both go once the new bytes are on the disk.
//
// Every note stays locked by the process that writes it, so the next start (of any number of
// running copies) takes up only the notes of processes that are gone: it removes their
// temporary files and puts the old bytes back into a file whose in-place write was cut short,
// since a half-written file is worth less than the one it was before.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quenra::platform {

// The folder for backups and notes, made (private) when missing.  Until it is set, or when it
// cannot be made, a write in place keeps its backup beside the target for the time of the
// write, and named temporary files have no note.
void SetWriteJournalFolder(const std::filesystem::path& folder);
std::filesystem::path WriteJournalFolder();

// The converter's journal folder: $XDG_STATE_HOME/quenra/writes, else
// ~/.local/state/quenra/writes ("" where neither can be told).
std::filesystem::path DefaultWriteJournalFolder();

// A write in place that was cut short, found at start.
struct InterruptedWrite {
    std::filesystem::path target;
    // True when the file holds its old bytes again; false when it was no longer there as it was
    // (moved, replaced), its old bytes then kept in `kept`.
    bool restored = false;
    std::filesystem::path kept;
};

// Takes up what writes of ended processes left in the journal folder: their temporary files
// are removed, files written in place get their old bytes back.  Gives the writes in place.
std::vector<InterruptedWrite> RecoverInterruptedWrites();

// For tests: a call made in the middle of a write in place (the note written, half of the new
// bytes over the target), so that a test can end the process there; and a way to make the
// writer name its temporary files as on a file system without nameless files.
namespace testing {
using WriteSeam = void (*)();
void SetInPlaceWriteSeam(WriteSeam seam);
void SetNamedTemporaryFiles(bool named);
}  // namespace testing

}  // namespace quenra::platform

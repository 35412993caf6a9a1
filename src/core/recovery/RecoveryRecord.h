// The recovery record: what the editor keeps on disk while a document has unsaved changes, so
// that a crash, a kill or a power cut loses at most the last moment of typing.
//
// A record is one file, written front to back and only ever appended to (a new base replaces the
// whole file atomically):
//
//   header    magic "QTERECV\n" (8 bytes), format version (u32), CRC-32 of those 12 bytes (u32)
//   entries   kind (1 byte), payload length (u32), payload, CRC-32 of kind + length + payload
//
// in this order: the base text as one or more snapshot chunks closed by a snapshot end, or as one
// file base, then any number of edits and facts, interleaved as they happened.  Facts may also
// come before the end of the base.  Numbers are little-endian; texts are UTF-16LE code units exactly as the
// document holds them (a line break is U+2029, and a lone surrogate stays what it is).
// Positions and lengths count those units.  The payloads:
//
//   snapshot chunk   the units
//   packed chunk     u32 number of units, then those units (UTF-16LE) compressed as one zlib
//                    stream; it stands where a snapshot chunk may, for the same units
//   snapshot end     u64 length of the base text (the units of all chunks together)
//   file base        u64 size of the file in bytes, i64 its modification time (milliseconds since
//                    1970, UTC), u32 CRC-32 of its bytes, u32 how it was read (the encoding in the
//                    low byte, the byte-order mark in bit 8), u64 length of the text reading it
//                    gave, u32 path length, the path's units (absolute); the base is that text,
//                    and it ends the base
//   edit             u64 position, u64 units removed there, the units inserted there
//   facts            u32 layout of the next save (the encoding in bits 0-7, the byte-order
//                    mark in bit 8, the line ends in bits 9-10) and in bit 11 whether the text
//                    differs from what the file holds, u8 modified (0 or 1), i64 caret,
//                    i64 anchor, i64 time, u32 file name length, the file name's units
//
// Reading never applies a record half-way.  An entry cut short at the very end of the file (a
// crash while appending it), or a last entry whose checksum fails or whose length is beyond
// any entry's (a torn write), is left out: the record then stands for the state before it.
// Anything else that does not check out (a bad checksum further in, an edit outside the text,
// a base that never ended, an unknown kind, a payload of the wrong size) makes the whole record
// unreadable.  The version is looked at before the header's checksum, so that a later version
// is free to change what follows it.  A version 1 record holds no packed chunks, a version 2 one
// no file base; both read as before.
//
// A file base keeps the record as small as its edits when the text is what the file gave: one
// key typed into a file of gigabytes writes a record of a few hundred bytes.  The reader does not
// open the file: it hands back the reference and the edits, checked against the text's length,
// and the caller reads the file the way it was read before, makes sure it is the same file, and
// only then applies the edits.
//
// Reading is bounded: a text that would grow past kMaxDocumentUnits, more than kMaxRecordEdits
// edits, or a text that does not fit in memory refuses the record (Unusable) instead of
// exhausting the machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace quenra {
class WorkProgress;
}

namespace quenra::recovery {

// Format version written by this build; a record with a higher one is refused.
inline constexpr std::uint32_t kRecordVersion = 3;
// Longest text one snapshot chunk or edit carries (units); longer texts go in several entries.
inline constexpr std::size_t kMaxChunkUnits = std::size_t(1) << 20;

inline constexpr std::string_view kRecordMagic{"QTERECV\n", 8};
inline constexpr std::size_t kRecordHeaderSize = 16;
// Longest payload an entry may have: a full chunk, with room for an edit's or the facts'
// fixed fields.
inline constexpr std::size_t kMaxEntryPayload = 2 * kMaxChunkUnits + 64;
// Most edits a record may hold.  The recorder rebuilds its record long before this, so only a
// record that is no editor's own reaches it; replaying each edit moves the text behind it.
inline constexpr std::uint64_t kMaxRecordEdits = std::uint64_t(1) << 22;

enum class EntryKind : std::uint8_t {
    SnapshotChunk = 1,
    SnapshotEnd = 2,
    Edit = 3,
    Facts = 4,
    PackedChunk = 5,
    FileBase = 6,
};

// What the record says about the document beside its text.
struct DocumentFacts {
    std::u16string fileName;    // the document's file, "" for a document never saved
    std::int32_t encoding = 0;  // the SaveEncoding of the next save
    bool mark = false;          // the next save writes a byte-order mark
    std::int32_t lineEnds = 0;  // the LineEnds of the next save
    // The text was read from the file with bytes replaced or line breaks changed: a save over
    // the file asks first.
    bool textDiffersFromFile = false;
    bool modified = true;
    std::int64_t caret = 0;   // caret position in the document's units
    std::int64_t anchor = 0;  // the other end of the selection (== caret when nothing selected)
    std::int64_t timeMs = 0;  // when the facts were written, milliseconds since 1970 (UTC)
    bool operator==(const DocumentFacts&) const = default;
};

// The file a base stands for: the text is exactly what reading this file gave.
struct FileReference {
    std::u16string path;          // absolute
    std::uint64_t size = 0;       // in bytes
    std::int64_t timeMs = 0;      // last modified, milliseconds since 1970 (UTC)
    std::uint32_t checksum = 0;   // CRC-32 (zlib's) of its bytes
    std::int32_t encoding = 0;    // the SaveEncoding it was read in
    bool mark = false;            // it started with that encoding's byte-order mark
    std::uint64_t units = 0;      // the length of the text it gave, in the document's units
    bool operator==(const FileReference&) const = default;
};

// An edit onto a file base: `removed` units at `position` replaced by `inserted`.
struct RecordedEdit {
    std::uint64_t position = 0;
    std::uint64_t removed = 0;
    std::u16string inserted;
    bool operator==(const RecordedEdit&) const = default;
};

// Entry encoders: each returns the bytes to append to the record.
std::string RecordHeader();
// Part of the base text.  A text longer than kMaxChunkUnits gives several chunk entries.
std::string SnapshotChunkEntry(std::u16string_view text);
// The same units compressed: a base of ordinary text takes a fraction of the room.  A text longer
// than kMaxChunkUnits gives several entries.
std::string PackedChunkEntry(std::u16string_view text);
// The base text is complete; `totalUnits` is its length, checked on reading.
std::string SnapshotEndEntry(std::uint64_t totalUnits);
// `removed` units at `position` replaced by `inserted`.  An insertion longer than kMaxChunkUnits
// gives several edit entries, the later ones inserting after the earlier; each is checked on its
// own, so a record cut between them stands for part of the insertion.
std::string EditEntry(std::uint64_t position, std::uint64_t removed, std::u16string_view inserted);
// The whole base as a reference to the file it was read from.  A path longer than kMaxChunkUnits
// units is cut there.
std::string FileBaseEntry(const FileReference& file);
// A file name longer than kMaxChunkUnits units (no file system has one) is cut there.
std::string FactsEntry(const DocumentFacts& facts);

enum class ReadStatus {
    Ok,            // text and facts are the record's last complete state
    NotARecord,    // no record header (another file, or empty)
    NewerVersion,  // written by a later version of the editor
    Damaged,       // fails a checksum or does not make sense; nothing may be applied
    Unusable,      // may be whole, but must not be used: too large, too many edits, not this
                   // user's, not a plain file (the checks of the caller); nothing may be applied
};

struct RecoveredDocument {
    std::u16string text;  // empty for a file base
    // For a file base: the file whose text the edits apply to, and those edits in order, each
    // inside the text as the ones before it leave it.
    std::optional<FileReference> file;
    std::vector<RecordedEdit> edits;
    DocumentFacts facts;   // the last facts entry, caret and anchor held inside the text;
                           // defaults (modified, caret 0) when the record holds none
    bool tailCut = false;  // an unfinished last entry was left out
};

struct ReadResult {
    ReadStatus status = ReadStatus::NotARecord;
    std::string detail;          // for a refused record: what was wrong, in plain words; "" when Ok
    RecoveredDocument document;  // empty unless Ok
};

// Applies a file base's edits to the text reading the file gave; false (and `text` in some state
// between) when an edit falls outside it.
bool ApplyRecordedEdits(std::u16string& text, const std::vector<RecordedEdit>& edits);

// `progress`, when given, hears how many of the bytes have been replayed; it cannot stop the
// reading.
ReadResult ReadRecoveryRecord(std::string_view bytes, WorkProgress* progress = nullptr);

}  // namespace quenra::recovery

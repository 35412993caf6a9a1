// Writing the recovery record's entries and reading a record back into a document.
#include "recovery/RecoveryRecord.h"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <optional>

#include "editing/WorkProgress.h"
#include "files/TextSize.h"

namespace quenra::recovery {

namespace {

// kind + length before the payload, the checksum after it.
constexpr std::size_t kEntryHead = 5;
// Nine bytes in all, so an entry with an 8-byte payload takes 17 bytes in the record.
constexpr std::size_t kEntryOverhead = kEntryHead + 4;
// The fixed part of each payload, before any text. Writers and Apply share these sizes, and Apply
// finds the name and path counts at the fixed size minus 4, so a new field must keep the count
// last and move the offsets in Apply too.
constexpr std::size_t kEndPayload = 8;
constexpr std::size_t kEditFixed = 16;
constexpr std::size_t kFactsFixed = 4 + 1 + 8 + 8 + 8 + 4;
constexpr std::size_t kPackedFixed = 4;
constexpr std::size_t kFileBaseFixed = 8 + 8 + 4 + 4 + 8 + 4;
// Bytes replayed between two reports of progress.
constexpr std::size_t kProgressEvery = std::size_t(1) << 22;

// The inner call with a null buffer yields zlib's starting value, which the outer call carries on
// from over the bytes.
std::uint32_t Crc(std::string_view bytes) {
    return static_cast<std::uint32_t>(crc32_z(
        crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Low byte first whatever the machine's byte order: 513 is written as 01 02 00 00, and LoadU32
// turns it back into 513.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU64(std::string& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutUnits(std::string& out, std::u16string_view units) {
    for (const char16_t u : units) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
}

// Goes from the highest byte down, shifting as it goes. The cast to unsigned char keeps a byte of
// 0x80 or more from being sign-extended over the bytes already gathered. Callers check beforehand
// that `at + 3` lies inside `b`.
std::uint32_t LoadU32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::uint64_t LoadU64(std::string_view b, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

// Appends the units held in `bytes` (an even count) to `text`.
void AppendUnits(std::u16string& text, std::string_view bytes) {
    // The text grows once and is filled in place, so what it already held stays ahead of the new
    // units; an empty `bytes` changes nothing.
    const std::size_t start = text.size();
    text.resize(start + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size() / 2; ++i) {
        text[start + i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
}

// An entry of `kind` whose payload the caller appends between the two calls.
std::size_t BeginEntry(std::string& out, EntryKind kind, std::size_t payloadSize) {
    // The returned offset is where the entry's kind byte stands. EndEntry needs it because `out`
    // may already hold earlier entries. `payloadSize` must equal what the caller then appends,
    // since it is written as the length before the payload exists.
    const std::size_t start = out.size();
    out.reserve(start + kEntryOverhead + payloadSize);
    out.push_back(static_cast<char>(kind));
    PutU32(out, static_cast<std::uint32_t>(payloadSize));
    return start;
}

void EndEntry(std::string& out, std::size_t start) {
    // The checksum covers the kind, the length and the payload, but not the entries before
    // `start`. It is computed before PutU32 appends to `out`, so it never includes itself.
    PutU32(out, Crc(std::string_view(out).substr(start)));
}

}  // namespace

std::string RecordHeader() {
    std::string out(kRecordMagic);
    PutU32(out, kRecordVersion);
    // Computed over the magic and the version only, as the argument is evaluated before its own
    // four bytes are appended. Read checks the same span, the header less its last 4 bytes.
    PutU32(out, Crc(out));
    return out;
}

std::string SnapshotChunkEntry(std::u16string_view text) {
    std::string out;
    // The loop runs at least once, so an empty text still gives one chunk with an empty payload. A
    // text one unit longer than kMaxChunkUnits gives a full chunk and a second one holding a
    // single unit.
    do {
        const std::u16string_view piece = text.substr(0, kMaxChunkUnits);
        text.remove_prefix(piece.size());
        const std::size_t start = BeginEntry(out, EntryKind::SnapshotChunk, 2 * piece.size());
        PutUnits(out, piece);
        EndEntry(out, start);
    } while (!text.empty());
    return out;
}

std::string PackedChunkEntry(std::u16string_view text) {
    std::string out;
    std::string units;
    do {
        const std::u16string_view piece = text.substr(0, kMaxChunkUnits);
        text.remove_prefix(piece.size());
        units.clear();
        PutUnits(units, piece);
        // The worst-case size, so compress2 can't run out of room; on success it overwrites
        // packedSize with the bytes really used, and the resize below cuts the rest off.
        uLongf packedSize = compressBound(static_cast<uLong>(units.size()));
        std::string packed(packedSize, '\0');
        // The fastest level: the base is packed between events on the window's thread.
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                      reinterpret_cast<const Bytef*>(units.data()), static_cast<uLong>(units.size()),
                      Z_BEST_SPEED) != Z_OK) {
            out += SnapshotChunkEntry(piece);  // only when zlib has no memory: the units as they are
            // In a do-while, `continue` goes on to the condition, so the loop still ends after the
            // last piece. Plain and packed chunks may therefore be mixed in one base, which Apply
            // accepts because both append to the same text.
            continue;
        }
        packed.resize(packedSize);
        const std::size_t start =
            BeginEntry(out, EntryKind::PackedChunk, kPackedFixed + packed.size());
        // The unpacked length in units goes ahead of the zlib stream, so that the reader can bound
        // and size its buffer before unpacking.
        PutU32(out, static_cast<std::uint32_t>(piece.size()));
        out += packed;
        EndEntry(out, start);
    } while (!text.empty());
    return out;
}

std::string SnapshotEndEntry(std::uint64_t totalUnits) {
    std::string out;
    const std::size_t start = BeginEntry(out, EntryKind::SnapshotEnd, kEndPayload);
    // The total lets the reader notice a missing or repeated chunk, which the separate entry
    // checksums can't show.
    PutU64(out, totalUnits);
    EndEntry(out, start);
    return out;
}

std::string EditEntry(std::uint64_t position, std::uint64_t removed, std::u16string_view inserted) {
    std::string out;
    // A long insertion becomes several edits that together have the effect of one. A pure removal
    // has an empty `inserted` and still needs its single entry, hence the do-while.
    do {
        const std::u16string_view piece = inserted.substr(0, kMaxChunkUnits);
        inserted.remove_prefix(piece.size());
        const std::size_t start = BeginEntry(out, EntryKind::Edit, kEditFixed + 2 * piece.size());
        PutU64(out, position);
        PutU64(out, removed);
        PutUnits(out, piece);
        EndEntry(out, start);
        // The next piece goes right behind this one, and the removal is done by the first entry
        // alone. If a chunk held 100 units, inserting 250 at 10 while removing 5 would give edits
        // at 10, 110 and 210 that remove 5, 0 and 0.
        position += piece.size();
        removed = 0;
    } while (!inserted.empty());
    return out;
}

std::string FileBaseEntry(const FileReference& file) {
    // A path beyond the chunk limit is cut, and the count written below is that of the cut path,
    // so the entry stays consistent with its length.
    const std::u16string_view path = std::u16string_view(file.path).substr(0, kMaxChunkUnits);
    std::string out;
    const std::size_t start = BeginEntry(out, EntryKind::FileBase, kFileBaseFixed + 2 * path.size());
    PutU64(out, file.size);
    PutU64(out, static_cast<std::uint64_t>(file.timeMs));
    PutU32(out, file.checksum);
    // The encoding sits in the low byte and the mark in bit 8, the same places as in the layout
    // word of FactsEntry.
    PutU32(out, (static_cast<std::uint32_t>(file.encoding) & 0xFF) | (file.mark ? 1u << 8 : 0u));
    PutU64(out, file.units);
    PutU32(out, static_cast<std::uint32_t>(path.size()));
    PutUnits(out, path);
    EndEntry(out, start);
    return out;
}

std::string FactsEntry(const DocumentFacts& facts) {
    const std::u16string_view name = std::u16string_view(facts.fileName).substr(0, kMaxChunkUnits);
    std::string out;
    const std::size_t start = BeginEntry(out, EntryKind::Facts, kFactsFixed + 2 * name.size());
    // One word holds the layout of the next save: the encoding in the low byte, the mark in
    // bit 8 and the line ends in bits 9-10, and beside it whether the text differs from the
    // file in bit 11.  Zeros there read as no mark, CR LF, and a text read right.
    PutU32(out, (static_cast<std::uint32_t>(facts.encoding) & 0xFF) | (facts.mark ? 1u << 8 : 0u) |
                    ((static_cast<std::uint32_t>(facts.lineEnds) & 3) << 9) |
                    (facts.textDiffersFromFile ? 1u << 11 : 0u));
    // A full byte rather than a layout bit, so the caret starts at the odd offset 5; the Load
    // functions read byte by byte and need no alignment.
    out.push_back(facts.modified ? 1 : 0);
    PutU64(out, static_cast<std::uint64_t>(facts.caret));
    PutU64(out, static_cast<std::uint64_t>(facts.anchor));
    PutU64(out, static_cast<std::uint64_t>(facts.timeMs));
    PutU32(out, static_cast<std::uint32_t>(name.size()));
    PutUnits(out, name);
    EndEntry(out, start);
    return out;
}

namespace {

ReadResult Refused(ReadStatus status, std::string detail) {
    ReadResult result;
    result.status = status;
    result.detail = std::move(detail);
    return result;
}

// The document as the entries read so far leave it.
struct Replay {
    // The base built up from chunks, then changed in place by the edits. It stays empty when the
    // record has a file base.
    std::u16string text;
    // With a file base the text is not here: its length is followed and the edits kept.
    std::optional<FileReference> file;
    // Starts at the unit count the file base names and moves with each edit, so later edits can be
    // range-checked without the file's text.
    std::uint64_t fileLength = 0;
    std::vector<RecordedEdit> fileEdits;
    // Set even by an empty chunk, and bars a file base from following chunks: a record has one
    // kind of base or the other.
    bool chunkSeen = false;
    // Set by a snapshot end or by a file base. Before it only base entries and facts fit, after it
    // only edits and facts.
    bool baseEnded = false;
    std::uint64_t edits = 0;
    std::optional<DocumentFacts> facts;
    // Set with a fault that makes the record Unusable rather than Damaged.
    bool tooLarge = false;

    // The length the next edit is checked against, whichever kind of base the record has.
    std::uint64_t Length() const { return file ? fileLength : text.size(); }
};

constexpr auto kMaxUnits = static_cast<std::uint64_t>(kMaxDocumentUnits);

// Applies one entry whose checksum held; returns what is wrong with it, or "" when it fits.
std::string Apply(Replay& r, std::uint8_t kind, std::string_view payload) {
    // The kind is an unchecked byte from the record. A value that matches no case falls out of the
    // switch to the message at the end.
    switch (static_cast<EntryKind>(kind)) {
        case EntryKind::SnapshotChunk:
            if (r.baseEnded) return "a snapshot chunk after the base text was finished";
            if (payload.size() % 2 != 0) return "a snapshot chunk with an odd number of bytes";
            // Checked before appending, so `text` never grows past the limit. The fault is marked
            // tooLarge because the entry itself is intact and only its size rules the record out.
            if (r.text.size() + payload.size() / 2 > kMaxUnits) {
                r.tooLarge = true;
                return "a text longer than the editor can hold";
            }
            AppendUnits(r.text, payload);
            r.chunkSeen = true;
            return "";
        case EntryKind::PackedChunk: {
            if (r.baseEnded) return "a snapshot chunk after the base text was finished";
            if (payload.size() < kPackedFixed) return "a packed chunk of the wrong size";
            const std::uint32_t units = LoadU32(payload, 0);
            // The count is bounded before the buffer below is allocated, so a wrong count can't
            // ask for more memory than one full chunk needs.
            if (units > kMaxChunkUnits) return "a packed chunk of more units than a chunk holds";
            if (r.text.size() + units > kMaxUnits) {
                r.tooLarge = true;
                return "a text longer than the editor can hold";
            }
            std::string bytes(2 * std::size_t(units), '\0');
            uLongf size = static_cast<uLongf>(bytes.size());
            const std::string_view packed = payload.substr(kPackedFixed);
            // One zlib stream that gives exactly the units it names, no more and no fewer.
            z_stream stream{};
            if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
            stream.avail_in = static_cast<uInt>(packed.size());
            stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
            stream.avail_out = static_cast<uInt>(size);
            // The whole input and the whole output buffer are handed over at once, so a single
            // call with Z_FINISH must reach the end of the stream. Stopping earlier means the data
            // is cut, faulty or longer than the buffer.
            const int status = inflate(&stream, Z_FINISH);
            // Leftover input is refused as well as a short result: for 3 named units the stream
            // must give exactly 6 bytes and use up the payload.
            const bool whole = status == Z_STREAM_END && stream.avail_in == 0 &&
                               stream.total_out == size;
            // Released before any of the exits below, as neither the throw nor the returns would
            // free zlib's state.
            inflateEnd(&stream);
            // A shortage of memory says nothing about the record, so it must not be reported as a
            // chunk that fails to unpack; ReadRecoveryRecord turns the exception into Unusable.
            if (status == Z_MEM_ERROR) throw std::bad_alloc();
            if (!whole) return "a packed chunk that does not unpack to its units";
            AppendUnits(r.text, bytes);
            r.chunkSeen = true;
            return "";
        }
        case EntryKind::FileBase: {
            if (r.baseEnded) return "a file base after the base text was finished";
            if (r.chunkSeen) return "a file base after snapshot chunks";
            if (payload.size() < kFileBaseFixed) return "a file base of the wrong size";
            // Held in 64 bits so that doubling a count near the 32-bit limit can't wrap and match
            // the payload size by chance.
            const std::uint64_t pathUnits = LoadU32(payload, kFileBaseFixed - 4);
            if (payload.size() != kFileBaseFixed + 2 * pathUnits) {
                return "a file base of the wrong size";
            }
            FileReference file;
            file.size = LoadU64(payload, 0);
            file.timeMs = static_cast<std::int64_t>(LoadU64(payload, 8));
            file.checksum = LoadU32(payload, 16);
            const std::uint32_t layout = LoadU32(payload, 20);
            file.encoding = static_cast<std::int32_t>(layout & 0xFF);
            file.mark = (layout >> 8 & 1) != 0;
            file.units = LoadU64(payload, 24);
            if (file.units > kMaxUnits) {
                r.tooLarge = true;
                return "a text longer than the editor can hold";
            }
            AppendUnits(file.path, payload.substr(kFileBaseFixed));
            r.fileLength = file.units;
            r.file = std::move(file);
            // A file base is complete in one entry and needs no snapshot end; one that follows is
            // refused as a second end.
            r.baseEnded = true;
            return "";
        }
        case EntryKind::SnapshotEnd: {
            if (r.baseEnded) return "a second snapshot end";
            if (payload.size() != kEndPayload) return "a snapshot end of the wrong size";
            const std::uint64_t total = LoadU64(payload, 0);
            // Compared before any edit can have changed the text, since edits are refused until
            // baseEnded is set.
            if (total != r.text.size()) {
                return "a snapshot end giving " + std::to_string(total) + " units for a base of " +
                       std::to_string(r.text.size());
            }
            r.baseEnded = true;
            return "";
        }
        case EntryKind::Edit: {
            if (!r.baseEnded) return "an edit before the base text was finished";
            if (payload.size() < kEditFixed || (payload.size() - kEditFixed) % 2 != 0) {
                return "an edit of the wrong size";
            }
            // Counted for both kinds of base. Each piece of an insertion that EditEntry split
            // counts as an edit of its own.
            if (++r.edits > kMaxRecordEdits) {
                r.tooLarge = true;
                return "more edits than a record of the editor holds";
            }
            const std::uint64_t position = LoadU64(payload, 0);
            const std::uint64_t removed = LoadU64(payload, 8);
            const std::uint64_t length = r.Length();
            // Written as a subtraction because `position + removed` could wrap around in 64 bits.
            // With a length of 10 and position 8, removing 2 fits and removing 3 is refused.
            if (position > length || removed > length - position) {
                return "an edit outside the text (position " + std::to_string(position) +
                       ", removing " + std::to_string(removed) + " of " + std::to_string(length) +
                       " units)";
            }
            // Can't go below zero, as the check above has shown that `removed` is no more than
            // `length`. The units removed are taken off first, so a replacement in a full text
            // still passes.
            if (length - removed + (payload.size() - kEditFixed) / 2 > kMaxUnits) {
                r.tooLarge = true;
                return "a text longer than the editor can hold";
            }
            std::u16string inserted;
            AppendUnits(inserted, payload.substr(kEditFixed));
            if (r.file) {
                r.fileLength = length - removed + inserted.size();
                // Kept in record order, as each position refers to the text left by the edits
                // before it.
                r.fileEdits.push_back({position, removed, std::move(inserted)});
                return "";
            }
            r.text.replace(static_cast<std::size_t>(position), static_cast<std::size_t>(removed),
                           inserted);
            return "";
        }
        case EntryKind::Facts: {
            // The fixed part must be there before the name's length can be read from it. Facts
            // have no place in the order: they may come before, between or after the edits.
            if (payload.size() < kFactsFixed) return "facts of the wrong size";
            const std::uint64_t nameUnits = LoadU32(payload, kFactsFixed - 4);
            if (payload.size() != kFactsFixed + 2 * nameUnits) return "facts of the wrong size";
            // Any other value is refused rather than taken as true, although the checksum held.
            const auto modified = static_cast<unsigned char>(payload[4]);
            if (modified > 1) return "facts with a modified flag that is neither 0 nor 1";
            DocumentFacts facts;
            const std::uint32_t layout = LoadU32(payload, 0);
            facts.encoding = static_cast<std::int32_t>(layout & 0xFF);
            facts.mark = (layout >> 8 & 1) != 0;
            facts.lineEnds = static_cast<std::int32_t>(layout >> 9 & 3);
            facts.textDiffersFromFile = (layout >> 11 & 1) != 0;
            facts.modified = modified == 1;
            facts.caret = static_cast<std::int64_t>(LoadU64(payload, 5));
            facts.anchor = static_cast<std::int64_t>(LoadU64(payload, 13));
            facts.timeMs = static_cast<std::int64_t>(LoadU64(payload, 21));
            AppendUnits(facts.fileName, payload.substr(kFactsFixed));
            // Later facts replace earlier ones whole, so the last facts entry in the record
            // counts.
            r.facts = std::move(facts);
            return "";
        }
    }
    return "an unknown kind of entry (" + std::to_string(kind) + ")";
}

}  // namespace

namespace {

ReadResult Read(std::string_view bytes, WorkProgress* progress) {
    // The size is tested first, so the fixed offsets read below lie inside `bytes`.
    if (bytes.size() < kRecordHeaderSize || bytes.substr(0, kRecordMagic.size()) != kRecordMagic) {
        return Refused(ReadStatus::NotARecord, "not a recovery record");
    }
    const std::uint32_t version = LoadU32(bytes, kRecordMagic.size());
    // Judged before the header's checksum, so a higher version number is reported as such even
    // when the rest of the header doesn't match this layout.
    if (version > kRecordVersion) {
        return Refused(ReadStatus::NewerVersion,
                       "written by a newer version (" + std::to_string(version) + ")");
    }
    if (Crc(bytes.substr(0, kRecordHeaderSize - 4)) != LoadU32(bytes, kRecordHeaderSize - 4)) {
        return Refused(ReadStatus::Damaged, "checksum mismatch in the header");
    }
    if (version == 0) return Refused(ReadStatus::Damaged, "format version 0 does not exist");

    Replay replay;
    // Set when the record ends in an incomplete or torn entry. The entries before it still count,
    // and the result tells the caller that something at the end was lost.
    bool tailCut = false;
    std::size_t at = kRecordHeaderSize;
    // Entries are counted from 1, for the messages only; `at` is what moves through the record.
    for (std::size_t entry = 1; at < bytes.size(); ++entry) {
        const std::size_t left = bytes.size() - at;
        // Too few bytes for even a kind and a length, so the length must not be read.
        if (left < kEntryHead) {
            tailCut = true;
            break;
        }
        const auto kind = static_cast<std::uint8_t>(bytes[at]);
        // 64 bits wide, so adding the overhead to a length near the 32-bit limit can't wrap and
        // make a cut entry look whole.
        const std::uint64_t length = LoadU32(bytes, at + 1);
        if (left < kEntryOverhead + length) {  // cut short while it was being appended
            tailCut = true;
            break;
        }
        const std::size_t end = at + kEntryOverhead + static_cast<std::size_t>(length);
        // Decides how a bad entry is taken. At the very end it is the trace of an interrupted
        // append and is dropped; with more bytes behind it, the edits that follow would land in
        // the wrong text, so the record is refused.
        const bool last = end == bytes.size();
        const auto where = [entry] { return " in entry " + std::to_string(entry); };
        if (length > kMaxEntryPayload) {
            if (last) {  // a torn write can leave any length behind
                tailCut = true;
                break;
            }
            return Refused(ReadStatus::Damaged, "a payload too long to be real" + where());
        }
        if (Crc(bytes.substr(at, end - 4 - at)) != LoadU32(bytes, end - 4)) {
            if (last) {
                tailCut = true;
                break;
            }
            return Refused(ReadStatus::Damaged, "checksum mismatch" + where());
        }
        const std::string fault =
            Apply(replay, kind, bytes.substr(at + kEntryHead, static_cast<std::size_t>(length)));
        // No leniency for the last entry here: its checksum held, so it was written whole and a
        // misfit is no torn write.
        if (!fault.empty()) {
            return Refused(replay.tooLarge ? ReadStatus::Unusable : ReadStatus::Damaged,
                           fault + where());
        }
        // True when the entry crosses a multiple of 4194304 bytes: one running from 4194000 to
        // 4195000 gives 1 against 0. The answer of GoOn is dropped, so the replay runs on to its
        // end whatever it is.
        if (end / kProgressEvery != at / kProgressEvery) {
            (void)GoOn(progress, std::int64_t(end), std::int64_t(bytes.size()));
        }
        at = end;
    }
    // Without a finished base there is nothing for edits to apply to, so even a record that was
    // merely cut short before that point is refused.
    if (!replay.baseEnded) return Refused(ReadStatus::Damaged, "the base text was never finished");
    (void)GoOn(progress, std::int64_t(bytes.size()), std::int64_t(bytes.size()));

    ReadResult result;
    result.status = ReadStatus::Ok;
    RecoveredDocument& doc = result.document;
    // Taken before the moves below, which empty the text it may be measured from.
    const auto length = static_cast<std::int64_t>(replay.Length());
    doc.text = std::move(replay.text);
    doc.file = std::move(replay.file);
    // Filled only with a file base. For a snapshot base the edits are already in `text` and this
    // stays empty.
    doc.edits = std::move(replay.fileEdits);
    doc.tailCut = tailCut;
    if (replay.facts) doc.facts = std::move(*replay.facts);
    // Clamped to the length after the last replayed edit, since the facts may date from before
    // later edits or from a tail that was cut. A caret of 120 in a text of 100 units becomes 100.
    // Without a facts entry the defaults are clamped too.
    doc.facts.caret = std::clamp<std::int64_t>(doc.facts.caret, 0, length);
    doc.facts.anchor = std::clamp<std::int64_t>(doc.facts.anchor, 0, length);
    return result;
}

}  // namespace

// Makes the edits kept for a file base in the text of that file, in order, each position counting
// in the result of the edits before it. Returns false at the first edit that doesn't fit; the
// earlier ones then remain in `text`, so the caller can't go on with it as the file's text.
bool ApplyRecordedEdits(std::u16string& text, const std::vector<RecordedEdit>& edits) {
    for (const RecordedEdit& edit : edits) {
        // The same test as in Apply, needed again because the text given here may be shorter than
        // the length the record followed.
        if (edit.position > text.size() || edit.removed > text.size() - edit.position) {
            return false;
        }
        text.replace(static_cast<std::size_t>(edit.position), static_cast<std::size_t>(edit.removed),
                     edit.inserted);
    }
    return true;
}

// Runs Read and turns a failed allocation anywhere in it, zlib's included, into an Unusable
// result. The partly built document is discarded, so a caller gets a whole replay or a reason.
ReadResult ReadRecoveryRecord(std::string_view bytes, WorkProgress* progress) {
    try {
        return Read(bytes, progress);
    } catch (const std::bad_alloc&) {
        return Refused(ReadStatus::Unusable, "its text needs more memory than there is free");
    }
}

}  // namespace quenra::recovery

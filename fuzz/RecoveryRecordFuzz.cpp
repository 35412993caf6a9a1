// Recovery records from outside bytes: any file is read without a crash and without a text
// larger than its bytes can carry (packed chunks included); a record that reads has its caret and
// anchor inside its text, reads the same when written out again, plain or packed, and reads the
// same with an unfinished entry after it.  A record whose base is a file hands back no text, and
// edits that each fit the text as the ones before leave it; written out again it reads the same.
//
// The first byte chooses how the rest is taken.  Even: as the file itself.  Odd: as entries
// (kind, two length bytes, payload) behind a good header, each given its true length and a
// checksum that holds, so that the rules behind the checksums are reached; the bits above the
// lowest two cut that many bytes off the end.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "recovery/RecoveryRecord.h"

using namespace quenra;
using namespace quenra::recovery;

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
}

std::string EntriesWithChecksums(fuzz::Input& input) {
    std::string out = RecordHeader();
    while (!input.Rest().empty()) {
        const std::size_t start = out.size();
        out.push_back(static_cast<char>(input.Byte()));
        std::size_t length = input.Byte();
        length |= std::size_t{input.Byte()} << 8;
        std::string payload;
        while (payload.size() < length && !input.Rest().empty()) {
            payload.push_back(static_cast<char>(input.Byte()));
        }
        PutU32(out, static_cast<std::uint32_t>(payload.size()));
        out += payload;
        PutU32(out, static_cast<std::uint32_t>(
                        crc32(0, reinterpret_cast<const Bytef*>(out.data() + start),
                              static_cast<uInt>(out.size() - start))));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint8_t mode = input.Byte();
    std::string bytes;
    if (mode & 1) {
        bytes = EntriesWithChecksums(input);
        bytes.resize(bytes.size() - std::min<std::size_t>(bytes.size(), mode >> 2));
    } else {
        bytes = input.Rest();
    }

    const ReadResult r = ReadRecoveryRecord(bytes);
    if (r.status != ReadStatus::Ok) {
        FUZZ_CHECK(!r.detail.empty());
        FUZZ_CHECK(r.document.text.empty() && !r.document.tailCut);
        FUZZ_CHECK(!r.document.file && r.document.edits.empty());
        FUZZ_CHECK(r.document.facts == DocumentFacts{});
        return 0;
    }
    const RecoveredDocument& doc = r.document;
    FUZZ_CHECK(r.detail.empty());
    if (doc.file) {
        FUZZ_CHECK(doc.text.empty());
        std::uint64_t length = doc.file->units;
        std::string again = RecordHeader() + FileBaseEntry(*doc.file);
        for (const RecordedEdit& edit : doc.edits) {
            FUZZ_CHECK(edit.position <= length && edit.removed <= length - edit.position);
            length = length - edit.removed + edit.inserted.size();
            again += EditEntry(edit.position, edit.removed, edit.inserted);
        }
        FUZZ_CHECK(doc.facts.caret >= 0 && std::uint64_t(doc.facts.caret) <= length);
        FUZZ_CHECK(doc.facts.anchor >= 0 && std::uint64_t(doc.facts.anchor) <= length);
        again += FactsEntry(doc.facts);
        const ReadResult back = ReadRecoveryRecord(again);
        FUZZ_CHECK(back.status == ReadStatus::Ok);
        FUZZ_CHECK(back.document.file == doc.file);
        FUZZ_CHECK(back.document.facts == doc.facts);
        // An insertion longer than a chunk comes back as several edits; none here is.
        FUZZ_CHECK(back.document.edits == doc.edits);
        return 0;
    }
    FUZZ_CHECK(doc.edits.empty());
    const auto length = static_cast<std::int64_t>(doc.text.size());
    // Every unit is two bytes of the file, or comes out of a packed chunk, which zlib cannot
    // make more than about a thousand times smaller.
    FUZZ_CHECK(doc.text.size() <= bytes.size() * 1100);
    FUZZ_CHECK(doc.facts.caret >= 0 && doc.facts.caret <= length);
    FUZZ_CHECK(doc.facts.anchor >= 0 && doc.facts.anchor <= length);

    // The state written out as a new record reads back as it is.
    const std::string again = RecordHeader() + SnapshotChunkEntry(doc.text) +
                              SnapshotEndEntry(doc.text.size()) + FactsEntry(doc.facts);
    const ReadResult back = ReadRecoveryRecord(again);
    FUZZ_CHECK(back.status == ReadStatus::Ok);
    FUZZ_CHECK(back.document.text == doc.text);
    FUZZ_CHECK(back.document.facts == doc.facts);
    FUZZ_CHECK(!back.document.tailCut);
    const ReadResult packed = ReadRecoveryRecord(RecordHeader() + PackedChunkEntry(doc.text) +
                                                 SnapshotEndEntry(doc.text.size()));
    FUZZ_CHECK(packed.status == ReadStatus::Ok);
    FUZZ_CHECK(packed.document.text == doc.text);

    // An entry cut short after a whole record is left out and changes nothing else.
    if (!doc.tailCut) {
        const std::string next = EditEntry(0, 0, u"\u0E01");
        const ReadResult cut =
            ReadRecoveryRecord(bytes + next.substr(0, 1 + bytes.size() % (next.size() - 1)));
        FUZZ_CHECK(cut.status == ReadStatus::Ok);
        FUZZ_CHECK(cut.document.text == doc.text);
        FUZZ_CHECK(cut.document.facts == doc.facts);
        FUZZ_CHECK(cut.document.tailCut);
    }
    return 0;
}

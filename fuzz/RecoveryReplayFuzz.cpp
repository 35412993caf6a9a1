// The recovery record against the document it stands for.  The input drives edits, facts and a
// new base copied slice by slice while the edits go on; the record in use must read back as
// exactly the document at every check; cut at any byte after its base it must read as the state
// after its last whole entry, and with a byte changed there it must be refused or read as the
// state before the entry holding that byte.
//
// As the editor does it: until a copy is done every edit and facts entry also goes to the record
// in use; a done copy (written whole before it is taken into use) becomes the record in use, and
// an abandoned one is dropped.  The bases are copied plain and packed by turns.  The first record
// may instead refer to a file whose text the document starts as: its edits, applied to that text,
// must give the document just the same.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "recovery/RecoveryRecord.h"
#include "recovery/SnapshotCopy.h"

using namespace quenra;
using namespace quenra::recovery;

namespace {

// Line breaks as the document holds them, Thai with combining marks, a surrogate pair and its
// halves alone.
const std::u16string_view kPieces[] = {
    u"a",      u"\u2029", u"\u0E01\u0E34", u"\u0E40\u0E01\u0E49\u0E32", u"\U0001F600", u"\xD83D",
    u"\xDE00", u"\r\n",   u"\u0E33",
};

std::u16string Text(fuzz::Input& input) {
    std::u16string text;
    const std::uint8_t b = input.Byte();
    for (int i = b % 5; i > 0; --i) text += kPieces[input.Byte() % std::size(kPieces)];
    if (b >= 0xF0) {  // now and then a longer paste
        const std::u16string once = text;
        for (int i = 0; i < 40; ++i) text += once;
    }
    return text;
}

std::uint64_t Number16(fuzz::Input& input) {
    const std::uint64_t high = input.Byte();
    return high << 8 | input.Byte();
}

std::int64_t CaretNumber(fuzz::Input& input, std::size_t length) {
    const std::uint8_t b = input.Byte();
    if (b == 0xFF) return std::numeric_limits<std::int64_t>::max();
    if (b == 0xFE) return std::numeric_limits<std::int64_t>::min();
    if (b >= 0xF0) return -1 - (b & 0x0F);
    return static_cast<std::int64_t>(b % (length + 4));
}

// What a reader should make of the document: its text, and its facts held inside the text.
struct State {
    std::size_t hash = 0;
    std::size_t length = 0;
    DocumentFacts facts;
    bool operator==(const State&) const = default;
};

State StateOf(const std::u16string& text, const DocumentFacts& facts) {
    State s{std::hash<std::u16string>{}(text), text.size(), facts};
    const auto length = static_cast<std::int64_t>(text.size());
    s.facts.caret = std::clamp<std::int64_t>(s.facts.caret, 0, length);
    s.facts.anchor = std::clamp<std::int64_t>(s.facts.anchor, 0, length);
    return s;
}


struct Session {
    std::u16string doc;
    DocumentFacts facts;  // the last written, or the defaults
    bool factsWritten = false;

    std::string record;             // the record in use
    std::size_t baseEnd = 0;        // where its base, written whole, ends
    std::vector<std::size_t> ends;  // its entry ends from baseEnd on
    std::vector<State> states;      // the state each of those ends stands for

    std::optional<SnapshotCopy> copy;
    bool packNext = false;
    std::string newRecord;

    // The text the file of a file base gave, while the record in use has one.
    std::optional<std::u16string> fileText;

    State Now() const { return StateOf(doc, facts); }

    std::u16string TextOf(const RecoveredDocument& read) const {
        if (!read.file) return read.text;
        FUZZ_CHECK(fileText && read.text.empty());
        FUZZ_CHECK(read.file->units == fileText->size());
        std::u16string text = *fileText;
        FUZZ_CHECK(ApplyRecordedEdits(text, read.edits));
        return text;
    }
    State ReadState(const RecoveredDocument& read) const {
        return StateOf(TextOf(read), read.facts);
    }

    void Append(const std::string& entry) {
        record += entry;
        ends.push_back(record.size());
        states.push_back(Now());
    }

    void TakeIntoUse(std::string bytes) {
        record = std::move(bytes);
        baseEnd = record.size();
        ends.assign(1, baseEnd);
        states.assign(1, Now());
    }

    void CheckWhole() const {
        const ReadResult r = ReadRecoveryRecord(record);
        FUZZ_CHECK(r.status == ReadStatus::Ok);
        FUZZ_CHECK(TextOf(r.document) == doc);
        FUZZ_CHECK(ReadState(r.document) == Now());
        FUZZ_CHECK(!r.document.tailCut);
    }

    void CheckCut(std::size_t cut) const {
        const ReadResult r = ReadRecoveryRecord(std::string_view(record).substr(0, cut));
        if (cut < baseEnd) {
            // Inside the base nothing is promised but a sound answer: the file is never left
            // there, since the base is written whole before it is taken into use.
            if (r.status == ReadStatus::Ok) {
                const auto length = static_cast<std::int64_t>(r.document.text.size());
                FUZZ_CHECK(r.document.facts.caret >= 0 && r.document.facts.caret <= length);
            } else {
                FUZZ_CHECK(r.status == (cut < kRecordHeaderSize ? ReadStatus::NotARecord
                                                                : ReadStatus::Damaged));
            }
            return;
        }
        const std::size_t i = std::upper_bound(ends.begin(), ends.end(), cut) - ends.begin() - 1;
        FUZZ_CHECK(r.status == ReadStatus::Ok);
        FUZZ_CHECK(ReadState(r.document) == states[i]);
        FUZZ_CHECK(r.document.tailCut == (cut != ends[i]));
    }

    // A byte of the record in use, after its base, changed: the entry holding it fails its
    // checksum, which refuses the record unless the entry is the last one, read as torn and left
    // out.  A changed length may also make the entry reach past the end, and so look torn.
    void CheckFlipped(std::size_t at, std::uint8_t mask) const {
        std::string bytes = record;
        bytes[at] = static_cast<char>(bytes[at] ^ mask);
        const ReadResult r = ReadRecoveryRecord(bytes);
        const std::size_t i = std::upper_bound(ends.begin(), ends.end(), at) - ends.begin() - 1;
        const bool last = i + 2 == ends.size();
        const bool inLength = at - ends[i] >= 1 && at - ends[i] < 5;
        if (r.status == ReadStatus::Damaged) {
            FUZZ_CHECK(!last || inLength);
            return;
        }
        FUZZ_CHECK(last || inLength);
        FUZZ_CHECK(r.status == ReadStatus::Ok);
        FUZZ_CHECK(ReadState(r.document) == states[i]);
        FUZZ_CHECK(r.document.tailCut);
    }

    void Edit(std::uint64_t position, std::uint64_t removed, const std::u16string& inserted) {
        if (copy) {
            const std::uint64_t border = copy->CopiedUpTo();
            const bool across = position < border && position + removed > border;
            copy->Edited(position, removed, inserted);
            FUZZ_CHECK(copy->Abandoned() == across);
            if (across) copy.reset();
        }
        doc.replace(position, removed, inserted);
        Append(EditEntry(position, removed, inserted));
    }

    void WriteFacts(DocumentFacts f) {
        facts = std::move(f);
        factsWritten = true;
        const std::string entry = FactsEntry(facts);
        if (copy) newRecord += entry;
        Append(entry);
    }

    void StartFromFile() {
        fileText = doc;
        FileReference file;
        file.path = u"/home/u/\u0E44\u0E17\u0E22.txt";
        file.units = doc.size();
        TakeIntoUse(RecordHeader() + FileBaseEntry(file));
        CheckWhole();
    }

    void StartCopy() {
        // Plain and packed bases by turns: both must stand for the same text.
        copy.emplace(doc.size(), packNext ? &PackedChunkEntry : nullptr);
        packNext = !packNext;
        newRecord = RecordHeader();
        if (factsWritten) newRecord += FactsEntry(facts);
    }

    void CopySlice(std::size_t units) {
        FUZZ_CHECK(copy->DocumentLength() == doc.size());
        FUZZ_CHECK(copy->CopiedUpTo() <= doc.size());
        const std::size_t from = copy->CopiedUpTo();
        units = std::min<std::size_t>(units, doc.size() - from);
        newRecord += copy->Copied(std::u16string_view(doc).substr(from, units));
        FUZZ_CHECK(!copy->Abandoned());
        if (copy->Done()) {
            copy.reset();
            fileText.reset();
            TakeIntoUse(std::move(newRecord));
            CheckWhole();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    Session s;
    const std::uint8_t first = input.Byte();
    for (int i = first % 4; i >= 0; --i) s.doc += Text(input);
    // The first record: the file the text was read from, or a copy with no edits while it runs.
    if (first & 4) {
        s.StartFromFile();
    } else {
        s.StartCopy();
        s.CopySlice(s.doc.size());
        FUZZ_CHECK(!s.copy);
    }

    while (!input.Rest().empty()) {
        switch (input.Byte() % 8) {
            case 0:
            case 1: {
                const std::uint64_t position = Number16(input) % (s.doc.size() + 1);
                const std::uint8_t b = input.Byte();
                const std::uint64_t left = s.doc.size() - position;
                const std::uint64_t removed =
                    b == 0xFF ? left : b % (std::min<std::uint64_t>(left, 8) + 1);
                s.Edit(position, removed, Text(input));
                break;
            }
            case 2:
                if (!s.copy) {
                    s.StartCopy();
                    break;
                }
                [[fallthrough]];
            case 3:
                if (s.copy) {
                    const std::uint8_t b = input.Byte();
                    s.CopySlice(b >= 0xF0 ? Number16(input) : b % 8);
                }
                break;
            case 4: {
                DocumentFacts f;
                const std::uint8_t layout = input.Byte();
                f.encoding = layout % 8;  // six encodings and two values that are none
                f.mark = (layout & 8) != 0;
                f.lineEnds = (layout >> 4) % 3;
                f.modified = input.Byte() & 1;
                f.caret = CaretNumber(input, s.doc.size());
                f.anchor = CaretNumber(input, s.doc.size());
                f.timeMs = static_cast<std::int64_t>(Number16(input) << 24);
                f.fileName = Text(input);
                s.WriteFacts(std::move(f));
                break;
            }
            case 5:
                s.CheckWhole();
                break;
            case 6:
                s.CheckCut(Number16(input) % (s.record.size() + 1));
                break;
            case 7:
                if (s.record.size() > s.baseEnd) {
                    const std::size_t at =
                        s.baseEnd + Number16(input) % (s.record.size() - s.baseEnd);
                    s.CheckFlipped(at, input.Byte() | 1);
                }
                break;
        }
    }
    s.CheckWhole();
    return 0;
}

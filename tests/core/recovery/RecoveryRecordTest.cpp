// The recovery record: the bytes written, replaying them, and the records that are refused or
// read up to a cut.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "editing/WorkProgress.h"
#include "recovery/RecoveryRecord.h"

namespace quenra::recovery {
namespace {

// Builds recovery records in memory as byte strings, hands them to ReadRecoveryRecord and checks
// the status, the detail message and the document that come back. Well-formed parts come from the
// writers being tested. Small helpers assemble the rest by hand, low byte first, so that an entry
// can be wrong in one chosen way and still carry a checksum that holds. A record is a header, then
// a base (chunks closed by an end entry, or a single file base), then edits, while facts may stand
// before or after the base. The tests share no state, so each one builds its record from the
// header on.
std::string U32(std::uint32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}

std::string U64(std::uint64_t v) {
    std::string out;
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    return out;
}

// Writes each UTF-16 unit low byte first, so U+0E01 becomes 01 0E. Surrogates are not paired or
// checked, which lets a lone half through unchanged.
std::string Units(std::u16string_view text) {
    std::string out;
    for (char16_t u : text) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

// The checksum covers the whole of the given bytes and follows them low byte first. For an entry
// that includes the kind and the length, so damage to either shows as a mismatch too.
std::string WithCrc(std::string bytes) {
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return bytes + U32(static_cast<std::uint32_t>(crc));
}

// An entry of any kind and payload, with a checksum that holds.
std::string Raw(std::uint8_t kind, const std::string& payload) {
    // The length counts the payload alone. Kind, length and checksum add 1 + 4 + 4 = 9 bytes
    // around it, a figure the size checks and the slicing further down rely on.
    return WithCrc(std::string(1, static_cast<char>(kind)) +
                   U32(static_cast<std::uint32_t>(payload.size())) + payload);
}

// Gives any version number a matching checksum, so the reader's answer turns on the version and
// not on a broken header. The magic takes bytes 0 to 7, the version 8 to 11 and the checksum 12 to
// 15.
std::string Header(std::uint32_t version) {
    return WithCrc(std::string(kRecordMagic) + U32(version));
}

// Toggling one bit guarantees that the byte changes, and CRC-32 catches any single-bit change. An
// offset outside the string throws from at(), so a mistaken offset fails the test instead of
// passing unnoticed.
std::string Flipped(std::string bytes, std::size_t at) {
    bytes.at(at) = static_cast<char>(bytes.at(at) ^ 0x40);
    return bytes;
}

// The fixed part is 4 + 1 + 3 * 8 + 4 = 33 bytes. The name's length is passed apart from the name
// so that the two can be made to disagree.
std::string FactsPayload(std::uint8_t modified, std::uint32_t nameUnits, std::u16string_view name) {
    return U32(0) + std::string(1, static_cast<char>(modified)) + U64(0) + U64(0) + U64(0) +
           U32(nameUnits) + Units(name);
}

// The expected bytes are spelled out in hex and not built with the helpers above, so a mistake
// shared by writer and helper cannot cancel out.
TEST(RecoveryRecord, BytesAreLaidOutAsDocumented) {
    // Caret, anchor and time hold different values, so two fields written in swapped order would
    // show in the hex.
    DocumentFacts facts{
        .fileName = u"n", .encoding = 2, .mark = true, .lineEnds = 1, .textDiffersFromFile = true, .modified = false, .caret = 1, .anchor = 2, .timeMs = 3};
    const std::string record = RecordHeader() + SnapshotChunkEntry(u"A\u0E01") +
                               SnapshotEndEntry(2) + EditEntry(1, 1, u"\u2029") + FactsEntry(facts);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // The bytes are read as unsigned char because a plain char may be negative from 0x80 up, and
    // the shift would then index in front of the digits.
    for (unsigned char c : record) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // clang-format off
    EXPECT_EQ(hex,
        "515445524543560a" "03000000" "762417a6"                             // magic, version, CRC
        "01" "04000000" "4100010e" "092d33a8"                                // chunk "A" U+0E01
        "02" "08000000" "0200000000000000" "4a82012b"                        // end: 2 units
        "03" "12000000" "0100000000000000" "0100000000000000" "2920" "44fc5afc"  // edit
        "04" "23000000" "020b0000" "00" "0100000000000000" "0200000000000000"    // facts: EUC, mark, LF,
            "0300000000000000" "01000000" "6e00" "1cf34005");                     // text differs
    // clang-format on

    const FileReference file{.path = u"/a", .size = 5, .timeMs = 6, .checksum = 0x01020304,
                             .encoding = 4, .mark = true, .units = 7};
    // The comparison below drops the last 8 hex digits, which are the entry's 4 checksum bytes.
    // The payload length 0x28 is 40: 36 fixed bytes and 4 for the two units of the path.
    hex.clear();
    for (unsigned char c : FileBaseEntry(file)) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    // clang-format off
    EXPECT_EQ(hex.substr(0, hex.size() - 8),
        "06" "28000000" "0500000000000000" "0600000000000000" "04030201"  // size, time, CRC
            "04010000" "0700000000000000" "02000000" "2f006100");      // UTF-16LE + mark, units, path
    // clang-format on
}

TEST(RecoveryRecord, ReplaysBaseEditsAndFactsUnitForUnit) {
    // The chunks split a surrogate pair; the first edit takes away its low half and the second
    // puts a lone low surrogate in front.  Units stay what they are, pairs or not.
    const DocumentFacts first{.fileName = u"/tmp/old.txt", .caret = 1, .anchor = 1};
    const DocumentFacts last{.fileName = u"/home/\u0E01/\u0E44\u0E1F\u0E25\u0E4C.txt",
                             .encoding = 3,
                             .textDiffersFromFile = true,
                             .modified = false,
                             .caret = 6,
                             .anchor = 2,
                             .timeMs = 1700000000123};
    // The end entry counts units across both chunks, 4 + 2 = 6. Removing one and inserting two
    // leaves 7, so the caret at 6 in the last facts is inside the text and comes back unchanged.
    // Facts appear three times and the last entry wins.
    const std::string record =
        RecordHeader() + FactsEntry(first) + SnapshotChunkEntry(u"\u0E01\u2029x\xD83D") +
        SnapshotChunkEntry(u"\xDE00y") + SnapshotEndEntry(6) + EditEntry(4, 1, u"") +
        FactsEntry(first) + EditEntry(0, 0, u"\xDFFF\u0E40") + FactsEntry(last);
    const ReadResult r = ReadRecoveryRecord(record);
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.detail;
    EXPECT_EQ(r.detail, "");
    EXPECT_EQ(r.document.text, u"\xDFFF\u0E40\u0E01\u2029x\xD83Dy");
    EXPECT_EQ(r.document.facts, last);
    EXPECT_FALSE(r.document.tailCut);
}

TEST(RecoveryRecord, LongTextsGoInSeveralEntriesAndReadBackWhole) {
    std::u16string base(kMaxChunkUnits + 3, u'b');
    // This is the first unit of the second chunk. Being unlike its neighbours, it would show a
    // seam that lost, repeated or moved a unit.
    base[kMaxChunkUnits] = u'\u2029';
    // One unit more than two full chunks needs three entries, the last holding just the differing
    // final unit.
    std::u16string inserted(2 * kMaxChunkUnits + 1, u'\u0E01');
    inserted.back() = u'e';
    const std::string chunks = SnapshotChunkEntry(base);
    const std::string edits = EditEntry(1, 2, inserted);
    // Two bytes for each unit, plus 9 bytes around each entry. An edit entry has another 16 for
    // its position and its count of removed units, 8 bytes each.
    EXPECT_EQ(chunks.size(), 2 * base.size() + 2 * 9) << "two chunk entries";
    EXPECT_EQ(edits.size(), 2 * inserted.size() + 3 * (9 + 16)) << "three edit entries";

    const ReadResult r =
        ReadRecoveryRecord(RecordHeader() + chunks + SnapshotEndEntry(base.size()) + edits);
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.detail;
    std::u16string expected = base;
    // The three edit entries together must act as this single replacement: the two units are
    // removed once, and each later piece lands right behind the one before it.
    expected.replace(1, 2, inserted);
    EXPECT_TRUE(r.document.text == expected);
}

TEST(RecoveryRecord, EmptyBaseWithoutFactsGivesDefaults) {
    // An end entry that counts 0 units is a finished base by itself, with no chunk in front. A
    // header without it is refused as never finished.
    const ReadResult r = ReadRecoveryRecord(RecordHeader() + SnapshotEndEntry(0));
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.detail;
    EXPECT_EQ(r.document.text, u"");
    EXPECT_EQ(r.document.facts, DocumentFacts{});
}

TEST(RecoveryRecord, CaretAndAnchorAreHeldInsideTheText) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::int64_t written, read;
    };
    // The text has 4 units when the facts are written and 3 after the edit that follows them. The
    // limit is the final length, so a written 4, valid at the time, reads as 3. The two extremes
    // check that holding the value in range does not overflow.
    for (const Case c : {Case{kMin, 0}, Case{-1, 0}, Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{4, 3},
                         Case{kMax, 3}}) {
        const ReadResult r = ReadRecoveryRecord(
            RecordHeader() + SnapshotChunkEntry(u"abcd") + SnapshotEndEntry(4) +
            FactsEntry({.fileName = u"", .caret = c.written, .anchor = c.written}) +
            EditEntry(0, 1, u""));
        ASSERT_EQ(r.status, ReadStatus::Ok) << r.detail;
        EXPECT_EQ(r.document.facts.caret, c.read) << "written " << c.written;
        EXPECT_EQ(r.document.facts.anchor, c.read) << "written " << c.written;
    }
}

TEST(RecoveryRecord, RefusesWhatDoesNotCheckOut) {
    const std::string head = RecordHeader();
    const std::string base = SnapshotChunkEntry(u"abc") + SnapshotEndEntry(3);
    const std::string edit = EditEntry(1, 1, u"X");
    // Raw gives this payload a valid checksum, so its length alone is at fault. It counts as
    // damage here because another entry follows; as the last entry of a record it is taken for a
    // torn write, which TornLastEntryIsLeftOut checks.
    const std::string big(kMaxEntryPayload + 2, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        ReadStatus status;
        // Matched as a part of the detail, so the wording around it may change without breaking
        // the row.
        const char* detailHas;
    };
    // Entries are numbered from 1 after the header, so behind a chunk and its end the next is
    // entry 3. The version is judged before the header's checksum: byte 13 lies in the checksum,
    // yet version 7 is still reported as newer, while the same kind of damage under the current
    // version is Damaged. Removing UINT64_MAX units at position 1 would wrap to 0 if the two were
    // added, and a name of UINT32_MAX units would wrap to a size of 31 in 32-bit arithmetic, so
    // both bounds need care.
    const Case cases[] = {
        {"empty file", "", ReadStatus::NotARecord, "not a recovery record"},
        {"header cut short", (head + base).substr(0, kRecordHeaderSize - 1), ReadStatus::NotARecord,
         ""},
        {"another file", "QTERECV.text that only starts like one", ReadStatus::NotARecord, ""},
        {"newer version", Header(4) + base, ReadStatus::NewerVersion, "newer version (4)"},
        {"newer version, header not checked", Flipped(Header(7), 13), ReadStatus::NewerVersion,
         "(7)"},
        {"header checksum", Flipped(head, 14) + base, ReadStatus::Damaged, "header"},
        {"version 0", Header(0) + base, ReadStatus::Damaged, "version 0"},
        {"header alone", head, ReadStatus::Damaged, "never finished"},
        {"chunks without an end", head + SnapshotChunkEntry(u"abc"), ReadStatus::Damaged,
         "never finished"},
        {"end cut short", head + base.substr(0, base.size() - 1), ReadStatus::Damaged,
         "never finished"},
        {"end giving another length", head + SnapshotChunkEntry(u"abc") + SnapshotEndEntry(4),
         ReadStatus::Damaged, "entry 2"},
        {"chunk after the end", head + base + SnapshotChunkEntry(u"d"), ReadStatus::Damaged,
         "entry 3"},
        {"second end", head + base + SnapshotEndEntry(3), ReadStatus::Damaged, "entry 3"},
        {"edit before the end", head + SnapshotChunkEntry(u"abc") + edit + SnapshotEndEntry(3),
         ReadStatus::Damaged, "entry 2"},
        {"edit past the text", head + base + EditEntry(4, 0, u"x"), ReadStatus::Damaged,
         "outside the text"},
        {"edit removing past the text", head + base + EditEntry(2, 2, u""), ReadStatus::Damaged,
         "outside the text"},
        {"edit removal wrapping around", head + base + EditEntry(1, UINT64_MAX, u""),
         ReadStatus::Damaged, "outside the text"},
        {"checksum of a middle entry", head + base + Flipped(edit, 7) + edit, ReadStatus::Damaged,
         "checksum mismatch in entry 3"},
        {"checksum of a middle chunk", head + Flipped(SnapshotChunkEntry(u"ab"), 6) + base,
         ReadStatus::Damaged, "checksum mismatch in entry 1"},
        {"unknown kind", head + base + Raw(9, "") + edit, ReadStatus::Damaged, "unknown"},
        {"unknown kind, last and whole", head + base + Raw(0, "x"), ReadStatus::Damaged, "unknown"},
        {"chunk of an odd byte count", head + Raw(1, "abc") + SnapshotEndEntry(1),
         ReadStatus::Damaged, "odd"},
        {"end of 7 bytes", head + Raw(2, U64(0).substr(1)), ReadStatus::Damaged, "size"},
        {"end of 9 bytes", head + Raw(2, U64(0) + "x"), ReadStatus::Damaged, "size"},
        {"edit without its fixed fields", head + base + Raw(3, std::string(15, '\0')),
         ReadStatus::Damaged, "size"},
        {"edit inserting an odd byte count", head + base + Raw(3, U64(0) + U64(0) + "a"),
         ReadStatus::Damaged, "size"},
        {"facts without their fixed fields", head + base + Raw(4, std::string(32, '\0')),
         ReadStatus::Damaged, "size"},
        {"facts name shorter than said", head + base + Raw(4, FactsPayload(1, 3, u"ab")),
         ReadStatus::Damaged, "size"},
        {"facts name longer than said", head + base + Raw(4, FactsPayload(1, 1, u"ab")),
         ReadStatus::Damaged, "size"},
        {"facts name length at the limit", head + base + Raw(4, FactsPayload(1, UINT32_MAX, u"")),
         ReadStatus::Damaged, "size"},
        {"facts modified flag 2", head + base + Raw(4, FactsPayload(2, 0, u"")),
         ReadStatus::Damaged, "modified"},
        {"payload beyond any entry's, in the middle", head + base + Raw(3, big) + edit,
         ReadStatus::Damaged, "too long"},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadRecoveryRecord(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.detail;
        EXPECT_NE(r.detail.find(c.detailHas), std::string::npos) << c.what << ": " << r.detail;
        // A refused record hands back no text, even where a whole base was read before the fault,
        // as with the second end.
        EXPECT_EQ(r.document.text, u"") << c.what;
    }
}

// A record read at every length: each entry boundary after the base gives the state after that
// entry; a cut between boundaries gives the state at the boundary before it, marked as cut.
TEST(RecoveryRecord, RecordCutAnywhereReadsAsItsLastWholeEntry) {
    struct State {
        // Size of the record in bytes once this entry is complete, which makes it the shortest cut
        // that contains the entry.
        std::size_t end;
        std::u16string text;
        DocumentFacts facts;
    };
    const DocumentFacts facts{.fileName = u"a.txt", .caret = 2, .anchor = 0};
    std::string record = RecordHeader() + SnapshotChunkEntry(u"ab") + SnapshotEndEntry(2);
    std::vector<State> states{{record.size(), u"ab", {}}};
    // Extends the record and its expected states together, so the ends rise strictly. The backward
    // search in the loop below depends on that order.
    const auto add = [&](const std::string& entry, std::u16string text, DocumentFacts f) {
        record += entry;
        states.push_back({record.size(), std::move(text), std::move(f)});
    };
    add(EditEntry(2, 0, u"\U0001F600"), u"ab\U0001F600", {});
    add(FactsEntry(facts), u"ab\U0001F600", facts);
    // The emoji is two units, D83D DE00, so removing 3 units takes "ab" and the high half and
    // leaves DE00 alone. With one unit left, the caret written as 2 is held at 1.
    add(EditEntry(0, 3, u""), u"\xDE00", {.fileName = u"a.txt", .caret = 1, .anchor = 0});
    // The text is 3 units long again and the expected caret is back at 2. Holding it inside the
    // text must therefore apply to the result handed back and not overwrite the recorded value
    // during replay.
    add(EditEntry(1, 0, u"\u2029\u2029"), u"\xDE00\u2029\u2029", facts);

    for (std::size_t cut = 0; cut <= record.size(); ++cut) {
        const ReadResult r = ReadRecoveryRecord(std::string_view(record).substr(0, cut));
        // Without a finished base there is nothing to restore. The exact status is left open,
        // because a cut inside the header gives NotARecord and a later one Damaged.
        if (cut < states.front().end) {
            EXPECT_NE(r.status, ReadStatus::Ok) << "cut at " << cut;
            continue;
        }
        // Finds the last entry that ends at or before the cut. The loop stops at index 0 at the
        // latest, since cuts before the first state's end have already been skipped.
        std::size_t i = states.size() - 1;
        while (states[i].end > cut) --i;
        ASSERT_EQ(r.status, ReadStatus::Ok) << "cut at " << cut << ": " << r.detail;
        EXPECT_EQ(r.document.text, states[i].text) << "cut at " << cut;
        EXPECT_EQ(r.document.facts, states[i].facts) << "cut at " << cut;
        // A cut exactly on a boundary cannot be told from a record that ended there, so it is not
        // marked.
        EXPECT_EQ(r.document.tailCut, cut != states[i].end) << "cut at " << cut;
    }
}

TEST(RecoveryRecord, TornLastEntryIsLeftOut) {
    const std::string start =
        RecordHeader() + SnapshotChunkEntry(u"abc") + SnapshotEndEntry(3) + EditEntry(0, 1, u"");
    // Were this entry applied, the text would read "newbc", so the expected "bc" shows that it was
    // dropped and the edit before it kept.
    const std::string last = EditEntry(0, 0, u"new");
    // The last entry with its length field made larger than any entry's, whole as far as the
    // file goes: what a torn write of the length can leave.
    const std::string tooLong = Raw(3, std::string(kMaxEntryPayload + 2, '\0'));
    struct Case {
        const char* what;
        std::string tail;
    };
    // The three flipped rows fail their checksum at the very end of the record, which is read as
    // an interrupted write. An unknown kind whose checksum holds is refused even in last place, as
    // RefusesWhatDoesNotCheckOut shows.
    const Case cases[] = {
        {"payload", Flipped(last, 12)},
        {"checksum", Flipped(last, last.size() - 1)},
        {"kind", Flipped(last, 0)},
        {"length beyond any entry's", tooLong},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadRecoveryRecord(start + c.tail);
        ASSERT_EQ(r.status, ReadStatus::Ok) << c.what << ": " << r.detail;
        EXPECT_EQ(r.document.text, u"bc") << c.what;
        EXPECT_TRUE(r.document.tailCut) << c.what;
    }
}

// A packed base stands for exactly the units a plain one does, in a fraction of the room, and
// a version 1 record (which has none) still reads.
TEST(RecoveryRecord, PackedBasesReadAsTheirUnitsAndVersionOneStillReads) {
    // Seven units repeated until the text is longer than one chunk, so packing must split it as
    // well. The lone high surrogate would not survive a detour through a stricter encoding.
    std::u16string text;
    while (text.size() < kMaxChunkUnits + 5000) text += u"\u0E20\u0E32\u0E29\u0E32 \xD83D\u2029";
    const std::string packed = PackedChunkEntry(text);
    EXPECT_LT(packed.size(), SnapshotChunkEntry(text).size() / 10);
    const ReadResult r =
        ReadRecoveryRecord(RecordHeader() + packed + SnapshotEndEntry(text.size()));
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.detail;
    EXPECT_TRUE(r.document.text == text);

    // Header takes the version as a number, so the old record is made here although RecordHeader
    // writes the current version.
    const ReadResult old =
        ReadRecoveryRecord(Header(1) + SnapshotChunkEntry(u"abc") + SnapshotEndEntry(3));
    ASSERT_EQ(old.status, ReadStatus::Ok) << old.detail;
    EXPECT_EQ(old.document.text, u"abc");
}

TEST(RecoveryRecord, PackedChunksThatDoNotUnpackToTheirUnitsAreRefused) {
    const std::string good = PackedChunkEntry(u"abcdef");
    // Skips kind and length (5 bytes) and the unit count (4), and leaves off the checksum (4).
    // What remains is the bare zlib stream, ready to be put behind another count.
    const std::string stream = good.substr(5 + 4, good.size() - 5 - 4 - 4);  // after the count
    // Computes a fresh checksum for each altered payload, so a refusal comes from the unpacking
    // and not from the entry's own check.
    const auto packed = [](std::uint32_t units, const std::string& s) {
        return Raw(5, U32(units) + s);
    };
    struct Case {
        const char* name;
        std::string entry;
        ReadStatus status;
    } cases[] = {
        {"fewer units than it names", packed(7, stream), ReadStatus::Damaged},
        {"more units than it names", packed(5, stream), ReadStatus::Damaged},
        {"not a zlib stream", packed(6, "not zlib"), ReadStatus::Damaged},
        {"a stream with bytes after it", packed(6, stream + "x"), ReadStatus::Damaged},
        {"more units than a chunk", packed(std::uint32_t(kMaxChunkUnits) + 1, stream),
         ReadStatus::Damaged},
        {"too short for its count", Raw(5, "ab"), ReadStatus::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The end entry counts the 6 units the stream really holds. A reader that ignored the
        // chunk's own count of 5 or 7 would find the total right and accept the record, which this
        // test would catch.
        const ReadResult r = ReadRecoveryRecord(RecordHeader() + c.entry + SnapshotEndEntry(6) +
                                                FactsEntry(DocumentFacts{}));
        EXPECT_EQ(r.status, c.status) << r.detail;
        EXPECT_TRUE(r.document.text.empty());
    }
    // The same helper with the true count reads well, so the refusals above are not caused by the
    // way the entries are rebuilt.
    EXPECT_EQ(ReadRecoveryRecord(RecordHeader() + packed(6, stream) + SnapshotEndEntry(6)).status,
              ReadStatus::Ok);
}

// A file base is handed back with its edits, checked against the length of the file's text but
// not applied; applied to that text they give what a plain base would.
TEST(RecoveryRecord, FileBaseComesBackAsTheReferenceAndItsEdits) {
    const FileReference file{.path = u"/home/\u0E01/a.txt", .size = 9, .timeMs = 1700000000123,
                             .checksum = 0xCAFEF00D, .encoding = 3, .mark = true, .units = 3};
    const DocumentFacts facts{
        .fileName = u"/home/\u0E01/a.txt", .caret = std::int64_t(1) << 40, .anchor = 4};
    const std::string edits = EditEntry(3, 0, u"de") + EditEntry(0, 1, u"") +
                              EditEntry(1, 0, std::u16string(kMaxChunkUnits + 1, u'x'));
    // Seven bytes of the last edit are its kind, its length and two bytes of payload, so the entry
    // is incomplete. It must set tailCut and not appear among the edits.
    const ReadResult r =
        ReadRecoveryRecord(RecordHeader() + FactsEntry(facts) + FileBaseEntry(file) + edits +
                           FactsEntry(facts) + EditEntry(0, 0, u"\u0E01").substr(0, 7));
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.detail;
    EXPECT_TRUE(r.document.text.empty());
    ASSERT_TRUE(r.document.file);
    EXPECT_EQ(*r.document.file, file);
    EXPECT_TRUE(r.document.tailCut);
    ASSERT_EQ(r.document.edits.size(), 4u) << "the long insertion is two entries";
    EXPECT_EQ(r.document.edits[1], (RecordedEdit{0, 1, u""}));
    // The file's 3 units, plus 2, minus 1, plus the long insertion of kMaxChunkUnits + 1. The
    // reader reaches this length from the reference's unit count and the edits, without having the
    // text, and holds the caret to it.
    const std::uint64_t length = 4 + kMaxChunkUnits + 1;
    EXPECT_EQ(r.document.facts.caret, std::int64_t(length)) << "held inside the text";
    EXPECT_EQ(r.document.facts.anchor, 4);

    std::u16string text = u"abc";
    ASSERT_TRUE(ApplyRecordedEdits(text, r.document.edits));
    const ReadResult plain = ReadRecoveryRecord(RecordHeader() + SnapshotChunkEntry(u"abc") +
                                                SnapshotEndEntry(3) + edits);
    ASSERT_EQ(plain.status, ReadStatus::Ok) << plain.detail;
    EXPECT_TRUE(text == plain.document.text);
    // The first edit inserts at position 3, which a text of 2 units does not have. The caller has
    // to look at the result, since the edits fit only a text of the length they were recorded
    // against.
    std::u16string shorter = u"ab";
    EXPECT_FALSE(ApplyRecordedEdits(shorter, r.document.edits)) << "a text other than the file's";

    // Records of the version before, which know no file base, read as they did.
    const ReadResult old =
        ReadRecoveryRecord(Header(2) + PackedChunkEntry(u"abc") + SnapshotEndEntry(3) + edits);
    ASSERT_EQ(old.status, ReadStatus::Ok) << old.detail;
    EXPECT_TRUE(old.document.text == plain.document.text);
    EXPECT_FALSE(old.document.file);
}

TEST(RecoveryRecord, FileBasesThatDoNotCheckOutAreRefused) {
    const FileReference file{.path = u"/a.txt", .size = 3, .units = 3};
    const std::string head = RecordHeader();
    const std::string base = FileBaseEntry(file);
    // Strips the 5 bytes of kind and length and the 4 of checksum, leaving the payload: 36 fixed
    // bytes, then 12 for the six units of the path. The size rows shorten it by one unit of the
    // path, or to 35 bytes.
    std::string cut = base.substr(5, base.size() - 9);
    FileReference huge = file;
    // The entry is intact and its checksum holds, so the answer is Unusable and not Damaged: 2^40
    // units is more than a document can take.
    huge.units = std::uint64_t(1) << 40;
    struct Case {
        const char* what;
        std::string bytes;
        ReadStatus status;
        const char* detailHas;
    };
    // In the row with two edits the first makes the text 3 + 2 = 5 units, and the second is
    // refused at position 6. The message names 5, so the bounds follow the edits and not the
    // length the file started with.
    const Case cases[] = {
        {"after chunks", head + SnapshotChunkEntry(u"x") + base, ReadStatus::Damaged, "chunks"},
        {"after a snapshot end", head + SnapshotChunkEntry(u"x") + SnapshotEndEntry(1) + base,
         ReadStatus::Damaged, "finished"},
        {"twice", head + base + base, ReadStatus::Damaged, "finished"},
        {"chunk after it", head + base + SnapshotChunkEntry(u"x"), ReadStatus::Damaged,
         "finished"},
        {"path shorter than said", head + Raw(6, cut.substr(0, cut.size() - 2)) + base,
         ReadStatus::Damaged, "size"},
        {"without its fixed fields", head + Raw(6, cut.substr(0, 35)) + base, ReadStatus::Damaged,
         "size"},
        {"edit past the file's text", head + base + EditEntry(2, 0, u"ab") + EditEntry(6, 0, u"x"),
         ReadStatus::Damaged, "outside the text (position 6, removing 0 of 5 units)"},
        {"text longer than a document", head + FileBaseEntry(huge), ReadStatus::Unusable,
         "longer"},
    };
    for (const Case& c : cases) {
        const ReadResult r = ReadRecoveryRecord(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.detail;
        EXPECT_NE(r.detail.find(c.detailHas), std::string::npos) << c.what << ": " << r.detail;
        EXPECT_FALSE(r.document.file) << c.what;
        // The edits read before the fault are dropped together with the reference, so a caller
        // never gets part of a replay.
        EXPECT_TRUE(r.document.edits.empty()) << c.what;
    }
}

// A long replay tells how far it has come, up to the whole.
TEST(RecoveryRecord, ReplayReportsItsProgress) {
    // Keeps the reported positions in order of arrival and returns true each time, so the replay
    // runs to its end.
    struct Seen : WorkProgress {
        std::vector<std::int64_t> done;
        bool Report(std::int64_t d, std::int64_t total) override {
            EXPECT_GT(total, 0);
            done.push_back(d);
            return true;
        }
    } seen;
    // Three full chunks make the replay long enough to report more than once.
    const std::u16string text(3 * kMaxChunkUnits, u'x');
    const std::string record = RecordHeader() + SnapshotChunkEntry(text) +
                               SnapshotEndEntry(text.size()) + EditEntry(0, 1, u"y");
    ASSERT_EQ(ReadRecoveryRecord(record, &seen).status, ReadStatus::Ok);
    // Stops the test on too few reports, because back() below is undefined on an empty vector.
    ASSERT_GE(seen.done.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.done.begin(), seen.done.end()));
    // Progress is counted in bytes of the record, header included, and the last report has to
    // reach its full size.
    EXPECT_EQ(seen.done.back(), std::int64_t(record.size()));
}

}  // namespace
}  // namespace quenra::recovery

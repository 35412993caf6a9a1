// Copying a new record base slice by slice while the document is edited between slices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "recovery/RecoveryRecord.h"
#include "recovery/SnapshotCopy.h"

namespace quenra::recovery {
namespace {

// A document, a copy of it in progress and the new record the copy writes.
struct Session {
    // Members are initialized in the order they are declared, so doc must stay above copy:
    // doc.size() is read after the text has been moved in.
    explicit Session(std::u16string text) : doc(std::move(text)), copy(doc.size()) {}

    // Copies up to `units` more, as the editor does on a timer tick.
    void Copy(std::size_t units) {
        // The slice has to begin where the copy stopped, and that place can move with edits, so it
        // is asked for each time.
        const std::size_t from = copy.CopiedUpTo();
        // Asking for 4 units with 2 left copies 2. With none left the slice is empty, but it is
        // still handed over, as that is what finishes an empty rest.
        units = std::min<std::size_t>(units, copy.DocumentLength() - from);
        record += copy.Copied(std::u16string_view(doc).substr(from, units));
    }

    void Edit(std::size_t position, std::size_t removed, std::u16string_view inserted) {
        // Position and removed count refer to the text before the edit, for the copy and for doc
        // alike. Both must get each edit, or their lengths drift apart.
        copy.Edited(position, removed, inserted);
        doc.replace(position, removed, inserted);
    }

    std::u16string doc;
    SnapshotCopy copy;
    // The copy returns entries only, so the header is put in front here.
    std::string record = RecordHeader();
};

// One action of a scripted session. Copy steps leave removed and inserted unused.
struct Step {
    enum { Copy, Edit } op;
    std::size_t a = 0;  // units to copy, or the edit's position
    std::size_t removed = 0;
    std::u16string inserted;
    std::size_t copiedUpTo = 0;  // expected after the step
};

// units may be more than what is left; copiedUpTo is where the border should really end up.
Step CopyUnits(std::size_t units, std::size_t copiedUpTo) {
    return {Step::Copy, units, 0, u"", copiedUpTo};
}

Step EditAt(std::size_t position, std::size_t removed, std::u16string inserted,
            std::size_t copiedUpTo) {
    return {Step::Edit, position, removed, std::move(inserted), copiedUpTo};
}

TEST(SnapshotCopy, BaseAndHeldBackEditsGiveTheDocument) {
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<Step> steps;
        // Set only in rows whose last step reaches across the border.
        bool abandoned = false;
    };
    // An edit inside the copied part moves the border by its change in length: with 3 copied,
    // replacing one unit by "XY" gives 4, and removing the last two gives 1. An insertion exactly
    // at the border leaves it at 3 and is picked up by the next slice. Removing units on both
    // sides of it has no such answer, so the copy is given up. A border of 0 cannot be crossed,
    // which is why replacing the whole text then is fine.
    const Case cases[] = {
        {"no edits", u"abcdef", {CopyUnits(4, 4), CopyUnits(4, 6)}},
        {"edit inside the copied part is held back and moves the border",
         u"abcdef",
         {CopyUnits(3, 3), EditAt(1, 1, u"XY", 4), CopyUnits(9, 7)}},
        {"removing the end of the copied part",
         u"abcdef",
         {CopyUnits(3, 3), EditAt(1, 2, u"", 1), CopyUnits(9, 4)}},
        {"insertion right at the border is left to the copy",
         u"abcdef",
         {CopyUnits(3, 3), EditAt(3, 0, u"Z", 3), CopyUnits(9, 7)}},
        {"edit in the part not yet copied",
         u"abcdef",
         {CopyUnits(2, 2), EditAt(4, 2, u"\u2029\u2029\u2029", 2), CopyUnits(9, 7)}},
        {"edits on both sides between slices",
         u"\u0E01\u0E02\u0E03\u0E04\u0E05\u0E06",
         {CopyUnits(2, 2), EditAt(5, 0, u"e", 2), EditAt(0, 1, u"", 1), CopyUnits(2, 3),
          EditAt(3, 0, u"\U0001F600", 3), EditAt(1, 0, u"s", 4), EditAt(6, 1, u"", 4),
          CopyUnits(9, 8)}},
        {"the whole text replaced before anything was copied",
         u"abcdef",
         {CopyUnits(0, 0), EditAt(0, 6, u"new", 0), CopyUnits(9, 3)}},
        {"the rest deleted, an empty slice finishes",
         u"abcdef",
         {CopyUnits(3, 3), EditAt(3, 3, u"", 3), CopyUnits(9, 3)}},
        {"empty document", u"", {CopyUnits(9, 0)}},
        {"empty document typed into before the first slice",
         u"",
         {EditAt(0, 0, u"\u0E01", 0), CopyUnits(9, 1)}},
        {"edit across the border abandons",
         u"abcdef",
         {CopyUnits(3, 3), EditAt(2, 2, u"", 3)},
         true},
        {"whole text replaced after part was copied abandons",
         u"abcdef",
         {CopyUnits(1, 1), EditAt(0, 6, u"new", 1)},
         true},
        {"removing a surrogate pair the border splits abandons",
         u"a\U0001F600b",
         {CopyUnits(2, 2), EditAt(1, 2, u"", 2)},
         true},
    };
    for (const Case& c : cases) {
        Session s(c.text);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            if (step.op == Step::Copy) {
                s.Copy(step.a);
            } else {
                s.Edit(step.a, step.removed, step.inserted);
            }
            // The remaining checks are skipped from here, so the copiedUpTo given for an
            // abandoning step is not compared.
            if (s.copy.Abandoned()) break;
            EXPECT_EQ(s.copy.CopiedUpTo(), step.copiedUpTo) << c.what << ", step " << i;
            EXPECT_EQ(s.copy.DocumentLength(), s.doc.size()) << c.what << ", step " << i;
        }
        EXPECT_EQ(s.copy.Abandoned(), c.abandoned) << c.what;
        if (c.abandoned) {
            EXPECT_FALSE(s.copy.Done()) << c.what;
            // After giving up, further slices yield no bytes, so the unfinished record does not
            // grow.
            EXPECT_EQ(s.copy.Copied(u"x"), "") << c.what;
            continue;
        }
        ASSERT_TRUE(s.copy.Done()) << c.what;
        const ReadResult r = ReadRecoveryRecord(s.record);
        ASSERT_EQ(r.status, ReadStatus::Ok) << c.what << ": " << r.detail;
        // The base mixes text read at different times and need not match any one moment; only with
        // the held-back edits replayed must it equal the document.
        EXPECT_EQ(r.document.text, s.doc) << c.what;
    }
}

TEST(SnapshotCopy, HeldBackEditsFollowTheEndAndAbsorbedOnesAreNotWritten) {
    Session s(u"abcdef");
    s.Copy(2);
    // Removes "d" beyond the border, so later slices simply read the text without it.
    s.Edit(3, 1, u"");        // not yet copied
    s.Edit(0, 1, u"\u2029");  // copied
    s.Copy(1);
    EXPECT_FALSE(s.copy.Done());
    s.Copy(9);
    EXPECT_TRUE(s.copy.Done());
    // The base is "abcef", still with the old "a" that was copied before its edit. That edit comes
    // after the end entry because the reader refuses edits before it, and the removal of "d" has
    // no entry: replaying it would delete a second unit.
    EXPECT_EQ(s.record, RecordHeader() + SnapshotChunkEntry(u"ab") + SnapshotChunkEntry(u"c") +
                            SnapshotChunkEntry(u"ef") + SnapshotEndEntry(5) +
                            EditEntry(0, 1, u"\u2029"));
}

TEST(SnapshotCopy, EmptyDocumentFinishesOnAnEmptySlice) {
    SnapshotCopy copy(0);
    EXPECT_FALSE(copy.Done()) << "nothing handed out yet";
    // Even with no units to copy, one call is needed to get the end entry, without which the
    // record would be refused.
    EXPECT_EQ(copy.Copied(u""), SnapshotEndEntry(0));
    EXPECT_TRUE(copy.Done());
    // A second end entry would make the record damaged, so repeated calls must return nothing.
    EXPECT_EQ(copy.Copied(u""), "") << "finished once";
}

TEST(SnapshotCopy, SliceLongerThanAChunkIsSplit) {
    std::u16string text(kMaxChunkUnits + 5, u'\u0E01');
    // The pair straddles the chunk limit: chunks are cut by unit count alone, and the halves meet
    // again when read.
    text[kMaxChunkUnits - 1] = u'\xD83D';
    text[kMaxChunkUnits] = u'\xDE00';
    Session s(text);
    s.Copy(text.size());
    ASSERT_TRUE(s.copy.Done());
    EXPECT_EQ(s.record, RecordHeader() + SnapshotChunkEntry(text.substr(0, kMaxChunkUnits)) +
                            SnapshotChunkEntry(text.substr(kMaxChunkUnits)) +
                            SnapshotEndEntry(text.size()));
    const ReadResult r = ReadRecoveryRecord(s.record);
    ASSERT_EQ(r.status, ReadStatus::Ok) << r.detail;
    EXPECT_TRUE(r.document.text == text);
}

TEST(SnapshotCopy, CallsThatDoNotFitTheDocumentAbandon) {
    {
        SnapshotCopy copy(3);
        EXPECT_EQ(copy.Copied(u"abcd"), "") << "slice longer than the document";
        EXPECT_TRUE(copy.Abandoned());
    }
    {
        SnapshotCopy copy(3);
        // 2 + 2 is past the length of 3, so the copy and its document no longer agree.
        copy.Edited(2, 2, u"");
        EXPECT_TRUE(copy.Abandoned()) << "edit past the document's end";
    }
    {
        SnapshotCopy copy(3);
        EXPECT_NE(copy.Copied(u"abc"), "");
        // The length goes on being tracked, 3 - 1 + 2 = 4, but the copy writes no entry for this
        // edit; whoever appends to the record has to.
        copy.Edited(1, 1, u"xy");
        EXPECT_FALSE(copy.Abandoned()) << "after the copy is done, edits are the record's";
        EXPECT_EQ(copy.DocumentLength(), 4u);
        EXPECT_EQ(copy.Copied(u"x"), "");
    }
}

}  // namespace
}  // namespace quenra::recovery

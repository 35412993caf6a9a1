// Copying a new base for the recovery record out of a document that may change while it is
// copied.  The editor copies a slice of the live document at a time, so that the window never
// stalls on a long text, and the user may type between slices.
//
// The document is seen as the copied prefix and the part still to copy.  An edit inside the
// prefix changes text already written as chunks: its edit entry is held back and written after
// the snapshot end.  An edit at or after the copied prefix changes text not yet copied: the later
// slices read it from the document, so it is not written at all.  The two kinds touch separate
// parts of the text, so the base followed by the held-back edits is the document as it stands
// when the copy finishes.  An edit across the border cannot be split that way and abandons the
// copy; the caller starts a new one later.
//
// The caller writes RecordHeader() and then the bytes every Copied() call returns, in order, to
// the new file; when Done() the file is the complete new record (edits from then on go to it as
// EditEntry), and it may replace the old record.  Until then every edit still goes to the old
// record as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quenra::recovery {

class SnapshotCopy {
  public:
    // How the copied units go into the record: SnapshotChunkEntry, or PackedChunkEntry for a
    // base that takes less room.
    using ChunkEncoder = std::string (*)(std::u16string_view);

    explicit SnapshotCopy(std::uint64_t documentLength, ChunkEncoder chunk = nullptr);

    // Where, in the document as it is now, the part still to copy starts.
    std::uint64_t CopiedUpTo() const { return copiedUpTo_; }
    // The document's length now, as the edits reported to the copy leave it.
    std::uint64_t DocumentLength() const { return documentLength_; }
    // The snapshot end and the held-back edits have been handed out: the new record is complete.
    // Never true before the first Copied() call, not even for an empty document.
    bool Done() const { return done_; }
    // An edit made the copy impossible (or the caller's bookkeeping went wrong); start again.
    bool Abandoned() const { return abandoned_; }

    // The caller copied document units [CopiedUpTo(), CopiedUpTo() + slice.size()); returns the
    // bytes to append to the new record: snapshot chunks, and when the slice reaches the end of
    // the document the snapshot end and the held-back edits after it.  A slice may be empty, and
    // must be for an empty document (or for a document whose uncopied rest was deleted) to
    // finish the copy.  A slice longer than what is left abandons the copy.  After Done() or
    // Abandoned() nothing more is returned.
    std::string Copied(std::u16string_view slice);

    // `removed` units at `position` (document positions before the edit) were replaced by
    // `inserted`.  An edit outside the document as the copy knows it abandons the copy.  After
    // Done() the copy only keeps DocumentLength() up to date: the edit goes to the new record as
    // an EditEntry.
    void Edited(std::uint64_t position, std::uint64_t removed, std::u16string_view inserted);

  private:
    void Abandon();

    std::uint64_t documentLength_;
    ChunkEncoder chunk_;
    std::uint64_t copiedUpTo_ = 0;
    std::uint64_t baseUnits_ = 0;  // units written as chunks so far
    std::string heldBack_;         // edit entries to write after the snapshot end
    bool done_ = false;
    bool abandoned_ = false;
};

}  // namespace quenra::recovery

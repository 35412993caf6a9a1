// The copy of a changing document into a new record base.
#include "recovery/SnapshotCopy.h"

#include "recovery/RecoveryRecord.h"

namespace quenra::recovery {

SnapshotCopy::SnapshotCopy(std::uint64_t documentLength, ChunkEncoder chunk)
    : documentLength_(documentLength), chunk_(chunk != nullptr ? chunk : &SnapshotChunkEntry) {}

std::string SnapshotCopy::Copied(std::u16string_view slice) {
    if (done_ || abandoned_) return {};
    // Cannot wrap below zero: Edited() moves both counters by the same amount for an edit inside
    // the prefix, and a later edit leaves the length at or past copiedUpTo_.
    if (slice.size() > documentLength_ - copiedUpTo_) {
        Abandon();
        return {};
    }
    std::string out;
    if (!slice.empty()) out = chunk_(slice);
    copiedUpTo_ += slice.size();
    // Edits never move this count, as the snapshot end must match the chunks: after 10 units
    // copied and 3 typed at position 0, copiedUpTo_ is 13 but baseUnits_ stays 10.
    baseUnits_ += slice.size();
    if (copiedUpTo_ == documentLength_) {
        out += SnapshotEndEntry(baseUnits_);
        out += heldBack_;
        heldBack_.clear();
        heldBack_.shrink_to_fit();
        done_ = true;
    }
    return out;
}

void SnapshotCopy::Abandon() {
    abandoned_ = true;
    heldBack_.clear();
    heldBack_.shrink_to_fit();
}

void SnapshotCopy::Edited(std::uint64_t position, std::uint64_t removed,
                          std::u16string_view inserted) {
    // Compared by subtraction, since position + removed could overflow.
    if (position > documentLength_ || removed > documentLength_ - position) {
        if (!done_) Abandon();
        return;
    }
    documentLength_ = documentLength_ - removed + inserted.size();
    if (done_ || abandoned_) return;
    if (position >= copiedUpTo_) return;  // the later slices read it from the document
    if (removed > copiedUpTo_ - position) {
        Abandon();  // across the border: part written, part not
        return;
    }
    // The position needs no adjusting for replay: edits past the prefix, which are not recorded,
    // never shift units inside it.
    heldBack_ += EditEntry(position, removed, inserted);
    copiedUpTo_ = copiedUpTo_ - removed + inserted.size();
}

}  // namespace quenra::recovery

/*
 * Carries a file's line ends and character codes from reading through editing to saving. The Note
 * calls fill the records in file order, and Finish sets the main end they are compared with.
 * Replaced then keeps them in step with edits until Saved drops what the new format overrides.
 * differing_ must match ends_ throughout, because ends_ is emptied when it reaches zero.
 */
#include "files/KeptForm.h"

#include <algorithm>

namespace quenra {

void KeptForm::NoteLineEnd(LineEnds end) {
    const auto value = static_cast<std::uint8_t>(end);
    if (!mixed_) {
        if (breaks_ == 0 || firstEnd_ == kMain) firstEnd_ = value;
        if (value != firstEnd_) {
            mixed_ = true;
            // For CrLf, CrLf, Lf nothing is stored until the third break, which backfills two CrLf
            // entries before its own is appended.
            ends_.assign(std::size_t(breaks_), firstEnd_);
        }
    }
    if (mixed_) ends_.push_back(value);
    ++breaks_;
}

void KeptForm::NoteOtherBreak() {
    if (mixed_) ends_.push_back(kMain);
    ++breaks_;
}

void KeptForm::Finish(SaveEncoding encoding, LineEnds main, const JisDialect& dialect) {
    encoding_ = encoding;
    main_ = main;
    dialect_ = dialect;
    // Differs reads main_, so main_ has to be set before this count.
    differing_ =
        std::count_if(ends_.begin(), ends_.end(), [this](std::uint8_t e) { return Differs(e); });
    if (differing_ == 0) ends_.clear();
    ends_.shrink_to_fit();
}

LineEnds KeptForm::EndAfterLine(Position line) const {
    // An index past the stored ends, such as a break added after the last line, also takes the
    // main end.
    if (line < 0 || std::size_t(line) >= ends_.size() || ends_[std::size_t(line)] == kMain)
        return main_;
    return static_cast<LineEnds>(ends_[std::size_t(line)]);
}

void KeptForm::Replaced(Position firstLine, Position oldLines, Position newLines) {
    if (firstLine < 0 || oldLines < 0 || newLines < 0) return;
    const Position after = firstLine + oldLines;  // the first line the edit left alone
    if (!ends_.empty() && std::size_t(firstLine) < ends_.size()) {
        // The breaks after the replaced lines: fewer when the last line, which ends in no
        // break, is among them.
        const auto begin = ends_.begin() + firstLine;
        const auto end = ends_.begin() + std::min<Position>(after, Position(ends_.size()));
        const Position kept = end - begin;
        // Replacing three lines in mid-file by one gives kept 3 and wanted 1, so two entries go.
        const Position wanted = std::max<Position>(0, kept + newLines - oldLines);
        // Counted before the fill overwrites the old ends.
        differing_ -= std::count_if(begin, end, [this](std::uint8_t e) { return Differs(e); });
        std::fill(begin, end, kMain);
        if (wanted > kept) {
            ends_.insert(end, std::size_t(wanted - kept), kMain);
        } else if (wanted < kept) {
            ends_.erase(begin, begin + (kept - wanted));
        }
        if (differing_ == 0) ends_.clear();
    }
    if (!codes_.empty()) {
        // Erasing comes before shifting, or a later code moved up could land in the erased range.
        std::erase_if(codes_,
                      [&](const KeptCode& c) { return c.line >= firstLine && c.line < after; });
        const Position shift = newLines - oldLines;
        if (shift != 0)
            for (KeptCode& c : codes_)
                if (c.line >= after) c.line += shift;
    }
}

void KeptForm::Saved(const TextFormat& format) {
    if (format.encoding != encoding_) {
        codes_.clear();
        dialect_ = {};
        encoding_ = format.encoding;
    }
    if (format.lineEnds != main_) {
        // differing_ was counted against the old main end, so the records cannot outlive it.
        ForgetLineEnds();
        main_ = format.lineEnds;
    }
}

}  // namespace quenra

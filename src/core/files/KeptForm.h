// What a file held that its text and its TextFormat do not: the end of each line where the
// file mixes CR LF, LF and CR, the code of each character read from a code other than the one
// a save writes for it (the Shift_JIS and EUC-JP duplicates: NEC row 13, NEC-selected IBM and
// IBM extensions), and the escapes of an ISO-2022-JP file.  Reading fills it; a save in the same
// encoding writes each line and character back as it was read.
//
// It is kept beside the text by line and column, and edits are told to it by line: a line an
// edit touches is new text, and takes the file's main line end and the preferred codes, while
// the lines after it move up or down.  An edit in a file that mixes its ends costs a move of
// one byte per line after it when it adds or removes lines.  So it costs nothing for a file of one
// line end without duplicate codes, one byte per line for a file that mixes its ends, and one entry
// per character read from a non-preferred code (rare: such codes come from a few Windows tools).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "editing/TextControl.h"
#include "encoding/Iso2022Jp.h"
#include "encoding/SaveEncoding.h"
#include "files/TextFormat.h"

namespace quenra {

// A character read from a code other than its preferred one.
struct KeptCode {
    Position line = 0;
    Position column = 0;  // UTF-16 units from the line start
    char16_t unit = 0;    // the character it was read as: written back only while it is still there
    std::uint32_t code = 0;  // the bytes, high byte first: one to three of them
    bool operator==(const KeptCode&) const = default;
};

class KeptForm {
  public:
    // --- Filled while reading, in the order of the file. ---
    // The break after the next line ends as `end`; a break the text holds otherwise (a zero
    // byte, 0x1A, U+2029) takes the main end.
    void NoteLineEnd(LineEnds end);
    void NoteOtherBreak();
    void NoteCode(const KeptCode& code) { codes_.push_back(code); }
    // Once the file is read: what the encoding and the main line end are, and the escapes of
    // an ISO-2022-JP file.  A file of one line end keeps no line ends.
    void Finish(SaveEncoding encoding, LineEnds main, const JisDialect& dialect);

    SaveEncoding Encoding() const { return encoding_; }
    LineEnds MainLineEnds() const { return main_; }
    // Whether the lines end differently: the line ends the status bar shows are then mixed.
    bool MixedLineEnds() const { return !ends_.empty(); }
    // The end of the break after `line` (zero-based).
    LineEnds EndAfterLine(Position line) const;
    // Sorted by line and column.
    std::span<const KeptCode> Codes() const { return codes_; }
    const JisDialect& Dialect() const { return dialect_; }
    bool Empty() const { return ends_.empty() && codes_.empty(); }

    // An edit replaced the `oldLines` lines from `firstLine` on by `newLines` lines: those take
    // the main end and have no codes; the lines after them move.
    void Replaced(Position firstLine, Position oldLines, Position newLines);
    // The text was saved in `format`: what the file now holds.  Another encoding drops the
    // codes, another line end drops the lines' own ends.
    void Saved(const TextFormat& format);
    // Every line is to end as the save says.
    void ForgetLineEnds() {
        ends_.clear();
        differing_ = 0;
    }

  private:
    static constexpr std::uint8_t kMain = 0xFF;

    SaveEncoding encoding_ = UTF8;
    LineEnds main_ = LineEnds::CrLf;
    JisDialect dialect_;
    // One per break while the file mixes its ends; empty otherwise.  While reading: the ends
    // seen so far, begun only at the first end that differs from the first.
    std::vector<std::uint8_t> ends_;
    // How many of them are not the main end: none left, the lines are alike again.
    std::int64_t differing_ = 0;
    bool Differs(std::uint8_t end) const {
        return end != kMain && end != static_cast<std::uint8_t>(main_);
    }
    std::int64_t breaks_ = 0;
    std::uint8_t firstEnd_ = kMain;
    bool mixed_ = false;
    std::vector<KeptCode> codes_;
};

}  // namespace quenra

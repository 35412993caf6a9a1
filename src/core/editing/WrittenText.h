// How text handed to a multi-line text control (SetText, SetSelText, InsertAtCaret, AppendLine)
// is taken in.  The reference model and the widget adapter apply this one rule so that they agree
// on every position.  The rule follows what the widget toolkit can hold: its document keeps
// U+2029 PARAGRAPH SEPARATOR as its own line separator and U+FDD0/U+FDD1 as frame markers, so
// none of them can stay in the text as a character.
#pragma once

#include "encoding/Unicode.h"

namespace quenra {

enum class WrittenUnit {
    Keep,       // kept as it is (U+2028 LINE SEPARATOR and U+00A0 included)
    LineBreak,  // starts a new line: LF, and U+2029, which is a paragraph break by definition
    Drop,       // left out: CR (callers strip it anyway; a stray one must not count)
    Replace,    // becomes U+FFFD: the two noncharacters the toolkit reserves as frame markers
};

constexpr WrittenUnit ClassifyWrittenUnit(char16_t unit) {
    switch (unit) {
        case u'\n':
        case u'\u2029':  // PARAGRAPH SEPARATOR
            return WrittenUnit::LineBreak;
        case u'\r':
            return WrittenUnit::Drop;
        case u'\uFDD0':  // noncharacter, the toolkit's "beginning of frame"
        case u'\uFDD1':  // noncharacter, the toolkit's "end of frame"
            return WrittenUnit::Replace;
        default:
            return WrittenUnit::Keep;
    }
}

}  // namespace quenra

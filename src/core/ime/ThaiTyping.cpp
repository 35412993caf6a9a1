// One typed character through the input sequence check.
#include "ime/ThaiTyping.h"

#include <string_view>

#include "editing/Idioms.h"
#include "encoding/ThaiBlock.h"

namespace quenra {

// A Thai character is judged against up to kCellContext units before the caret, and the verdict
// decides whether nothing, the selection, or the selection and part of the cell gets rewritten.
TypedChar TypeCharChecked(TextControl& control, char16_t typed, SequenceCheckLevel level) {
    if (level == SequenceCheckLevel::Off || !IsInThaiBlock(typed)) {
        ReplaceAndMoveOn(control, std::u16string_view(&typed, 1));
        return {.beforeCaret = typed};
    }
    const SequenceVerdict verdict =
        CheckTypedChar(control.TextBeforeCaret(kCellContext), typed, level);
    switch (verdict.kind) {
        case SequenceVerdict::Kind::Refuse:
            return {.refusal = Refusal::CannotFollow};
        case SequenceVerdict::Kind::Accept:
            ReplaceAndMoveOn(control, verdict.text);
            // The last unit of the verdict's text is reported, not `typed`: a tone mark put before
            // a sara am leaves the caret after the sara am.
            return {.beforeCaret = verdict.text.back()};
        case SequenceVerdict::Kind::Correct:
            break;
    }
    // The selection goes first; the mend then rewrites the cell before the caret.
    if (control.SelLength() > 0) control.SetSelText(u"");
    const Position caret = control.SelStart();
    control.SetSelLength(0);
    // With the caret at 7 and two units to replace, units 5 and 6 become the selection that the
    // mend overwrites.
    control.SetSelStart(caret - verdict.replaceBefore);
    control.SetSelLength(verdict.replaceBefore);
    ReplaceAndMoveOn(control, verdict.text);
    return {.beforeCaret = verdict.text.back()};
}

}  // namespace quenra

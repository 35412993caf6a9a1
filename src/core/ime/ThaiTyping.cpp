// One typed character through the input sequence check.
#include "ime/ThaiTyping.h"

#include <string_view>

#include "editing/Idioms.h"
#include "encoding/ThaiBlock.h"

namespace quenra {

void TypeCharChecked(TextControl& control, char16_t typed, TypingCheck* check) {
    if (check) check->refused = false;
    if (!check || check->level == SequenceCheckLevel::Off || !IsInThaiBlock(typed)) {
        ReplaceAndMoveOn(control, std::u16string_view(&typed, 1));
        return;
    }
    const SequenceVerdict verdict =
        CheckTypedChar(control.TextBeforeCaret(kCellContext), typed, check->level);
    switch (verdict.kind) {
        case SequenceVerdict::Kind::Refuse:
            check->refused = true;
            return;
        case SequenceVerdict::Kind::Accept:
            ReplaceAndMoveOn(control, verdict.text);
            return;
        case SequenceVerdict::Kind::Correct:
            break;
    }
    // The selection goes first; the mend then rewrites the cell before the caret.
    if (control.SelLength() > 0) control.SetSelText(u"");
    const Position caret = control.SelStart();
    control.SetSelLength(0);
    control.SetSelStart(caret - verdict.replaceBefore);
    control.SetSelLength(verdict.replaceBefore);
    ReplaceAndMoveOn(control, verdict.text);
}

}  // namespace quenra

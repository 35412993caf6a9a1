// The romanized multi-tap composer.  It keeps no buffer of its own: the character before the
// caret says where in a key's ring the next press goes, and a space fixes it.
#include "ime/Romanized.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "editing/Idioms.h"
#include "ime/InputMode.h"
#include "ime/ThaiTyping.h"

namespace quenra {

namespace {

// clang-format off
// Each ring starts with its key's base; the member after the last is the first.
constexpr char16_t kRingA[] = {
    0x0E30,  // THAI CHARACTER SARA A
    0x0E31,  // THAI CHARACTER MAI HAN-AKAT
    0x0E32,  // THAI CHARACTER SARA AA
    0x0E33,  // THAI CHARACTER SARA AM
    0x0E43,  // THAI CHARACTER SARA AI MAIMUAN
    0x0E44,  // THAI CHARACTER SARA AI MAIMALAI
};
static_assert(std::size(kRingA) == 6);

constexpr char16_t kRingC[] = {
    0x0E0A,  // THAI CHARACTER CHO CHANG
    0x0E09,  // THAI CHARACTER CHO CHING
    0x0E0C,  // THAI CHARACTER CHO CHOE
    0x0E08,  // THAI CHARACTER CHO CHAN
};
static_assert(std::size(kRingC) == 4);

constexpr char16_t kRingD[] = {
    0x0E14,  // THAI CHARACTER DO DEK
    0x0E0E,  // THAI CHARACTER DO CHADA
};
static_assert(std::size(kRingD) == 2);

constexpr char16_t kRingE[] = {
    0x0E40,  // THAI CHARACTER SARA E
    0x0E41,  // THAI CHARACTER SARA AE
    0x0E47,  // THAI CHARACTER MAITAIKHU
};
static_assert(std::size(kRingE) == 3);

constexpr char16_t kRingF[] = {
    0x0E1D,  // THAI CHARACTER FO FA
    0x0E1F,  // THAI CHARACTER FO FAN
};
static_assert(std::size(kRingF) == 2);

constexpr char16_t kRingH[] = {
    0x0E2B,  // THAI CHARACTER HO HIP
    0x0E2E,  // THAI CHARACTER HO NOKHUK
};
static_assert(std::size(kRingH) == 2);

constexpr char16_t kRingI[] = {
    0x0E34,  // THAI CHARACTER SARA I
    0x0E35,  // THAI CHARACTER SARA II
};
static_assert(std::size(kRingI) == 2);

constexpr char16_t kRingK[] = {
    0x0E04,  // THAI CHARACTER KHO KHWAI
    0x0E02,  // THAI CHARACTER KHO KHAI
    0x0E06,  // THAI CHARACTER KHO RAKHANG
    0x0E01,  // THAI CHARACTER KO KAI
    0x0E05,  // THAI CHARACTER KHO KHON
};
static_assert(std::size(kRingK) == 5);

constexpr char16_t kRingL[] = {
    0x0E25,  // THAI CHARACTER LO LING
    0x0E2C,  // THAI CHARACTER LO CHULA
};
static_assert(std::size(kRingL) == 2);

constexpr char16_t kRingN[] = {
    0x0E19,  // THAI CHARACTER NO NU
    0x0E13,  // THAI CHARACTER NO NEN
    0x0E07,  // THAI CHARACTER NGO NGU
};
static_assert(std::size(kRingN) == 3);

constexpr char16_t kRingO[] = {
    0x0E42,  // THAI CHARACTER SARA O
    0x0E2D,  // THAI CHARACTER O ANG
    0x0E47,  // THAI CHARACTER MAITAIKHU
};
static_assert(std::size(kRingO) == 3);

constexpr char16_t kRingP[] = {
    0x0E1B,  // THAI CHARACTER PO PLA
    0x0E1C,  // THAI CHARACTER PHO PHUNG
    0x0E1E,  // THAI CHARACTER PHO PHAN
    0x0E20,  // THAI CHARACTER PHO SAMPHAO
};
static_assert(std::size(kRingP) == 4);

constexpr char16_t kRingQ[] = {
    0x0E46,  // THAI CHARACTER MAIYAMOK
    0x0E50,  // THAI DIGIT ZERO
};
static_assert(std::size(kRingQ) == 2);

constexpr char16_t kRingR[] = {
    0x0E23,  // THAI CHARACTER RO RUA
    0x0E24,  // THAI CHARACTER RU
    0x0E26,  // THAI CHARACTER LU
};
static_assert(std::size(kRingR) == 3);

constexpr char16_t kRingS[] = {
    0x0E2A,  // THAI CHARACTER SO SUA
    0x0E28,  // THAI CHARACTER SO SALA
    0x0E0B,  // THAI CHARACTER SO SO
    0x0E29,  // THAI CHARACTER SO RUSI
};
static_assert(std::size(kRingS) == 4);

constexpr char16_t kRingT[] = {
    0x0E15,  // THAI CHARACTER TO TAO
    0x0E17,  // THAI CHARACTER THO THAHAN
    0x0E16,  // THAI CHARACTER THO THUNG
    0x0E18,  // THAI CHARACTER THO THONG
    0x0E0F,  // THAI CHARACTER TO PATAK
    0x0E10,  // THAI CHARACTER THO THAN
    0x0E12,  // THAI CHARACTER THO PHUTHAO
    0x0E11,  // THAI CHARACTER THO NANGMONTHO
};
static_assert(std::size(kRingT) == 8);

constexpr char16_t kRingU[] = {
    0x0E36,  // THAI CHARACTER SARA UE
    0x0E37,  // THAI CHARACTER SARA UEE
    0x0E38,  // THAI CHARACTER SARA U
    0x0E39,  // THAI CHARACTER SARA UU
    0x0E45,  // THAI CHARACTER LAKKHANGYAO
};
static_assert(std::size(kRingU) == 5);

constexpr char16_t kRingX[] = {
    0x0E48,  // THAI CHARACTER MAI EK
    0x0E49,  // THAI CHARACTER MAI THO
    0x0E4A,  // THAI CHARACTER MAI TRI
    0x0E4B,  // THAI CHARACTER MAI CHATTAWA
    0x0E4C,  // THAI CHARACTER THANTHAKHAT
    0x0E2F,  // THAI CHARACTER PAIYANNOI
    0x0E5A,  // THAI CHARACTER ANGKHANKHU
    0x0E31,  // THAI CHARACTER MAI HAN-AKAT
    0x0E47,  // THAI CHARACTER MAITAIKHU
};
static_assert(std::size(kRingX) == 9);

constexpr char16_t kRingY[] = {
    0x0E22,  // THAI CHARACTER YO YAK
    0x0E0D,  // THAI CHARACTER YO YING
};
static_assert(std::size(kRingY) == 2);

constexpr char16_t kRingZ[] = {
    0x0E50,  // THAI DIGIT ZERO
    0x0E51,  // THAI DIGIT ONE
    0x0E52,  // THAI DIGIT TWO
    0x0E53,  // THAI DIGIT THREE
    0x0E54,  // THAI DIGIT FOUR
    0x0E55,  // THAI DIGIT FIVE
    0x0E56,  // THAI DIGIT SIX
    0x0E57,  // THAI DIGIT SEVEN
    0x0E58,  // THAI DIGIT EIGHT
    0x0E59,  // THAI DIGIT NINE
};
static_assert(std::size(kRingZ) == 10);

constexpr std::span<const char16_t> kPlain{};
// clang-format on

}  // namespace

// clang-format off
constexpr std::array<RomanizedKey, 31> RomanizedKeyTable = {{
    {'1', 0x0E48, kPlain},  // THAI CHARACTER MAI EK
    {'2', 0x0E49, kPlain},  // THAI CHARACTER MAI THO
    {'3', 0x0E4A, kPlain},  // THAI CHARACTER MAI TRI
    {'4', 0x0E4B, kPlain},  // THAI CHARACTER MAI CHATTAWA
    {'5', 0x0E4C, kPlain},  // THAI CHARACTER THANTHAKHAT
    {'a', 0x0E30, kRingA},  // THAI CHARACTER SARA A
    {'b', 0x0E1A, kPlain},  // THAI CHARACTER BO BAIMAI
    {'c', 0x0E0A, kRingC},  // THAI CHARACTER CHO CHANG
    {'d', 0x0E14, kRingD},  // THAI CHARACTER DO DEK
    {'e', 0x0E40, kRingE},  // THAI CHARACTER SARA E
    {'f', 0x0E1D, kRingF},  // THAI CHARACTER FO FA
    {'g', 0x0E01, kPlain},  // THAI CHARACTER KO KAI
    {'h', 0x0E2B, kRingH},  // THAI CHARACTER HO HIP
    {'i', 0x0E34, kRingI},  // THAI CHARACTER SARA I
    {'j', 0x0E08, kPlain},  // THAI CHARACTER CHO CHAN
    {'k', 0x0E04, kRingK},  // THAI CHARACTER KHO KHWAI
    {'l', 0x0E25, kRingL},  // THAI CHARACTER LO LING
    {'m', 0x0E21, kPlain},  // THAI CHARACTER MO MA
    {'n', 0x0E19, kRingN},  // THAI CHARACTER NO NU
    {'o', 0x0E42, kRingO},  // THAI CHARACTER SARA O
    {'p', 0x0E1B, kRingP},  // THAI CHARACTER PO PLA
    {'q', 0x0E46, kRingQ},  // THAI CHARACTER MAIYAMOK
    {'r', 0x0E23, kRingR},  // THAI CHARACTER RO RUA
    {'s', 0x0E2A, kRingS},  // THAI CHARACTER SO SUA
    {'t', 0x0E15, kRingT},  // THAI CHARACTER TO TAO
    {'u', 0x0E36, kRingU},  // THAI CHARACTER SARA UE
    {'v', 0x0E2D, kPlain},  // THAI CHARACTER O ANG
    {'w', 0x0E27, kPlain},  // THAI CHARACTER WO WAEN
    {'x', 0x0E48, kRingX},  // THAI CHARACTER MAI EK
    {'y', 0x0E22, kRingY},  // THAI CHARACTER YO YAK
    {'z', 0x0E50, kRingZ},  // THAI DIGIT ZERO
}};
// clang-format on

namespace {

// std::array fills missing rows with zeros, so the row count alone proves nothing: check that
// every row is filled, keys are distinct, and each ring begins with its base.
constexpr bool TableIsWellFormed() {
    std::size_t rings = 0;
    for (std::size_t i = 0; i < RomanizedKeyTable.size(); ++i) {
        const RomanizedKey& row = RomanizedKeyTable[i];
        if (row.key <= 0x20 || row.key >= 0x7F || row.base == 0) return false;
        if (i > 0 && RomanizedKeyTable[i - 1].key >= row.key) return false;
        if (!row.ring.empty()) {
            if (row.ring.front() != row.base || row.ring.size() < 2) return false;
            ++rings;
        }
    }
    return rings == 20;
}
static_assert(TableIsWellFormed());

std::optional<char16_t> Successor(std::span<const char16_t> ring, char16_t prev) {
    const auto it = std::find(ring.begin(), ring.end(), prev);
    if (it == ring.end()) return std::nullopt;
    return std::next(it) == ring.end() ? ring.front() : *std::next(it);
}

// Backspace and space are decided before the caret is looked at.  Returns the outcome when the
// key ends here.
std::optional<KeyOutcome> BackspaceOrSpace(bool empty, char key, bool& decidePending) {
    if (key == kKeyBackspace) {
        if (empty) {
            decidePending = false;
            return KeyOutcome{};
        }
        // The control deletes; the decide flag survives.
        return KeyOutcome{.keyLeft = kKeyBackspace};
    }
    if (key == kKeySpace && !empty) {
        // The first space fixes the last character; the second types a real space.
        decidePending = !decidePending;
        return KeyOutcome{.keyLeft = decidePending ? kKeyNone : kKeySpace};
    }
    return std::nullopt;
}

// The ring member after `prev` that may follow `cellBefore` (the cell up to, not including,
// prev) under the check; nothing when only prev itself may.
std::optional<char16_t> CheckedSuccessor(std::span<const char16_t> ring, char16_t prev,
                                         std::u16string_view cellBefore,
                                         SequenceCheckLevel level) {
    std::optional<char16_t> next = Successor(ring, prev);
    for (std::size_t tried = 0; next && *next != prev && tried < ring.size(); ++tried) {
        if (CheckTypedChar(cellBefore, *next, level).kind == SequenceVerdict::Kind::Accept)
            return next;
        next = Successor(ring, *next);
    }
    return std::nullopt;
}

// The unit before `caret` becomes `unit`, the caret after it.
void ReplaceBeforeCaret(TextControl& control, Position caret, char16_t unit) {
    control.SetSelStart(caret - 1);
    control.SetSelLength(1);
    ReplaceAndMoveOn(control, std::u16string_view(&unit, 1));
}

// With the caret at `caret`, nothing selected and `prev` the unit before it: types the key's
// character, stepping prev through the key's ring when it is a member.
KeyOutcome TypeFromTable(TextControl& control, char key, bool& decidePending, Position caret,
                         std::optional<char16_t> prev, SequenceCheckLevel check) {
    const RomanizedKey* entry = FindRomanizedKey(key);
    // A pending decide means prev is final, so a ring key starts a new character.
    std::optional<char16_t> next;
    if (entry && !entry->ring.empty() && !decidePending && prev)
        next = Successor(entry->ring, *prev);
    decidePending = false;
    if (!entry) return {.keyLeft = key};

    TypedChar typed;
    if (!next) {
        typed = TypeCharChecked(control, entry->base, check);
    } else if (check == SequenceCheckLevel::Off) {
        ReplaceBeforeCaret(control, caret, *next);
        typed.beforeCaret = *next;
    } else {
        std::u16string cell = control.TextBeforeCaret(kCellContext + 1);
        if (!cell.empty()) cell.pop_back();  // prev itself
        if (const auto allowed = CheckedSuccessor(entry->ring, *prev, cell, check)) {
            ReplaceBeforeCaret(control, caret, *allowed);
            typed.beforeCaret = *allowed;
        } else {
            typed.refusal = Refusal::NoRingMemberFits;
        }
    }
    KeyOutcome outcome{.refusal = typed.refusal};
    // The next press of this key replaces what it typed only while that is in its ring.
    if (std::find(entry->ring.begin(), entry->ring.end(), typed.beforeCaret) != entry->ring.end())
        outcome.composingEnd = control.SelStart();
    return outcome;
}

}  // namespace

const RomanizedKey* FindRomanizedKey(char key) {
    const auto it = std::find_if(RomanizedKeyTable.begin(), RomanizedKeyTable.end(),
                                 [key](const RomanizedKey& row) { return row.key == key; });
    return it == RomanizedKeyTable.end() ? nullptr : &*it;
}

KeyOutcome RomanizedInputKey(TextControl& control, char key, bool& decidePending,
                             SequenceCheckLevel check) {
    const bool empty = control.IsEmpty();
    if (const auto handled = BackspaceOrSpace(empty, key, decidePending)) return *handled;
    if (empty) decidePending = false;
    // A typed key never replaces a selection here: it goes after it.
    CollapseToEnd(control);
    const Position caret = control.SelStart();
    std::optional<char16_t> prev;
    // Only when caret > 0: at 0 the read would land on the character after the caret.
    if (!empty && caret > 0) prev = control.CharBeforeCaret();
    return TypeFromTable(control, key, decidePending, caret, prev, check);
}

KeyOutcome RomanizedInputKeyFindBox(TextControl& control, char key, bool& decidePending,
                                    SequenceCheckLevel check) {
    // In a find box every key, Backspace and space included, acts at the start of the selection.
    control.SetSelLength(0);
    const bool empty = control.IsEmpty();
    if (const auto handled = BackspaceOrSpace(empty, key, decidePending)) return *handled;
    if (empty) decidePending = false;
    const Position caret = control.SelStart();
    std::optional<char16_t> prev;
    if (caret > 0) prev = control.CharBeforeCaret();
    return TypeFromTable(control, key, decidePending, caret, prev, check);
}

}  // namespace quenra

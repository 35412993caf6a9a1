// The Thai input sequence check: the class of every character, the table of what a typed class
// does after the class before it, and the mends a Thai keyboard makes to the cell being built.
//
// The classes and the table are those of WTT 2.0.  Where the standard leaves something open, the
// reading of libthai, which the Thai input methods of free desktops are built on, is kept, because
// users meet the check there:
//   - code points of the Thai block that TIS-620 lacks (the unassigned ones, which libthai can't
//     take at all) take no marks, like Latin letters and the Thai signs and digits;
//   - the mends: which ones are made, and that they are made at the basic level too, with the
//     result judged at the chosen level;
//   - the cell before the caret: sara am counts as the cell's vowel, with the consonant and tone
//     mark before it in the cell.
#include "ime/SequenceCheck.h"

#include <cstddef>
#include <utility>

#include "encoding/ThaiBlock.h"

namespace quenra {

namespace {

using C = ThaiCharClass;

constexpr char16_t kRu = 0x0E24;           // THAI CHARACTER RU
constexpr char16_t kLu = 0x0E26;           // THAI CHARACTER LU
constexpr char16_t kSaraAa = 0x0E32;       // THAI CHARACTER SARA AA
constexpr char16_t kSaraAm = 0x0E33;       // THAI CHARACTER SARA AM
constexpr char16_t kLakkhangyao = 0x0E45;  // THAI CHARACTER LAKKHANGYAO
constexpr char16_t kMaitaikhu = 0x0E47;    // THAI CHARACTER MAITAIKHU
constexpr char16_t kThanthakhat = 0x0E4C;  // THAI CHARACTER THANTHAKHAT
constexpr char16_t kNikhahit = 0x0E4D;     // THAI CHARACTER NIKHAHIT

// clang-format off
constexpr ThaiCharClass kThaiBlockClasses[] = {
    C::Non,    // U+0E00 (unassigned)
    C::Cons,   // U+0E01 THAI CHARACTER KO KAI
    C::Cons,   // U+0E02 THAI CHARACTER KHO KHAI
    C::Cons,   // U+0E03 THAI CHARACTER KHO KHUAT
    C::Cons,   // U+0E04 THAI CHARACTER KHO KHWAI
    C::Cons,   // U+0E05 THAI CHARACTER KHO KHON
    C::Cons,   // U+0E06 THAI CHARACTER KHO RAKHANG
    C::Cons,   // U+0E07 THAI CHARACTER NGO NGU
    C::Cons,   // U+0E08 THAI CHARACTER CHO CHAN
    C::Cons,   // U+0E09 THAI CHARACTER CHO CHING
    C::Cons,   // U+0E0A THAI CHARACTER CHO CHANG
    C::Cons,   // U+0E0B THAI CHARACTER SO SO
    C::Cons,   // U+0E0C THAI CHARACTER CHO CHOE
    C::Cons,   // U+0E0D THAI CHARACTER YO YING
    C::Cons,   // U+0E0E THAI CHARACTER DO CHADA
    C::Cons,   // U+0E0F THAI CHARACTER TO PATAK
    C::Cons,   // U+0E10 THAI CHARACTER THO THAN
    C::Cons,   // U+0E11 THAI CHARACTER THO NANGMONTHO
    C::Cons,   // U+0E12 THAI CHARACTER THO PHUTHAO
    C::Cons,   // U+0E13 THAI CHARACTER NO NEN
    C::Cons,   // U+0E14 THAI CHARACTER DO DEK
    C::Cons,   // U+0E15 THAI CHARACTER TO TAO
    C::Cons,   // U+0E16 THAI CHARACTER THO THUNG
    C::Cons,   // U+0E17 THAI CHARACTER THO THAHAN
    C::Cons,   // U+0E18 THAI CHARACTER THO THONG
    C::Cons,   // U+0E19 THAI CHARACTER NO NU
    C::Cons,   // U+0E1A THAI CHARACTER BO BAIMAI
    C::Cons,   // U+0E1B THAI CHARACTER PO PLA
    C::Cons,   // U+0E1C THAI CHARACTER PHO PHUNG
    C::Cons,   // U+0E1D THAI CHARACTER FO FA
    C::Cons,   // U+0E1E THAI CHARACTER PHO PHAN
    C::Cons,   // U+0E1F THAI CHARACTER FO FAN
    C::Cons,   // U+0E20 THAI CHARACTER PHO SAMPHAO
    C::Cons,   // U+0E21 THAI CHARACTER MO MA
    C::Cons,   // U+0E22 THAI CHARACTER YO YAK
    C::Cons,   // U+0E23 THAI CHARACTER RO RUA
    C::Fv3,    // U+0E24 THAI CHARACTER RU
    C::Cons,   // U+0E25 THAI CHARACTER LO LING
    C::Fv3,    // U+0E26 THAI CHARACTER LU
    C::Cons,   // U+0E27 THAI CHARACTER WO WAEN
    C::Cons,   // U+0E28 THAI CHARACTER SO SALA
    C::Cons,   // U+0E29 THAI CHARACTER SO RUSI
    C::Cons,   // U+0E2A THAI CHARACTER SO SUA
    C::Cons,   // U+0E2B THAI CHARACTER HO HIP
    C::Cons,   // U+0E2C THAI CHARACTER LO CHULA
    C::Cons,   // U+0E2D THAI CHARACTER O ANG
    C::Cons,   // U+0E2E THAI CHARACTER HO NOKHUK
    C::Non,    // U+0E2F THAI CHARACTER PAIYANNOI
    C::Fv1,    // U+0E30 THAI CHARACTER SARA A
    C::Av2,    // U+0E31 THAI CHARACTER MAI HAN-AKAT
    C::Fv1,    // U+0E32 THAI CHARACTER SARA AA
    C::Fv1,    // U+0E33 THAI CHARACTER SARA AM
    C::Av1,    // U+0E34 THAI CHARACTER SARA I
    C::Av3,    // U+0E35 THAI CHARACTER SARA II
    C::Av2,    // U+0E36 THAI CHARACTER SARA UE
    C::Av3,    // U+0E37 THAI CHARACTER SARA UEE
    C::Bv1,    // U+0E38 THAI CHARACTER SARA U
    C::Bv2,    // U+0E39 THAI CHARACTER SARA UU
    C::Bd,     // U+0E3A THAI CHARACTER PHINTHU
    C::Non,    // U+0E3B (unassigned)
    C::Non,    // U+0E3C (unassigned)
    C::Non,    // U+0E3D (unassigned)
    C::Non,    // U+0E3E (unassigned)
    C::Non,    // U+0E3F THAI CURRENCY SYMBOL BAHT
    C::Lv,     // U+0E40 THAI CHARACTER SARA E
    C::Lv,     // U+0E41 THAI CHARACTER SARA AE
    C::Lv,     // U+0E42 THAI CHARACTER SARA O
    C::Lv,     // U+0E43 THAI CHARACTER SARA AI MAIMUAN
    C::Lv,     // U+0E44 THAI CHARACTER SARA AI MAIMALAI
    C::Fv2,    // U+0E45 THAI CHARACTER LAKKHANGYAO
    C::Non,    // U+0E46 THAI CHARACTER MAIYAMOK
    C::Ad2,    // U+0E47 THAI CHARACTER MAITAIKHU
    C::Tone,   // U+0E48 THAI CHARACTER MAI EK
    C::Tone,   // U+0E49 THAI CHARACTER MAI THO
    C::Tone,   // U+0E4A THAI CHARACTER MAI TRI
    C::Tone,   // U+0E4B THAI CHARACTER MAI CHATTAWA
    C::Ad1,    // U+0E4C THAI CHARACTER THANTHAKHAT
    C::Ad1,    // U+0E4D THAI CHARACTER NIKHAHIT
    C::Ad3,    // U+0E4E THAI CHARACTER YAMAKKAN
    C::Non,    // U+0E4F THAI CHARACTER FONGMAN
    C::Non,    // U+0E50 THAI DIGIT ZERO
    C::Non,    // U+0E51 THAI DIGIT ONE
    C::Non,    // U+0E52 THAI DIGIT TWO
    C::Non,    // U+0E53 THAI DIGIT THREE
    C::Non,    // U+0E54 THAI DIGIT FOUR
    C::Non,    // U+0E55 THAI DIGIT FIVE
    C::Non,    // U+0E56 THAI DIGIT SIX
    C::Non,    // U+0E57 THAI DIGIT SEVEN
    C::Non,    // U+0E58 THAI DIGIT EIGHT
    C::Non,    // U+0E59 THAI DIGIT NINE
    C::Non,    // U+0E5A THAI CHARACTER ANGKHANKHU
    C::Non,    // U+0E5B THAI CHARACTER KHOMUT
    C::Non,    // U+0E5C (unassigned)
    C::Non,    // U+0E5D (unassigned)
    C::Non,    // U+0E5E (unassigned)
    C::Non,    // U+0E5F (unassigned)
    C::Non,    // U+0E60 (unassigned)
    C::Non,    // U+0E61 (unassigned)
    C::Non,    // U+0E62 (unassigned)
    C::Non,    // U+0E63 (unassigned)
    C::Non,    // U+0E64 (unassigned)
    C::Non,    // U+0E65 (unassigned)
    C::Non,    // U+0E66 (unassigned)
    C::Non,    // U+0E67 (unassigned)
    C::Non,    // U+0E68 (unassigned)
    C::Non,    // U+0E69 (unassigned)
    C::Non,    // U+0E6A (unassigned)
    C::Non,    // U+0E6B (unassigned)
    C::Non,    // U+0E6C (unassigned)
    C::Non,    // U+0E6D (unassigned)
    C::Non,    // U+0E6E (unassigned)
    C::Non,    // U+0E6F (unassigned)
    C::Non,    // U+0E70 (unassigned)
    C::Non,    // U+0E71 (unassigned)
    C::Non,    // U+0E72 (unassigned)
    C::Non,    // U+0E73 (unassigned)
    C::Non,    // U+0E74 (unassigned)
    C::Non,    // U+0E75 (unassigned)
    C::Non,    // U+0E76 (unassigned)
    C::Non,    // U+0E77 (unassigned)
    C::Non,    // U+0E78 (unassigned)
    C::Non,    // U+0E79 (unassigned)
    C::Non,    // U+0E7A (unassigned)
    C::Non,    // U+0E7B (unassigned)
    C::Non,    // U+0E7C (unassigned)
    C::Non,    // U+0E7D (unassigned)
    C::Non,    // U+0E7E (unassigned)
    C::Non,    // U+0E7F (unassigned)
};
// clang-format on
static_assert(std::size(kThaiBlockClasses) == kThaiBlockSize,
              "one class per code point of U+0E00-U+0E7F");

// What a typed character does after the one before it.
enum class Op : std::uint8_t {
    Xc,  // a control: not displayed, always taken
    Ac,  // accept: starts a new cell
    Cp,  // compose: joins the previous character's cell
    Sr,  // refused in strict mode only
    Rj,  // refused
};

// Rows: the class before; columns: the class typed.  Same order as ThaiCharClass.
// clang-format off
constexpr Op kRules[kThaiCharClassCount][kThaiCharClassCount] = {
    //          Ctrl     Non      Cons     Lv       Fv1      Fv2      Fv3      Bv1      Bv2      Bd       Tone     Ad1      Ad2      Ad3      Av1      Av2      Av3
    /* Ctrl */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Non  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Cons */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Ac,  Op::Cp,  Op::Cp,  Op::Cp,  Op::Cp,  Op::Cp,  Op::Cp,  Op::Cp,  Op::Cp,  Op::Cp,  Op::Cp},
    /* Lv   */ {Op::Xc,  Op::Sr,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Sr,  Op::Sr,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Fv1  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Fv2  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Fv3  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Ac,  Op::Sr,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Bv1  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Cp,  Op::Cp,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Bv2  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Cp,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Bd   */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Tone */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Ad1  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Ad2  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Ad3  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Av1  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Cp,  Op::Cp,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Av2  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Cp,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
    /* Av3  */ {Op::Xc,  Op::Ac,  Op::Ac,  Op::Ac,  Op::Sr,  Op::Sr,  Op::Ac,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Cp,  Op::Rj,  Op::Cp,  Op::Rj,  Op::Rj,  Op::Rj,  Op::Rj},
};
// clang-format on

constexpr bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

constexpr ThaiCharClass ClassOf(char16_t c) {
    if (IsInThaiBlock(c)) return kThaiBlockClasses[c - kThaiBlockFirst];
    return IsControl(c) ? C::Ctrl : C::Non;
}

constexpr Op RuleFor(char16_t previous, char16_t typed) {
    return kRules[static_cast<int>(ClassOf(previous))][static_cast<int>(ClassOf(typed))];
}

constexpr bool Allowed(Op op, SequenceCheckLevel level) {
    switch (level) {
        case SequenceCheckLevel::Off:
            return true;
        case SequenceCheckLevel::Basic:
            return op != Op::Rj;
        case SequenceCheckLevel::Strict:
            return op != Op::Rj && op != Op::Sr;
    }
    return true;
}

using Place = ThaiCellPlace;

constexpr Place PlaceOf(char16_t c) {
    if (c == kMaitaikhu || c == kNikhahit) return Place::Either;
    if (c == kThanthakhat) return Place::Top;
    switch (ClassOf(c)) {
        case C::Bv1:
        case C::Bv2:
        case C::Bd:
            return Place::Below;
        case C::Av1:
        case C::Av2:
        case C::Av3:
        case C::Ad3:
            return Place::Above;
        case C::Tone:
            return Place::Top;
        default:
            return Place::Base;
    }
}

// The display cell that ends at the caret: its base character, what sits on its vowel level
// (above or below; sara am counts here, its nikhahit being part of the cell), and its top mark.
// 0 where the cell has none.
struct Cell {
    char16_t base = 0;
    char16_t vowel = 0;
    char16_t top = 0;
};

Cell CellBeforeCaret(std::u16string_view before) {
    Cell cell;
    std::size_t pos = before.size();
    while (pos > 0) {
        const char16_t c = before[--pos];
        switch (PlaceOf(c)) {
            case Place::Base:
                (c == kSaraAm ? cell.vowel : cell.base) = c;
                break;
            case Place::Above:
                // A maitaikhu or nikhahit met first was over this vowel, not on its level.
                if (cell.vowel != 0 && PlaceOf(cell.vowel) == Place::Either) cell.top = cell.vowel;
                cell.vowel = c;
                break;
            case Place::Below:
                cell.vowel = c;
                break;
            case Place::Top:
                cell.top = c;
                break;
            case Place::Either:
                (cell.vowel == 0 ? cell.vowel : cell.top) = c;
                break;
        }
        if (pos == 0) break;
        const char16_t previous = before[pos - 1];
        if (RuleFor(previous, before[pos]) == Op::Cp) continue;
        // Sara am draws its nikhahit over the consonant before it, and over that consonant's
        // tone mark: both belong to its cell.
        const bool amWithoutBase = cell.vowel == kSaraAm && cell.base == 0;
        if (amWithoutBase && ClassOf(previous) == C::Tone && cell.top == 0) continue;
        if (amWithoutBase && ClassOf(previous) == C::Cons) continue;
        break;
    }
    return cell;
}

SequenceVerdict Correct(int replaceBefore, std::u16string text) {
    return {SequenceVerdict::Kind::Correct, replaceBefore, std::move(text)};
}

}  // namespace

ThaiCellPlace CellPlaceOf(char16_t c) { return PlaceOf(c); }

ThaiCharClass ClassOfChar(char16_t c) {
    return ClassOf(c);
}

bool SequenceAccepts(char16_t previous, char16_t typed, SequenceCheckLevel level) {
    return Allowed(RuleFor(previous, typed), level);
}

SequenceVerdict CheckTypedChar(std::u16string_view before, char16_t typed,
                               SequenceCheckLevel level) {
    const SequenceVerdict accept{SequenceVerdict::Kind::Accept, 0, std::u16string(1, typed)};
    if (level == SequenceCheckLevel::Off) return accept;

    const Cell cell = CellBeforeCaret(before);
    const auto accepts = [level](char16_t previous, char16_t next) {
        return SequenceAccepts(previous, next, level);
    };
    // The character the typed one follows in the cell; sara am always ends its cell.
    const char16_t last = cell.vowel == kSaraAm ? kSaraAm
                          : cell.top != 0       ? cell.top
                          : cell.vowel != 0     ? cell.vowel
                                                : cell.base;

    // Spellings a keyboard cannot type directly: ฤ or ฦ with a long vowel takes lakkhangyao,
    // and nikhahit followed by sara aa is sara am.
    if ((last == kRu || last == kLu) && typed == kSaraAa) return Correct(1, {last, kLakkhangyao});
    if (last == kNikhahit && typed == kSaraAa) return Correct(1, {kSaraAm});

    if (accepts(last, typed)) return accept;

    // Units of the cell after its base, the ones a mend may rewrite.
    const int marks = (cell.vowel != 0 ? 1 : 0) + (cell.top != 0 ? 1 : 0);
    const Place place = PlaceOf(typed);
    if (place == Place::Top || place == Place::Either) {
        // A second top mark replaces the first.
        if (cell.vowel != 0 && accepts(cell.vowel, typed)) {
            if (cell.top == 0) return accept;
            return Correct(1, {typed});
        }
        // A top mark the vowel can't carry goes on the base instead, keeping a sara am after it.
        if (accepts(cell.base, typed) && (cell.vowel != kSaraAm || accepts(typed, kSaraAm))) {
            std::u16string text(1, typed);
            if (cell.vowel == kSaraAm) text += kSaraAm;
            return Correct(marks, std::move(text));
        }
        if (place == Place::Top) return {SequenceVerdict::Kind::Refuse, 0, {}};
    }
    if (place != Place::Base && accepts(cell.base, typed)) {
        // A vowel replaces the cell's vowel; a tone mark typed before it is put after it.
        std::u16string text(1, typed);
        if (cell.top != 0 && accepts(typed, cell.top)) text += cell.top;
        return Correct(marks, std::move(text));
    }
    return {SequenceVerdict::Kind::Refuse, 0, {}};
}

}  // namespace quenra

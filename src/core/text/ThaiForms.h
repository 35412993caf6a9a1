// Thai text that draws like a standard spelling but is made of other characters: two sara e
// for sara ae, nikhahit and sara aa for sara am, a tone mark typed before the vowel of its
// consonant, a mark typed twice, a mark with no consonant under it.  Such text looks right and
// is not: search, sorting and spell checking do not see the word it shows.
//
// The character classes and the place of each mark in its cell are the input sequence check's
// (ime/SequenceCheck.h); the order within a cell and which mark wins when two claim one place
// are libthai's (th_normalize): below and above vowels first, then the tone mark or top
// diacritic, one of each place, the later one winning.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quenra {

enum class ThaiLookAlike {
    DoubleSaraE,      // เเ drawn as แ
    SplitSaraAm,      // ํ + า drawn as ำ
    ToneBeforeVowel,  // ก่ิ for กิ่
    DoubledMark,      // a second mark of a place already taken (กิิ, ก่้)
    OrphanMark,       // a mark with no consonant to sit on
};

struct ThaiLookAlikeSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    ThaiLookAlike kind = ThaiLookAlike::DoubleSaraE;
    bool operator==(const ThaiLookAlikeSpan&) const = default;
};

// What is wrong, in a sentence for a tooltip.
std::u16string_view DescribeLookAlike(ThaiLookAlike kind);

// The look-alike sequences of `text`, in order.
std::vector<ThaiLookAlikeSpan> FindThaiLookAlikes(std::u16string_view text);

struct NormalisedThai {
    std::u16string text;
    std::size_t changes = 0;  // sequences rewritten
};

// `text` with every look-alike written in its standard form (orphan marks, which have no
// standard form, stay as they are).  Text without look-alikes comes back unchanged.
NormalisedThai NormaliseThai(std::u16string_view text);

}  // namespace quenra

// Direct input: the Kedmanee keymap as the characters a Japanese or a US keyboard delivers, and
// the key handler that types them into any text control.
#include "ime/DirectInput.h"

#include <array>
#include <iterator>

#include "editing/Idioms.h"
#include "ime/ThaiTyping.h"

namespace quenra {

namespace {

struct CommonKey {
    char key;
    char16_t thai;
};

// clang-format off
// Keys that give the same Thai character on both keyboards.
constexpr CommonKey kCommonKeys[] = {
    {'#',  0x0E52},  // THAI DIGIT TWO
    {'$',  0x0E53},  // THAI DIGIT THREE
    {'%',  0x0E54},  // THAI DIGIT FOUR
    {',',  0x0E21},  // THAI CHARACTER MO MA
    {'-',  0x0E02},  // THAI CHARACTER KHO KHAI
    {'.',  0x0E43},  // THAI CHARACTER SARA AI MAIMUAN
    {'/',  0x0E1D},  // THAI CHARACTER FO FA
    {'0',  0x0E08},  // THAI CHARACTER CHO CHAN
    {'1',  0x0E45},  // THAI CHARACTER LAKKHANGYAO
    {'4',  0x0E20},  // THAI CHARACTER PHO SAMPHAO
    {'5',  0x0E16},  // THAI CHARACTER THO THUNG
    {'6',  0x0E38},  // THAI CHARACTER SARA U
    {'7',  0x0E36},  // THAI CHARACTER SARA UE
    {'8',  0x0E04},  // THAI CHARACTER KHO KHWAI
    {'9',  0x0E15},  // THAI CHARACTER TO TAO
    {';',  0x0E27},  // THAI CHARACTER WO WAEN
    {'<',  0x0E12},  // THAI CHARACTER THO PHUTHAO
    {'>',  0x0E2C},  // THAI CHARACTER LO CHULA
    {'?',  0x0E26},  // THAI CHARACTER LU
    {'A',  0x0E24},  // THAI CHARACTER RU
    {'C',  0x0E09},  // THAI CHARACTER CHO CHING
    {'D',  0x0E0F},  // THAI CHARACTER TO PATAK
    {'E',  0x0E0E},  // THAI CHARACTER DO CHADA
    {'F',  0x0E42},  // THAI CHARACTER SARA O
    {'G',  0x0E0C},  // THAI CHARACTER CHO CHOE
    {'H',  0x0E47},  // THAI CHARACTER MAITAIKHU
    {'I',  0x0E13},  // THAI CHARACTER NO NEN
    {'J',  0x0E4B},  // THAI CHARACTER MAI CHATTAWA
    {'K',  0x0E29},  // THAI CHARACTER SO RUSI
    {'L',  0x0E28},  // THAI CHARACTER SO SALA
    {'N',  0x0E4C},  // THAI CHARACTER THANTHAKHAT
    {'O',  0x0E2F},  // THAI CHARACTER PAIYANNOI
    {'P',  0x0E0D},  // THAI CHARACTER YO YING
    {'Q',  0x0E50},  // THAI DIGIT ZERO
    {'R',  0x0E11},  // THAI CHARACTER THO NANGMONTHO
    {'S',  0x0E06},  // THAI CHARACTER KHO RAKHANG
    {'T',  0x0E18},  // THAI CHARACTER THO THONG
    {'U',  0x0E4A},  // THAI CHARACTER MAI TRI
    {'V',  0x0E2E},  // THAI CHARACTER HO NOKHUK
    {'Y',  0x0E4D},  // THAI CHARACTER NIKHAHIT
    {'\\', 0x0E03},  // THAI CHARACTER KHO KHUAT
    {'a',  0x0E1F},  // THAI CHARACTER FO FAN
    {'b',  0x0E34},  // THAI CHARACTER SARA I
    {'c',  0x0E41},  // THAI CHARACTER SARA AE
    {'d',  0x0E01},  // THAI CHARACTER KO KAI
    {'e',  0x0E33},  // THAI CHARACTER SARA AM
    {'f',  0x0E14},  // THAI CHARACTER DO DEK
    {'g',  0x0E40},  // THAI CHARACTER SARA E
    {'h',  0x0E49},  // THAI CHARACTER MAI THO
    {'i',  0x0E23},  // THAI CHARACTER RO RUA
    {'j',  0x0E48},  // THAI CHARACTER MAI EK
    {'k',  0x0E32},  // THAI CHARACTER SARA AA
    {'l',  0x0E2A},  // THAI CHARACTER SO SUA
    {'m',  0x0E17},  // THAI CHARACTER THO THAHAN
    {'n',  0x0E37},  // THAI CHARACTER SARA UEE
    {'o',  0x0E19},  // THAI CHARACTER NO NU
    {'p',  0x0E22},  // THAI CHARACTER YO YAK
    {'q',  0x0E46},  // THAI CHARACTER MAIYAMOK
    {'r',  0x0E1E},  // THAI CHARACTER PHO PHAN
    {'s',  0x0E2B},  // THAI CHARACTER HO HIP
    {'t',  0x0E30},  // THAI CHARACTER SARA A
    {'u',  0x0E35},  // THAI CHARACTER SARA II
    {'v',  0x0E2D},  // THAI CHARACTER O ANG
    {'w',  0x0E44},  // THAI CHARACTER SARA AI MAIMALAI
    {'x',  0x0E1B},  // THAI CHARACTER PO PLA
    {'y',  0x0E31},  // THAI CHARACTER MAI HAN-AKAT
    {'z',  0x0E1C},  // THAI CHARACTER PHO PHUNG
    {'|',  0x0E05},  // THAI CHARACTER KHO KHON
};
static_assert(std::size(kCommonKeys) == 68);

struct LayoutKey {
    char key;
    char16_t japanese;  // 0: the key passes through on this keyboard
    char16_t us;
};

// Punctuation sits on different keys of the two keyboards, so these keys differ.
constexpr LayoutKey kLayoutKeys[] = {
    {'"',  0x0E51, 0     },  // THAI DIGIT ONE                   | -
    {'&',  0x0E39, 0x0E3F},  // THAI CHARACTER SARA UU           | THAI CURRENCY SYMBOL BAHT
    {'\'', 0x0E3F, 0x0E07},  // THAI CURRENCY SYMBOL BAHT        | THAI CHARACTER NGO NGU
    {'(',  0x0E55, 0x0E56},  // THAI DIGIT FIVE                  | THAI DIGIT SIX
    {')',  0x0E56, 0x0E57},  // THAI DIGIT SIX                   | THAI DIGIT SEVEN
    {'*',  0,      0x0E55},  // -                                | THAI DIGIT FIVE
    {'+',  0x0E0B, 0x0E59},  // THAI CHARACTER SO SO             | THAI DIGIT NINE
    {':',  0x0E07, 0x0E0B},  // THAI CHARACTER NGO NGU           | THAI CHARACTER SO SO
    {'=',  0x0E58, 0x0E0A},  // THAI DIGIT EIGHT                 | THAI CHARACTER CHO CHANG
    {'@',  0x0E1A, 0     },  // THAI CHARACTER BO BAIMAI         | -
    {'[',  0x0E25, 0x0E1A},  // THAI CHARACTER LO LING           | THAI CHARACTER BO BAIMAI
    {']',  0,      0x0E25},  // -                                | THAI CHARACTER LO LING
    {'^',  0x0E0A, 0x0E39},  // THAI CHARACTER CHO CHANG         | THAI CHARACTER SARA UU
    {'_',  0,      0x0E58},  // -                                | THAI DIGIT EIGHT
    {'`',  0x0E10, 0     },  // THAI CHARACTER THO THAN          | -
    {'{',  0,      0x0E10},  // -                                | THAI CHARACTER THO THAN
    {'~',  0x0E59, 0     },  // THAI DIGIT NINE                  | -
};
// clang-format on
static_assert(std::size(kLayoutKeys) == 17);

constexpr std::size_t kAsciiKeys = 128;
using LayoutLookup = std::array<char16_t, kAsciiKeys>;

// Every key is printable ASCII and appears in only one row of one table.
constexpr bool KeysArePrintableAndDistinct() {
    std::array<bool, kAsciiKeys> seen{};
    auto claim = [&seen](char key) {
        if (key <= 0x20 || key >= 0x7F || seen[std::size_t(key)]) return false;
        seen[std::size_t(key)] = true;
        return true;
    };
    for (const CommonKey& row : kCommonKeys)
        if (!claim(row.key)) return false;
    for (const LayoutKey& row : kLayoutKeys)
        if (!claim(row.key)) return false;
    return true;
}
static_assert(KeysArePrintableAndDistinct());

constexpr LayoutLookup BuildLookup(DirectLayout layout) {
    LayoutLookup lookup{};
    for (const CommonKey& row : kCommonKeys) lookup[std::size_t(row.key)] = row.thai;
    for (const LayoutKey& row : kLayoutKeys)
        lookup[std::size_t(row.key)] = layout == UsLayout ? row.us : row.japanese;
    return lookup;
}

constexpr LayoutLookup kJapaneseLookup = BuildLookup(JapaneseLayout);
constexpr LayoutLookup kUsLookup = BuildLookup(UsLayout);

}  // namespace

char16_t DirectInputChar(char key, DirectLayout layout) {
    // Keys are signed 8-bit characters whatever the platform's char, so bytes 0x80 and above
    // never index the table.
    const int code = static_cast<signed char>(key);
    if (code < 0) return 0;
    const LayoutLookup& lookup = layout == UsLayout ? kUsLookup : kJapaneseLookup;
    return lookup[std::size_t(code)];
}

KeyOutcome DirectInputKey(TextControl& control, char key, DirectLayout layout,
                          SequenceCheckLevel check) {
    const bool empty = control.IsEmpty();
    // Every key acts at the end of the selection; a typed key never replaces selected text.
    CollapseToEnd(control);
    if (key == kKeyBackspace) return {.keyLeft = empty ? kKeyNone : kKeyBackspace};
    const char16_t thai = DirectInputChar(key, layout);
    if (thai == 0) return {.keyLeft = key};
    return {.refusal = TypeCharChecked(control, thai, check).refusal};
}

}  // namespace quenra

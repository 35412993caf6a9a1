#include "encoding/CodeTables.h"

#include "encoding/ByteClasses.h"

namespace quenra {

#include "encoding/CodeTablesData.inc"

namespace {

template <std::size_t N>
constexpr bool KeysAscend(const std::array<CodePair, N>& table, bool strictly) {
    for (std::size_t i = 1; i < N; ++i) {
        if (table[i].key < table[i - 1].key) return false;
        if (strictly && table[i].key == table[i - 1].key) return false;
    }
    return true;
}

// The table's value for every key; the first entry wins where several share a key.
template <std::size_t N>
constexpr std::array<std::uint16_t, 0x10000> BuildDirect(const std::array<CodePair, N>& table) {
    std::array<std::uint16_t, 0x10000> direct{};
    direct.fill(kNoEntry);
    for (std::size_t i = N; i-- > 0;) direct[table[i].key] = table[i].value;
    return direct;
}

}  // namespace

// A generated table that lost its order or some rows (the tail would be zero pairs) fails here.
static_assert(KeysAscend(kShiftJisToUnicodeTable, true));
static_assert(KeysAscend(kUnicodeToShiftJisTable, false));
static_assert(KeysAscend(kEucJpToUnicodeTable, true));
static_assert(kShiftJisToUnicodeTable.back().key == 0xFC4B);
static_assert(kUnicodeToShiftJisTable.back().key == 0xFFE5);
static_assert(kEucJpToUnicodeTable.front().key == 0x8EA1 &&
              kEucJpToUnicodeTable.back().key == 0xF4A6);
static_assert(KeysAscend(kEucJpX0212ToUnicodeTable, true));
static_assert(kEucJpX0212ToUnicodeTable.front().key == 0xA2AF &&
              kEucJpX0212ToUnicodeTable.back().key == 0xEDE3);

namespace detail {
constexpr std::array<std::uint16_t, 0x10000> kShiftJisToUnicodeDirect =
    BuildDirect(kShiftJisToUnicodeTable);
constexpr std::array<std::uint16_t, 0x10000> kUnicodeToShiftJisDirect =
    BuildDirect(kUnicodeToShiftJisTable);
constexpr std::array<std::uint16_t, 0x10000> kEucJpToUnicodeDirect =
    BuildDirect(kEucJpToUnicodeTable);

// An IBM extension code goes to the EUC-JP cell under which EucJpToUnicodeTable holds its
// character (0xFA56 U+FF07 -> 0xA2AF), else through the arithmetic by way of the character's
// first code outside the IBM rows, which is its NEC-selected twin in rows 0xED/0xEE (carried to
// EUC-JP rows 0xF9-0xFC, where code page 51932 keeps them) or a JIS X 0208 or NEC row 13 code.
constexpr std::array<std::uint16_t, kIbmLast - kIbmFirst + 1> BuildIbmToEucJp() {
    std::array<std::uint16_t, 0x10000> eucOfUnit{};
    for (const CodePair& e : kEucJpToUnicodeTable)
        if (eucOfUnit[e.value] == 0) eucOfUnit[e.value] = e.key;
    std::array<std::uint16_t, kIbmLast - kIbmFirst + 1> result{};
    for (unsigned code = kIbmFirst; code <= kIbmLast; ++code) {
        const std::uint16_t unit = kShiftJisToUnicodeDirect[code];
        if (unit == kNoEntry) continue;
        std::uint16_t& out = result[code - kIbmFirst];
        if (eucOfUnit[unit] != 0) {
            out = eucOfUnit[unit];
            continue;
        }
        std::size_t i = 0;
        for (std::size_t step = 8192; step > 0; step /= 2)  // lower bound of the unit
            if (i + step <= kUnicodeToShiftJisTable.size() &&
                kUnicodeToShiftJisTable[i + step - 1].key < unit)
                i += step;
        for (; i < kUnicodeToShiftJisTable.size() && kUnicodeToShiftJisTable[i].key == unit; ++i) {
            const std::uint16_t twin = kUnicodeToShiftJisTable[i].value;
            if (twin < kIbmFirst || twin > kIbmLast) {
                out = ShiftJisArithmeticToEucJp(twin);
                break;
            }
        }
    }
    return result;
}

constexpr std::array<std::uint16_t, kIbmLast - kIbmFirst + 1> kIbmToEucJp = BuildIbmToEucJp();

constexpr std::array<std::uint16_t, 94 * 94> BuildX0212Direct() {
    std::array<std::uint16_t, 94 * 94> direct{};
    direct.fill(kNoEntry);
    for (const CodePair& e : kEucJpX0212ToUnicodeTable)
        direct[X0212Index(e.key >> 8, e.key & 0xFF)] = e.value;
    return direct;
}

constexpr std::array<std::uint16_t, 94 * 94> kEucJpX0212ToUnicodeDirect = BuildX0212Direct();

// What ShiftJisToEucJp makes of the Shift_JIS code Utf16ToShiftJis writes (kNoEntry for an ASCII
// byte, which passes unchanged).
constexpr std::uint16_t EucJpOfShiftJisCode(std::uint16_t code) {
    if (code < 0x100)
        return IsShiftJisKatakana(code) ? static_cast<std::uint16_t>(kEucJpSs2 << 8 | code)
                                        : kNoEntry;
    if ((code >> 8) < 0xF0) return ShiftJisArithmeticToEucJp(code);
    if (code >= kIbmFirst && code <= kIbmLast && kIbmToEucJp[code - kIbmFirst] != 0)
        return kIbmToEucJp[code - kIbmFirst];
    return kEucJpWhiteSquare;
}

// The rule of EucJpCodeOfUnit, later steps overwriting earlier ones: the white square, JIS X
// 0212, then the JIS X 0208 cells and half-width katakana the Shift_JIS way reaches.
constexpr std::array<std::uint16_t, 0x10000> BuildUnicodeToEucJpPacked() {
    std::array<std::uint16_t, 0x10000> packed{};
    packed.fill(kEucJpWhiteSquare);
    for (std::uint16_t u = 0; u < 0x80; ++u) packed[u] = u;
    for (const CodePair& e : kEucJpX0212ToUnicodeTable)
        if (e.value >= 0x80) packed[e.value] = static_cast<std::uint16_t>(e.key - 0x80);
    for (std::size_t i = 0; i < kUnicodeToShiftJisTable.size(); ++i) {
        const CodePair& e = kUnicodeToShiftJisTable[i];
        if (i > 0 && kUnicodeToShiftJisTable[i - 1].key == e.key) continue;  // not the first code
        const std::uint16_t euc = EucJpOfShiftJisCode(e.value);
        if (euc != kNoEntry && kEucJpToUnicodeDirect[euc] != kNoEntry) packed[e.key] = euc;
    }
    // The nine JIS characters, which no Shift_JIS code holds.
    for (const CodePair& e : kEucJpToUnicodeTable)
        if (kUnicodeToShiftJisDirect[e.value] == kNoEntry) packed[e.value] = e.key;
    return packed;
}

constexpr std::array<std::uint16_t, 0x10000> kUnicodeToEucJpPacked = BuildUnicodeToEucJpPacked();
}  // namespace detail

std::uint16_t LookupCode(std::span<const CodePair> table, std::uint16_t key) {
    // Lower bound, so that of several entries with the key the first (preferred) one is found.
    std::size_t lo = 0;
    std::size_t hi = table.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (table[mid].key < key) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo < table.size() && table[lo].key == key ? table[lo].value : kNoEntry;
}

}  // namespace quenra

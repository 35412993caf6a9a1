#include "encoding/CodeTables.h"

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

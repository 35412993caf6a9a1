// The four code tables: counts, order, the overrides, sample entries, the
// order of preference among several codes, and the direct lookups against LookupCode over
// every key.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "encoding/CodeTables.h"

namespace quenra {
namespace {

// Checks the code tables against one another and against hand-picked values. The forward Shift_JIS
// table is the base: the reverse table must hold the same pairs swapped, and the EUC-JP table is
// derived again from it through ShiftJisArithmeticToEucJp, with Rank picking out the JIS X 0208
// codes. LookupCode serves as the reference reading of a table, so the order of entries matters
// twice: for finding a key, and for which of several equal keys wins. The direct lookups are then
// held to the same answers over their ranges.
static_assert(kShiftJisToUnicodeTable.size() == 7915);
static_assert(kUnicodeToShiftJisTable.size() == 7915);
static_assert(kEucJpToUnicodeTable.size() == 6943);
static_assert(kEucJpX0212ToUnicodeTable.size() == 6067);

TEST(CodeTables, ForwardTablesAreStrictlySortedByKey) {
    for (std::size_t i = 1; i < kShiftJisToUnicodeTable.size(); ++i)
        ASSERT_LT(kShiftJisToUnicodeTable[i - 1].key, kShiftJisToUnicodeTable[i].key) << i;
    for (std::size_t i = 1; i < kEucJpToUnicodeTable.size(); ++i)
        ASSERT_LT(kEucJpToUnicodeTable[i - 1].key, kEucJpToUnicodeTable[i].key) << i;
    // Equal neighbours are allowed here because a character with several codes has one entry per
    // code: 7915 entries for 7517 characters.
    for (std::size_t i = 1; i < kUnicodeToShiftJisTable.size(); ++i)
        ASSERT_LE(kUnicodeToShiftJisTable[i - 1].key, kUnicodeToShiftJisTable[i].key) << i;
}

TEST(CodeTables, ShiftJisTableCoversItsRangesAndNoMore) {
    std::set<std::uint16_t> keys;
    for (const auto& e : kShiftJisToUnicodeTable) keys.insert(e.key);
    for (unsigned b = 0; b < 0x80; ++b) EXPECT_EQ(LookupCode(kShiftJisToUnicodeTable, b), b);
    // Half-width katakana follow in one unbroken run, so 0xB1 gives 0xFF61 + 0x10 = 0xFF71.
    for (unsigned b = 0xA1; b <= 0xDF; ++b)
        EXPECT_EQ(LookupCode(kShiftJisToUnicodeTable, b), 0xFF61 + (b - 0xA1));
    for (unsigned b : {0x80u, 0xA0u, 0xFDu, 0xFEu, 0xFFu}) EXPECT_FALSE(keys.count(b)) << b;
    // Lead bytes 0xF0 to 0xF9 are the user-defined area of code page 932, which the table leaves
    // without entries.
    for (unsigned code = 0xF040; code <= 0xF9FC; ++code) ASSERT_FALSE(keys.count(code)) << code;
    // Blocks of the table: single bytes, JIS X 0208, NEC row 13, NEC-selected, IBM.
    std::map<std::string, int> blocks;
    for (const auto& e : kShiftJisToUnicodeTable) {
        const unsigned lead = e.key >> 8;
        // The test for single bytes has to come first: their lead is 0, which would otherwise fall
        // through to JIS X 0208.
        blocks[e.key < 0x100                  ? "single"
               : lead == 0x87                 ? "NEC row 13"
               : lead >= 0xED && lead <= 0xEE ? "NEC-selected"
               : lead >= 0xFA                 ? "IBM"
                                              : "JIS X 0208"]++;
    }
    // 128 ASCII codes and the 63 katakana from 0xA1 to 0xDF. The five counts add up to the table's
    // size: 191 + 6879 + 83 + 374 + 388 = 7915.
    EXPECT_EQ(blocks["single"], 128 + 63);
    EXPECT_EQ(blocks["JIS X 0208"], 6879);
    EXPECT_EQ(blocks["NEC row 13"], 83);
    EXPECT_EQ(blocks["NEC-selected"], 374);
    EXPECT_EQ(blocks["IBM"], 388);
}

TEST(CodeTables, ReverseTableIsTheForwardTableTurnedRound) {
    std::multiset<std::pair<std::uint16_t, std::uint16_t>> forward, reverse;
    for (const auto& e : kShiftJisToUnicodeTable) forward.insert({e.key, e.value});
    // The pair is swapped back to code first, so both sets hold (code, character). Multisets also
    // show an entry that is doubled in one table only.
    for (const auto& e : kUnicodeToShiftJisTable) reverse.insert({e.value, e.key});
    EXPECT_EQ(forward, reverse);
}

TEST(CodeTables, CharactersUnderSeveralCodes) {
    std::map<std::uint16_t, int> codes;
    for (const auto& e : kUnicodeToShiftJisTable) ++codes[e.key];
    std::map<int, int> byMultiplicity;
    std::vector<std::uint16_t> threes;
    for (const auto& [unit, n] : codes) {
        ++byMultiplicity[n];
        if (n == 3) threes.push_back(unit);
    }
    // The counts fit the table's size: 7517 - 394 - 2 = 7121 characters have one code, and 7121 +
    // 2 * 394 + 2 * 3 = 7915.
    EXPECT_EQ(codes.size(), 7517u);
    EXPECT_EQ(byMultiplicity[2], 394);
    EXPECT_EQ(byMultiplicity[3], 2);
    // The map is walked in ascending order, so the expected list has to be sorted too.
    EXPECT_EQ(threes, (std::vector<std::uint16_t>{0x2235, 0xFFE2}));
}

// Windows' order: JIS X 0208, NEC row 13, IBM, NEC-selected.
int Rank(std::uint16_t code) {
    // A lower rank is preferred: 0x8754 gives 1, 0xFA40 gives 2, 0xED40 gives 3. Single-byte codes
    // have lead 0 and rank 0 as well, so a caller that wants JIS X 0208 alone must exclude them
    // itself.
    const unsigned lead = code >> 8;
    if (lead == 0x87) return 1;
    if (lead >= 0xFA && lead <= 0xFC) return 2;
    if (lead == 0xED || lead == 0xEE) return 3;
    return 0;
}

TEST(CodeTables, SeveralCodesComeInWindowsOrder) {
    for (std::size_t i = 1; i < kUnicodeToShiftJisTable.size(); ++i) {
        const auto& a = kUnicodeToShiftJisTable[i - 1];
        const auto& b = kUnicodeToShiftJisTable[i];
        if (a.key == b.key) {
            // Comparing neighbours is enough, since equal keys stand together in a sorted table.
            // The strict comparison also rules out two codes of the same rank for one character.
            ASSERT_LT(Rank(a.value), Rank(b.value)) << std::hex << a.key;
        }
    }
    struct Case {
        std::uint16_t unit, code;
        const char* name;
    };
    const Case preferred[] = {
        {0x2252, 0x81E0, "APPROXIMATELY EQUAL TO OR THE IMAGE OF: JIS over NEC row 13"},
        {0x2235, 0x81E6, "BECAUSE: JIS over NEC row 13 and IBM"},
        {0xFFE2, 0x81CA, "FULLWIDTH NOT SIGN: JIS over IBM and NEC-selected"},
        {0x2160, 0x8754, "ROMAN NUMERAL ONE: NEC row 13 over IBM"},
        {0x2170, 0xFA40, "SMALL ROMAN NUMERAL ONE: IBM over NEC-selected"},
        {0x7E8A, 0xFA5C, "a kanji of the IBM extensions: IBM over NEC-selected"},
        {0x3231, 0x878A, "PARENTHESIZED IDEOGRAPH STOCK: NEC row 13 over IBM"},
    };
    for (const auto& c : preferred) {
        // LookupCode returns the first of equal keys, so the order of entries alone decides which
        // code is written. The direct lookup has to make the same choice.
        EXPECT_EQ(LookupCode(kUnicodeToShiftJisTable, c.unit), c.code) << c.name;
        EXPECT_EQ(UnicodeToShiftJisCode(c.unit), c.code) << c.name;
    }
}

TEST(CodeTables, SampleEntries) {
    struct Case {
        std::uint16_t key, value;
    };
    const Case sjis[] = {{0x82A0, 0x3042}, {0x815F, 0xFF3C}, {0x8160, 0xFF5E}, {0x8161, 0x2225},
                         {0x817C, 0xFF0D}, {0x8191, 0xFFE0}, {0x8192, 0xFFE1}, {0x81CA, 0xFFE2},
                         {0x005C, 0x005C}, {0x007E, 0x007E}, {0x00B1, 0xFF71}, {0x8140, 0x3000},
                         {0x889F, 0x4E9C}, {0x8740, 0x2460}, {0xED40, 0x7E8A}, {0xFA40, 0x2170},
                         {0xFC4B, 0x9ED1}, {0x81A0, 0x25A1}};
    for (const auto& c : sjis)
        EXPECT_EQ(LookupCode(kShiftJisToUnicodeTable, c.key), c.value) << std::hex << c.key;
    const Case euc[] = {{0xA4A2, 0x3042}, {0x8EB1, 0xFF71}, {0xA5BC, 0x30BC}, {0xA1A1, 0x3000},
                        {0xB0A1, 0x4E9C}, {0xA2AF, 0xFF07}, {0xA2A2, 0x25A1}, {0xF4A6, 0x7199},
                        {0x8EA1, 0xFF61}, {0x8EDF, 0xFF9F}};
    for (const auto& c : euc)
        EXPECT_EQ(LookupCode(kEucJpToUnicodeTable, c.key), c.value) << std::hex << c.key;
    // 0xADA1 is where the arithmetic puts 0x8740, so its absence shows that NEC row 13 is not
    // carried over. 0x8EE0 lies just past the last katakana, 0x8EDF.
    for (std::uint16_t missing : {0xADA1, 0xF5A1, 0xFEFE, 0x8FA1, 0xA9A1, 0xA2B0, 0x8EE0})
        EXPECT_EQ(LookupCode(kEucJpToUnicodeTable, missing), kNoEntry) << std::hex << missing;
    EXPECT_EQ(LookupCode(kShiftJisToUnicodeTable, 0xF040), kNoEntry);
    EXPECT_EQ(LookupCode(kShiftJisToUnicodeTable, 0x0080), kNoEntry);
    // Keys are the two bytes that follow 0x8F in EUC-JP. They overlap the keys of the other table
    // with different characters: 0xB0A1 is 0x4E02 here and 0x4E9C there.
    const Case x0212[] = {{0xA2AF, 0x02D8}, {0xA2B7, 0x007E}, {0xA2F1, 0x2116},
                          {0xB0A1, 0x4E02}, {0xB0A9, 0x4E28}, {0xEDE3, 0x9FA5}};
    for (const auto& c : x0212)
        EXPECT_EQ(LookupCode(kEucJpX0212ToUnicodeTable, c.key), c.value) << std::hex << c.key;
    for (std::uint16_t missing : {0xA1A1, 0xA2A1, 0xEDE4, 0xFEFE})
        EXPECT_EQ(LookupCode(kEucJpX0212ToUnicodeTable, missing), kNoEntry) << std::hex << missing;
}

TEST(CodeTables, JisX0212SharesNoCharacterWithTheOtherEucJpCodes) {
    // So the encoder's choice of JIS X 0208 first only ever settles U+007E, which is ASCII.
    std::set<std::uint16_t> jis;
    for (const auto& e : kEucJpToUnicodeTable) jis.insert(e.value);
    std::vector<std::uint16_t> shared;
    // ASCII needs its own test because the EUC-JP table has no entries for it: its 6943 entries
    // are 6879 JIS X 0208 cells, 63 katakana and 0xA2AF.
    for (const auto& e : kEucJpX0212ToUnicodeTable)
        if (jis.count(e.value) || e.value < 0x80) shared.push_back(e.value);
    EXPECT_EQ(shared, std::vector<std::uint16_t>{0x007E});
}

TEST(CodeTables, EucJpOverridesKeepTheJisCharacters) {
    struct Case {
        std::uint16_t euc, jis, cp932;
    };
    const Case overrides[] = {
        {0xA1B1, 0x203E, 0xFFE3}, {0xA1BD, 0x2014, 0x2015}, {0xA1C1, 0x301C, 0xFF5E},
        {0xA1C2, 0x2016, 0x2225}, {0xA1DD, 0x2212, 0xFF0D}, {0xA1EF, 0x00A5, 0xFFE5},
        {0xA1F1, 0x00A2, 0xFFE0}, {0xA1F2, 0x00A3, 0xFFE1}, {0xA2CC, 0x00AC, 0xFFE2}};
    for (const auto& c : overrides) {
        EXPECT_EQ(LookupCode(kEucJpToUnicodeTable, c.euc), c.jis) << std::hex << c.euc;
        // The Shift_JIS cell of the same JIS X 0208 position gives the code page 932 twin.
        const std::uint16_t row = (c.euc >> 8) - 0xA0, cell = (c.euc & 0xFF) - 0xA0;
        // Rows 1 and 2 share lead 0x81, and the overrides lie in these two rows, so this short
        // form is enough. Row 1 skips 0x7F as a second byte, hence the extra 1 from cell 0x40 on.
        // 0xA1C1 is cell 0x21 and gives 0x8160; 0xA2CC is cell 0x2C of row 2 and gives 0x81CA.
        const std::uint16_t sjis =
            0x8100 | (row == 1 ? (cell + 0x3F + (cell >= 0x40)) : cell + 0x9E);
        EXPECT_EQ(LookupCode(kShiftJisToUnicodeTable, sjis), c.cp932) << std::hex << sjis;
        // The JIS characters are in no Shift_JIS entry.
        EXPECT_EQ(LookupCode(kUnicodeToShiftJisTable, c.jis), kNoEntry) << std::hex << c.jis;
    }
}

TEST(CodeTables, EucJpIsTheShiftJisTableThroughTheArithmetic) {
    // An independent statement of the derivation: each JIS X 0208 cell of the Shift_JIS table
    // appears in EUC-JP at its row and cell plus 0xA0, with the same character, except the
    // nine overrides; plus the 63 katakana and 0xA2AF.
    const std::set<std::uint16_t> overrides = {0xA1B1, 0xA1BD, 0xA1C1, 0xA1C2, 0xA1DD,
                                               0xA1EF, 0xA1F1, 0xA1F2, 0xA2CC};
    std::map<std::uint16_t, std::uint16_t> expected;
    for (unsigned b = 0xA1; b <= 0xDF; ++b) expected[0x8E00 | b] = 0xFF61 + (b - 0xA1);
    for (const auto& e : kShiftJisToUnicodeTable) {
        // Both tests are needed: Rank gives 0 for single bytes too, and the arithmetic would turn
        // the extension codes into EUC-JP positions without complaint.
        if (e.key < 0x100 || Rank(e.key) != 0) continue;
        const std::uint16_t euc = ShiftJisArithmeticToEucJp(e.key);
        const unsigned row = (euc >> 8) - 0xA0;
        // JIS X 0208 has no characters in rows 9 to 15 or above 84, so a code landing there means
        // the filter or the arithmetic has changed.
        ASSERT_TRUE((row >= 1 && row <= 8) || (row >= 16 && row <= 84)) << std::hex << e.key;
        if (!overrides.count(euc)) expected[euc] = e.value;
    }
    // 6870 cells and 63 katakana, plus nine overrides and 0xA2AF, make 6943. This must run before
    // the loop below, whose expected[e.key] adds an entry for an unknown key. It also catches
    // derived codes the table lacks, which the loop would not visit.
    EXPECT_EQ(expected.size() + overrides.size() + 1, kEucJpToUnicodeTable.size());
    int misses = 0;
    for (const auto& e : kEucJpToUnicodeTable) {
        if (overrides.count(e.key) || e.key == 0xA2AF) continue;
        // The counter goes up on mismatches only, and at most 19 are printed; the total is checked
        // at the end.
        if (expected[e.key] != e.value && ++misses < 20)
            ADD_FAILURE() << std::hex << e.key << " gives " << e.value << ", want "
                          << expected[e.key];
    }
    EXPECT_EQ(misses, 0);
}

TEST(LookupCode, MissingKeysAndTheEndsOfATable) {
    const CodePair table[] = {
        {0x0001, 0x1111}, {0x0005, 0x5555}, {0x0005, 0x5556}, {0xFFFF, 0x9999}};
    // Keys below the first, in a gap and just below the last all have a greater neighbour, which
    // must not be taken for a match.
    EXPECT_EQ(LookupCode(table, 0x0000), kNoEntry);
    EXPECT_EQ(LookupCode(table, 0x0001), 0x1111);
    EXPECT_EQ(LookupCode(table, 0x0003), kNoEntry);
    EXPECT_EQ(LookupCode(table, 0x0005), 0x5555) << "the first of equal keys";
    EXPECT_EQ(LookupCode(table, 0xFFFE), kNoEntry);
    EXPECT_EQ(LookupCode(table, 0xFFFF), 0x9999);
    EXPECT_EQ(LookupCode({}, 0x0001), kNoEntry);
}

TEST(LookupCode, DirectLookupsEqualTheBinarySearchForEveryKey) {
    int misses = 0;
    // The counter is wider than 16 bits because a std::uint16_t would wrap from 0xFFFF to 0 and
    // the loop would never end.
    for (unsigned key = 0; key <= 0xFFFF; ++key) {
        const auto k = static_cast<std::uint16_t>(key);
        if (ShiftJisCodeToUnicode(k) != LookupCode(kShiftJisToUnicodeTable, k) && ++misses < 20)
            ADD_FAILURE() << "Shift_JIS " << std::hex << key;
        if (UnicodeToShiftJisCode(k) != LookupCode(kUnicodeToShiftJisTable, k) && ++misses < 20)
            ADD_FAILURE() << "Unicode " << std::hex << key;
        if (EucJpCodeToUnicode(k) != LookupCode(kEucJpToUnicodeTable, k) && ++misses < 20)
            ADD_FAILURE() << "EUC-JP " << std::hex << key;
    }
    // This lookup takes the two bytes apart, so it is compared over the 94 by 94 grid rather than
    // over all 16-bit keys.
    for (unsigned a = 0xA1; a <= 0xFE; ++a)
        for (unsigned b = 0xA1; b <= 0xFE; ++b)
            if (EucJpX0212CodeToUnicode(a, b) !=
                    LookupCode(kEucJpX0212ToUnicodeTable, static_cast<std::uint16_t>(a << 8 | b)) &&
                ++misses < 20)
                ADD_FAILURE() << "JIS X 0212 " << std::hex << a << " " << b;
    EXPECT_EQ(misses, 0);
}

TEST(ShiftJisArithmetic, Samples) {
    // A second byte from 0x9F up belongs to the even row of its lead: 0x82 covers rows 3 and 4, so
    // 0xA0 is row 4, cell 0xA0 - 0x9E = 2.
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0x82A0), 0xA4A2);
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0x8140), 0xA1A1);
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0x889F), 0xB0A1);
    // Lead 0xE0 continues straight after 0x9F, which ends at row 62, so this is row 63.
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0xE040), 0xDFA1);
    // 0x7E is cell 63 and 0x7F is skipped, which makes 0x80 cell 64.
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0x8180), 0xA1E0);
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0x8740), 0xADA1) << "NEC row 13 to row 0xAD";
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0xED40), 0xF9A1);
    EXPECT_EQ(ShiftJisArithmeticToEucJp(0xEFFC), 0xFEFE);
}

}  // namespace
}  // namespace quenra

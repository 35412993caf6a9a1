/*
 * Runs one table of Thai strings through FindThaiLookAlikes and NormaliseThai and checks that they
 * agree. The spans found must match the row exactly, and the rewrite must report one change per
 * span that has a standard form. Normalising the result again must change nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "encoding/Utf.h"
#include "text/ThaiForms.h"

using namespace quenra;

TEST(ThaiForms, LookAlikesAreFoundAndWrittenInTheirStandardForm) {
    using K = ThaiLookAlike;
    // Spans are start, length and kind, counted in UTF-16 units: in นํ้า the nikhahit, tone mark
    // and sara aa are units 1 to 3, hence {1, 3}.
    struct Row {
        std::u16string text;
        std::u16string normal;
        std::vector<ThaiLookAlikeSpan> found;
    };
    const Row rows[] = {
        {u"แม่", u"แม่", {}},
        {u"เเม่", u"แม่", {{0, 2, K::DoubleSaraE}}},
        {u"น้ำ", u"น้ำ", {}},
        {u"น้ํา", u"น้ำ", {{2, 2, K::SplitSaraAm}}},
        {u"นํ้า", u"น้ำ", {{1, 3, K::SplitSaraAm}}},
        {u"นํา", u"นำ", {{1, 2, K::SplitSaraAm}}},
        {u"กิ่ง", u"กิ่ง", {}},
        {u"ก่ิง", u"กิ่ง", {{1, 2, K::ToneBeforeVowel}}},
        {u"กุ่", u"กุ่", {{1, 2, K::ToneBeforeVowel}}},
        {u"กิิ", u"กิ", {{1, 2, K::DoubledMark}}},
        {u"ก่้", u"ก้", {{1, 2, K::DoubledMark}}},  // the later mark of one place wins
        // Marks with nothing under them have no standard form: found, left as they are.
        {u"่ก", u"่ก", {{0, 1, K::OrphanMark}}},
        {u"a ิ", u"a ิ", {{2, 1, K::OrphanMark}}},
        {u"เ่", u"เ่", {{1, 1, K::OrphanMark}}},
        {u"ก็ ก์ กั้", u"ก็ ก์ กั้", {}},
        {u"Latin, 日本語, ๑๒๓", u"Latin, 日本語, ๑๒๓", {}},
        {u"เเก่ิ น้ํา", u"แกิ่ น้ำ", {{0, 2, K::DoubleSaraE}, {3, 2, K::ToneBeforeVowel}, {8, 2, K::SplitSaraAm}}},
    };
    for (const Row& row : rows) {
        const std::string shown = Utf16ToUtf8(row.text);
        EXPECT_EQ(FindThaiLookAlikes(row.text), row.found) << shown;
        const NormalisedThai normal = NormaliseThai(row.text);
        EXPECT_EQ(Utf16ToUtf8(normal.text), Utf16ToUtf8(row.normal)) << shown;
        // Orphan marks are found but not rewritten, so they don't count: the last row expects 3
        // changes, an orphan row 0.
        std::size_t fixable = 0;
        for (const ThaiLookAlikeSpan& span : row.found) fixable += span.kind != K::OrphanMark;
        EXPECT_EQ(normal.changes, fixable) << shown;
        // Normal text stays normal.
        EXPECT_EQ(NormaliseThai(normal.text).changes, 0u) << shown;
        // Rows with no spans fall back to OrphanMark, since found[0] needs a non-empty vector.
        EXPECT_FALSE(DescribeLookAlike(row.found.empty() ? K::OrphanMark : row.found[0].kind).empty());
    }
}

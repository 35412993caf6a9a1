// Sorting lines in Thai order and switching digits between Thai and Arabic.
#include "text/LineSorting.h"

#include <gtest/gtest.h>

#include "TextShow.h"

#include <clocale>
#include <string>

namespace quenra {
namespace {

using test::Show;

std::u16string Sorted(std::u16string_view text, SortDirection direction = SortDirection::Ascending,
                      bool unique = false) {
    LineSortOptions options;
    options.direction = direction;
    options.removeDuplicates = unique;
    return SortLines(text, options);
}

TEST(LineSorting, ThaiWordsInDictionaryOrderWhateverTheLocale) {
    if (!ThaiCollationAvailable()) GTEST_SKIP() << "this build has no Thai collation";
    // Leading vowels (เ แ โ ใ ไ) are written first but ordered after their consonant; tone
    // marks count after the letters.  Code-point order would put every เ..ไ word last.
    const std::u16string shuffled =
        u"ไก่\r\nเกม\r\nกร\r\nคน\r\nขา\r\nกา\r\nแกะ\r\nโกง\r\nใจ\r\nก่อน\r\nกอ\r\nข้าว\r\nขาว\r\nเก่ง\r\nกก";
    const std::u16string dictionary =
        u"กก\r\nกร\r\nกอ\r\nก่อน\r\nกา\r\nเก่ง\r\nเกม\r\nแกะ\r\nโกง\r\nไก่\r\nขา\r\nขาว\r\nข้าว\r\nคน\r\nใจ";
    std::setlocale(LC_ALL, "ja_JP.UTF-8");  // no say in the order, where the system has it
    EXPECT_EQ(Show(Sorted(shuffled)), Show(dictionary));
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(Show(Sorted(shuffled)), Show(dictionary));
}

TEST(LineSorting, DirectionDuplicatesAndTheFinalBreak) {
    // clang-format off
    const struct {
        std::u16string_view text;
        SortDirection direction;
        bool unique;
        std::u16string_view sorted;
    } cases[] = {
        {u"",                         SortDirection::Ascending,  false, u""},
        {u"b",                        SortDirection::Ascending,  false, u"b"},
        {u"b\r\na\r\n",               SortDirection::Ascending,  false, u"a\r\nb\r\n"},      // the break stays last
        {u"b\r\n\r\na",               SortDirection::Ascending,  false, u"\r\na\r\nb"},      // an empty line sorts first
        {u"a\r\nc\r\nb",              SortDirection::Descending, false, u"c\r\nb\r\na"},
        {u"b\r\na\r\nb\r\na\r\n",     SortDirection::Ascending,  true,  u"a\r\nb\r\n"},
        {u"b\r\na\r\nb\r\na",         SortDirection::Descending, true,  u"b\r\na"},
        {u"b\r\na\r\nb",              SortDirection::Ascending,  false, u"a\r\nb\r\nb"},     // kept without the option
        {u"\r\n",                     SortDirection::Ascending,  false, u"\r\n"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(Show(Sorted(c.text, c.direction, c.unique)), Show(c.sorted))
            << Show(c.text);
}

TEST(LineSorting, OnlyIdenticalLinesAreDuplicates) {
    if (!ThaiCollationAvailable()) GTEST_SKIP() << "this build has no Thai collation";
    // ำ (U+0E33) and ํา (U+0E4D U+0E32) are ranked together by the collator but are different
    // text: both stay.
    const std::u16string sorted = Sorted(u"น\u0E33\r\nน\u0E4D\u0E32\r\nน\u0E33", SortDirection::Ascending, true);
    EXPECT_EQ(sorted.size(), 7u) << Show(sorted);
    EXPECT_NE(sorted.find(u"น\u0E33"), std::u16string::npos);
    EXPECT_NE(sorted.find(u"น\u0E4D\u0E32"), std::u16string::npos);
}

TEST(LineSorting, DigitsSwitchAndNothingElseChanges) {
    const std::u16string thai = u"ราคา ๑๒๓๔๕๖๗๘๙๐ บาท, 42 kg \U0001F600 \u0E5A";
    const std::u16string arabic = u"ราคา 1234567890 บาท, 42 kg \U0001F600 \u0E5A";
    EXPECT_EQ(Show(ThaiDigitsToArabic(thai)), Show(arabic));
    EXPECT_EQ(Show(ArabicDigitsToThai(u"ราคา 1234567890 บาท")), Show(u"ราคา ๑๒๓๔๕๖๗๘๙๐ บาท"));
    EXPECT_EQ(Show(ArabicDigitsToThai(ThaiDigitsToArabic(u"๐๙ ab"))), Show(u"๐๙ ab"));
    EXPECT_EQ(ThaiDigitsToArabic(u""), u"");
}

}  // namespace
}  // namespace quenra

// Finding units and replacing text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TextShow.h"
#include "search/FindUnits.h"
#include "search/ReplaceText.h"

namespace quenra {
namespace {

using test::Show;

struct ReplaceCase {
    std::u16string_view text;
    std::u16string_view find;
    std::u16string_view replacement;
    std::u16string_view first;  // after one ReplaceFirst
    bool replaced;
    std::u16string_view every;  // after ReplaceEvery
    std::size_t count;
};

const ReplaceCase kReplaceCases[] = {
    {u"abcabc", u"bc", u"X", u"aXabc", true, u"aXaX", 2},
    {u"abcabc", u"zz", u"X", u"abcabc", false, u"abcabc", 0},
    {u"", u"a", u"X", u"", false, u"", 0},
    {u"abc", u"abc", u"", u"", true, u"", 1},
    {u"aXa", u"a", u"aa", u"aaXa", true, u"aaXaa", 2},  // replacement holding what it replaces
    {u"aaaa", u"aa", u"b", u"baa", true, u"bb", 2},     // no overlap
    {u"a\r\nb\r\n", u"\r", u"", u"a\nb\r\n", true, u"a\nb\n", 2},
    {u"abc", u"", u"X", u"abc", false, u"abc", 0},  // an empty find replaces nothing
    {u"\u0E01\u0E02\u0E01", u"\u0E01", u"\u0E04", u"\u0E04\u0E02\u0E01", true,
     u"\u0E04\u0E02\u0E04", 2},
};

TEST(FindUnits, AgreesWithTheStandardFindAtEveryStartAndLength) {
    // Texts of every length around the eight-unit steps, from a small alphabet so that first
    // units match often, with needles that end at the very end of the text and that overrun it.
    std::mt19937 rng(7);
    const char16_t alphabet[] = {u'a', u'b', u'\u0E01', u'\uFFFF', u'\xD800'};
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(std::size_t(rng() % 40), u'a');
        for (char16_t& u : text) u = alphabet[rng() % std::size(alphabet)];
        std::u16string needle(std::size_t(1 + rng() % 4), u'a');
        for (char16_t& u : needle) u = alphabet[rng() % 3];
        if (rng() % 4 == 0 && text.size() >= needle.size()) {
            text.replace(text.size() - needle.size(), needle.size(), needle);
        }
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
            ASSERT_EQ(FindUnits(text, needle, from), std::u16string_view(text).find(needle, from))
                << Show(text) << " / " << Show(needle) << " from " << from;
        }
    }
    EXPECT_EQ(FindUnits(u"abc", u"", 0), std::u16string_view::npos);
}

TEST(ReplaceFirst, Table) {
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(Show(c.text) + " / " + Show(c.find) + " -> " + Show(c.replacement));
        std::u16string text(c.text);
        EXPECT_EQ(ReplaceFirst(text, c.find, c.replacement), c.replaced);
        EXPECT_EQ(Show(text), Show(c.first));
    }
}

TEST(ReplaceEvery, Table) {
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(Show(c.text) + " / " + Show(c.find) + " -> " + Show(c.replacement));
        const ReplacedText result = ReplaceEvery(c.text, c.find, c.replacement);
        EXPECT_EQ(Show(result.text), Show(c.every));
        EXPECT_EQ(result.count, c.count);
    }
}

// Where the replacement cannot form a new occurrence, one pass gives what calling ReplaceFirst
// until false gives: the loop the transforms and the whole-text modes stand in for.
TEST(ReplaceEvery, MatchesReplaceFirstUntilFalse) {
    struct Case {
        std::u16string_view text, find, replacement;
    };
    const Case cases[] = {
        {u"a\r\nb\r\n\r\nc\r", u"\r", u""},
        {u"x\ny\n\nz\n", u"\n", u"<br>"},
        {u"one two  two", u"two", u"2"},
        {u"\u0E01\u0E02\u0E01\u0E02", u"\u0E02", u"xy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.text) + " / " + Show(c.find) + " -> " + Show(c.replacement));
        std::u16string looped(c.text);
        while (ReplaceFirst(looped, c.find, c.replacement)) {
        }
        EXPECT_EQ(Show(ReplaceEvery(c.text, c.find, c.replacement).text), Show(looped));
    }
}

}  // namespace
}  // namespace quenra

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "encoding/Utf.h"
#include "spelling/KnownWrongForms.h"
#include "spelling/SpellCheck.h"
#include "spelling/WordTrie.h"

using namespace quenra;

namespace {

// The pieces of a cut as text, unknown ones in brackets: "คน|[xx]|ดี".
std::string Shown(std::u16string_view run, const std::vector<ThaiToken>& tokens) {
    std::string out;
    for (const ThaiToken& t : tokens) {
        if (!out.empty()) out += '|';
        if (!t.known) out += '[';
        out += Utf16ToUtf8(run.substr(t.start, t.length));
        if (!t.known) out += ']';
    }
    return out;
}

// The marked spans of a line, written the same way: "[กระเพรา>กะเพรา] [wrld]".
std::string Marks(const SpellChecker& checker, std::u16string_view line) {
    std::string out;
    for (const Misspelling& m : checker.Check(line)) {
        if (!out.empty()) out += ' ';
        out += '[';
        out += Utf16ToUtf8(line.substr(m.start, m.length));
        if (m.kind == Misspelling::Kind::KnownWrong) {
            out += '>';
            out += Utf16ToUtf8(m.rightForm);
        }
        out += ']';
    }
    return out;
}

}  // namespace

TEST(WordTrie, FindsEveryListedPrefixAndNothingElse) {
    const WordTrie trie({u"ก", u"กา", u"กาว", u"กาว", u"ขา", u""});
    EXPECT_EQ(trie.WordCount(), 4u);
    std::vector<std::size_t> lengths;
    trie.PrefixLengths(u"กาวขา", lengths);
    EXPECT_EQ(lengths, (std::vector<std::size_t>{1, 2, 3}));
    trie.PrefixLengths(u"ขาว", lengths);
    EXPECT_EQ(lengths, (std::vector<std::size_t>{2}));
    trie.PrefixLengths(u"คน", lengths);
    EXPECT_TRUE(lengths.empty());
    EXPECT_TRUE(trie.Contains(u"กาว"));
    EXPECT_FALSE(trie.Contains(u"กาวข"));
    EXPECT_FALSE(trie.Contains(u""));
    EXPECT_TRUE(WordTrie().Empty());
}

TEST(ThaiCut, FewestUnknownLettersThenFewestWordsAtPlacesWhereWordsMayEnd) {
    const WordTrie list({u"ตา", u"กลม", u"ตาก", u"ลม", u"คน", u"ดี", u"เก", u"เกม", u"ไก่", u"ไก"});
    struct Row {
        std::u16string run;
        std::string cut;
    };
    const Row rows[] = {
        {u"ตากลม", "ตา|กลม"},       // ตาก|ลม is as short: the first cut found of the fewest words
        {u"คนดี", "คน|ดี"},
        {u"คนxดี", "คน|[x]|ดี"},     // not Thai, but the cut only sees units
        {u"คนผผดี", "คน|[ผผ]|ดี"},   // unknown letters in a row are one span
        {u"เกม", "เกม"},            // one word rather than เก|ม with an unknown letter
        // No word ends before a mark or after a leading vowel: ไก่ is not ไก|่.
        {u"ไก่ดี", "ไก่|ดี"},
        {u"ก่ิง", "[ก่ิง]"},
        {u"เผดี", "[เผ]|ดี"},       // the leading vowel goes with its consonant
        {u"", ""},
    };
    for (const Row& row : rows) EXPECT_EQ(Shown(row.run, CutThaiRun(row.run, list)), row.cut);
    // The extra list counts as listed.
    const WordTrie extra({u"ผผ"});
    EXPECT_EQ(Shown(u"คนผผดี", CutThaiRun(u"คนผผดี", list, &extra)), "คน|ผผ|ดี");
}

TEST(ThaiCut, WordEdgesNeverSplitACell) {
    struct Row {
        std::u16string_view run;
        std::vector<std::size_t> inside;  // the places inside the run where a word may end
    };
    const Row rows[] = {
        {u"กิ่ง", {3}},      // not before the vowel or the tone mark
        {u"น้ำ", {}},        // nor before sara am
        {u"เก่า", {}},       // nor after the leading vowel, nor before sara aa
        {u"ฤๅษี", {2}},      // nor before lakkhangyao
        {u"คนดี", {1, 2}},
    };
    for (const Row& row : rows) {
        std::vector<std::size_t> allowed;
        for (std::size_t i = 1; i < row.run.size(); ++i)
            if (ThaiWordEdgeAllowed(row.run, i)) allowed.push_back(i);
        EXPECT_EQ(allowed, row.inside) << Utf16ToUtf8(row.run);
    }
}

TEST(KnownWrongForms, NoWrongFormIsARightOneAndEachRightFormDiffers) {
    for (const WrongForm& form : KnownWrongForms()) {
        EXPECT_NE(form.wrong, form.right) << Utf16ToUtf8(form.wrong);
        for (const WrongForm& other : KnownWrongForms())
            EXPECT_EQ(other.right.find(form.wrong), std::u16string_view::npos)
                << Utf16ToUtf8(form.wrong) << " inside " << Utf16ToUtf8(other.right);
    }
}

// The checker on Debian's Thai and English lists (hunspell-th, hunspell-en-us).
class RealListsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<std::filesystem::path> folders{QUENRA_TEST_DICTIONARIES};
        const std::optional<DictionaryFiles> thai = FindDictionary(folders, "th_TH");
        if (!thai) GTEST_SKIP() << "no Thai dictionary in " << QUENRA_TEST_DICTIONARIES;
        ASSERT_TRUE(checker.LoadThai(*thai));
        if (const auto english = FindDictionary(folders, "en_US")) checker.LoadEnglish(*english);
    }
    SpellChecker checker;
};

TEST_F(RealListsTest, MarksOnlyTheWrongSpansOfHandCheckedSentences) {
    struct Row {
        std::u16string line;
        std::string marks;
    };
    const Row rows[] = {
        {u"ผมชอบกินผัดกะเพรา", ""},
        {u"ผมชอบกินผัดกระเพรา", "[กระเพรา>กะเพรา]"},  // กระ|เพรา: two listed words
        {u"ขออนุญาตเข้าไป", ""},
        {u"ขออนุญาติเข้าไป", "[อนุญาติ>อนุญาต]"},     // อนุ|ญาติ
        {u"สังเกตุดูดีๆ", "[สังเกตุ>สังเกต]"},        // ๆ stands apart
        {u"นายกรัฐมนตรีกล่าวว่าโอกาศมีมาก", "[โอกาศ>โอกาส]"},
        {u"แพกเกจนี้ใช้งานได้", ""},
        {u"กิ่งไม้", ""},
        {u"ก่ิงไม้", "[ก่ิง]"},  // the tone mark typed before the vowel
        {u"คอมพิวเตอร", "[พิ]"},  // the smallest span outside listed words
        {u"เปิดไฟล์ README แล้ว Save", ""},
        {u"Hello wrld", "[wrld]"},
        {u"see the README and NEWS", ""},  // words in capitals are names and acronyms
        {u"x86 file_name v2 123 ๑๒๓ 2567", ""},  // codes and numbers
        {u"日本語のテキスト", ""},
        {u"ฯลฯ พ.ศ. กรุงเทพฯ", ""},  // abbreviations
    };
    for (const Row& row : rows) {
        if (!checker.HasEnglish() && row.marks == "[wrld]") continue;
        EXPECT_EQ(Marks(checker, row.line), row.marks) << Utf16ToUtf8(row.line);
    }
}

TEST_F(RealListsTest, SuggestionsReplaceTheWordTheWrongSpanBelongsTo) {
    if (!SpellChecker::SuggestsFromDictionaries())
        GTEST_SKIP() << "built without hunspell: only known wrong forms have suggestions";
    struct Row {
        std::u16string line;
        std::u16string first;  // the first suggestion, as the line reads with it
    };
    const Row rows[] = {
        {u"ผัดกระเพรา", u"ผัดกะเพรา"},
        {u"ขออนุญาติ", u"ขออนุญาต"},
        {u"ก่ิงไม้", u"กิ่งไม้"},
        {u"คอมพิวเตอร", u"คอมพิวเตอร์"},
        {u"Hello wrld", u"Hello weld"},
    };
    for (const Row& row : rows) {
        if (!checker.HasEnglish() && row.line == u"Hello wrld") continue;
        const std::vector<Misspelling> marks = checker.Check(row.line);
        ASSERT_EQ(marks.size(), 1u) << Utf16ToUtf8(row.line);
        const std::vector<Suggestion> suggestions = checker.SuggestionsAt(row.line, marks[0]);
        ASSERT_FALSE(suggestions.empty()) << Utf16ToUtf8(row.line);
        EXPECT_LE(suggestions.size(), 8u);
        std::u16string fixed = row.line;
        fixed.replace(suggestions[0].start, suggestions[0].length, suggestions[0].text);
        EXPECT_EQ(Utf16ToUtf8(fixed), Utf16ToUtf8(row.first));
    }
}

TEST_F(RealListsTest, AcceptedWordsAreNoLongerMarkedAndCutAsWords) {
    const std::u16string line = u"จุดเมานท์ของซีดีรอม";
    EXPECT_EQ(Marks(checker, line), "[นท์]");
    checker.AcceptWord(u"เมานท์");
    EXPECT_EQ(Marks(checker, line), "");
    // An accepted wrong form is no longer marked either.
    checker.AcceptWord(u"โอกาศ");
    EXPECT_EQ(Marks(checker, u"โอกาศดี"), "");
}

TEST(SpellChecker, WithoutAListNothingIsMarkedAndAnUnreadableListIsRefused) {
    SpellChecker checker;
    EXPECT_FALSE(checker.HasThai());
    EXPECT_FALSE(checker.LoadThai({std::filesystem::path("/nonexistent/th_TH.aff"),
                                   std::filesystem::path("/nonexistent/th_TH.dic")}));
    EXPECT_TRUE(checker.Check(u"ก่ิง กระเพรา").empty());
    EXPECT_FALSE(FindDictionary({"/nonexistent"}, "th_TH").has_value());
}

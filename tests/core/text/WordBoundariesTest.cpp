// Word boundaries, checked against segmentations written out by hand as a reader splits each
// line, and the bounded window that keeps a word move in a very long line cheap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "encoding/Utf.h"
#include "text/WordBoundaries.h"

namespace quenra {
namespace {

// A line as a reader segments it, '|' between segments.  `dictionary`: the split needs the
// dictionary (Thai words side by side, kanji and kana of one word).
struct Row {
    const char* segmented;
    bool dictionary;
};

const Row kRows[] = {
    {"ภาษา|ไทย|เป็น|ภาษา|ที่|สวยงาม| |日本語|の|テキスト", true},
    {"Hello|,| |world|.", false},
    {"ฉัน|รัก|แมว", true},
    {"ไทย", false},
    {"ราคา| |๑๒๓| |บาท", false},
    {"ทุก|วัน| |๑๒๓| |ครั้ง", true},
    {"ผม|ไป|โรงเรียน|ทุก|วัน|กับ|เพื่อน|และ|ครู|สอน|ภาษา|อังกฤษ|ให้|เรา", true},
    {"日本語|の|テキスト|を|書き|ます", true},
    {"ภาษา|ไทย|日本語", true},
    {"Unicode|の|文字", false},
    {"ข้อความ|\"|ภาษา|ไทย|\"", true},
    {"Hello|,| |world|.| |สวัสดี", false},
    {"แมว|😀|หมา", false},
    {"abc|𠮷|def", false},
    {"👍🏽|ดี", false},
    {"cafe\u0301| |au| |lait", false},
    {" |ไทย|   ", false},
    {"a|  |b|!|!", false},
    {"ใช้|Windows|ทำงาน| |ด้วย|C|+|+", true},
    {"รุ่น|2024|ใหม่", true},
    {"", false},
};

struct Line {
    std::u16string text;
    std::vector<std::size_t> breaks;  // 0, each '|', the end
};

Line Parse(const char* segmented) {
    Line line;
    line.breaks.push_back(0);
    std::string s(segmented);
    std::size_t from = 0;
    for (std::size_t bar = s.find('|');; bar = s.find('|', from)) {
        line.text += Utf8ToUtf16(s.substr(from, bar == std::string::npos ? bar : bar - from));
        if (bar == std::string::npos) break;
        line.breaks.push_back(line.text.size());
        from = bar + 1;
    }
    if (!line.text.empty()) line.breaks.push_back(line.text.size());
    return line;
}

// The stops of a segmentation: each segment that is not all spaces starts one; the end is one.
std::vector<Position> Stops(const Line& line) {
    std::vector<Position> stops;
    for (std::size_t i = 0; i + 1 < line.breaks.size(); ++i) {
        const std::u16string_view segment =
            std::u16string_view(line.text).substr(line.breaks[i], line.breaks[i + 1] - line.breaks[i]);
        if (segment.find_first_not_of(u' ') != std::u16string_view::npos) {
            stops.push_back(Position(line.breaks[i]));
        }
    }
    if (stops.empty() || stops.back() != Position(line.text.size())) {
        stops.push_back(Position(line.text.size()));
    }
    return stops;
}

std::string Shown(const std::u16string& text, const std::vector<std::size_t>& breaks) {
    std::string out;
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
        if (i > 0) out += '|';
        out += Utf16ToUtf8(std::u16string_view(text).substr(breaks[i], breaks[i + 1] - breaks[i]));
    }
    return out;
}

class SegmentedLine : public ::testing::TestWithParam<Row> {};

TEST_P(SegmentedLine, BreaksStopsAndWordsAgreeWithAReader) {
    if (GetParam().dictionary && !DictionaryWordBreaks()) {
        GTEST_SKIP() << "built without the dictionary-based iterator";
    }
    const Line line = Parse(GetParam().segmented);
    const Position length = Position(line.text.size());
    const StringLineSource source(line.text);

    const std::vector<std::size_t> breaks = WordBreaks(line.text);
    EXPECT_EQ(breaks, line.breaks) << Shown(line.text, breaks);

    const std::vector<Position> stops = Stops(line);
    std::vector<Position> forward;
    for (Position pos = 0; pos < length;) {
        pos = NextWordStop(source, pos);
        forward.push_back(pos);
        if (forward.size() > line.text.size()) break;  // not moving
    }
    std::vector<Position> expectedForward;
    std::copy_if(stops.begin(), stops.end(), std::back_inserter(expectedForward),
                 [](Position s) { return s > 0; });
    EXPECT_EQ(forward, expectedForward) << "Ctrl+Right from the start";

    std::vector<Position> backward;
    for (Position pos = length; pos > 0;) {
        pos = PreviousWordStop(source, pos);
        backward.push_back(pos);
        if (backward.size() > line.text.size()) break;
    }
    std::vector<Position> expectedBackward;
    for (auto s = stops.rbegin(); s != stops.rend(); ++s) {
        if (*s < length && *s > 0) expectedBackward.push_back(*s);
    }
    if (length > 0) expectedBackward.push_back(0);
    EXPECT_EQ(backward, expectedBackward) << "Ctrl+Left from the end";

    for (Position pos = 0; pos <= length; ++pos) {
        const auto next = std::upper_bound(stops.begin(), stops.end(), pos);
        EXPECT_EQ(NextWordStop(source, pos), next == stops.end() ? length : *next) << "at " << pos;
        const auto before = std::lower_bound(stops.begin(), stops.end(), pos);
        EXPECT_EQ(PreviousWordStop(source, pos), before == stops.begin() ? 0 : *(before - 1))
            << "at " << pos;

        WordSpan word;
        if (length > 0) {
            const Position unit = std::min(pos, length - 1);
            const auto end = std::upper_bound(line.breaks.begin(), line.breaks.end(),
                                              std::size_t(unit));
            word = {Position(*(end - 1)), Position(*end)};
        }
        EXPECT_EQ(WordAt(source, pos), word) << "at " << pos;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SegmentedLine, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "Row" + std::to_string(info.index);
                         });

// Text the iterator cannot place keeps every character with its marks and every pair whole.
TEST(WordBreaks, NeverSplitAMarkFromItsCharacterOrASurrogatePair) {
    const std::u16string lines[] = {
        u"\u0E31กา",                     // a Thai vowel mark with nothing before it
        u"ก\u0E31\u0E31ข",               // the same mark twice
        u"ไทย\u0E48\u0E48\u0E48ไทย",    // tone marks stacked
        u"ab \u0301c",                   // a mark after a space
        u"a\u0301\u0302b",               // a Latin letter with two marks
        u"x\U0001F600\U0001F3FDy\U00020BB7",
        u"ข\u200Dค",
    };
    for (const std::u16string& text : lines) {
        for (std::size_t b : WordBreaks(text)) {
            if (b == 0 || b == text.size()) continue;
            const char16_t c = text[b];
            EXPECT_FALSE(c >= 0xDC00 && c <= 0xDFFF) << Shown(text, WordBreaks(text));
            EXPECT_FALSE((c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || c == 0x0E48 ||
                         c == 0x200D)
                << Shown(text, WordBreaks(text));
        }
    }
}

// Counts what a word lookup asks of its line.
class CountingLineSource final : public LineSource {
  public:
    explicit CountingLineSource(std::u16string_view text) : text_(text) {}
    Position Length() const override { return Position(text_.size()); }
    std::u16string Read(Position from, Position to) const override {
        EXPECT_LE(0, from);
        EXPECT_LE(from, to);
        EXPECT_LE(to, Length());
        ++reads;
        widest = std::max(widest, to - from);
        return std::u16string(text_.substr(std::size_t(from), std::size_t(to - from)));
    }
    mutable int reads = 0;
    mutable Position widest = 0;

  private:
    std::u16string_view text_;
};

TEST(WordWindow, AMegabyteLineIsReadOnlyAroundThePosition) {
    const std::u16string sentence = Utf8ToUtf16("ผมไปโรงเรียนทุกวันกับเพื่อน เขาอ่านหนังสือ ");
    std::u16string text;
    while (text.size() < (std::size_t(3) << 20)) text += sentence;
    const CountingLineSource source(text);
    const Position length = source.Length();
    const Position middle = length / 2;

    // What the words around the middle are, from a local copy segmented whole.
    const Position from = middle - 4 * kWordWindow;
    const std::u16string local = text.substr(std::size_t(from), std::size_t(8 * kWordWindow));
    Line expected{local, WordBreaks(local)};
    std::vector<Position> stops = Stops(expected);
    stops.pop_back();  // the copy's end is not a stop of the line

    for (Position pos = middle - 300; pos <= middle + 300; ++pos) {
        const Position at = pos - from;
        const auto next = std::upper_bound(stops.begin(), stops.end(), at);
        const auto before = std::lower_bound(stops.begin(), stops.end(), at);
        const auto end = std::upper_bound(expected.breaks.begin(), expected.breaks.end(),
                                          std::size_t(at));
        ASSERT_EQ(NextWordStop(source, pos), from + *next) << "at " << pos;
        ASSERT_EQ(PreviousWordStop(source, pos), from + *(before - 1)) << "at " << pos;
        ASSERT_EQ(WordAt(source, pos),
                  (WordSpan{from + Position(*(end - 1)), from + Position(*end)}))
            << "at " << pos;
    }
    EXPECT_LE(source.widest, 2 * kWordWindow);

    // Near the ends the window is clamped to the line.
    EXPECT_EQ(NextWordStop(source, length - 1), length);
    EXPECT_EQ(PreviousWordStop(source, 1), 0);
    EXPECT_EQ(WordAt(source, length), (WordSpan{length - 1, length}));  // the final space
    EXPECT_LE(source.widest, 2 * kWordWindow);
}

// A run longer than the window: a move goes to the window's edge, as far as it could see.
TEST(WordWindow, ARunLongerThanTheWindowEndsAtTheWindowsEdge) {
    for (char16_t unit : {u'a', u' ', u'7'}) {
        const std::u16string text = u"x " + std::u16string(5000, unit) + u" y";
        const StringLineSource source(text);
        const Position pos = 2500;
        SCOPED_TRACE(int(unit));
        EXPECT_EQ(NextWordStop(source, pos), pos + kWordWindow);
        EXPECT_EQ(PreviousWordStop(source, pos), pos - kWordWindow);
        EXPECT_EQ(WordAt(source, pos), (WordSpan{pos - kWordWindow, pos + kWordWindow}));
    }
}

}  // namespace
}  // namespace quenra

// Saving the model's text: the exact bytes in every encoding, pieces and their seams, write
// failures, and the count of characters an encoding would lose.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "FileTestSupport.h"
#include "editing/TextModel.h"
#include "encoding/ShiftJisEucJp.h"
#include "encoding/Utf.h"
#include "files/Loading.h"
#include "files/Saving.h"
#include "files/TextPieces.h"

namespace quenra {
namespace {

using namespace std::literals;

using test::Hex;
using test::Repeat;

std::string Save(std::u16string_view text, SaveEncoding encoding) {
    TextModel model;
    model.SetText(text);
    StringSink sink;
    EXPECT_EQ(SaveText(model, encoding, sink), WriteOutcome::Written);
    return sink.Bytes();
}

struct SaveCase {
    const char* name;
    std::u16string_view text;  // as written to the control: LF starts a line
    SaveEncoding encoding;
    std::string_view bytes;
};

// clang-format off
const SaveCase kSaveCases[] = {
    {"empty", u"", UTF8, ""},
    {"abc", u"abc", UTF8, "abc"},
    {"two lines utf8", u"ab\nc", UTF8, "ab\r\nc"},
    {"two lines sjis", u"ab\nc", SJIS, "ab\r\nc"},
    {"two lines euc", u"ab\nc", EUC, "ab\r\nc"},
    // Exactly the text's own breaks: no further CR LF after a text ending in breaks.
    {"one empty last line", u"abc\n", UTF8, "abc\r\n"},
    {"two empty last lines", u"abc\n\n", UTF8, "abc\r\n\r\n"},
    {"two empty last lines sjis", u"abc\n\n", SJIS, "abc\r\n\r\n"},
    {"two empty last lines euc", u"abc\n\n", EUC, "abc\r\n\r\n"},
    {"only a break", u"\n", UTF8, "\r\n"},
    {"thai utf8", u"\u0E01", UTF8, "\xE0\xB8\x81"},
    {"thai sjis", u"\u0E01", SJIS, "\x81\xA0"},
    {"thai euc", u"\u0E01", EUC, "\xA2\xA2"},
    {"hiragana sjis", u"\u3042", SJIS, "\x82\xA0"},
    {"hiragana euc", u"\u3042", EUC, "\xA4\xA2"},
    {"half-width katakana sjis", u"\uFF71", SJIS, "\xB1"},
    {"half-width katakana euc", u"\uFF71", EUC, "\x8E\xB1"},
    {"wave dash euc", u"\u301C", EUC, "\xA1\xC1"},
    {"no mark, pair as four bytes", u"\U0001F600", UTF8, "\xF0\x9F\x98\x80"},
    {"unpaired surrogate", u"a\xD800\x62", UTF8, "a\xEF\xBF\xBD\x62"},  // 0x62: b {"tab and controls pass", u"a\tb\x01", UTF8, "a\tb\x01"},
};
// clang-format on

TEST(SaveTextTest, WritesExactBytes) {
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(Save(c.text, c.encoding)), Hex(c.bytes));
    }
}

TEST(SaveTextTest, StatusTexts) {
    EXPECT_EQ(SavedStatusText(UTF8), "UTF-8 nonBOM");
    EXPECT_EQ(SavedStatusText(SJIS), "SJIS");
    EXPECT_EQ(SavedStatusText(EUC), "EUC");
}

// A text of many pieces equals the whole text converted at once: nothing lost or repeated at
// the seams, wherever a break or a surrogate pair falls.
TEST(SaveTextTest, PiecesJoinSeamlessly) {
    std::u16string text;
    const std::u16string_view words[] = {u"\u0E01\u0E32\u0E23", u"abc", u"\u3042\u65E5",
                                         u"\uFF71\uFF72",       u"\n",  u"\n\n",
                                         u"\U0001F600"};
    std::uint32_t state = 7;
    while (text.size() < 5 * std::size_t(SavePiece)) {
        state = state * 1103515245u + 12345u;
        text += words[(state >> 16) % std::size(words)];
    }
    text += u"end";
    TextModel model;
    model.SetText(text);
    const std::u16string readForm = model.Text();
    for (const SaveEncoding encoding : {UTF8, SJIS, EUC}) {
        SCOPED_TRACE(encoding);
        StringSink sink;
        ASSERT_EQ(SaveText(model, encoding, sink), WriteOutcome::Written);
        std::string whole = encoding == UTF8 ? Utf16ToUtf8(readForm) : Utf16ToShiftJis(readForm);
        if (encoding == EUC) whole = ShiftJisToEucJp(whole);
        EXPECT_TRUE(sink.Bytes() == whole) << sink.Bytes().size() << " vs " << whole.size();
    }
}

TEST(SaveTextTest, SeamCases) {
    struct Case {
        const char* name;
        std::u16string text;
        std::string bytes;
    };
    const std::size_t n = std::size_t(SavePiece);
    const Case cases[] = {
        {"pair across the seam", std::u16string(n - 1, u'a') + u"\U0001F600b",
         std::string(n - 1, 'a') + "\xF0\x9F\x98\x80" + "b"},
        {"break across the seam", std::u16string(n - 1, u'x') + u"\ny",
         std::string(n - 1, 'x') + "\r\ny"},
        {"final break ends the first piece", std::u16string(n - 2, u'x') + u"\n",
         std::string(n - 2, 'x') + "\r\n"},
        {"lone high surrogate at the end", std::u16string(n - 1, u'a') + u"\xD83D",
         std::string(n - 1, 'a') + "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Save(c.text, UTF8) == c.bytes);
    }
}

TEST(SaveTextTest, HalfWidthKatakanaPieceIsWrittenInFull) {
    const std::u16string text(std::size_t(SavePiece) + 10, u'\uFF71');
    EXPECT_TRUE(Save(text, SJIS) == std::string(text.size(), '\xB1'));
    EXPECT_TRUE(Save(text, EUC) == Repeat("\x8E\xB1", text.size()));
}

TEST(SaveTextTest, SelectionIsAsBefore) {
    TextModel model;
    model.SetText(u"first line\nsecond line");
    model.SetSelStart(3);
    model.SetSelLength(12);
    StringSink sink;
    ASSERT_EQ(SaveText(model, UTF8, sink), WriteOutcome::Written);
    EXPECT_EQ(model.SelStart(), 3);
    EXPECT_EQ(model.SelLength(), 12);
}

// Accepts `budget` bytes, then fails; records whether anything was offered after the failure.
class FailingSink final : public ByteSink {
  public:
    explicit FailingSink(std::size_t budget) : budget_(budget) {}
    bool Write(std::string_view bytes) override {
        if (failed_) writtenAfterFailure_ = true;
        if (bytes.size() > budget_) {
            failed_ = true;
            return false;
        }
        budget_ -= bytes.size();
        return true;
    }
    bool failed_ = false;
    bool writtenAfterFailure_ = false;

  private:
    std::size_t budget_;
};

TEST(SaveTextTest, WriteFailurePartWayIsReported) {
    TextModel model;
    model.SetText(std::u16string(3 * std::size_t(SavePiece), u'x'));
    model.SetSelStart(5);
    for (const std::size_t budget : {std::size_t(0), std::size_t(SavePiece) + 1}) {
        for (const SaveEncoding encoding : {UTF8, SJIS, EUC}) {
            SCOPED_TRACE(testing::Message() << "budget " << budget << ", encoding " << encoding);
            FailingSink sink(budget);
            EXPECT_EQ(SaveText(model, encoding, sink), WriteOutcome::WriteFailed);
            EXPECT_TRUE(sink.failed_);
            EXPECT_FALSE(sink.writtenAfterFailure_);
            EXPECT_EQ(model.SelStart(), 5);
        }
    }
}

// Stops the work at its `stopAt`-th report (never when 0), recording what it was told.
class RecordingProgress final : public WorkProgress {
  public:
    explicit RecordingProgress(int stopAt) : stopAt_(stopAt) {}
    bool Report(std::int64_t done, std::int64_t total) override {
        reports.emplace_back(done, total);
        return int(reports.size()) != stopAt_;
    }
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;

  private:
    int stopAt_;
};

TEST(SaveTextTest, ProgressHearsEveryPieceAndCanStopTheSave) {
    TextModel model;
    // Three pieces and a bit, with a break so that positions and units differ from the length.
    const std::u16string text = std::u16string(3 * std::size_t(SavePiece), u'x') + u"\nyz";
    model.SetText(text);
    model.SetSelStart(7);
    const std::u16string before = model.Text();
    const std::int64_t length = model.TextLength();

    RecordingProgress all(0);
    StringSink whole;
    ASSERT_EQ(SaveText(model, UTF8, whole, nullptr, &all), WriteOutcome::Written);
    EXPECT_EQ(whole.Bytes().size(), std::size_t(length));
    ASSERT_EQ(all.reports.size(), 4u);
    for (std::size_t i = 0; i < all.reports.size(); ++i) {
        EXPECT_EQ(all.reports[i].first, std::int64_t(i) * SavePiece) << i;
        EXPECT_EQ(all.reports[i].second, length);
    }

    for (const int stopAt : {1, 3}) {
        SCOPED_TRACE(stopAt);
        RecordingProgress stopping(stopAt);
        StringSink written;
        UnencodableCharacters lost;
        EXPECT_EQ(SaveText(model, SJIS, written, &lost, &stopping), WriteOutcome::Cancelled);
        EXPECT_EQ(stopping.reports.size(), std::size_t(stopAt));
        EXPECT_EQ(written.Bytes().size(), std::size_t(stopAt - 1) * std::size_t(SavePiece));
        EXPECT_EQ(model.SelStart(), 7);
        EXPECT_TRUE(model.Text() == before);
    }
}

struct LossCase {
    const char* name;
    std::u16string_view text;
    SaveEncoding encoding;
    std::int64_t count;
    Position firstPosition;
    CaretLineCol first;
};

// clang-format off
const LossCase kLossCases[] = {
    {"ascii", u"abc", SJIS, 0, -1, {0, 0}},
    {"japanese", u"\u3042\u65E5\uFF71", EUC, 0, -1, {0, 0}},
    {"thai in sjis", u"a\u0E01b\nc\u0E02", SJIS, 2, 1, {0, 1}},
    {"first on second line", u"ab\ncd\u0E01", EUC, 1, 6, {1, 2}},
    {"white square itself", u"\u25A1", SJIS, 0, -1, {0, 0}},
    {"white square itself euc", u"\u25A1", EUC, 0, -1, {0, 0}},
    {"pair counts once", u"x\U0001F600", SJIS, 1, 1, {0, 1}},
    // CIRCLED DIGIT ONE: Shift_JIS has it (NEC row 13); EUC-JP reads that row back as the square.
    {"nec row 13 sjis", u"\u2460", SJIS, 0, -1, {0, 0}},
    {"nec row 13 euc", u"\u2460", EUC, 1, 0, {0, 0}},
    {"utf8 holds thai and pairs", u"\u0E01\U0001F600", UTF8, 0, -1, {0, 0}},
    {"utf8 unpaired surrogate", u"ab\xDC00", UTF8, 1, 2, {0, 2}},
};
// clang-format on

TEST(CountUnencodableTest, CountsAndFindsTheFirst) {
    for (const LossCase& c : kLossCases) {
        SCOPED_TRACE(c.name);
        TextModel model;
        model.SetText(c.text);
        const UnencodableCharacters lost = CountUnencodable(model, c.encoding);
        EXPECT_EQ(lost.count, c.count);
        EXPECT_EQ(lost.firstPosition, c.firstPosition);
        if (c.count > 0) {
            EXPECT_EQ(lost.first, c.first);
        }
        // The save counts the same in its own pass.
        StringSink sink;
        UnencodableCharacters whileSaving;
        ASSERT_EQ(SaveText(model, c.encoding, sink, &whileSaving), WriteOutcome::Written);
        EXPECT_EQ(whileSaving.count, lost.count);
        EXPECT_EQ(whileSaving.firstPosition, lost.firstPosition);
        EXPECT_EQ(whileSaving.first, lost.first);
    }
}

TEST(CountUnencodableTest, ASaveFindsALossFarBehindManyLosslessPieces) {
    // Pieces without loss are passed over whole; the line and column of a late loss must still
    // come out right, and a white square that was in the text is no loss.
    struct Case {
        SaveEncoding encoding;
        std::u16string_view lost;
        std::u16string_view writtenLikeALoss;
    };
    for (const Case& c : {Case{SJIS, u"\u0E01", u"\u25A1"}, Case{EUC, u"\u2460", u"\u25A1"},
                          Case{UTF8, u"\xD800", u"\uFFFD"}}) {
        SCOPED_TRACE(int(c.encoding));
        std::u16string text;
        for (int k = 0; k < 6000; ++k) {
            text += k % 100 ? u"\u3042bc" : c.writtenLikeALoss;
            text += u'\n';
        }
        text += u"xy";
        text += c.lost;
        text += u"z\n\u3042";
        text += c.lost;
        TextModel model;
        model.SetText(text);
        StringSink sink;
        UnencodableCharacters lost;
        ASSERT_EQ(SaveText(model, c.encoding, sink, &lost), WriteOutcome::Written);
        const UnencodableCharacters counted = CountUnencodable(model, c.encoding);
        EXPECT_EQ(lost.count, 2);
        EXPECT_EQ(lost.first, (CaretLineCol{6000, 2}));
        EXPECT_EQ(lost.firstPosition, counted.firstPosition);
        EXPECT_EQ(lost.count, counted.count);
    }
}

TEST(CountUnencodableTest, AgreesWithWhatIsWrittenAcrossPieces) {
    // One lost letter per short line, some of them at piece seams, as a surrogate pair too.
    std::u16string text;
    for (int k = 0; k < 9000; ++k) text += k % 3 ? u"\u3042\u0E01\n" : u"ab\U0001F600\n";
    TextModel model;
    model.SetText(text);
    const UnencodableCharacters lost = CountUnencodable(model, SJIS);
    EXPECT_EQ(lost.count, 9000);
    EXPECT_EQ(lost.firstPosition, 2);
    StringSink sink;
    ASSERT_EQ(SaveText(model, SJIS, sink), WriteOutcome::Written);
    // The pairs become two squares each, the Thai letters one.
    std::size_t squares = 0;
    for (std::size_t at = 0; (at = sink.Bytes().find("\x81\xA0", at)) != std::string::npos; at += 2)
        ++squares;
    EXPECT_EQ(squares, 6000u + 2 * 3000u);
}

TEST(CountUnencodableTest, IsEncodable) {
    EXPECT_TRUE(IsEncodable(SJIS, U'\u3042'));
    EXPECT_FALSE(IsEncodable(SJIS, U'\u0E01'));
    EXPECT_TRUE(IsEncodable(EUC, U'\u301C'));
    EXPECT_FALSE(IsEncodable(EUC, U'\u2460'));
    EXPECT_TRUE(IsEncodable(UTF8, U'\U0001F600'));
    EXPECT_FALSE(IsEncodable(SJIS, U'\U0001F600'));
    EXPECT_FALSE(IsEncodable(UTF8, char32_t(0xD800)));
}

// Saving in a chosen layout: the mark only where the encoding has one, every break in the
// chosen style, lost characters as the encoding's fallback.
TEST(SaveTextTest, WritesTheChosenLayout) {
    struct Case {
        const char* name;
        std::u16string_view text;
        TextFormat format;
        std::string_view out;
    };
    const Case cases[] = {
        {"utf8 mark", u"a\nb", {UTF8, true, LineEnds::CrLf}, "\xEF\xBB\xBF" "a\r\nb"},
        {"lf", u"a\n\nb\n", {UTF8, false, LineEnds::Lf}, "a\n\nb\n"},
        {"cr", u"a\nb", {UTF8, false, LineEnds::Cr}, "a\rb"},
        {"utf16le mark", u"\u0E01\n", {UTF16LE, true, LineEnds::CrLf}, "\xFF\xFE\x01\x0E\r\0\n\0"sv},
        {"utf16be lf", u"\u0E01\n", {UTF16BE, false, LineEnds::Lf}, "\x0E\x01\0\n"sv},
        {"sjis has no mark", u"\u3042", {SJIS, true, LineEnds::CrLf}, "\x82\xA0"},
        {"tis620", u"\u0E01\u0E3F\n\u3042", {TIS620, false, LineEnds::Lf}, "\xA1\xDF\n?"},
        {"iso2022jp lf", u"\u3042\na", {ISO2022JP, false, LineEnds::Lf}, "\x1B$B$\"\x1B(B\na"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextModel model;
        model.SetText(std::u16string(c.text));
        StringSink sink;
        ASSERT_EQ(SaveText(model, c.format, sink), WriteOutcome::Written);
        EXPECT_EQ(Hex(sink.Bytes()), Hex(c.out));
    }
}

// "Write the characters as &#n;": what the encoding cannot hold goes as a decimal reference,
// a character beyond the Basic Multilingual Plane as one, in every lossy encoding and across
// pieces; the count still names what the encoding itself could not write.
TEST(SaveTextTest, LostCharactersAsNumericReferences) {
    const struct {
        SaveEncoding encoding;
        std::string_view out;
        std::int64_t lost;
    } cases[] = {
        {SJIS, "\x82\xA0&#3585;\r\n&#128512;\x81\xA0", 2},
        {EUC, "\xA4\xA2&#3585;\r\n&#128512;\xA2\xA2", 2},
        {TIS620, "&#12354;\xA1\r\n&#128512;&#9633;", 3},
        {ISO2022JP, "\x1B$B$\"\x1B(B&#3585;\r\n&#128512;\x1B$B\"\"\x1B(B", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        TextModel model;
        model.SetText(u"\u3042\u0E01\n\U0001F600\u25A1");
        StringSink sink;
        UnencodableCharacters lost;
        ASSERT_EQ(SaveText(model, {c.encoding, false, LineEnds::CrLf}, sink, &lost, nullptr,
                           {.lostAsReferences = true}),
                  WriteOutcome::Written);
        EXPECT_EQ(Hex(sink.Bytes()), Hex(c.out));
        EXPECT_EQ(lost.count, c.lost);
    }
    // Far behind the first piece, too.
    TextModel model;
    model.SetText(Repeat(u"a", 3 * SavePiece) + u"\u0E01");
    StringSink sink;
    ASSERT_EQ(SaveText(model, {SJIS, false, LineEnds::CrLf}, sink, nullptr, nullptr,
                       {.lostAsReferences = true}),
              WriteOutcome::Written);
    EXPECT_TRUE(sink.Bytes().ends_with("a&#3585;"));
}

}  // namespace
}  // namespace quenra

// Selection to HTML on the in-memory model: the exact texts written back and the selection left
// on them.
#include <gtest/gtest.h>

#include <string>

#include "TextShow.h"
#include "editing/TextModel.h"
#include "transforms/SelectionToHtml.h"

namespace quenra {
namespace {

using test::Show;

using Command = void (*)(TextControl&, TextRoom*);

// How the selection is made: by position, or with SelectAll (the one way the model ends a
// selection on a line break).
constexpr Position kSelectAll = -1;

struct TransformCase {
    const char* name;
    Command command;
    std::u16string_view text;  // written with LF breaks
    Position selStart;
    Position selLength;             // kSelectAll: SelectAll
    std::u16string_view selAfter;   // the rewritten text, read back as the selection
    std::u16string_view textAfter;  // read form of the whole text
    Position selStartAfter;
};

const TransformCase kCases[] = {
    // SelectedArea to OstrelinLink.
    {"link of one word", SelectedAreaToOstrelinLink, u"go word now", 3, 4,
     u"<a href=\"link://word\">word</a>", u"go <a href=\"link://word\">word</a> now", 3},
    {"link of a Thai word", SelectedAreaToOstrelinLink, u"\u0E19\u0E49\u0E33", 0, 3,
     u"<a href=\"link://\u0E19\u0E49\u0E33\">\u0E19\u0E49\u0E33</a>",
     u"<a href=\"link://\u0E19\u0E49\u0E33\">\u0E19\u0E49\u0E33</a>", 0},
    {"link with nothing selected", SelectedAreaToOstrelinLink, u"ab", 1, 0,
     u"<a href=\"link://\"></a>", u"a<a href=\"link://\"></a>b", 1},
    {"link keeps line breaks and markup as they read", SelectedAreaToOstrelinLink, u"a<\nb&", 0, 6,
     u"<a href=\"link://a<\r\nb&\">a<\r\nb&</a>", u"<a href=\"link://a<\r\nb&\">a<\r\nb&</a>", 0},

    // SelectedArea CR to <BR>.
    {"two lines", SelectedAreaCrToBr, u"ab\ncd", 0, 6, u"ab<br>\r\ncd", u"ab<br>\r\ncd", 0},
    {"selection ending with a line break", SelectedAreaCrToBr, u"ab\ncd\n", 0, kSelectAll,
     u"ab<br>\r\ncd<br>\r\n", u"ab<br>\r\ncd<br>", 0},
    {"empty lines each get their own <br>", SelectedAreaCrToBr, u"a\n\nb", 0, 7,
     u"a<br>\r\n<br>\r\nb", u"a<br>\r\n<br>\r\nb", 0},
    {"part of a text, markup characters kept", SelectedAreaCrToBr, u"x<a&\nb>y", 1, 7,
     u"<a&<br>\r\nb>", u"x<a&<br>\r\nb>y", 1},
    {"no line break: unchanged", SelectedAreaCrToBr, u"xaby", 1, 2, u"ab", u"xaby", 1},
    {"nothing selected: unchanged", SelectedAreaCrToBr, u"ab\ncd", 1, 0, u"", u"ab\r\ncd", 1},
    // The selection keeps text that looks like a stand-in marker followed by <br>.
    {"a marker-like sequence stays", SelectedAreaCrToBr, u"\u00DC\u00FF\u00FC<br>\nz", 0, 10,
     u"\u00DC\u00FF\u00FC<br><br>\r\nz", u"\u00DC\u00FF\u00FC<br><br>\r\nz", 0},

    // SelectedArea TEXT to HTML.
    {"page of two lines", SelectedAreaTextToHtml, u"ab\ncd", 0, 6, u"<html>ab<br>\r\ncd\r\n</html>",
     u"<html>ab<br>\r\ncd\r\n</html>", 0},
    {"page of a selection ending with a line break", SelectedAreaTextToHtml, u"ab\n", 0, kSelectAll,
     u"<html>ab<br>\r\n\r\n</html>", u"<html>ab<br>\r\n\r\n</html>", 0},
    {"page with nothing selected", SelectedAreaTextToHtml, u"ab", 1, 0, u"<html>\r\n</html>",
     u"a<html>\r\n</html>b", 1},
    {"page keeps markup characters", SelectedAreaTextToHtml, u"<&>", 0, 3, u"<html><&>\r\n</html>",
     u"<html><&>\r\n</html>", 0},
    {"page keeps a marker-like sequence", SelectedAreaTextToHtml, u"\u00DC\u00FF\u00FC<br>", 0, 7,
     u"<html>\u00DC\u00FF\u00FC<br>\r\n</html>", u"<html>\u00DC\u00FF\u00FC<br>\r\n</html>", 0},
};

TEST(SelectionToHtml, Table) {
    for (const TransformCase& c : kCases) {
        SCOPED_TRACE(c.name);
        TextModel memo;
        memo.SetText(c.text);
        if (c.selLength == kSelectAll) {
            memo.SelectAll();
        } else {
            memo.SetSelStart(c.selStart);
            memo.SetSelLength(c.selLength);
        }
        c.command(memo, nullptr);
        EXPECT_EQ(Show(memo.SelText()), Show(c.selAfter));
        EXPECT_EQ(Show(memo.Text()), Show(c.textAfter));
        EXPECT_EQ(memo.SelStart(), c.selStartAfter);
    }
}

// A room that records what it was asked and answers as told.
struct RecordingRoom final : TextRoom {
    bool answer = false;
    int asked = 0;
    TextSize added;
    std::int64_t replaced = -1;
    bool MayAdd(TextAddition how, const TextSize& size, std::int64_t replacedUnits) override {
        EXPECT_EQ(how, TextAddition::Rewrite);
        ++asked;
        added = size;
        replaced = replacedUnits;
        return answer;
    }
};

// The room is told the rewritten text in the document's units (a break is one) and the
// selection it replaces; refused, the text and the selection stay as they were.
TEST(SelectionToHtml, WritesOnlyWhatTheRoomTakes) {
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "taken" : "refused");
        TextModel memo;
        memo.SetText(u"x\nab\ncd");
        memo.SetSelStart(3);
        memo.SetSelLength(6);  // "ab" CR LF "cd"
        RecordingRoom room;
        room.answer = answer;
        SelectedAreaTextToHtml(memo, &room);
        EXPECT_EQ(room.asked, 1);
        // "<html>ab<br>" LF "cd" LF "</html>"
        EXPECT_EQ(room.added.units, 23);
        EXPECT_EQ(room.added.lines, 3);
        EXPECT_EQ(room.replaced, 5);
        EXPECT_EQ(Show(memo.Text()),
                  Show(answer ? u"x\r\n<html>ab<br>\r\ncd\r\n</html>" : u"x\r\nab\r\ncd"));
        if (!answer) {
            EXPECT_EQ(memo.SelStart(), 3);
            EXPECT_EQ(memo.SelLength(), 6);
        }
    }
    // A rewrite that changes nothing asks nothing.
    TextModel memo;
    memo.SetText(u"ab");
    memo.SelectAll();
    RecordingRoom room;
    SelectedAreaCrToBr(memo, &room);
    EXPECT_EQ(room.asked, 0);
}

// The string builders on their own, for line breaks the surface never reads back (a lone LF,
// a lone CR) but a caller may hand over.
TEST(BreaksToBr, EveryBreakBecomesBrAndOneLf) {
    struct Case {
        std::u16string_view in, out;
    };
    const Case cases[] = {
        {u"a\r\nb", u"a<br>\nb"},
        {u"a\nb", u"a<br>\nb"},
        {u"a\rb", u"ab"},
        {u"\r\n\r\n", u"<br>\n<br>\n"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.in));
        EXPECT_EQ(Show(BreaksToBr(c.in)), Show(c.out));
    }
}

}  // namespace
}  // namespace quenra

// What the QPlainTextEdit adapter owes beyond the shared contract: one undo step per edit, edit
// batches that end in the widget, the widget's own caret left alone by appends, and long reads
// inside a batch that see every edit made before them.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

#include "adapters/PlainTextEditControl.h"
#include "editing/Idioms.h"
#include "editing/TextModel.h"

namespace quenra {
namespace {

class PlainTextEditControlTest : public ::testing::Test {
  protected:
    QPlainTextEdit editor_;
    PlainTextEditControl control_{&editor_};
};

TEST_F(PlainTextEditControlTest, EachEditIsOneUndoStep) {
    struct Case {
        const char* name;
        void (*edit)(TextControl&);
    };
    const Case cases[] = {
        {"SetSelText over lines",
         [](TextControl& c) {
             c.SetSelStart(1);
             c.SetSelLength(5);
             c.SetSelText(u"x\ny\nz");
         }},
        {"InsertAtCaret with a selection",
         [](TextControl& c) {
             c.SetSelStart(0);
             c.SetSelLength(2);
             c.InsertAtCaret(u"p\nq");
         }},
        {"AppendLine", [](TextControl& c) { c.AppendLine(u"e\nf"); }},
        {"DeleteBeforeCaret joining lines",
         [](TextControl& c) {
             c.SetSelStart(4);
             c.DeleteBeforeCaret();
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        control_.SetText(u"ab\ncd");
        k.edit(control_);
        ASSERT_NE(control_.Text(), u"ab\r\ncd");
        editor_.document()->undo();
        EXPECT_EQ(control_.Text(), u"ab\r\ncd");
    }
}

TEST_F(PlainTextEditControlTest, EditBatchIsOneUndoStepAndNests) {
    control_.SetText(u"first");
    {
        EditBatch outer(control_);
        control_.AppendLine(u"a");
        {
            EditBatch inner(control_);
            control_.AppendLine(u"b");
        }
        control_.SetSelStart(0);
        control_.InsertAtCaret(u">");
        // Everything is in the document already, though its change signals wait.
        EXPECT_EQ(control_.Text(), u">first\r\na\r\nb");
    }
    editor_.document()->undo();
    EXPECT_EQ(control_.Text(), u"first");
}

TEST_F(PlainTextEditControlTest, BatchHandsItsSelectionToTheWidgetAtTheEnd) {
    control_.SetText(u"abcd");
    {
        EditBatch batch(control_);
        control_.SetSelStart(1);
        control_.SetSelLength(2);
        EXPECT_FALSE(editor_.textCursor().hasSelection());
        control_.SetText(u"wxyz");  // empties the document inside the batch
        control_.SetSelStart(2);
        control_.SetSelLength(1);
    }
    EXPECT_EQ(editor_.textCursor().selectedText(), QStringLiteral("y"));
    EXPECT_EQ(editor_.textCursor().position(), 3);
}

// The composer asks on every key: a read that moved the widget's cursor would scroll and lay
// out each time.
TEST_F(PlainTextEditControlTest, CharBeforeCaretLeavesTheWidgetsCursorAlone) {
    control_.SetText(u"ab\ncd");
    control_.SetSelStart(5);
    int moves = 0;
    QObject::connect(&editor_, &QPlainTextEdit::cursorPositionChanged, [&] { ++moves; });
    QObject::connect(&editor_, &QPlainTextEdit::selectionChanged, [&] { ++moves; });
    EXPECT_EQ(control_.CharBeforeCaret(), u'c');
    control_.SetSelStart(4);
    moves = 0;
    EXPECT_EQ(control_.CharBeforeCaret(), std::nullopt);
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(editor_.textCursor().position(), 3);
}

TEST_F(PlainTextEditControlTest, AppendLineLeavesACaretInsideTheTextAlone) {
    control_.SetText(u"abc");
    control_.SetSelStart(1);
    control_.SetSelLength(1);
    control_.AppendLine(u"d");
    EXPECT_EQ(control_.SelStart(), 1);
    EXPECT_EQ(control_.SelText(), u"b");
}

TEST_F(PlainTextEditControlTest, SetTextEmptiesAndForgetsTheUndoHistory) {
    control_.SetText(u"ab");
    control_.SetSelText(u"x");
    control_.SetText(u"");
    EXPECT_TRUE(control_.IsEmpty());
    EXPECT_FALSE(editor_.document()->isUndoAvailable());
}

TEST_F(PlainTextEditControlTest, LongReadsInABatchSeeEveryEditMadeBeforeThem) {
    // Far more than a batch reads before it works from a copy of the document: lines with the
    // units the read form must keep as they are.
    std::u16string text;
    for (int k = 0; k < 60000; ++k) text += k % 7 ? u"ab\u0E01\u00A0\u2028c\n" : u"\n";
    TextModel model;
    const auto both = [&](auto&& op) {
        op(static_cast<TextControl&>(model));
        op(static_cast<TextControl&>(control_));
    };
    both([&](TextControl& c) { c.SetText(text); });
    const auto readAll = [](TextControl& c) {
        std::u16string read;
        ChunkedRead(c, 0, 5000, [&](std::u16string_view piece) {
            read += piece;
            return true;
        });
        return read;
    };
    // One large read, whole or from and to the middle of lines, inside and outside a batch.
    for (const bool inBatch : {false, true}) {
        if (inBatch) control_.BeginEditBatch();
        // The last selection ends at the end of a line, just before its break.
        const Position lineEnd = Position(model.Text().find(u"\r\n", 350000));
        for (const auto& span :
             {std::pair<Position, Position>{0, 1 << 20}, std::pair<Position, Position>{3, 300001},
              std::pair<Position, Position>{5, lineEnd - 5}}) {
            // Plain names: a lambda cannot capture a structured binding before clang 16.
            const Position start = span.first;
            const Position length = span.second;
            both([&](TextControl& c) {
                c.SetSelStart(start);
                c.SetSelLength(length);
            });
            ASSERT_EQ(control_.SelText(), model.SelText()) << start << " " << inBatch;
        }
        if (inBatch) control_.EndEditBatch();
    }
    {
        EditBatch batch(control_);
        ASSERT_EQ(readAll(control_), readAll(model));
        // Edits after the copy was made, then reads again in the same batch.
        for (const Position at : {Position(0), Position(70001), Position(159990)}) {
            both([&](TextControl& c) {
                c.SetSelStart(at);
                c.SetSelLength(3);
                c.SetSelText(u"X\nY");
            });
            ASSERT_EQ(control_.SelText(), model.SelText()) << at;
            ASSERT_EQ(readAll(control_), readAll(model)) << at;
        }
        both([&](TextControl& c) { c.AppendLine(u"tail"); });
        both([&](TextControl& c) { c.SetSelStart(0); });
        both([&](TextControl& c) { c.InsertAtCaret(u"head"); });
        ASSERT_EQ(readAll(control_), readAll(model));
    }
    // A change made outside the adapter between two batches.
    QTextCursor(editor_.document()).insertText(QStringLiteral("typed"));
    model.SetSelStart(0);
    model.InsertAtCaret(u"typed");
    EditBatch batch(control_);
    EXPECT_EQ(readAll(control_), readAll(model));
    EXPECT_EQ(control_.Text(), model.Text());
}

}  // namespace
}  // namespace quenra

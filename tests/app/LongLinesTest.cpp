// Long lines held in pieces, through the editor's own keys, the clipboard and undo: whatever the
// user does at or across the end of a piece, the text reads as it would with the line whole, and
// undo and redo bring back every state exactly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "adapters/LinePieces.h"
#include "adapters/PlainTextEditControl.h"
#include "widgets/MemoEdit.h"

namespace quenra {
namespace {

std::u16string Thai(std::size_t units) {
    const std::u16string_view word = u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22\u0E01\u0E48\u0E32 ";
    std::u16string text;
    while (text.size() < units) text += word;
    text.resize(units);
    return text;
}

class LongLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        editor_.resize(400, 300);
        editor_.document()->setUndoRedoEnabled(true);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(&editor_, &press);
    }

    // The document position where the n-th piece that a line goes on from ends (the place of the
    // separator after it).
    int PieceEnd(int n) {
        for (QTextBlock block = editor_.document()->firstBlock(); block.isValid();
             block = block.next()) {
            if (ContinuesLine(block.next()) && n-- == 0) return block.position() + block.length() - 1;
        }
        ADD_FAILURE() << "no such piece";
        return 0;
    }

    void PlaceCaret(int documentPosition) {
        QTextCursor cursor(editor_.document());
        cursor.setPosition(documentPosition);
        editor_.setTextCursor(cursor);
    }

    MemoEdit editor_;
    PlainTextEditControl control_{&editor_};
};

TEST_F(LongLinesTest, ALongLineIsHeldInPiecesAndReadWhole) {
    const std::u16string line = Thai(30000);
    const std::u16string text = u"first\r\n" + line + u"\r\nlast";
    control_.SetText(text);
    const QTextDocument* doc = editor_.document();
    EXPECT_GT(doc->blockCount(), 3 + 30000 / kPieceUnits - 1);
    for (QTextBlock b = doc->firstBlock(); b.isValid(); b = b.next()) {
        EXPECT_LE(b.length() - 1, kLongLineUnits);
        // No piece starts with a mark, which would draw apart from its letter.
        if (ContinuesLine(b)) {
            EXPECT_NE(QChar::category(b.text().at(0).unicode()), QChar::Mark_NonSpacing);
        }
    }
    EXPECT_EQ(control_.Text(), text);
    EXPECT_EQ(control_.TextLength(), Position(text.size()));
    control_.SetSelStart(Position(text.size()));
    EXPECT_EQ(control_.CaretPosition().line, 2);
    control_.SetSelStart(7 + 20000);
    EXPECT_EQ(control_.CaretPosition(), (CaretLineCol{1, 20000}));
    EXPECT_EQ(control_.CharBeforeCaret(), line[19999]);
}

// Each step acts at the end of a piece, where the separator is no character; the text it leaves
// is worked out from the text before it, and undo and redo walk the same states back and forth.
TEST_F(LongLinesTest, KeysAndPastesAtThePiecesEndsActOnTheText) {
    const std::u16string line = Thai(20000);
    control_.SetText(line + u"\r\nnext");
    editor_.document()->clearUndoRedoStacks();
    std::vector<std::u16string> states{control_.Text()};
    const auto at = [&](int piece) {
        PlaceCaret(PieceEnd(piece) + 1);  // the start of the piece after
        return control_.SelStart();
    };
    struct Step {
        const char* name;
        std::function<std::u16string(const std::u16string&)> act;
    };
    const std::vector<Step> steps = {
        {"Backspace at a piece's start deletes the character before the separator",
         [&](const std::u16string& t) {
             const Position p = at(0);
             Key(Qt::Key_Backspace);
             return t.substr(0, std::size_t(p - 1)) + t.substr(std::size_t(p));
         }},
        {"Delete at a piece's end deletes the character after the separator",
         [&](const std::u16string& t) {
             PlaceCaret(PieceEnd(1));
             const Position p = control_.SelStart();
             Key(Qt::Key_Delete);
             return t.substr(0, std::size_t(p)) + t.substr(std::size_t(p + 1));
         }},
        {"Return at a piece's start makes a real line break",
         [&](const std::u16string& t) {
             const Position p = at(1);
             Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             return t.substr(0, std::size_t(p)) + u"\r\n" + t.substr(std::size_t(p));
         }},
        {"Return inside a continuing piece",
         [&](const std::u16string& t) {
             PlaceCaret(PieceEnd(3) - 100);
             const Position p = control_.SelStart();
             Key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
             return t.substr(0, std::size_t(p)) + u"\r\n" + t.substr(std::size_t(p));
         }},
        {"typing over a selection from a piece's start into a later piece",
         [&](const std::u16string& t) {
             const Position p = at(0);
             control_.SetSelLength(5000);
             Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             return t.substr(0, std::size_t(p)) + u"a" + t.substr(std::size_t(p + 5000));
         }},
        {"pasting lines and a long line inside a piece",
         [&](const std::u16string& t) {
             PlaceCaret(PieceEnd(2) - 10);
             const Position p = control_.SelStart();
             const std::u16string pasted = u"x\ny\n" + Thai(9000) + u"\nz";
             QGuiApplication::clipboard()->setText(QString::fromStdU16String(pasted));
             editor_.paste();
             std::u16string written = u"x\r\ny\r\n" + Thai(9000) + u"\r\nz";
             return t.substr(0, std::size_t(p)) + written + t.substr(std::size_t(p));
         }},
        {"Delete over a selection that starts at a piece's start and ends past the line",
         [&](const std::u16string& t) {
             const Position p = at(1);
             const Position n = Position(t.size()) - p - 2;
             control_.SetSelLength(n);
             Key(Qt::Key_Delete);
             return t.substr(0, std::size_t(p)) + t.substr(std::size_t(p + n));
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const std::u16string want = step.act(states.back());
        ASSERT_EQ(control_.Text(), want);
        states.push_back(want);
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        editor_.undo();
        ASSERT_EQ(control_.Text(), states[i - 1]) << "undo to before step " << i;
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        editor_.redo();
        ASSERT_EQ(control_.Text(), states[i]) << "redo of step " << i;
    }
}

// One press of an arrow key moves one character, also where a piece ends; with Shift the
// selection grows by that character.
TEST_F(LongLinesTest, ArrowsMoveOneCharacterOverAPiecesEnd) {
    control_.SetText(Thai(12000));
    PlaceCaret(PieceEnd(0));
    const Position end = control_.SelStart();
    Key(Qt::Key_Right);
    EXPECT_EQ(control_.SelStart(), end + 1);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    EXPECT_EQ(control_.SelStart(), end - 1);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(control_.SelStart(), end - 1);
    EXPECT_EQ(control_.SelLength(), 2);
}

TEST_F(LongLinesTest, CopiedTextLeavesThePiecesSeparatorsOut) {
    const std::u16string line = Thai(12000);
    control_.SetText(u"ab\r\n" + line + u"\r\ncd");
    control_.SetSelStart(1);
    control_.SetSelLength(Position(line.size()) + 6);
    editor_.copy();
    const std::u16string copied = QGuiApplication::clipboard()->text().toStdU16String();
    const std::u16string want = u"b\n" + line + u"\nc";
    ASSERT_EQ(copied.size(), want.size());
    EXPECT_TRUE(copied == want) << std::mismatch(copied.begin(), copied.end(), want.begin()).first - copied.begin();
}

}  // namespace
}  // namespace quenra

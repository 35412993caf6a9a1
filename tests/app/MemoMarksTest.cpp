// The editor's marks in layers across a change of document.
#include <gtest/gtest.h>

#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

#include "widgets/MemoEdit.h"

namespace quenra {
namespace {

QTextEdit::ExtraSelection MarkIn(QTextDocument* document) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(document);
    mark.cursor.setPosition(0);
    mark.cursor.setPosition(2, QTextCursor::KeepAnchor);
    mark.format.setFontUnderline(true);
    return mark;
}

TEST(MemoMarks, NoMarkOutlivesItsDocument) {
    MemoEdit memo;
    auto* first = new QTextDocument(&memo);
    first->setDocumentLayout(new QPlainTextDocumentLayout(first));
    first->setPlainText(QStringLiteral("abcd"));
    memo.SwitchDocument(first);
    memo.SetMarks(MemoEdit::MarkLayer::Found, {MarkIn(first)});

    // A file opened: the widget takes a new document and the old one goes.
    auto* second = new QTextDocument(&memo);
    second->setDocumentLayout(new QPlainTextDocumentLayout(second));
    second->setPlainText(QStringLiteral("wxyz"));
    memo.SwitchDocument(second);
    delete first;

    memo.SetMarks(MemoEdit::MarkLayer::Spelling, {MarkIn(second)});  // crashed here
    EXPECT_TRUE(memo.Marks(MemoEdit::MarkLayer::Found).isEmpty());
    ASSERT_EQ(memo.Marks(MemoEdit::MarkLayer::Spelling).size(), 1);
    EXPECT_EQ(memo.extraSelections().size(), 1);
    EXPECT_EQ(memo.extraSelections().front().cursor.selectedText(), QStringLiteral("wx"));
}

}  // namespace
}  // namespace quenra

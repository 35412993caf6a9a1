// Spell checking in the main window: marks on the visible text, the context menu's suggestions,
// the user's word list and the check box, with Debian's Thai dictionary.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QStatusBar>
#include <QTimer>

#include "MainWindowFixture.h"
#include "widgets/MemoEdit.h"
#include "widgets/SpellMarks.h"

namespace quenra::test {

namespace {

class SpellingTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        if (!Form1->Spelling()->Available())
            GTEST_SKIP() << "no Thai dictionary (hunspell-th) beside the program or installed";
        // Again, with the settings in the test's folder (the user's word list).
        Form1->FormCreate();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Spelling()->Ready(); }, 60000));
    }
    static MemoEdit* Editor() { return static_cast<MemoEdit*>(Form1->Memo1); }
    // The spans marked as misspelt (or, with `lookAlikes`, as look-alikes), as text.
    static QStringList Marked(bool lookAlikes = false) {
        Form1->Spelling()->RefreshNow();
        QStringList out;
        for (const auto& mark : Editor()->Marks(MemoEdit::MarkLayer::Spelling)) {
            const bool dashed = mark.format.underlineStyle() == QTextCharFormat::DashUnderline;
            if (dashed == lookAlikes) out << mark.cursor.selectedText();
        }
        return out;
    }
    // Right-clicks at the start of the text's `index`th unit and, with the context menu open,
    // triggers the item `pick` chooses among its actions.
    static void ChooseFromContextMenu(int index,
                                      const std::function<QAction*(QList<QAction*>)>& pick) {
        QTextCursor at(Form1->Memo1->document());
        at.setPosition(index);
        const QRect box = Form1->Memo1->cursorRect(at);
        QTimer::singleShot(0, Form1, [pick] {
            QAction* action = pick(Form1->PopupMenu1->actions());
            Form1->PopupMenu1->close();
            if (action) action->trigger();
        });
        emit Form1->Memo1->customContextMenuRequested(box.center() + QPoint(2, 0));
    }
    static QAction* Named(const QList<QAction*>& actions, const QString& name) {
        for (QAction* a : actions)
            if (a->objectName() == name) return a;
        return nullptr;
    }
};

}  // namespace

TEST_F(SpellingTest, OnlyTheWrongWordsOnScreenAreMarked) {
    EXPECT_TRUE(Form1->spellcheck1->isChecked());  // on by default with a dictionary
    Memo().SetText(u"ผมชอบกินผัดกระเพรา\nก่ิงไม้\nขออนุญาตเข้าไป");
    EXPECT_EQ(Marked(), QStringList({QString::fromUtf8("กระเพรา"), QString::fromUtf8("ก่ิง")}));
    // A line far below the screen is not checked until it is scrolled to.
    QString many;
    for (int i = 0; i < 2000; ++i) many += QString::fromUtf8("ขออนุญาตเข้าไป\n");
    Memo().SetText((many + QString::fromUtf8("โอกาศ")).toStdU16String());
    EXPECT_TRUE(Marked().isEmpty());
    Form1->Memo1->moveCursor(QTextCursor::End);
    Form1->Memo1->ensureCursorVisible();
    EXPECT_EQ(Marked(), QStringList(QString::fromUtf8("โอกาศ")));
    // Off takes the marks away and is remembered.
    Form1->spellcheck1->trigger();
    EXPECT_TRUE(Editor()->Marks(MemoEdit::MarkLayer::Spelling).isEmpty());
    QFile prefs(Path("preferences.ini"));
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    EXPECT_TRUE(prefs.readAll().contains("SpellCheck=off"));
}

TEST_F(SpellingTest, TheContextMenuOffersTheRightFormAndReplacesTheWholeWord) {
    Memo().SetText(u"ผัดกระเพรา คอมพิวเตอร");
    ASSERT_EQ(Marked().size(), 2);
    QStringList offered;
    ChooseFromContextMenu(5, [&](QList<QAction*> actions) {
        for (QAction* a : actions)
            if (a->objectName() == "spellingSuggestion") offered << a->text();
        return Named(actions, "spellingSuggestion");
    });
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), QString::fromUtf8("กะเพรา"));
    EXPECT_LE(offered.size(), 8);
    EXPECT_EQ(Form1->Memo1->toPlainText(), QString::fromUtf8("ผัดกะเพรา คอมพิวเตอร"));
    // The menu is its own again afterwards.
    EXPECT_EQ(Named(Form1->PopupMenu1->actions(), "spellingSuggestion"), nullptr);
    // One undo brings the wrong form back.
    Form1->Memo1->undo();
    EXPECT_EQ(Form1->Memo1->toPlainText(), QString::fromUtf8("ผัดกระเพรา คอมพิวเตอร"));
}

TEST_F(SpellingTest, AddedWordsAreKeptInTheSettingsFolderAndIgnoredOnesForThisRunOnly) {
    Memo().SetText(u"จุดเมานท์ โอกาศ");
    ASSERT_EQ(Marked(), QStringList({QString::fromUtf8("นท์"), QString::fromUtf8("โอกาศ")}));
    ChooseFromContextMenu(10, [](QList<QAction*> a) { return Named(a, "spellingIgnore"); });
    EXPECT_EQ(Marked(), QStringList(QString::fromUtf8("นท์")));
    // The smallest wrong span is what is added: the rest were listed words already.
    ChooseFromContextMenu(7, [](QList<QAction*> a) { return Named(a, "spellingAdd"); });
    EXPECT_TRUE(Marked().isEmpty());
    QFile words(Path("spellingwords.txt"));
    ASSERT_TRUE(words.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(words.readAll()), QString::fromUtf8("นท์\n"));
    words.close();
    // A new start knows the added word, not the ignored one.
    DestroyForms();
    CreateWindows();
    Form1->FormCreate();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1->Spelling()->Ready(); }, 60000));
    Memo().SetText(u"จุดเมานท์ โอกาศ");
    EXPECT_EQ(Marked(), QStringList(QString::fromUtf8("โอกาศ")));
}

TEST_F(SpellingTest, AFileOpenedInPlaceOfMarkedTextGetsMarksOfItsOwn) {
    // Marks on screen, and the romanized composition's underline, both in the document that the
    // open replaces.
    Form1->KoreaRomaIME1Click();
    Memo().SetText(u"โอกาศ ");
    Form1->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(Form1->Memo1, Qt::Key_K);
    ASSERT_EQ(Marked().value(0), QString::fromUtf8("โอกาศ"));
    ASSERT_FALSE(Editor()->Marks(MemoEdit::MarkLayer::Composing).isEmpty());
    QFile file(Path("other.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xE0\xB8\xA8\xE0\xB8\xA3\xE0\xB8\xB5\xE0\xB8\xA9\xE0\xB8\xB0\r\n");  // ศรีษะ
    file.close();
    answers.yesNo = {kButtonNo};  // the text typed is not kept
    answers.saveQuestion = {kButtonDiscard};
    answers.files = {Path("other.txt")};
    Form1->opentextfile1Click();
    ASSERT_EQ(Form1->Memo1->toPlainText(), QString::fromUtf8("ศรีษะ\n"));
    EXPECT_EQ(Marked(), QStringList(QString::fromUtf8("ศรีษะ")));
    Form1->Memo1->repaint();
}

TEST_F(SpellingTest, LookAlikesAreMarkedApartAndNormaliseThaiRewritesThemInOneUndoStep) {
    Memo().SetText(u"เเม่กินน้ํา\nก่ิงไม้");
    EXPECT_EQ(Marked(true), QStringList({QString::fromUtf8("เเ"), QString::fromUtf8("ํา"),
                                         QString::fromUtf8("่ิ")}));
    EXPECT_EQ(Form1->Spelling()->LookAlikeAt(1), ThaiLookAlike::DoubleSaraE);
    EXPECT_EQ(Form1->Spelling()->LookAlikeAt(4), std::nullopt);
    // A selection is rewritten alone, and stays selected.
    QTextCursor second(Form1->Memo1->document());
    second.setPosition(12);
    second.setPosition(19, QTextCursor::KeepAnchor);
    Form1->Memo1->setTextCursor(second);
    EXPECT_EQ(Form1->NormaliseThaiClick(), 1u);
    EXPECT_EQ(Form1->Memo1->toPlainText(), QString::fromUtf8("เเม่กินน้ํา\nกิ่งไม้"));
    EXPECT_EQ(Form1->Memo1->textCursor().selectedText(), QString::fromUtf8("กิ่งไม้"));
    // Without a selection, the whole text.
    Form1->Memo1->moveCursor(QTextCursor::Start);
    EXPECT_EQ(Form1->NormaliseThaiClick(), 2u);
    EXPECT_EQ(Form1->Memo1->toPlainText(), QString::fromUtf8("แม่กินน้ำ\nกิ่งไม้"));
    EXPECT_EQ(Form1->StatusNoteText(), "normalise Thai: 2 changed");
    EXPECT_TRUE(Marked(true).isEmpty());
    EXPECT_TRUE(Form1->DocumentModified());
    Form1->Memo1->undo();
    EXPECT_EQ(Form1->Memo1->toPlainText(), QString::fromUtf8("เเม่กินน้ํา\nกิ่งไม้"));
    // Nothing to rewrite changes nothing and opens no undo step.
    Form1->Memo1->redo();
    EXPECT_EQ(Form1->NormaliseThaiClick(), 0u);
    EXPECT_EQ(Form1->StatusNoteText(), "normalise Thai: 0 changed");
    Form1->Memo1->undo();
    EXPECT_EQ(Form1->Memo1->toPlainText(), QString::fromUtf8("เเม่กินน้ํา\nกิ่งไม้"));
}

}  // namespace quenra::test

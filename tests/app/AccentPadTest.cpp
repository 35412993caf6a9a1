// The accent pads on the real main window: created once, shown and released, their buttons and
// the picture pad typing into the editing surface.
#include "WindowCommandsFixture.h"

namespace quenra {
namespace {

TEST_F(WindowCommandsTest, AccentPadIsCreatedOnceShownAndReleased) {
    Form1->show();
    Form1->AccentPAD1Click();
    ASSERT_TRUE(AccentPadCreated);
    QPointer<Taccentform> pad = Form1->accentform;
    ASSERT_TRUE(pad);
    EXPECT_EQ(Form1->accent2form, nullptr);
    EXPECT_EQ(pad->parentWidget(), Form1);
    EXPECT_TRUE(pad->isWindow());
    EXPECT_TRUE(pad->isVisible());

    pad->close();  // closing by its frame only hides it
    EXPECT_TRUE(pad);
    Form1->AccentPAD1->trigger();
    EXPECT_EQ(Form1->accentform, pad.data());
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(Form1->findChildren<Taccentform*>().size(), 1);

    Form1->DestroyAccentPad();
    EXPECT_FALSE(AccentPadCreated);
    EXPECT_FALSE(pad);
    EXPECT_EQ(Form1->accentform, nullptr);
    Form1->DestroyAccentPad();  // nothing left to release
}

TEST_F(WindowCommandsTest, AccentButtonsTypeIntoTheEditingSurface) {
    Form1->AccentPAD1Click();
    Taccentform* pad = Form1->accentform;
    ASSERT_NE(pad, nullptr);

    SetMemo(u"e", 1);
    QTest::mouseClick(pad->findChild<QPushButton*>(QStringLiteral("ButtonX301")), Qt::LeftButton);
    EXPECT_EQ(MemoText(), u"e\u0301");
    EXPECT_TRUE(Form1->DocumentModified());

    SetMemo(u"xabcx", 1, 3);
    QTest::mouseClick(pad->ButtonAt(0, 10), Qt::LeftButton);  // ButtonSs
    EXPECT_EQ(MemoText(), u"x\u00DFx");
    EXPECT_EQ(Memo().SelStart(), 2);
    EXPECT_EQ(Memo().SelLength(), 0);

    Form1->find1Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(searchform));
    Form1->MarkDocumentSaved();
    QTest::mouseClick(pad->findChild<QPushButton*>(QStringLiteral("ButtonO0")), Qt::LeftButton);
    EXPECT_EQ(searchform->Edit1->text(), QString(QChar(0x00D6)));
    EXPECT_EQ(MemoText(), u"x\u00DFx");
    EXPECT_FALSE(Form1->DocumentModified());
}

TEST_F(WindowCommandsTest, PicturePadOnWindows9xTypesEveryCellByClickPosition) {
    IsWin9x = true;
    Form1->AccentPAD1Click();
    Taccent2form* pad = Form1->accent2form;
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(Form1->accentform, nullptr);
    EXPECT_TRUE(pad->isVisible());
    Form1->AccentPAD1Click();
    EXPECT_EQ(Form1->accent2form, pad);

    std::u16string expected;
    SetMemo(u"", 0);
    for (int row = 0; row < kAccentPadRows; ++row) {
        for (int column = 0; column < kAccentPadColumns; ++column) {
            const QPoint centre(AccentPictureBoxLeft(column) + kAccentPictureBox / 2,
                                AccentPictureBoxTop(row) + kAccentPictureBox / 2);
            QTest::mouseClick(pad->Image1, Qt::LeftButton, {}, centre);
            expected.push_back(AccentPadCodeAt(row, column));
        }
    }
    EXPECT_EQ(MemoText(), expected);
    EXPECT_TRUE(Form1->DocumentModified());

    // The published edges: (26, 25) is the first cell, (27, 28) the one diagonally below it, and
    // a click in the gap between rows types nothing.
    SetMemo(u"", 0);
    for (const QPoint p : {QPoint(26, 25), QPoint(27, 28), QPoint(26, 27)})
        QTest::mouseClick(pad->Image1, Qt::LeftButton, {}, p);
    EXPECT_EQ(MemoText(), u"\u00E4\u00ED");

    // The screenshot script asks for a picture of this pad, which Linux never offers.
    if (const QByteArray shots = qgetenv("QUENRA_SCREENSHOT_DIR"); !shots.isEmpty())
        pad->grab().save(QFile::decodeName(shots) + "/accent-pad-picture.png");
}

}  // namespace
}  // namespace quenra

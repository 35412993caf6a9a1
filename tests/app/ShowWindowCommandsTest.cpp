// The commands that show the auxiliary windows.
#include "WindowCommandsFixture.h"

namespace quenra {
namespace {

TEST_F(WindowCommandsTest, CommandsShowTheirWindows) {
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));

    // The two keyboard commands show the same window and leave the text alone.
    SetMemo(u"abc", 1);
    for (QAction* command : {Form1->Screenkeyboard1, Form1->directkeymap1}) {
        thaikeybform->hide();
        command->trigger();
        EXPECT_TRUE(thaikeybform->isVisible()) << command->objectName().toStdString();
    }
    EXPECT_TRUE(thaikeybform->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(MemoText(), u"abc");
    EXPECT_EQ(Memo().SelStart(), 1);

    // The keymap twice: still one window, shown with its picture.
    Form1->keymap1->trigger();
    Form1->keymap1->trigger();
    EXPECT_TRUE(thaikeyform->isVisible());
    EXPECT_EQ(thaikeyform->Image1->Pixmap().size(), QSize(680, 260));
    EXPECT_EQ(QApplication::topLevelWidgets().count(thaikeyform), 1);

    // The shortcut map opens centred on the main window; the user's edits survive a close.
    Form1->ShortCutMap1->trigger();
    EXPECT_TRUE(altform->isVisible());
    EXPECT_LE(
        (altform->frameGeometry().center() - Form1->frameGeometry().center()).manhattanLength(), 4);
    altform->Memo1->appendPlainText(QStringLiteral("my note"));
    altform->move(altform->pos() + QPoint(30, 20));
    const QPoint moved = altform->pos();
    altform->close();
    Form1->ShortCutMap1->trigger();
    EXPECT_TRUE(altform->Memo1->toPlainText().endsWith(QStringLiteral("my note")));
    EXPECT_EQ(altform->pos(), moved);

    // The copyright window is modal: the command returns once it is closed.
    bool wasModal = false;
    QTimer::singleShot(0, [&wasModal] {
        wasModal = QApplication::activeModalWidget() == copyrightform;
        copyrightform->close();
    });
    Form1->copyright1->trigger();
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(copyrightform->isVisible());
}

}  // namespace
}  // namespace quenra

// The screen keyboard typing into the real widgets: the editing surface, the search box and the
// box that had the focus last; keyboard and pads as tool windows, where they open, and their
// pictures fitting the screen with clicks still hitting their keys.
#include "WindowCommandsFixture.h"

namespace quenra {
namespace {

// A point of a key's click region for a character it types.
QPoint KeyPoint(char16_t character) {
    for (const ScreenKey& key : ScreenKeys()) {
        if (key.kind != ScreenKeyKind::Character) continue;
        if (key.upper == character) return {(key.left + key.right) / 2, key.top + 2};
        if (key.lower == character) return {(key.left + key.right) / 2, key.bottom - 2};
    }
    ADD_FAILURE() << "no key types U+" << std::hex << int(character);
    return {};
}

QPoint ActionKeyPoint(ScreenKeyKind kind) {
    for (const ScreenKey& key : ScreenKeys())
        if (key.kind == kind) return {(key.left + key.right) / 2, (key.top + key.bottom) / 2};
    return {};
}

// A mouse click on the keyboard picture at a point of the click regions.
void ClickKeyboard(QPoint region) {
    QTest::mouseClick(thaikeybform->Image1, Qt::LeftButton, {},
                      region + QPoint(kScreenKeyPictureOffset, kScreenKeyPictureOffset));
}
void ClickKey(char16_t character) {
    ClickKeyboard(KeyPoint(character));
}

TEST_F(WindowCommandsTest, ScreenKeyboardTypesIntoTheEditingSurface) {
    SetMemo(u"xabcx", 1, 3);
    ClickKeyboard({181, 30});  // lower half of the key labelled 4
    EXPECT_EQ(MemoText(), u"x\u0E20x");
    EXPECT_EQ(Memo().SelStart(), 2);
    EXPECT_EQ(Memo().SelLength(), 0);
    EXPECT_TRUE(Form1->DocumentModified());

    ClickKeyboard({181, 5});  // its upper half
    ClickKeyboard({58, 2});   // the key labelled 1, either half
    ClickKeyboard({58, 35});
    EXPECT_EQ(MemoText(), u"x\u0E20\u0E53\u0E45\u0E45x");

    // Gaps and blank keys type nothing.
    ClickKeyboard({78, 10});
    ClickKeyboard({20, 10});
    ClickKeyboard({530, 100});
    EXPECT_EQ(MemoText(), u"x\u0E20\u0E53\u0E45\u0E45x");

    // The status bar follows the caret after a character as after BS and Enter.
    SetMemo(u"ab\r\ncd", 6);
    ClickKey(u'\u0E01');
    EXPECT_EQ(Form1->StatusPanel(1)->text(), LineColText(1, 3));
}

TEST_F(WindowCommandsTest, ScreenKeyboardBackspaceAndEnterOnTheEditingSurface) {
    struct Case {
        const char* what;
        std::u16string_view text;
        Position selStart, selLength;
        ScreenKeyKind key;
        std::u16string_view after;
        Position caret;
        bool modified;
    };
    const Case cases[] = {
        {"BS deletes only the selection's last character", u"xabc", 1, 3, ScreenKeyKind::Backspace,
         u"xab", 3, true},
        {"BS on an empty text", u"", 0, 0, ScreenKeyKind::Backspace, u"", 0, false},
        {"BS at the start of the text", u"abc", 0, 0, ScreenKeyKind::Backspace, u"abc", 0, false},
        {"BS at a line start joins the lines", u"ab\r\ncd", 4, 0, ScreenKeyKind::Backspace, u"abcd",
         2, true},
        {"Enter replaces the selection by a line break", u"xabcx", 1, 3, ScreenKeyKind::Enter,
         u"x\r\nx", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMemo(c.text, c.selStart, c.selLength);
        Form1->MarkDocumentSaved();
        ClickKeyboard(ActionKeyPoint(c.key));
        EXPECT_EQ(MemoText(), c.after);
        EXPECT_EQ(Memo().SelStart(), c.caret);
        EXPECT_EQ(Memo().SelLength(), 0);
        EXPECT_EQ(Form1->DocumentModified(), c.modified);
    }
}

TEST_F(WindowCommandsTest, WhileTheSearchBoxHasTheFocusClicksGoToIt) {
    Form1->find1Click();  // shows the find window with the keyboard focus in its search box
    ASSERT_TRUE(QTest::qWaitForWindowActive(searchform));
    ASSERT_EQ(QApplication::focusWidget(), searchform->Edit1);
    SetMemo(u"one two", 0);
    searchform->Edit1->setText(QStringLiteral("tw"));
    searchform->Edit2->setText(QStringLiteral("r"));

    ClickKey(u'\u0E01');
    ClickKey(u'\u0E32');
    EXPECT_EQ(searchform->Edit1->text(), QString::fromUtf16(u"tw\u0E01\u0E32"));
    EXPECT_EQ(searchform->Edit1->cursorPosition(), 4);
    ClickKeyboard(ActionKeyPoint(ScreenKeyKind::Backspace));
    EXPECT_EQ(searchform->Edit1->text(), QString::fromUtf16(u"tw\u0E01"));
    // With the box's text selected BS still takes only the last character.
    searchform->Edit1->selectAll();
    ClickKeyboard(ActionKeyPoint(ScreenKeyKind::Backspace));
    EXPECT_EQ(searchform->Edit1->text(), QStringLiteral("tw"));
    EXPECT_FALSE(searchform->Edit1->hasSelectedText());

    // The pads type there too.
    Form1->InsertPadChar(0x00E9);
    EXPECT_EQ(searchform->Edit1->text(), QString::fromUtf16(u"tw\u00E9"));

    // Enter runs the search and types nothing.
    searchform->Edit1->setText(QStringLiteral("two"));
    ClickKeyboard(ActionKeyPoint(ScreenKeyKind::Enter));
    EXPECT_EQ(SearchRequest, Search);
    EXPECT_EQ(searchform->Edit1->text(), QStringLiteral("two"));

    EXPECT_EQ(searchform->Edit2->text(), QStringLiteral("r"));
    EXPECT_EQ(MemoText(), u"one two");
    EXPECT_FALSE(Form1->DocumentModified());

    // Once the window is hidden the surface takes the characters again.
    searchform->hide();
    SetMemo(u"", 0);
    ClickKey(u'\u0E01');
    EXPECT_EQ(MemoText(), u"\u0E01");
}

// The find window may stay open behind the editor: what counts is the box the user typed in
// last, and a box of a hidden find window never gets anything.
TEST_F(WindowCommandsTest, PointerTextGoesToTheTextBoxThatHadTheFocusLast) {
    Form1->show();
    searchform->ComboBox1->setCurrentIndex(1);  // Replace: the replacement box is in use
    struct Case {
        const char* what;
        QWidget* focused;
        bool closeFindWindow;
        std::u16string_view memo;
        QString edit1, edit2;
    };
    const QString ko = QString(QChar(0x0E01));
    const Case cases[] = {
        {"the text, with the find window open behind it", Form1->Memo1, false, u"\u0E01", "s", "r"},
        {"the search box", searchform->Edit1, false, u"", "s" + ko, "r"},
        {"the replacement box", searchform->Edit2, false, u"", "s", "r" + ko},
        {"the search box, its window closed since", searchform->Edit1, true, u"\u0E01", "s", "r"},
        {"the replacement box, its window closed since", searchform->Edit2, true, u"\u0E01", "s",
         "r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetMemo(u"", 0);
        searchform->Edit1->setText(QStringLiteral("s"));
        searchform->Edit2->setText(QStringLiteral("r"));
        searchform->show();
        FocusBox(c.focused);
        if (c.closeFindWindow) searchform->close();
        ClickKey(u'\u0E01');
        EXPECT_EQ(MemoText(), c.memo);
        EXPECT_EQ(searchform->Edit1->text(), c.edit1);
        EXPECT_EQ(searchform->Edit2->text(), c.edit2);
    }

    // In the replacement box BS deletes there and Enter runs the window's action.
    searchform->show();
    FocusBox(searchform->Edit2);
    ClickKeyboard(ActionKeyPoint(ScreenKeyKind::Backspace));
    EXPECT_EQ(searchform->Edit2->text(), QString());
    SetMemo(u"ab", 0);
    searchform->Edit1->setText(QStringLiteral("b"));
    searchform->Edit2->setText(QStringLiteral("c"));
    SearchRequest = NoRequest;
    ClickKeyboard(ActionKeyPoint(ScreenKeyKind::Enter));
    EXPECT_EQ(SearchRequest, Replace);
    EXPECT_EQ(searchform->Edit2->text(), QStringLiteral("c"));
}

// A character beyond U+FFFF is two UTF-16 units: BS never leaves half of one behind, in the text
// or in either box.
TEST_F(WindowCommandsTest, BackspaceTakesACharacterOfTwoUnitsWhole) {
    struct Case {
        const char* what;
        std::u16string_view text;
        Position selStart, selLength;
        std::u16string_view after;
        Position caret;
    };
    const Case cases[] = {
        {"after a letter", u"a\U0001F600", 3, 0, u"a", 1},
        {"the first of two", u"\U0001F600\U0001F600", 2, 0, u"\U0001F600", 0},
        {"the only character", u"\U0001F600", 2, 0, u"", 0},
        {"a selection ending after it", u"x\U0001F600", 0, 3, u"x", 1},
        {"a one-unit character after it stays one unit", u"\U0001F600b", 3, 0, u"\U0001F600", 2},
    };
    Form1->show();
    searchform->ComboBox1->setCurrentIndex(1);
    searchform->show();
    for (QWidget* box :
         {static_cast<QWidget*>(Form1->Memo1), static_cast<QWidget*>(searchform->Edit1),
          static_cast<QWidget*>(searchform->Edit2)}) {
        SCOPED_TRACE(box->objectName().toStdString());
        FocusBox(box);
        std::unique_ptr<LineEditControl> line;
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            line = std::make_unique<LineEditControl>(edit);
        TextControl& target = line ? static_cast<TextControl&>(*line) : Memo();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            target.SetText(c.text);
            target.SetSelStart(c.selStart);
            target.SetSelLength(c.selLength);
            ClickKeyboard(ActionKeyPoint(ScreenKeyKind::Backspace));
            EXPECT_EQ(target.Text(), c.after);
            EXPECT_EQ(target.SelStart(), c.caret);
            EXPECT_EQ(target.SelLength(), 0);
        }
    }
}

TEST_F(WindowCommandsTest, KeyboardAndPadsAreToolWindowsThatLeaveTheFocusInTheText) {
    Form1->show();
    FocusBox(Form1->Memo1);
    Form1->Screenkeyboard1->trigger();
    Form1->AccentPAD1->trigger();
    Taccent2form picturePad(Form1);  // the pad of Windows 9x, built the same way
    for (QWidget* window :
         {static_cast<QWidget*>(thaikeybform), static_cast<QWidget*>(Form1->accentform),
          static_cast<QWidget*>(&picturePad)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->windowType(), Qt::Tool);
        EXPECT_EQ(window->parentWidget(), Form1);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    }
    for (const QPushButton* button : Form1->accentform->findChildren<QPushButton*>())
        ASSERT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();

    // Clicking them leaves the main window active and the text focused.  (The offscreen
    // platform activates every window it shows, whatever its flags, so the text is given the
    // focus again first; the real-window test sees the showing too.)
    ASSERT_TRUE(QTest::qWaitForWindowExposed(thaikeybform));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->accentform));
    FocusBox(Form1->Memo1);
    SetMemo(u"", 0);
    ClickKey(u'\u0E01');
    QTest::mouseClick(Form1->accentform->findChild<QPushButton*>(QStringLiteral("ButtonX301")),
                      Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(MemoText(), u"\u0E01\u0301");
    EXPECT_EQ(QApplication::activeWindow(), Form1);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Memo1);
}

TEST_F(WindowCommandsTest, KeyboardAndPadOpenBesideTheMainWindowThenWhereTheyWereLeft) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Form1->setGeometry(area.x() + 20, area.y() + 20, 300, 150);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->Screenkeyboard1->trigger();
    Form1->AccentPAD1->trigger();
    for (QWidget* window :
         {static_cast<QWidget*>(thaikeybform), static_cast<QWidget*>(Form1->accentform)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        EXPECT_FALSE(frame.intersects(Form1->frameGeometry()));
        EXPECT_TRUE(area.contains(frame));

        // Moved by the user, closed and brought up again: where it was left.
        window->move(area.left() + 3, area.bottom() - frame.height() - 2);
        const QPoint left = window->pos();
        window->close();
        (window == thaikeybform ? Form1->Screenkeyboard1 : Form1->AccentPAD1)->trigger();
        EXPECT_EQ(window->pos(), left);

        // Left where no screen is any more: brought back onto the main window's screen.
        window->close();
        window->move(area.right() + 400, area.bottom() + 300);
        (window == thaikeybform ? Form1->Screenkeyboard1 : Form1->AccentPAD1)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(area.contains(window->frameGeometry()));
    }

    // The keymap too: clear of the main window and of the two already up, when the screen has
    // the room for all four.
    Form1->keymap1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(thaikeyform));
    EXPECT_TRUE(area.contains(thaikeyform->frameGeometry()));
    thaikeyform->close();
    thaikeyform->move(area.left() - 2000, 76);
    Form1->keymap1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(thaikeyform));
    EXPECT_TRUE(area.contains(thaikeyform->frameGeometry()));
}

// The helper windows open one beside the other, none over the main window or over another,
// wherever the screen has the room: run by ctest at scale factors 1 and 2 on a screen that has it
// at both.
TEST_F(WindowCommandsTest, HelperWindowsOpenClearOfTheMainWindowAndOfEachOther) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.width() < 1200 || area.height() < 750) GTEST_SKIP() << "no room on this screen";
    Form1->setGeometry(area.x() + 20, area.y() + 40, 360, 220);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->keymap1->trigger();
    Form1->Screenkeyboard1->trigger();
    Form1->AccentPAD1->trigger();
    const QList<QWidget*> helpers = {thaikeyform, thaikeybform, Form1->accentform};
    for (QWidget* window : helpers) ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    for (int i = 0; i < helpers.size(); ++i) {
        const QRect frame = helpers[i]->frameGeometry();
        SCOPED_TRACE(helpers[i]->objectName().toStdString());
        EXPECT_TRUE(area.contains(frame));
        EXPECT_FALSE(frame.intersects(Form1->frameGeometry()));
        for (int j = i + 1; j < helpers.size(); ++j)
            EXPECT_FALSE(frame.intersects(helpers[j]->frameGeometry()))
                << helpers[j]->objectName().toStdString();
    }
    // None took the keyboard from the text.
    EXPECT_FALSE(thaikeyform->isActiveWindow());
    EXPECT_TRUE(thaikeyform->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(thaikeyform->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(thaikeyform->parentWidget(), Form1);
}

// Run once on the default screen, where everything fits as designed, and once more by ctest on a
// 1280 x 1024 screen at scale factor 2, which offers 640 x 512: too narrow for the keymap.
TEST_F(WindowCommandsTest, PictureWindowsFitTheScreenAndClicksStillHitTheirKeys) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    Form1->setGeometry(area.x() + 10, area.y() + 10, 200, 100);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Form1->keymap1->trigger();
    Form1->Screenkeyboard1->trigger();
    Form1->AccentPAD1->trigger();
    for (FittedWindow* window :
         {static_cast<FittedWindow*>(thaikeyform), static_cast<FittedWindow*>(thaikeybform),
          static_cast<FittedWindow*>(Form1->accentform)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QSize room = area.size().shrunkBy(FrameMargins(window, Form1));
        const QSize designed = window->DesignedSize();
        if (designed.width() <= room.width() && designed.height() <= room.height()) {
            EXPECT_EQ(window->size(), designed);
            continue;
        }
        // Shrunk evenly until one side fills the room.
        EXPECT_LT(window->Scale(), 1.0);
        EXPECT_TRUE(window->width() == room.width() || window->height() == room.height());
        EXPECT_LE(window->width(), room.width());
        EXPECT_LE(window->height(), room.height());
        EXPECT_NEAR(double(window->width()) / window->height(),
                    double(designed.width()) / designed.height(), 0.02);
    }
    if (qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2) {  // the run on the 1280 px screen
        EXPECT_EQ(area.size(), QSize(640, 512));
        EXPECT_LT(thaikeyform->Scale(), 1.0);
        EXPECT_LT(thaikeyform->Image1->width(), 683);
    }

    // Every key of the keyboard, at whatever scale it shows, types its own character.
    std::u16string expected;
    SetMemo(u"", 0);
    const double scale = thaikeybform->Image1->Scale();
    for (const ScreenKey& key : ScreenKeys()) {
        if (key.kind != ScreenKeyKind::Character) continue;
        for (const char16_t c : {key.upper, key.lower}) {
            if (c == 0) continue;
            const QPointF inPicture =
                QPointF(KeyPoint(c) + QPoint(kScreenKeyPictureOffset, kScreenKeyPictureOffset)) +
                QPointF(0.5, 0.5);
            QTest::mouseClick(thaikeybform->Image1, Qt::LeftButton, {},
                              (inPicture * scale).toPoint());
            expected.push_back(c);
        }
    }
    EXPECT_EQ(MemoText(), expected);
}

// The keyboard window only reports what was clicked: it needs no main window to do so.
TEST(ScreenKeyboardWindow, ReportsTheClickedKeyWithoutAMainWindow) {
    ASSERT_EQ(Form1, nullptr);
    Tthaikeybform keyboard;
    std::vector<std::pair<ScreenKeyKind, char16_t>> got;
    QObject::connect(&keyboard, &Tthaikeybform::keyClicked,
                     [&](ScreenKeyKind kind, char16_t c) { got.emplace_back(kind, c); });
    for (const QPoint region : {KeyPoint(u'\u0E01'), ActionKeyPoint(ScreenKeyKind::Enter),
                                ActionKeyPoint(ScreenKeyKind::Backspace), QPoint(20, 10)}) {
        QTest::mouseClick(keyboard.Image1, Qt::LeftButton, {},
                          region + QPoint(kScreenKeyPictureOffset, kScreenKeyPictureOffset));
    }
    const std::vector<std::pair<ScreenKeyKind, char16_t>> want = {
        {ScreenKeyKind::Character, u'\u0E01'},
        {ScreenKeyKind::Enter, 0},
        {ScreenKeyKind::Backspace, 0},
    };
    EXPECT_EQ(got, want);
}

// Shrunk to fit a small screen, the keyboard draws itself smaller and a click still reports the
// key drawn under the pointer, at its half.
TEST(ScreenKeyboardWindow, ShrunkKeyboardStillReportsTheKeyUnderThePointer) {
    Tthaikeybform keyboard;
    const double scale = keyboard.FitInto(QSize(373, 400));
    EXPECT_NEAR(scale, 0.6, 0.001);
    EXPECT_EQ(keyboard.size(), QSize(373, 129));
    EXPECT_EQ(keyboard.Image1->geometry(), QRect(1, 1, 370, 128));
    keyboard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&keyboard));

    std::u16string got, want;
    QObject::connect(&keyboard, &Tthaikeybform::keyClicked,
                     [&](ScreenKeyKind, char16_t c) { got.push_back(c); });
    for (const ScreenKey& key : ScreenKeys()) {
        if (key.kind != ScreenKeyKind::Character) continue;
        for (const char16_t c : {key.upper, key.lower}) {
            if (c == 0) continue;
            const QPointF inPicture =
                QPointF(KeyPoint(c) + QPoint(kScreenKeyPictureOffset, kScreenKeyPictureOffset)) +
                QPointF(0.5, 0.5);
            QTest::mouseClick(keyboard.Image1, Qt::LeftButton, {}, (inPicture * scale).toPoint());
            want.push_back(c);
        }
    }
    EXPECT_EQ(got, want);

    // Given room again, it is back at its designed size.
    EXPECT_EQ(keyboard.FitInto(QSize(2000, 2000)), 1.0);
    EXPECT_EQ(keyboard.size(), QSize(622, 215));
    EXPECT_EQ(keyboard.Image1->geometry(), QRect(2, 2, 617, 213));
}

}  // namespace
}  // namespace quenra

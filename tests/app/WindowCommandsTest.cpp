// The screen keyboard and the accent pads typing into the real widgets, their pictures against
// their hit maps, the font command and its record, launchers and web links, and the commands that
// show the auxiliary windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AppState.h"
#include "ByteFiles.h"
#include "Dialogs.h"
#include "Forms.h"
#include "MainWindowFixture.h"
#include "ProjectInfo.h"
#include "TForm1.h"
#include "adapters/LineEditControl.h"
#include "adapters/PlainTextEditControl.h"
#include "forms/FormGeometry.h"
#include "forms/Taccent2form.h"
#include "forms/Taccentform.h"
#include "forms/Taltform.h"
#include "forms/Tcopyrightform.h"
#include "forms/Tsearchform.h"
#include "forms/Tthaikeybform.h"
#include "forms/Tthaikeyform.h"
#include "ime/AccentPadGrid.h"
#include "ime/AccentPadPicture.h"
#include "ime/Romanized.h"
#include "ime/ScreenKeyboard.h"
#include "platform/DesktopEntry.h"
#include "platform/Platform.h"
#include "search/SearchRequest.h"
#include "settings/FontRecord.h"
#include "widgets/KeyPictures.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// The questions are the real message boxes: some tests answer them as the user does.
class WindowCommandsTest : public test::MainWindowFixture {
  protected:
    WindowCommandsTest() : MainWindowFixture(Questions::RealDialogs) {}

    static std::u16string MemoText() { return Form1->Memo().Text(); }
    static void SetMemo(std::u16string_view text, Position selStart, Position selLength = 0) {
        Memo().SetText(text);
        Memo().SetSelStart(selStart);
        Memo().SetSelLength(selLength);
    }
    QString FontFile() const { return dir.path() + "/fontedit.dat"; }
    // Gives a text box the keyboard focus as the user does: its window comes to the front first.
    static void FocusBox(QWidget* box) {
        QWidget* window = box->window();
        window->show();
        window->activateWindow();
        // Not qWaitForWindowActive: it counts the window as active while a tool window it owns is.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
};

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

    // The keymap opens where it was designed to, unless that spot is off every screen (as it is
    // on a small screen, once the window has shrunk to the screen's width).
    Form1->keymap1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(thaikeyform));
    if (area.contains(QRect(QPoint(89, 76), thaikeyform->frameGeometry().size())))
        EXPECT_EQ(thaikeyform->pos(), QPoint(89, 76));
    else
        EXPECT_TRUE(area.contains(thaikeyform->frameGeometry()));
    thaikeyform->close();
    thaikeyform->move(area.left() - 2000, 76);
    Form1->keymap1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(thaikeyform));
    EXPECT_TRUE(area.contains(thaikeyform->frameGeometry()));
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
    EXPECT_EQ(keyboard.size(), QSize(373, 100));
    EXPECT_EQ(keyboard.Image1->geometry(), QRect(1, 1, 370, 99));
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
    EXPECT_EQ(keyboard.size(), QSize(622, 167));
    EXPECT_EQ(keyboard.Image1->geometry(), QRect(2, 2, 617, 165));
}

// Connected regions of pixels that differ from the background: the drawn boxes, since boxes are
// parted by background and everything drawn lies inside a box.
std::vector<QRect> DrawnBoxes(const QImage& image, QRgb background) {
    std::vector<QRect> boxes;
    std::vector<char> seen(std::size_t(image.width() * image.height()), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto at = [&](int px, int py) -> char& {
                return seen[std::size_t(py * image.width() + px)];
            };
            if (at(x, y) || image.pixel(x, y) == background) continue;
            QRect box(x, y, 1, 1);
            std::vector<QPoint> stack{{x, y}};
            at(x, y) = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!image.rect().contains(q) || at(q.x(), q.y()) ||
                        image.pixel(q) == background)
                        continue;
                    at(q.x(), q.y()) = 1;
                    stack.push_back(q);
                }
            }
            boxes.push_back(box);
        }
    }
    return boxes;
}

// Dark pixels (text) inside a rectangle of a picture.
int Ink(const QImage& image, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 110) ++n;
    return n;
}

TEST(KeyPictures, KeyboardPictureIsDrawnFromTheHitMap) {
    const QImage picture = DrawScreenKeyboardPicture();
    ASSERT_EQ(picture.size(), QSize(kScreenKeyPictureWidth, kScreenKeyPictureHeight));
    const std::vector<QRect> boxes = DrawnBoxes(picture, picture.pixel(0, 0));
    const auto keys = ScreenKeys();
    ASSERT_EQ(boxes.size(), keys.size());
    std::set<std::size_t> found;
    for (const QRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << "box at " << box.x() << "," << box.y());
        // The box's centre, moved back by the offset, hits the key whose region it is.
        const QPoint centre = box.center();
        std::optional<std::size_t> key;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const ScreenKey& k = keys[i];
            if (QRect(QPoint(k.left, k.top), QPoint(k.right, k.bottom))
                    .translated(kScreenKeyPictureOffset, kScreenKeyPictureOffset) == box)
                key = i;
        }
        ASSERT_TRUE(key) << "a box that is no key's region moved by the offset";
        EXPECT_TRUE(found.insert(*key).second);
        const ScreenKey& k = keys[*key];
        const auto hit = HitScreenKeyInPicture(centre.x(), centre.y());
        if (k.kind == ScreenKeyKind::Blank) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->key, *key);
        // Something is printed on the key; a split key in both of its halves.
        const QRect inside = box.adjusted(1, 1, -1, -1);
        if (k.IsSplit()) {
            const int split = k.lowerTop + kScreenKeyPictureOffset;
            QRect upper = inside, lower = inside;
            upper.setBottom(split - 1);
            lower.setTop(split + 1);
            EXPECT_GT(Ink(picture, upper), 0) << "upper half";
            EXPECT_GT(Ink(picture, lower), 0) << "lower half";
        } else {
            EXPECT_GT(Ink(picture, inside), 0);
        }
    }
}

TEST(KeyPictures, PadPictureIsDrawnFromTheCellBounds) {
    const QImage picture = DrawAccentPadPicture();
    ASSERT_EQ(picture.size(), QSize(kAccentPictureWidth, kAccentPictureHeight));
    const std::vector<QRect> boxes = DrawnBoxes(picture, picture.pixel(kAccentPictureBox, 0));
    ASSERT_EQ(boxes.size(), std::size_t(kAccentPadRows * kAccentPadColumns));
    std::set<std::pair<int, int>> found;
    for (const QRect& box : boxes) {
        SCOPED_TRACE(testing::Message() << "box at " << box.x() << "," << box.y());
        const auto cell = AccentPictureCellAt(box.center().x(), box.center().y());
        ASSERT_TRUE(cell);
        EXPECT_TRUE(found.insert({cell->row, cell->column}).second);
        EXPECT_EQ(box, QRect(AccentPictureBoxLeft(cell->column), AccentPictureBoxTop(cell->row),
                             kAccentPictureBox, kAccentPictureBox));
        EXPECT_GT(Ink(picture, box.adjusted(1, 1, -2, -2)), 0);
    }
}

TEST(KeyPictures, KeymapShowsEveryRomanizedKeyWithItsRingInOrder) {
    std::map<char, int> seen;
    int perColumn[kKeymapColumns] = {};
    for (const KeymapLine& line : RomanizedKeymapLines()) {
        SCOPED_TRACE(line.keys);
        ASSERT_TRUE(line.column >= 0 && line.column < kKeymapColumns);
        ++perColumn[line.column];
        std::u16string expected;
        for (const char key : line.keys) {
            ++seen[key];
            const RomanizedKey* entry = FindRomanizedKey(key);
            ASSERT_NE(entry, nullptr);
            if (line.keys.size() == 1 && !entry->ring.empty())
                expected.assign(entry->ring.begin(), entry->ring.end());
            else
                expected.push_back(entry->base);
        }
        EXPECT_EQ(line.characters, expected);
    }
    for (const RomanizedKey& key : RomanizedKeyTable)
        EXPECT_EQ(seen[key.key], 1) << "key " << key.key;
    EXPECT_EQ(seen.size(), RomanizedKeyTable.size());
    for (int column = 0; column < kKeymapColumns; ++column)
        EXPECT_EQ(perColumn[column], 9) << "column " << column;

    const QImage picture = DrawRomanizedKeymapPicture();
    ASSERT_EQ(picture.size(), QSize(kKeymapPictureWidth, kKeymapPictureHeight));
    // Vertical rules part the columns over the full height.
    const int columnWidth = kKeymapPictureWidth / kKeymapColumns;
    for (const int x : {columnWidth, 2 * columnWidth}) {
        EXPECT_EQ(Ink(picture, QRect(x, 0, 1, kKeymapPictureHeight)), kKeymapPictureHeight)
            << "rule at " << x;
    }
}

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

class FontAnswer : public DialogProvider {
  public:
    std::optional<QFont> answer;
    std::optional<QFont> offered;
    std::optional<QFont> GetFont(const QFont& initial) override {
        offered = initial;
        return answer;
    }
};

TEST_F(WindowCommandsTest, CancelledFontDialogChangesNothing) {
    FontAnswer dialogs;
    SetDialogProvider(&dialogs);
    const QFont before = Form1->Memo1->font();
    Form1->changefont1->trigger();
    ASSERT_TRUE(dialogs.offered);
    EXPECT_EQ(*dialogs.offered, before);  // the dialog opens on the font in use
    EXPECT_EQ(Form1->Memo1->font(), before);
    EXPECT_FALSE(QFile::exists(FontFile()));
}

TEST_F(WindowCommandsTest, ChosenFontIsAppliedWrittenAndReadAtTheNextStart) {
    FontAnswer dialogs;
    QFont chosen(QStringLiteral("DejaVu Sans Mono"));
    chosen.setPixelSize(25);
    chosen.setBold(true);
    dialogs.answer = chosen;
    SetDialogProvider(&dialogs);
    // A record read at start-up: its character set and reserved bytes go back out unchanged.
    FontSettings.fill(0);
    FontSettings[209] = 0x5A;
    FontSettings[212] = 39;
    const QFont edit2Before = searchform->Edit2->font();

    Form1->changefont1Click();
    EXPECT_EQ(Form1->Memo1->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(Form1->Memo1->font().pixelSize(), 25);
    EXPECT_EQ(searchform->Edit1->font(), Form1->Memo1->font());
    EXPECT_EQ(searchform->Edit2->font(), edit2Before);

    const QByteArray bytes = ReadBytes(FontFile());
    ASSERT_EQ(bytes.size(), 216);
    const FontRecord record = *FontRecordFromFile(std::string_view(bytes.constData(), 216));
    const FontFields fields = LoadFontFields(record);
    EXPECT_EQ(fields.colour, 0);
    EXPECT_EQ(fields.height, 25);
    EXPECT_EQ(fields.name, "DejaVu Sans Mono");
    EXPECT_EQ(fields.pitch, kPitchFixed);
    EXPECT_EQ(fields.characterSet, 39);
    EXPECT_EQ(record[209], 0x5A);
    EXPECT_EQ(record, FontSettings);

    // The next start: a new main window reads the record in its creation handler.
    ResetAppState();
    TForm1 next;
    ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
    next.FormCreate();
    const QFont font = next.Memo1->font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(font.pixelSize(), 25);
    EXPECT_TRUE(font.fixedPitch());
    EXPECT_FALSE(font.bold()) << "the record has no style: bold lasts one run";
    EXPECT_EQ(FontSettings, record);
}

TEST_F(WindowCommandsTest, FontRecordFilesOfEveryLengthAndField) {
    FontRecord record{};
    FontFields fields;
    fields.colour = 0x0000FF;  // red
    fields.height = -30;       // taken as its absolute value
    fields.name = "DejaVu Serif";
    fields.pitch = kPitchVariable;
    fields.characterSet = 19;
    StoreFontFields(record, fields);
    const QByteArray whole(reinterpret_cast<const char*>(record.data()), 216);

    struct Case {
        qsizetype size;
        bool used;
    };
    for (const Case& c : {Case{0, false}, Case{215, false}, Case{216, true}, Case{217, true}}) {
        SCOPED_TRACE(c.size);
        ResetAppState();
        TForm1 form;
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        WriteBytes(FontFile(), (whole + QByteArray(1, '\x7F')).left(c.size));
        const QFont designed = form.Memo1->font();
        form.LoadFontSettings();
        const QFont font = form.Memo1->font();
        if (!c.used) {
            EXPECT_EQ(font, designed);
            EXPECT_EQ(FontSettings, FontRecord{});
            continue;
        }
        EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(font.pixelSize(), 30);
        EXPECT_FALSE(font.fixedPitch());
        EXPECT_EQ(form.Memo1->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(FontSettings, record);
    }

    // Heights the font cannot take keep the size it has; black keeps the theme's text colour.
    for (const std::int32_t height : {0, 1000000, -2147483647 - 1}) {
        SCOPED_TRACE(height);
        TForm1 form;
        const QColor text = form.Memo1->palette().color(QPalette::Text);
        fields.height = height;
        fields.colour = 0;
        StoreFontFields(FontSettings, fields);
        form.ApplyFontSettings();
        EXPECT_EQ(form.Memo1->font().pixelSize(), 21);
        EXPECT_EQ(form.Memo1->palette().color(QPalette::Text), text);
    }
}

TEST_F(WindowCommandsTest, LauncherIsWrittenAndReplacedWithoutAQuestion) {
    const QString folder = dir.path() + "/My Apps";
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::string link = QFile::encodeName(folder).toStdString() + platform::kShellLinkName;
    EXPECT_EQ(platform::kShellLinkName, std::string("/quenraeditth.desktop"));
    WriteBytes(QFile::decodeName(QByteArray::fromStdString(link)),
               "an older launcher, longer than the new one would ever be\n");
    bool asked = false;
    QTimer::singleShot(0, [&asked] { asked = QApplication::activeModalWidget() != nullptr; });
    EXPECT_EQ(Form1->CreateShellLink(link, "/opt/q q/quenraeditth"), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(asked);

    QFile written(QFile::decodeName(QByteArray::fromStdString(link)));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(), platform::DesktopEntryText("/opt/q q/quenraeditth"));
    EXPECT_TRUE(written.permissions() & QFile::ExeOwner);
}

// Runs `action` and returns the text of the message box it shows, closing the box.
QString MessageShownBy(const std::function<void()>& action) {
    QString text;
    QTimer::singleShot(0, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    action();
    return text;
}

TEST_F(WindowCommandsTest, LauncherThatCannotBeWrittenIsReported) {
    // A file where the folder should be: no one, root included, can write below it.
    const QString notAFolder = dir.path() + "/plain-file";
    WriteBytes(notAFolder, "");
    const std::string link = QFile::encodeName(notAFolder).toStdString() + platform::kShellLinkName;
    int result = -1;
    EXPECT_EQ(MessageShownBy([&] { result = Form1->CreateShellLink(link, "/usr/bin/true"); }),
              QStringLiteral("ショートカット作成失敗"));
    EXPECT_EQ(result, 0);
    // No folder at all is a failure too, not a launcher at the root of the file system.
    EXPECT_EQ(MessageShownBy([&] {
                  result = Form1->CreateShellLink(platform::kShellLinkName, "/usr/bin/true");
              }),
              QStringLiteral("ショートカット作成失敗"));
    EXPECT_EQ(result, 0);
}

// Points the user's standard folders into the test's own folder for its lifetime.
class ScopedHome {
  public:
    explicit ScopedHome(const QString& home) {
        for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
            saved_[name] = qEnvironmentVariableIsSet(name)
                               ? std::optional<QByteArray>(qgetenv(name))
                               : std::nullopt;
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/data"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/config"));
    }
    ~ScopedHome() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }

  private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};

TEST_F(WindowCommandsTest, LinkCommandsWriteIntoTheApplicationsAndDesktopFolders) {
    const QString home = dir.path() + "/home";
    ScopedHome scoped(home);
    const std::string exec = platform::ExecutablePath();
    ASSERT_FALSE(exec.empty());

    // The applications folder is made when missing.
    Form1->createShortcutinprogrammenu1->trigger();
    QFile programs(home + "/data/applications/quenraeditth.desktop");
    ASSERT_TRUE(programs.open(QIODevice::ReadOnly));
    EXPECT_EQ(programs.readAll().toStdString(), platform::DesktopEntryText(exec));

    // A missing desktop folder stays missing and the user is told.
    EXPECT_EQ(MessageShownBy([] { Form1->createshortcutinDesktopmenu1->trigger(); }),
              QStringLiteral("ショートカット作成失敗"));
    EXPECT_FALSE(QFile::exists(home + "/Desktop"));

    ASSERT_TRUE(QDir().mkpath(home + "/Desktop"));
    EXPECT_EQ(MessageShownBy([] { Form1->createshortcutinDesktopmenu1->trigger(); }), QString());
    QFile desktop(home + "/Desktop/quenraeditth.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    EXPECT_EQ(desktop.readAll().toStdString(), platform::DesktopEntryText(exec));
}

// Catches the addresses the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(WindowCommandsTest, WebCommandsOpenTheProjectsTwoAddresses) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    Form1->Jumptoofficialwebsite1->trigger();
    Form1->JumptoOstrelinwebsite1->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QString::fromUtf8(kOfficialSite)),
                                           QUrl(QString::fromUtf8(kOstrelinSite))}));
}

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

#include "WindowCommandsTest.moc"

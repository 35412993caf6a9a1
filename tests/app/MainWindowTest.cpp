// The main window as a user meets it: menus, start-up state, modes, wrap, status bar, and keys
// typed into the editing surface.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "desktop/AccessKeys.h"
#include "windows/AppState.h"
#include "windows/KeyInput.h"
#include "desktop/StandardShortcuts.h"
#include "MainWindowFixture.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "ime/InputMode.h"

namespace quenra {
namespace {

// Builds a new main window for each test, drives it as a user would, with key clicks on the
// editing surface, triggered menu actions and direct handler calls, and reads the outcome back
// from the text, the status panels, the menus and the key router. A typed key arrives at the
// surface as a real key event, is composed, passed on or swallowed according to the input mode,
// and the test then looks at what the memo holds. The application state is global, so it is reset
// before the window is constructed. The access-key and key-event rules are also tested as plain
// functions, without a window.
class MainWindowTest : public ::testing::Test {
  protected:
    // The order matters: tests write to the global state (the title test sets CurrentFileName), so
    // it is reset before a window can read it. FormCreate is then called by hand, because the
    // tests expect the state that it leaves and not just a constructed window.
    void SetUp() override {
        ResetAppState();
        form = std::make_unique<TForm1>();
        form->FormCreate();
    }
    // Panels by index, as the tests below use them: 0 the letter of the input mode, 1 the caret's
    // line and column, 2 the wrap state, 3 the encoding with the file's path.
    QString Panel(int i) const { return form->StatusPanel(i)->text(); }
    // Line ends come back as a single \n, while positions given to Memo() count a line end as two
    // units, so an index into this string is not a caret position once the text has a second line.
    std::u16string MemoText() const { return form->Memo1->toPlainText().toStdU16String(); }
    // Sends one click, press and release, for each byte of the string, so it suits ASCII keys and
    // nothing wider. What ends up in the memo depends on the input mode: "k" can give a Thai
    // letter.
    void Type(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            if (*k == ' ')
                QTest::keyClick(form->Memo1, Qt::Key_Space, Qt::NoModifier);
            else
                QTest::keyClicks(form->Memo1, QString(QChar(*k)));
        }
    }
    // Googletest constructs a new fixture object for each test, so a window and its signal
    // connections never outlive the test that made them.
    std::unique_ptr<TForm1> form;
};

// Joins object name and caption, as in "cut1=cut", so one list comparison catches a renamed,
// moved, added or missing item. Access-key markers are stripped, so a changed marker does not fail
// here. A separator has an empty caption and shows as "fileSeparator1=".
QStringList Captions(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) out << a->objectName() + "=" + VisibleCaption(a->text());
    return out;
}

TEST_F(MainWindowTest, MenusHoldEveryItemInOrderWithItsNameAndCaption) {
    // windowTitle() returns the raw string, in which Qt's placeholder "[*]" is still present; the
    // star that a user sees is put in by Qt when the window is modified.
    EXPECT_EQ(form->windowTitle(),
              "untitled[*] - Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)");
    EXPECT_EQ(Captions(form->MainMenu1->actions()),
              QStringList({"FILE1=file", "edit1=edit", "view1=view", "NextFind1=FindNext/Replace",
                           "KoreaRomaIME1=ThaiRomaIME", "KoreaDirectIME1=ThaiDirectIME",
                           "nonIME1=nonIME", "ime1=IME", "help1=help"}));
    // The designed items in their designed order; the added ones where desktop users look for
    // them, the groups parted by separators, "exit" last.
    EXPECT_EQ(
        Captions(form->FILE1->actions()),
        QStringList({"newfile1=new", "newwindow1=new window", "fileSeparator1=",
                     "opentextfile1=open text file(UTF-8/UTF16/SJIS/EUC)",
                     "recentfiles1=recent files", "reopenwithencoding1=reopen with encoding",
                     "inserttextfile1=insert text file(UTF-8/UTF16/SJIS/EUC)", "fileSeparator2=",
                     "savefile1=save file(UTF-8/SJIS/EUC)",
                     "overwritesavefileUTF81=over write save file(UTF-8/SJIS/EUC)",
                     "fileSeparator3=",
                     "saveHTML99tagASCII1=save Unicode number HTML &#99;tag(ASCII)",
                     "saveUnicodenumberlanguageC0x1=save Unicode number language C 0x*(ASCII)",
                     "exportpdf1=export to PDF", "print1=print", "fileSeparator4=",
                     "openTIS6201=open text file(TIS-620)", "fileSeparator5=", "exit1=exit"}));
    EXPECT_EQ(Captions(form->edit1->actions()),
              QStringList({"undo1=undo", "redo1=redo", "editSeparator1=", "cut1=cut",
                           "copy1=copy", "paste1=paste", "selectall1=select all",
                           "texttools1=text tools", "editSeparator2=", "find1=find / replace",
                           "FindPrevious1=find previous", "replace1=replace", "gotoline1=go to line",
                           "editSeparator3=",
                           "Screenkeyboard1=Screen keyboard",
                           "Wrapofftoggle1=Wrap Line on(toggle)", "changefont1=change font",
                           "JapaneseOSJapaneseIME1=on Japanese OS(Japanese IME)",
                           "inputsequencecheck1=input sequence check",
                           "spellcheck1=spell check", "normaliseThai1=normalise Thai",
                           "editSeparator4=",
                           "createShortcutinprogrammenu1=create Shortcut in Program menu",
                           "createshortcutinDesktopmenu1=create Shortcut in Desktop menu"}));
    // In these two menus the object name tells what an entry is: a separator must have "Separator"
    // in its name and a command must not. The popup menu's MenuItem6 is a separator without that
    // word, which is why the popup is not in this loop and MenuItem6 is checked by itself.
    for (QMenu* menu : {form->FILE1, form->edit1})
        for (QAction* a : menu->actions())
            EXPECT_EQ(a->isSeparator(), a->objectName().contains("Separator"))
                << a->objectName().toStdString();
    EXPECT_EQ(Captions(form->view1->actions()),
              QStringList({"zoomin1=zoom in", "zoomout1=zoom out", "zoomreset1=normal size",
                           "viewSeparator1=", "linenumbers1=line numbers",
                           "showwhitespace1=show whitespace", "viewSeparator2=",
                           "characterinfo1=character at the caret"}));
    EXPECT_EQ(Captions(form->ime1->actions()),
              QStringList({"KoreanRomanizedinput1=Russian Romanized input built-in IME",
                           "KoreanDirectinput1=Russian Direct input built-in IME",
                           "dontuseIME1=don't use built-in IME"}));
    EXPECT_EQ(Captions(form->help1->actions()),
              QStringList({"keymap1=romanized keymap", "directkeymap1=Screen keyboard",
                           "ShortCutMap1=Short Cut Map", "AccentPAD1=Accent PAD",
                           "Jumptoofficialwebsite1=Jump to Official web site",
                           "JumptoOstrelinwebsite1=Jump to Ostrelin web site(Japanese)",
                           "copyright1=copyright"}));
    EXPECT_EQ(Captions(form->PopupMenu1->actions()),
              QStringList(
                  {"popupundo1=undo", "popupredo1=redo", "popupSeparator1=",
                   "MenuItem1=Cut", "MenuItem2=Copy", "MenuItem3=Paste", "MenuItem4=Clear",
                   "MenuItem5=Select All", "SelectAreatoOstrelinLink1=SelectedArea to OstrelinLink",
                   "SelectedAreaCRtoBR1=SelectedArea CR to <BR>",
                   "SelectedAreatoHTML1=SelectedArea TEXT to HTML", "MenuItem6=",
                   "MenuItem7=Thai Roma IME", "MenuItem8=Thai Direct IME", "MenuItem9=nonIME"}));
    EXPECT_TRUE(form->MenuItem6->isSeparator());

    // The items added to the designed ones, wherever they stand, leave the designed items their
    // access keys: the designed items alone are keyed as if nothing had been added.
    const std::vector<std::pair<QWidget*, qsizetype>> menus = {
        {form->FILE1, 8}, {form->edit1, 7}, {form->MainMenu1, 8}, {form->PopupMenu1, 12}};
    // Rebuilds each menu as if it had the designed items alone and keys that shorter list afresh.
    // Letters are given out in menu order, so an added item that had taken a letter first would
    // change the key of a designed item after it and make the two lists differ.
    for (const auto& [menu, designed] : menus) {
        QStringList keyed, plain;
        QList<QAction*> designedItems;
        for (QAction* a : menu->actions())
            if (!a->property("addedItem").toBool()) designedItems << a;
        // The count guards the comparison that follows: an added item without the "addedItem"
        // property would slip in among the designed ones. Separators count too. The popup menu has
        // 15 entries, of which 12 are designed, MenuItem6 among them.
        EXPECT_EQ(designedItems.size(), designed) << menu->objectName().toStdString();
        for (QAction* a : designedItems) {
            keyed << a->text();
            // The caption as designed: the access-key marker out, "&&" kept.
            QString caption = a->text();
            // "&&" is parked as \x01 so that removing single markers cannot eat it: "&a &&b"
            // becomes "&a \x01b", then "a \x01b", then "a &&b". VisibleCaption would not serve, as
            // it turns "&&" into one "&", which is no longer the caption as designed.
            caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
            caption.remove(QLatin1Char('&'));
            plain << caption.replace(QStringLiteral("\x01"), QStringLiteral("&&"));
        }
        EXPECT_EQ(keyed, AssignAccessKeys(plain)) << menu->objectName().toStdString();
    }
    // Items added in earlier versions keep the keys they had, whatever was added since.
    for (const auto& [name, keyed] : std::vector<std::pair<QString, QString>>{
             {"newfile1", "&new"}, {"recentfiles1", "re&cent files"},
             {"reopenwithencoding1", "&reopen with encoding"},
             {"inputsequencecheck1", "&input sequence check"}, {"undo1", "&undo"},
             {"redo1", "re&do"}, {"replace1", "re&place"}}) {
        auto* action = form->findChild<QAction*>(name);
        // findChild returns null for an unknown name, so the test must stop before the pointer is
        // used. That also ends the loop, and the names after it go unchecked in that run.
        ASSERT_NE(action, nullptr) << name.toStdString();
        EXPECT_EQ(action->text(), keyed);
    }
}

// A command may have several keys and then has several rows: redo1 has Ctrl+Y and Ctrl+Shift+Z,
// zoomin1 has Ctrl++ and Ctrl+=. The list is complete by name: giving a shortcut to an action that
// is not in it fails the test, so a new shortcut needs a row.
TEST_F(MainWindowTest, CommandsCarryTheUsualShortcutsAndNoOtherItemHasOne) {
    // clang-format off
    const std::vector<std::pair<QString, QString>> usual = {
        {"newfile1", "Ctrl+N"},      {"opentextfile1", "Ctrl+O"},   {"overwritesavefileUTF81", "Ctrl+S"},
        {"savefile1", "Ctrl+Shift+S"}, {"find1", "Ctrl+F"},         {"NextFind1", "F3"},
        {"replace1", "Ctrl+H"},      {"undo1", "Ctrl+Z"},           {"redo1", "Ctrl+Y"},
        {"redo1", "Ctrl+Shift+Z"},   {"exit1", "Ctrl+Q"},           {"ShortCutMap1", "F1"},
        {"selectall1", "Ctrl+A"},    {"cut1", "Ctrl+X"},            {"copy1", "Ctrl+C"},
        {"paste1", "Ctrl+V"},        {"print1", "Ctrl+P"},          {"newwindow1", "Ctrl+Shift+N"},
        {"FindPrevious1", "Shift+F3"},
        {"gotoline1", "Ctrl+G"},     {"zoomin1", "Ctrl++"},         {"zoomin1", "Ctrl+="},
        {"zoomout1", "Ctrl+-"},      {"zoomreset1", "Ctrl+0"},      {"characterinfo1", "Ctrl+I"},
    };
    // clang-format on
    std::set<QString> withKeys;
    for (const auto& [name, key] : usual) {
        auto* action = form->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        // Asks for membership and not equality, because a row names one key of an action that may
        // have more.
        EXPECT_TRUE(action->shortcuts().contains(QKeySequence(key)))
            << name.toStdString() << " lacks " << key.toStdString();
        withKeys.insert(name);
    }
    // findChildren searches the whole object tree, so this reaches actions outside the menus too.
    // An action without an object name is not in the set and must therefore have no shortcut.
    for (QAction* a : form->findChildren<QAction*>()) {
        if (!withKeys.count(a->objectName())) {
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
        }
    }
    // The accent key keeps its meaning: no command takes Ctrl+;.  No key belongs to two
    // actions: Qt would fire neither.
    std::map<QString, QString> owner;
    for (QAction* a : form->findChildren<QAction*>()) {
        EXPECT_FALSE(a->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+;"))));
        for (const QKeySequence& key : a->shortcuts()) {
            // emplace leaves an existing entry alone and returns it with false, so on a clash "it"
            // still names the action that claimed the key first and the message can name both. The
            // same key listed twice on one action fails as well.
            const auto [it, fresh] = owner.emplace(key.toString(), a->objectName());
            EXPECT_TRUE(fresh) << key.toString().toStdString() << ": " << it->second.toStdString()
                               << " and " << a->objectName().toStdString();
        }
    }
}

TEST_F(MainWindowTest, TitleNamesTheFileAndMarksUnsavedText) {
    // What the window manager shows: Qt puts "*" in place of "[*]" while the window is modified.
    const auto shown = [this] {
        QString title = form->windowTitle();
        return title.replace("[*]", form->isWindowModified() ? "*" : "");
    };
    const QString caption = "Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)";
    EXPECT_FALSE(form->DocumentModified());
    EXPECT_EQ(shown(), "untitled - " + caption);
    Type("k");
    EXPECT_EQ(shown(), "untitled* - " + caption);
    form->MarkDocumentSaved();
    EXPECT_FALSE(form->DocumentModified());
    EXPECT_EQ(shown(), "untitled - " + caption);

    // บันทึก.txt, as the 8-bit name the file commands keep.
    CurrentFileName =
        "/home/user/notes/\xe0\xb8\x9a\xe0\xb8\xb1\xe0\xb8\x99\xe0\xb8\x97\xe0\xb8\xb6\xe0\xb8\x81.txt";
    // Assigning CurrentFileName is followed by an explicit UpdateTitle. The title then takes the
    // file's name without its folder, while windowFilePath takes the whole path; both must decode
    // the 8-bit name as UTF-8, or the Thai letters would come out garbled.
    form->UpdateTitle();
    Type("k");
    EXPECT_EQ(shown(), QString::fromUtf8("บันทึก.txt* - ") + caption);
    EXPECT_EQ(form->windowFilePath(), QString::fromUtf8("/home/user/notes/บันทึก.txt"));
    form->MarkDocumentSaved();
    EXPECT_EQ(shown(), QString::fromUtf8("บันทึก.txt - ") + caption);
}

TEST(AccessKeys, FirstFreeLetterOfEachCaptionInMenuOrder) {
    // Letters are compared without regard to case and each caption takes the first that is still
    // free. "FindNext/Replace" finds f gone and takes i, "ThaiDirectIME" finds t gone and takes h,
    // "IME" finds i gone and takes m, and "help" finds h and e gone and takes l.
    const QStringList bar = AssignAccessKeys({"file", "edit", "FindNext/Replace", "ThaiRomaIME",
                                              "ThaiDirectIME", "nonIME", "IME", "help"});
    EXPECT_EQ(bar, QStringList({"&file", "&edit", "F&indNext/Replace", "&ThaiRomaIME",
                                "T&haiDirectIME", "&nonIME", "I&ME", "he&lp"}));
    // A literal ampersand is never chosen, and a caption with no free letter gets none.
    EXPECT_EQ(AssignAccessKeys({"ab", "&&a b", "-", "AB"}),
              QStringList({"&ab", "&&a &b", "-", "AB"}));
    // Added items, even before a designed one, take only the letters the designed ones leave.
    EXPECT_EQ(AssignAccessKeys({"new", "next", "cut", "exit"}, {true, false, true, false}),
              QStringList({"ne&w", "&next", "&cut", "&exit"}));
    // The flags mark added items, and designed ones choose first wherever they stand. "next" takes
    // n, then "ne" is left with e, and "en" finds both its letters taken and stays without a key.
    EXPECT_EQ(AssignAccessKeys({"ne", "next", "en"}, {true, false, true}),
              QStringList({"n&e", "&next", "en"}));
    // An added item keeps the letter it asks for, unless a designed item has it.
    EXPECT_EQ(AssignAccessKeys({"c&ut", "cat", "&cow", "ant"}, {true, false, true, true}),
              QStringList({"c&ut", "&cat", "c&ow", "&ant"}));
    EXPECT_EQ(VisibleCaption("save &HTML &&#99;tag"), "save HTML &#99;tag");
    // A caption that changes at run time must keep its marker, or its access key would be lost on
    // the first change. The marker stays on the W although the words after it differ.
    EXPECT_EQ(KeepAccessKey("&Wrap Line off(toggle)", "Wrap Line on(toggle)"),
              "&Wrap Line on(toggle)");
}

TEST_F(MainWindowTest, MenuBarAccessKeysMatchTheShortcutMap) {
    // mnemonic() turns a caption such as "&file" into Alt+F. The view menu stands third in the bar
    // and takes V, yet the other eight keys are the ones that the designed captions get by
    // themselves in the AccessKeys test.
    QStringList keys;
    for (QAction* a : form->MainMenu1->actions())
        keys << QKeySequence::mnemonic(a->text()).toString();
    EXPECT_EQ(keys, QStringList(
                        {"Alt+F", "Alt+E", "Alt+V", "Alt+I", "Alt+T", "Alt+H", "Alt+N", "Alt+M",
                         "Alt+L"}));
}

TEST_F(MainWindowTest, AltKeysSwitchModesAndOpenMenusOnTheirFirstItem) {
    form->show();
    form->activateWindow();
    // Access keys are matched only in the active window, so the test waits for activation and
    // gives up if it does not come, since the checks after it would fail for that reason alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The window starts in mode 1, so the order 2, 0, 1 makes each press a real change; a key that
    // did nothing could not pass.
    QTest::keyClick(form->Memo1, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(form->Router().InputMode(), 2);
    QTest::keyClick(form->Memo1, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(form->Router().InputMode(), 0);
    QTest::keyClick(form->Memo1, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(form->Router().InputMode(), 1);
    int findNext = 0;
    QObject::connect(form->NextFind1, &QAction::triggered, [&] { ++findNext; });
    QTest::keyClick(form->Memo1, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(findNext, 1);
    // The letters pressed with Alt must not reach the text as well, or a mode switch would leave a
    // stray character behind.
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());

    // Every submenu of the bar opens on its access key, whichever has the focus.  Undo and redo
    // wait for an edit: where the style lets a disabled item be the active one, as Windows does,
    // the edit menu opens on undo, elsewhere on cut.
    const bool disabledMayBeActive = form->edit1->style()->styleHint(
        QStyle::SH_Menu_AllowActiveAndDisabled, nullptr, form->edit1);
    // The choice of the edit menu's first item rests on undo being disabled. Had one of the Alt
    // keys above typed something, undo would be enabled and the expected item would be wrong on
    // styles that skip disabled items.
    ASSERT_FALSE(form->undo1->isEnabled());
    const struct {
        Qt::Key key;
        QMenu* menu;
        QAction* first;
    } menus[] = {
        {Qt::Key_F, form->FILE1, form->newfile1},
        {Qt::Key_E, form->edit1, disabledMayBeActive ? form->undo1 : form->cut1},
        {Qt::Key_M, form->ime1, form->KoreanRomanizedinput1},
        {Qt::Key_L, form->help1, form->keymap1},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu->objectName().toStdString());
        QTest::keyClick(form->Memo1, m.key, Qt::AltModifier);
        EXPECT_TRUE(m.menu->isVisible());
        EXPECT_EQ(m.menu->activeAction(), m.first);
        m.menu->close();
        // Closing is waited for so that the next row starts with no menu open and its visibility
        // check can only be met by its own key.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m.menu->isVisible(); }));
    }
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, StatusPanelsShowTheirWholeTextAtAnyFontAndScale) {
    // Also run with QT_SCALE_FACTOR=2 (see tests/app/CMakeLists.txt).
    const QString path = QStringLiteral("/home/someone/a folder with a long name/another long "
                                        "folder name/and one more/notes for the meeting.txt");
    form->show();
    // 0 stands for the application's font at its own size; the other two enlarge it, so panel
    // widths fixed in pixels would cut their text.
    for (const int points : {0, 18, 30}) {
        SCOPED_TRACE(points);
        QFont font = QApplication::font();
        if (points) font.setPointSize(points);
        form->StatusBar1->setFont(font);
        form->resize(416, 480);  // the designed first width: narrower than the texts
        form->SetStatusPanel(1, LineColText(2500, 13));
        // With wrap off the third panel shows "noWrapLine", the longer of its two texts, and so
        // the harder one to fit.
        form->SetWordWrap(false);
        form->SetStatusPanel(3, QStringLiteral("UTF-8 nonBOM  ") + path);
        // Qt lays widgets out through posted events. Without this the widths read below could
        // still be those from before the new font and texts.
        QApplication::processEvents();
        // Only the first three panels have to show their text whole. The path is far wider than a
        // 416 pixel window, so the fourth is left out and is checked by its tooltip.
        for (int i = 0; i < 3; ++i) {
            QLabel* panel = form->StatusPanel(i);
            EXPECT_GE(panel->contentsRect().width(),
                      panel->fontMetrics().horizontalAdvance(panel->text()))
                << i << ": " << panel->text().toStdString();
        }
        EXPECT_EQ(Panel(1), "Line:2501  Col:14");
        // The path panel gives way; it keeps the whole text for its tooltip.
        EXPECT_EQ(form->StatusPanel(3)->toolTip(), Panel(3));
        // A panel that insisted on the full width of the path would push the status bar past the
        // window's edge.
        EXPECT_LE(form->StatusBar1->geometry().right(), form->width());
    }
    // The panel itself has room for one letter, so the tooltip tells the mode in words and has to
    // follow when the mode changes.
    EXPECT_EQ(form->StatusPanel(0)->toolTip(), "input mode: ThaiRomaIME");
    form->KoreaDirectIME1Click();
    EXPECT_EQ(form->StatusPanel(0)->toolTip(), "input mode: ThaiDirectIME");
}

TEST_F(MainWindowTest, StartsWithTheDefaultState) {
    // The first start: the designed height, wide enough for every menu of the bar, and whole on
    // the screen (the offscreen screen is 800 pixels wide).
    EXPECT_EQ(form->height(), 480);
    // The larger of the designed width and the menu bar's own need decides, so that no menu is cut
    // off at the first start.
    EXPECT_EQ(form->width(), std::max(416, form->MainMenu1->sizeHint().width()));
    // Makes sure that the check above tests something: were the bar narrower than 416, the maximum
    // would be 416 and a window that ignored its menus would pass.
    EXPECT_GT(form->MainMenu1->sizeHint().width(), 416);
    EXPECT_EQ(form->y(), 86);
    EXPECT_TRUE(form->screen()->availableGeometry().contains(QRect(form->pos(), form->size())));
    EXPECT_EQ(Panel(0), "R");
    EXPECT_EQ(Panel(1), "Line:1  Col:1");
    EXPECT_EQ(Panel(2), "noWrapLine");
    EXPECT_EQ(Panel(3), "");
    // The caption names what the next click will do, so it says "on" while wrap is off.
    EXPECT_EQ(VisibleCaption(form->Wrapofftoggle1->text()), "Wrap Line on(toggle)");
    EXPECT_TRUE(form->JapaneseOSJapaneseIME1->isChecked());
    EXPECT_FALSE(form->WordWrap());
    EXPECT_EQ(form->Router().InputMode(), 1);
    EXPECT_TRUE(form->Memo1->toPlainText().isEmpty());
    EXPECT_EQ(form->Memo1->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_FALSE(form->TimerMemo->isActive());
    EXPECT_EQ(form->TimerMemo->interval(), 500);
    EXPECT_EQ(form->Label1->text(), "wait please. Reading now.");
    EXPECT_GE(form->Label1->width(), form->Label1->sizeHint().width()) << "the whole message shows";
    EXPECT_FALSE(ProgramDir.empty());
    // The folder ends in the system's own separator ('\\' on Windows).
    EXPECT_EQ(ProgramDir.back(), char(std::filesystem::path::preferred_separator));
}

TEST_F(MainWindowTest, TheSurfaceOffersTheProgramsOwnContextMenu) {
    bool shown = false;
    // The timer has to be set before the signal is emitted. Nothing processes events after the
    // emit, so it can fire only while the menu runs its own event loop inside that call; it notes
    // that the menu is visible and closes it, which lets the emit return.
    QTimer::singleShot(0, [&] {
        shown = form->PopupMenu1->isVisible();
        form->PopupMenu1->close();
    });
    emit form->Memo1->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(shown);
}

TEST_F(MainWindowTest, EveryModeCommandSetsTheModeAndItsLetterOnly) {
    form->Memo1->setPlainText("abc");
    // The rows step through modes 2, 1, 0 three times, starting from mode 1, so each command
    // changes the mode and none passes because the mode was already right.
    struct Row {
        QAction* action;
        int mode;
        const char* letter;
    } rows[] = {
        {form->KoreaDirectIME1, 2, "H"},
        {form->KoreaRomaIME1, 1, "R"},
        {form->nonIME1, 0, ""},
        {form->KoreanDirectinput1, 2, "H"},
        {form->KoreanRomanizedinput1, 1, "R"},
        {form->dontuseIME1, 0, ""},
        {form->MenuItem8, 2, "H"},
        {form->MenuItem7, 1, "R"},
        {form->MenuItem9, 0, ""},
    };
    // Whichever command switched it, the mode is the one checked in the menus that switch it
    // (the bar draws no checks).
    const QAction* checkedFor[2][3] = {
        {form->dontuseIME1, form->KoreanRomanizedinput1, form->KoreanDirectinput1},
        {form->MenuItem9, form->MenuItem7, form->MenuItem8}};
    EXPECT_TRUE(form->KoreanRomanizedinput1->isChecked());
    EXPECT_TRUE(form->MenuItem7->isChecked());
    for (const Row& row : rows) {
        row.action->trigger();
        const std::string name = row.action->objectName().toStdString();
        EXPECT_EQ(form->Router().InputMode(), row.mode) << name;
        EXPECT_EQ(Panel(0), row.letter) << name;
        // The column of checkedFor is the mode number. After nonIME1, mode 0, dontuseIME1 and
        // MenuItem9 are checked and the other four are not, so the two menus stay in step although
        // the command came from neither.
        for (const auto& menu : checkedFor)
            for (int mode = 0; mode < 3; ++mode)
                EXPECT_EQ(menu[mode]->isChecked(), mode == row.mode) << name << " " << mode;
    }
    EXPECT_EQ(form->Memo1->toPlainText(), "abc");
}

// The caption tells the next action and the panel the present state, so the two read as opposites:
// with wrap on, the item says "Wrap Line off(toggle)" and the panel "WrapLine".
TEST_F(MainWindowTest, WrapToggleKeepsCaptionAndPanelInStep) {
    form->Memo1->setPlainText("one\ntwo");
    EXPECT_TRUE(form->Wrapofftoggle1->isCheckable());
    EXPECT_FALSE(form->Wrapofftoggle1->isChecked());
    form->Wrapofftoggle1->trigger();
    EXPECT_TRUE(form->WordWrap());
    EXPECT_TRUE(form->Wrapofftoggle1->isChecked());
    EXPECT_EQ(VisibleCaption(form->Wrapofftoggle1->text()), "Wrap Line off(toggle)");
    EXPECT_EQ(Panel(2), "WrapLine");
    // Breaking anywhere is the fallback when a line has no word boundary that fits, so a long run
    // without spaces still stays inside the window.
    EXPECT_EQ(form->Memo1->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    form->Wrapofftoggle1->trigger();
    EXPECT_FALSE(form->WordWrap());
    EXPECT_FALSE(form->Wrapofftoggle1->isChecked());
    EXPECT_EQ(VisibleCaption(form->Wrapofftoggle1->text()), "Wrap Line on(toggle)");
    EXPECT_EQ(Panel(2), "noWrapLine");
    // Wrapping changes the display alone; no line break may get into the text.
    EXPECT_EQ(form->Memo1->toPlainText(), "one\ntwo");
    // The caption has been replaced twice by now, and its access key must have survived both
    // changes.
    EXPECT_EQ(QKeySequence::mnemonic(form->Wrapofftoggle1->text()).toString(), "Alt+W");
}

TEST_F(MainWindowTest, KeyReleaseAndClickShowTheCaretLineAndColumn) {
    EXPECT_EQ(LineColText(0, 0), "Line:1  Col:1");
    EXPECT_EQ(LineColText(1, 3), "Line:2  Col:4");
    EXPECT_EQ(LineColText(12344, 99999), "Line:12345  Col:100000");

    form->Memo1->setPlainText("ab\ncdef");
    // Positions count a line end as two units: "ab" takes 0 and 1, its line end 2 and 3, and
    // "cdef" starts at 4. 4 + 3 = 7 is then the place after "cde", zero-based column 3, shown as
    // 4.
    form->Memo().SetSelStart(7);                  // after "cde"
    QTest::keyClick(form->Memo1, Qt::Key_Shift);  // a modifier alone refreshes too
    EXPECT_EQ(Panel(1), "Line:2  Col:4");

    form->Memo().SetSelStart(0);
    EXPECT_EQ(Panel(1), "Line:2  Col:4");  // other caret moves leave the panel alone
    QTest::mouseClick(form->Memo1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    // The column under the click depends on the font, so only the line is compared. With two lines
    // in the text, "Line:1" cannot be the start of a longer number.
    EXPECT_EQ(Panel(1).left(6), "Line:1");
}

TEST_F(MainWindowTest, RomanizedKeysComposeInTheSurface) {
    Type("kaa");
    EXPECT_EQ(MemoText(), u"\u0E04\u0E31");
    // A space while a letter is still being composed only ends the composition and is not typed.
    // The "a" after it therefore starts a new character, U+0E30, instead of stepping the U+0E31
    // that "aa" had made.
    Type(" a");
    EXPECT_EQ(MemoText(), u"\u0E04\u0E31\u0E30");
    // The first space ends the composition of U+0E30 and the second, with nothing left to end, is
    // typed, so two presses leave one space.
    Type("  ");
    EXPECT_EQ(MemoText(), u"\u0E04\u0E31\u0E30 ");
    EXPECT_TRUE(form->DocumentModified());
    Type("K");  // no entry: typed by the widget
    EXPECT_EQ(MemoText(), u"\u0E04\u0E31\u0E30 K");
    // Backspace takes the "K" out again and Return starts a new line, where "k" begins a fresh
    // U+0E04 and does not step the one typed earlier.
    QTest::keyClick(form->Memo1, Qt::Key_Backspace);
    QTest::keyClick(form->Memo1, Qt::Key_Return);
    Type("k");
    EXPECT_EQ(MemoText(), u"\u0E04\u0E31\u0E30 \n\u0E04");
}

// The composer selects the character it steps and puts the caret back; inside the key's one
// edit batch the widget sees only the end, so it neither shows a selection nor moves the view
// for the steps between.
TEST_F(MainWindowTest, ARingStepReachesTheWidgetOnceAtTheEnd) {
    // The first key is typed before the signals are connected, so the counters see the second one
    // alone. That one steps U+0E04 to U+0E02 in place.
    Type("k");
    int selectionChanges = 0;
    int caretMoves = 0;
    QObject::connect(form->Memo1, &QPlainTextEdit::selectionChanged, [&] { ++selectionChanges; });
    QObject::connect(form->Memo1, &QPlainTextEdit::cursorPositionChanged, [&] { ++caretMoves; });
    Type("k");
    EXPECT_EQ(MemoText(), u"\u0E02");
    EXPECT_EQ(selectionChanges, 0);
    // The caret ends where it began, after the one character. A single notice for the whole batch
    // is allowed, and a second would mean that an inner step had reached the widget.
    EXPECT_LE(caretMoves, 1);
}

TEST_F(MainWindowTest, DirectKeysFollowTheLayoutItem) {
    form->KoreaDirectIME1->trigger();
    // In the Japanese layout "d" gives U+0E01 and "[" gives U+0E25, while "2" has no Thai letter
    // and is typed as it is.
    Type("d2[");
    EXPECT_EQ(MemoText(),
              u"\u0E01"
              u"2"
              u"\u0E25");
    form->JapaneseOSJapaneseIME1->trigger();  // US layout
    EXPECT_FALSE(form->JapaneseOSJapaneseIME1->isChecked());
    EXPECT_EQ(form->Router().Layout(), UsLayout);
    // The same "[" now gives U+0E1A, which shows that the layout is looked up at each key. Text
    // typed before the switch stays as it was.
    Type("[@");
    EXPECT_EQ(MemoText(),
              u"\u0E01"
              u"2"
              u"\u0E25\u0E1A@");
    // The handler switches the router's layout, and the item shows it.
    form->JapaneseOSJapaneseIME1Click();
    EXPECT_TRUE(form->JapaneseOSJapaneseIME1->isChecked());
    EXPECT_EQ(form->Router().Layout(), JapaneseLayout);
}

// The armed accent is used up by one key and comes before the mode's own meaning of that key: "a"
// gives the combining acute U+0301 in all three modes. The "x" at the end is plain again, as
// nothing is armed any more.
TEST_F(MainWindowTest, CtrlSemicolonArmsOneAccentInEveryMode) {
    for (QAction* mode : {form->nonIME1, form->KoreaRomaIME1, form->KoreaDirectIME1}) {
        form->Memo1->clear();
        mode->trigger();
        QTest::keyClick(form->Memo1, Qt::Key_Semicolon, Qt::ControlModifier);
        EXPECT_TRUE(form->Router().AccentPending());
        EXPECT_TRUE(form->Memo1->toPlainText().isEmpty()) << "Ctrl+; types nothing";
        Type("a");
        EXPECT_FALSE(form->Router().AccentPending());
        EXPECT_EQ(MemoText(), u"\u0301") << mode->objectName().toStdString();
    }
    form->nonIME1->trigger();
    Type("x");
    EXPECT_EQ(MemoText(), u"\u0301x");
}

TEST_F(MainWindowTest, KeysWithCtrlOrAltAndKeysWithoutTextAreLeftToTheWidget) {
    form->Memo1->setPlainText("abc");
    // Clears the modified mark first, so that the last check speaks of the two keys alone.
    form->MarkDocumentSaved();
    QTest::keyClick(form->Memo1, Qt::Key_A, Qt::ControlModifier);  // select all
    EXPECT_EQ(form->Memo1->textCursor().selectedText(), "abc");
    QTest::keyClick(form->Memo1, Qt::Key_Left);
    EXPECT_FALSE(form->DocumentModified());
}

// An Alt or Ctrl+Alt combination that is neither an access key nor a command types nothing in any
// mode, and Ctrl+Alt+; only arms the accent.
TEST_F(MainWindowTest, AltCombinationsThatAreNoCommandTypeNothing) {
    struct Row {
        QAction* mode;
        // What a plain "k" types in that mode, which is the text that the combinations have to
        // leave untouched.
        std::u16string_view afterK;
    } rows[] = {
        {form->nonIME1, u"k"},
        {form->KoreaRomaIME1, u"\u0E04"},
        {form->KoreaDirectIME1, u"\u0E32"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode->objectName().toStdString());
        form->Memo1->clear();
        row.mode->trigger();
        Type("k");
        // Saved after the "k", so the modified check below covers the four combinations only.
        form->MarkDocumentSaved();
        QTest::keyClick(form->Memo1, Qt::Key_P, Qt::AltModifier);
        QTest::keyClick(form->Memo1, Qt::Key_P, Qt::AltModifier | Qt::ShiftModifier);
        test::CtrlAltClick(form->Memo1, Qt::Key_Q);
        test::CtrlAltClick(form->Memo1, Qt::Key_Semicolon);
        EXPECT_EQ(MemoText(), row.afterK);
        EXPECT_FALSE(form->DocumentModified());
        EXPECT_TRUE(form->Router().AccentPending());
        // The accent is added behind the "k" and does not compose with it, even in romanized mode,
        // where an "a" would otherwise continue the syllable. It also uses up the pending accent,
        // so the next row starts with none.
        Type("a");
        EXPECT_EQ(MemoText(), std::u16string(row.afterK) + u"\u0301");
    }
}

// On Windows AltGr arrives as Ctrl+Alt with the character: it routes like a plain key there,
// and elsewhere (where AltGr sets no Alt) the same event is a combination that types nothing.
TEST(KeyInput, AltGrCharactersAndAltCombinations) {
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        // The platform's rule is passed in as a value, so the Windows rows can be tested on any
        // system.
        bool altGrIsCtrlAlt;
        // The character handed to the input routing, or nothing when the key is not for it. The
        // euro sign does not fit in a char and comes as kKeyOther, so the key still counts as
        // typing.
        std::optional<char> keyChar;
        // Tells apart the keys without a character: true means that the key is swallowed, as Alt+P
        // is, and false that the widget gets it, as with Alt+Backspace, Alt+Left and Ctrl+P. No
        // row has both a character and true.
        bool typesNothing;
    };
    // clang-format off
    const Row rows[] = {
        {"plain key",                  Qt::Key_P,         Qt::NoModifier, "p",  false, 'p',            false},
        {"Alt+P",                      Qt::Key_P,         Qt::AltModifier, "p", false, std::nullopt,   true},
        {"Alt+P on Windows",           Qt::Key_P,         Qt::AltModifier, "p", true,  std::nullopt,   true},
        {"Ctrl+Alt+Q",                 Qt::Key_Q,         ctrlAlt,        "q",  false, std::nullopt,   true},
        {"AltGr+Q on Windows",         Qt::Key_Q,         ctrlAlt,        "@",  true,  '@',            false},
        {"AltGr+E on Windows",         Qt::Key_E,         ctrlAlt,        "\u20AC", true, kKeyOther,  false},
        {"Ctrl+Alt+; on Windows",      Qt::Key_Semicolon, ctrlAlt,        ";",  true,  std::nullopt,   true},
        {"Ctrl+Alt+Shift+Q, Windows",  Qt::Key_Q,         ctrlAlt | Qt::ShiftModifier, "Q", true, 'Q', false},
        {"Ctrl+Alt+Meta+Q, Windows",   Qt::Key_Q,         ctrlAlt | Qt::MetaModifier,  "q", true, std::nullopt, true},
        {"Alt+Backspace",              Qt::Key_Backspace, Qt::AltModifier, "\b", false, std::nullopt, false},
        {"Alt+Left",                   Qt::Key_Left,      Qt::AltModifier, "",   false, std::nullopt,  false},
        {"Ctrl+P",                     Qt::Key_P,         Qt::ControlModifier, "p", false, std::nullopt, false},
        {"Meta+P",                     Qt::Key_P,         Qt::MetaModifier, "p", false, std::nullopt,  true},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The event is built with its text and never sent, so both functions are judged on the
        // key, the modifiers and the text alone. With altGrIsCtrlAlt set, Ctrl+Alt with "@" is a
        // character, but the same modifiers with the semicolon key stay the accent key, and an
        // added Meta rules AltGr out.
        const QKeyEvent event(QEvent::KeyPress, row.key, row.mods, QString::fromUtf8(row.text));
        EXPECT_EQ(KeyCharFromEvent(event, row.altGrIsCtrlAlt), row.keyChar);
        EXPECT_EQ(TypesNothing(event, row.altGrIsCtrlAlt), row.typesNothing);
    }
}

}  // namespace
}  // namespace quenra

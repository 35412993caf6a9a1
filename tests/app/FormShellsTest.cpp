// The auxiliary windows as designed: captions, sizes, named controls with their texts and places,
// and the little behaviour they already have (exit answers, find/replace switch, accent clicks).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "windows/AppState.h"
#include "desktop/ProjectInfo.h"
#include "windows/FormGeometry.h"
#include "windows/Taccent2form.h"
#include "windows/Taccentform.h"
#include "windows/Taltform.h"
#include "desktop/StandardShortcuts.h"
#include "windows/Tcopyrightform.h"
#include "windows/Texitform.h"
#include "windows/Tsaveform.h"
#include "windows/Tsearchform.h"
#include "windows/Tthaikeybform.h"
#include "windows/Tthaikeyform.h"
#include "ime/AccentPadGrid.h"
#include "ime/InputMode.h"
#include "widgets/PictureWidget.h"

namespace quenra {
namespace {

// What a caption shows: "&&" is one ampersand, a single "&" only marks the access key.
QString Shown(const QString& caption) {
    // A "&" is skipped and whatever follows it is taken without a look, which is how the second
    // "&" of a pair survives: "A && B" gives "A & B", and "&File" gives "File". A lone "&" at the
    // very end has nothing after it to mark, so the bound check leaves it in the text.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

// The result keeps two cases apart: nullopt for a kind of object that has no text, and an engaged
// but empty string for a label or box that happens to be blank. It takes a QObject rather than a
// QWidget because menu entries are QActions. Only buttons and actions go through Shown; label
// texts and group titles are compared as stored.
std::optional<QString> TextOf(const QObject* object) {
    if (auto* label = qobject_cast<const QLabel*>(object)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(object)) return Shown(button->text());
    if (auto* edit = qobject_cast<const QLineEdit*>(object)) return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(object)) return memo->toPlainText();
    if (auto* box = qobject_cast<const QGroupBox*>(object)) return box->title();
    if (auto* combo = qobject_cast<const QComboBox*>(object)) return combo->currentText();
    if (auto* action = qobject_cast<const QAction*>(object)) return Shown(action->text());
    return std::nullopt;
}

// One expected child, looked up by its object name. Leaving out the rectangle drops only the
// comparison with the designed place; a child widget is still checked for staying inside its
// parent, and a label for room for its text.
struct Control {
    const char* name;
    std::optional<QString> text;  // nullopt: a control without text (picture, menu, timer)
    std::optional<QRect> rect;    // designed place in its parent; labels may grow to their text
};

// The window is held as a factory, not as an object, so building the table creates no widgets. The
// test makes one window at a time and destroys it before the next.
struct WindowCase {
    const char* form;
    std::function<std::unique_ptr<QWidget>()> make;
    QString caption;
    QSize size;
    std::vector<Control> controls;
};

std::vector<WindowCase> WindowCases() {
    // Inside the optional this is still a value, so an entry with it demands a control that has
    // text and shows nothing, such as the separator N36. An entry written {} demands a control for
    // which TextOf finds no text at all.
    const QString none;  // a text box that starts empty
    return {
        {"searchform",
         [] { return std::make_unique<Tsearchform>(); },
         "find (search) or replace",
         {350, 244},
         {{"MainMenu1", {}, {}},
          {"KoreaRomaIME1", "ThaiRomaIME", {}},
          {"KoreaDirectIME1", "ThaiDirectIME", {}},
          {"nonIME1", "nonIME", {}},
          {"Label2", none, QRect(18, 10, 33, 12)},
          {"ComboBox1", "Search", QRect(172, 6, 171, 20)},
          {"Label3", "search", QRect(10, 40, 34, 12)},
          {"Edit1", none, QRect(64, 32, 277, 27)},
          {"Label4", "replace", QRect(10, 106, 37, 12)},
          {"Edit2", none, QRect(64, 98, 277, 27)},
          {"Button1", "Find", QRect(70, 164, 75, 25)},
          {"Label1", "Sorry. auto change to noWrapLine mode.", QRect(28, 194, 204, 12)},
          {"PopupMenu2", {}, {}},
          {"Cut1", "Cut", {}},
          {"Copy1", "Copy", {}},
          {"Past1", "Paste", {}},
          {"Clear1", "Clear", {}},
          {"SelectAll1", "Select All", {}},
          {"N36", none, {}},
          {"MenuItem1", "Thai Roma IME", {}},
          {"MenuItem2", "Thai Direct IME", {}},
          {"MenuItem3", "nonIME", {}},
          {"TimerEdit", {}, {}}}},
        {"copyrightform",
         [] { return std::make_unique<Tcopyrightform>(); },
         "copyright",
         {440, 178},
         {{"Label1", QString::fromUtf8(kProductName) + "  " + QString::fromUtf8(kCopyrightNotice),
           QRect(20, 44, 342, 16)},
          {"Label2", QString::fromUtf8(kContactEmail), QRect(32, 106, 84, 12)},
          {"Label3", QString::fromUtf8(kOfficialSite), QRect(32, 134, 177, 12)}}},
        {"thaikeyform",
         [] { return std::make_unique<Tthaikeyform>(); },
         "Thai romanized input keymap",
         {690, 265},
         {{"Image1", {}, QRect(4, 2, 683, 261)}}},
        {"thaikeybform",
         [] { return std::make_unique<Tthaikeybform>(); },
         "Screen keyboard(key click)",
         {622, 215},  // the designed 622 x 167, and the space bar's row below the picture
         {{"Image1", {}, QRect(2, 2, 617, 213)}}},
        {"exitform",
         [] { return std::make_unique<Texitform>(); },
         "Confirm",
         {408, 96},
         {{"Button1", "Save & Exit", QRect(12, 32, 101, 25)},
          {"Button2", "No Save & Exit", QRect(128, 32, 149, 25)},
          {"Button3", "Cancel", QRect(292, 32, 85, 25)}}},
        {"altform",
         [] { return std::make_unique<Taltform>(); },
         "Short Cut",
         {331, 320},
         {{"Memo1",
           QStringLiteral("Alt + T : タイ語ローマ字入力IMEモード\nAlt + H : タイ語直接入力IMEモード\n"
                          "Alt + N : 内蔵IME非使用モード\nAlt + I : 次の検索\n") +
               ShortcutMapLines().join(QLatin1Char('\n')),
           QRect(0, 0, 331, 319)}}},
        {"accentform",
         [] { return std::make_unique<Taccentform>(nullptr); },
         "Accent PAD",
         {396, 227},
         {{"ButtonAc0", QString(QChar(0x00E4)), QRect(4, 4, 25, 25)},
          {"ButtonA0", QString(QChar(0x00C4)), QRect(144, 4, 25, 25)},
          {"ButtonX304", QString(QChar(0x25CC)) + QChar(0x0304), QRect(368, 200, 25, 25)}}},
        {"accent2form",
         [] { return std::make_unique<Taccent2form>(nullptr); },
         "Accent PAD",
         {397, 231},
         {{"Image1", {}, QRect(4, 4, 389, 225)}}},
        {"saveform",
         [] { return std::make_unique<Tsaveform>(); },
         "Save File",
         {360, 238},
         {{"Edit1", none, {}},
          {"Button1", "Select", {}},
          {"RadioGroup1", "Output Character Code", {}},
          {"MarkCheck", "BOM", {}},
          {"LineEndGroup", "Line End", {}},
          {"Button2", "Output", {}},
          {"Button3", "Cancel", {}}}},
    };
}

// One loop serves all the windows, so a new window needs only a new entry in WindowCases. The
// traces add the window's and the control's name to a failure, since the failing line alone would
// not tell which entry it was.
TEST(FormShells, WindowsHaveTheirDesignedCaptionSizeAndControls) {
    for (const WindowCase& c : WindowCases()) {
        SCOPED_TRACE(c.form);
        const std::unique_ptr<QWidget> window = c.make();
        EXPECT_EQ(window->objectName(), c.form);
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->size(), c.size);
        EXPECT_TRUE(window->isWindow());
        // The unique_ptr owns the window here. With this attribute set, closing the window would
        // make Qt delete an object that has another owner.
        EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
        for (const Control& control : c.controls) {
            SCOPED_TRACE(control.name);
            // The search goes through all levels below the window and includes objects that are
            // not widgets, such as timers and actions. A name must therefore be unique in the
            // whole tree. The assertion after it also guards found[0], and a failure there ends
            // the test, leaving later entries unchecked.
            const QList<QObject*> found = window->findChildren<QObject*>(control.name);
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(TextOf(found[0]), control.text);
            auto* widget = qobject_cast<QWidget*>(found[0]);
            // Actions and timers have no geometry, so for them the name and the text are all there
            // is to check.
            if (!widget) continue;
            const QRect place = widget->geometry();
            if (control.rect) {
                EXPECT_EQ(place.topLeft(), control.rect->topLeft());
                // A label's size depends on the font the machine supplies, so the designed size is
                // only a lower bound for it. Its top-left corner must still match exactly, and
                // other widgets must match in size too.
                if (qobject_cast<QLabel*>(widget)) {
                    EXPECT_TRUE(place.width() >= control.rect->width() &&
                                place.height() >= control.rect->height())
                        << place.width() << "x" << place.height();
                } else {
                    EXPECT_EQ(place.size(), control.rect->size());
                }
            }
            // Nothing sticks out of its window, and no label clips its text.
            if (!widget->isWindow()) {
                // The place is in the parent's coordinates, so it is compared with the parent's
                // own rectangle, which starts at 0,0. A popup menu has a parent but is a window of
                // its own, placed in screen coordinates, hence the condition above.
                EXPECT_TRUE(widget->parentWidget()->rect().contains(place))
                    << place.x() << "," << place.y() << " " << place.width() << "x"
                    << place.height();
            }
            if (auto* label = qobject_cast<QLabel*>(widget)) {
                // A wrapping label trades width for height, so the height it needs is asked for at
                // the width it really has. Without wrapping, the size hint is the room for the
                // full text, and both directions must reach it.
                if (label->wordWrap()) {
                    EXPECT_GE(place.height(), label->heightForWidth(place.width()));
                } else {
                    EXPECT_GE(place.width(), label->sizeHint().width());
                    EXPECT_GE(place.height(), label->sizeHint().height());
                }
            }
        }
    }
}

TEST(FormShells, ExitButtonsRecordTheAnswerAndHideTheWindow) {
    struct Row {
        const char* button;
        int choice;
    };
    for (const Row& row : {Row{"Button1", 1}, Row{"Button2", 2}, Row{"Button3", 0}}) {
        SCOPED_TRACE(row.button);
        Texitform exitform;
        exitform.show();
        // -1 is none of the three answers. Without it, Cancel's 0 could not be told from a value
        // that was there already.
        ExitChoice = -1;
        auto* button = exitform.findChild<QPushButton*>(row.button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(ExitChoice, row.choice);
        EXPECT_FALSE(exitform.isVisible());
    }
    // ExitChoice lives outside the form and outlasts it, so the shared state is reset before other
    // tests run.
    ResetAppState();
}

TEST(FormShells, ExitWindowEscapeAndCloseBoxMeanCancel) {
    struct Row {
        const char* name;
        std::function<void(Texitform&)> leave;
    } rows[] = {
        {"Escape", [](Texitform& window) { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"close box", [](Texitform& window) { window.close(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Texitform exitform;
        exitform.show();
        ExitChoice = 2;  // an answer left from before must not decide this time
        // A plain QDialog answers both Escape and the closing of a visible dialog with reject(),
        // which is why the window is shown first. The answer has to become 0 on either route,
        // although no button was pressed.
        row.leave(exitform);
        EXPECT_EQ(ExitChoice, 0);
        EXPECT_FALSE(exitform.isVisible());
        EXPECT_EQ(exitform.result(), QDialog::Rejected);
    }
    ResetAppState();
}

TEST(FormShells, SearchModeBoxSwitchesReplacementBoxAndActionButton) {
    Tsearchform searchform;
    // A new window starts in search mode, where there is nothing to type a replacement into.
    EXPECT_FALSE(searchform.Edit2->isEnabled());
    EXPECT_EQ(searchform.ComboBox1->count(), 4);
    struct Row {
        int index;
        const char* item;
        bool edit2Enabled;
        const char* button;
    };
    // Ends on "Search" again, so the way back is covered too.
    for (const Row& row :
         {Row{1, "Replace", true, "Replace"}, Row{2, "Replace All", true, "Replace"},
          Row{3, "Replace Selected area", true, "Replace"}, Row{0, "Search", false, "Find"}}) {
        SCOPED_TRACE(row.index);
        // The combo box signals a change only when the index really differs. The rows run 1, 2, 3,
        // 0 from a start at 0, so there is a change in each step; a row for 0 at the front would
        // trigger nothing.
        searchform.ComboBox1->setCurrentIndex(row.index);
        EXPECT_EQ(searchform.ComboBox1->currentText(), row.item);
        EXPECT_EQ(searchform.Edit2->isEnabled(), row.edit2Enabled);
        EXPECT_EQ(searchform.Button1->text(), row.button);
    }
}

TEST(FormShells, SearchWindowTabOrderAndAnchoredBoxes) {
    Tsearchform searchform;
    searchform.ComboBox1->setCurrentIndex(1);  // Edit2 takes part in the chain only when enabled
    std::vector<QWidget*> order;
    // The focus chain also runs through widgets that are not of interest here, such as labels and
    // containers. Filtering by this set leaves just the relative order of the four controls.
    const std::set<QWidget*> stops = {searchform.Edit1, searchform.Edit2, searchform.Button1,
                                      searchform.ComboBox1};
    QWidget* widget = searchform.Edit1;
    // The chain is a ring, so the walk ends when it comes back to Edit1. The test stands at the
    // bottom because start and end are the same widget.
    do {
        if (stops.count(widget)) order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != searchform.Edit1);
    EXPECT_EQ(order, (std::vector<QWidget*>{searchform.Edit1, searchform.Edit2, searchform.Button1,
                                            searchform.ComboBox1}));
    // In a window not yet shown, this is the child that will get the keyboard focus once the
    // window becomes active.
    EXPECT_EQ(searchform.focusWidget(), searchform.Edit1);

    searchform.show();
    // Qt holds back resize events for a hidden widget, so the window must be on the screen before
    // the effect of a resize can be measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&searchform));
    searchform.resize(450, 300);
    QCoreApplication::processEvents();
    // The window grows from 350 to 450 in width, and the two edit boxes take up all of those 100
    // pixels: 277 + 100 = 377. Their left edge and height stay, and the extra height of the window
    // moves nothing. The combo box keeps its 171.
    EXPECT_EQ(searchform.Edit1->geometry(), QRect(64, 32, 377, 27));
    EXPECT_EQ(searchform.Edit2->geometry(), QRect(64, 98, 377, 27));
    EXPECT_EQ(searchform.ComboBox1->geometry(), QRect(172, 6, 171, 20));
    // The controls live below the menu bar, not under it.
    EXPECT_GE(searchform.Edit1->mapTo(&searchform, QPoint(0, 0)).y(),
              searchform.MainMenu1->geometry().bottom());
}

TEST(FormShells, SearchFormCreateTakesFontModeNameTimerAndContextMenu) {
    // QFont::family() returns the family that was asked for, so the comparisons below hold even
    // where this font is not installed.
    QFont memoFont(QStringLiteral("DejaVu Sans"));
    memoFont.setPixelSize(23);
    struct Row {
        int mode;
        const char* name;
    };
    // Mode 7 is none of the three named modes and must end up as nonIME, not as an empty or stale
    // name.
    for (const Row& row : {Row{RomaIME, "ThaiRomaIME"}, Row{DirectIME, "ThaiDirectIME"},
                           Row{nonIME, "nonIME"}, Row{7, "nonIME"}}) {
        SCOPED_TRACE(row.mode);
        Tsearchform searchform;
        // The timer is started beforehand so that the check below proves FormCreate stops it; a
        // timer that never ran would be inactive anyway.
        searchform.TimerEdit->start();
        searchform.FormCreate(memoFont, row.mode);
        EXPECT_EQ(searchform.Label2->text(), row.name);
        // The label is designed 33 pixels wide for an empty text, so it has to be widened when the
        // mode's name is put in.
        EXPECT_GE(searchform.Label2->width(), searchform.Label2->sizeHint().width());
        for (QLineEdit* box : {searchform.Edit1, searchform.Edit2}) {
            EXPECT_EQ(box->font().family(), memoFont.family()) << box->objectName().toStdString();
            EXPECT_EQ(box->font().pixelSize(), 23) << box->objectName().toStdString();
        }
        EXPECT_FALSE(searchform.TimerEdit->isActive());
        EXPECT_TRUE(searchform.TimerEdit->isSingleShot());
        EXPECT_EQ(searchform.TimerEdit->interval(), 500);
    }

    Tsearchform searchform;
    searchform.FormCreate(memoFont, RomaIME);
    searchform.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&searchform));
    EXPECT_EQ(searchform.Edit1->contextMenuPolicy(), Qt::CustomContextMenu);
    // The signal is sent directly in place of a real right click. The next check runs only after
    // the connected code has returned, so the menu must be opened without waiting for it to close.
    emit searchform.Edit1->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(searchform.PopupMenu2->isVisible());
    searchform.PopupMenu2->hide();
    // The replacement box keeps the platform's own menu.
    EXPECT_EQ(searchform.Edit2->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST(FormShells, AccentGridNamesAreUniqueAndSampleCellsHold) {
    const auto codes = AccentPadCodes();
    // The name table is indexed from i below, so a wrong count must stop the test before it reads
    // past the last row. With 14 columns, i = 17 is row 1, column 3.
    ASSERT_EQ(codes.size(), std::size_t(kAccentPadRows * kAccentPadColumns));
    std::set<std::string_view> names;
    std::set<char16_t> seen;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_TRUE(
            names.insert(kAccentButtonNames[i / kAccentPadColumns][i % kAccentPadColumns]).second)
            << "row " << i / kAccentPadColumns << " column " << i % kAccentPadColumns;
        EXPECT_TRUE(seen.insert(codes[i]).second)
            << "row " << i / kAccentPadColumns << " column " << i % kAccentPadColumns;
    }
    struct Row {
        int row, column;
        char16_t code;
    };
    // The last four rows step just outside the grid on each side (row -1, column -1, row 8, column
    // 14) and expect 0, the answer for "no cell". Row 7, column 13 is the last valid cell.
    for (const Row& r : {Row{0, 0, 0x00E4}, Row{1, 1, 0x00ED}, Row{3, 13, 0x0301},
                         Row{5, 12, 0x1D27}, Row{7, 5, 0x016D}, Row{7, 13, 0x0304}, Row{-1, 0, 0},
                         Row{0, -1, 0}, Row{8, 0, 0}, Row{0, 14, 0}}) {
        EXPECT_EQ(AccentPadCodeAt(r.row, r.column), r.code) << r.row << "," << r.column;
    }
}

TEST(FormShells, AccentButtonsSitOnTheGridShowAndSendTheirCharacters) {
    // Declared before the form, so it is destroyed after it. The other way round, the owner would
    // try to delete a child that lives on the stack.
    QWidget owner;
    Taccentform accentform(&owner);
    EXPECT_EQ(accentform.parentWidget(), &owner);
    // A widget with a parent is normally drawn inside it; this one must carry a window flag to
    // stay separate while still belonging to its owner.
    EXPECT_TRUE(accentform.isWindow());
    EXPECT_EQ(accentform.findChildren<QPushButton*>().size(), 112);
    // The first focus is not on the first cell: ButtonA0 sits at x = 144 = 4 + 28 * 5, so it is
    // column 5 of the top row.
    EXPECT_EQ(accentform.focusWidget(), accentform.findChild<QPushButton*>("ButtonA0"));
    EXPECT_EQ(accentform.ButtonAt(8, 0), nullptr);

    std::vector<char16_t> sent;
    QObject::connect(&accentform, &Taccentform::padCharClicked,
                     [&sent](char16_t code) { sent.push_back(code); });
    const auto codes = AccentPadCodes();
    for (int row = 0; row < kAccentPadRows; ++row) {
        for (int column = 0; column < kAccentPadColumns; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const char16_t code = codes[std::size_t(row * kAccentPadColumns + column)];
            QPushButton* button = accentform.ButtonAt(row, column);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->objectName().toStdString(), kAccentButtonNames[row][column]);
            // The step of 28 is a 25 pixel button and a gap of 3. The last cell, row 7 and column
            // 13, comes to 368, 200, the same place WindowCases gives for ButtonX304.
            EXPECT_EQ(button->geometry(), QRect(4 + 28 * column, 4 + 28 * row, 25, 25));
            // Only the end of the text is compared, because a combining mark is shown on a dotted
            // circle (U+25CC) in front of it. What the button sends is the bare mark, without the
            // circle.
            EXPECT_TRUE(button->text().endsWith(QChar(code)));
            // Emptied before each click, so the comparison also catches a button that sends twice
            // or not at all.
            sent.clear();
            button->click();
            EXPECT_EQ(sent, std::vector<char16_t>{code});
        }
    }
}

TEST(FormShells, SaveWindowItemsAndFocus) {
    Tsaveform saveform;
    EXPECT_TRUE(saveform.isModal());
    // UTF8, SJIS and EUC first, in the order of TextEncoding; the other encodings after them.
    const char* items[] = {"UTF8", "SJIS", "EUC", "UTF16 LE", "UTF16 BE", "TIS-620", "JIS"};
    ASSERT_EQ(saveform.RadioGroup1Items->buttons().size(), 7);
    for (int id = 0; id < 7; ++id) {
        // The lookup is by the id given to the button, not by its position. A button added to a
        // QButtonGroup without an id gets a negative one and would not be found here.
        QAbstractButton* item = saveform.RadioGroup1Items->button(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->text(), items[id]) << id;
        EXPECT_EQ(item->parentWidget(), saveform.RadioGroup1) << id;
    }
    EXPECT_TRUE(saveform.RadioGroup1Items->exclusive());
    EXPECT_EQ(saveform.focusWidget(), saveform.Button1);
}

// The keymap window (690 x 265) on a 1280 x 1024 screen: all of it at scale factor 1, whose
// room is the screen; 640 x 512 device-independent pixels at scale factor 2.
TEST(FormGeometry, FitScaleShrinksEvenlyOnlyWhenTheDesignDoesNotFit) {
    struct Case {
        const char* what;
        QSize designed, room;
        double scale;
    };
    // The smaller of the two ratios decides, and it never goes above 1. For 690 x 265 in 640 x 512
    // the width gives about 0.93 and the height about 1.93, so 640 / 690 is used. With no room at
    // all the result stops at 0.05 and does not become zero.
    const Case cases[] = {
        {"scale factor 1", {690, 265}, {1280, 1024}, 1.0},
        {"scale factor 2", {690, 265}, {640, 512}, 640.0 / 690},
        {"an exact fit", {690, 265}, {690, 265}, 1.0},
        {"too low rather than too narrow", {622, 167}, {1000, 100}, 100.0 / 167},
        {"no room at all", {622, 167}, {0, 0}, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double scale = FitScale(c.designed, c.room);
        EXPECT_DOUBLE_EQ(scale, c.scale);
        // At the lower limit the scaled window cannot fit into a room of 0 x 0, so only the other
        // cases are checked for fitting. Rounding must not push a size even one pixel over the
        // room.
        if (c.scale > 0.05) {
            const QSize shown = ScaledSize(c.designed, scale);
            EXPECT_TRUE(c.room.width() >= shown.width() && c.room.height() >= shown.height())
                << shown.width() << "x" << shown.height();
        }
    }
    // Boxes that touch as designed still touch when scaled, and scale 1 changes nothing.
    for (const double scale : {1.0, 640.0 / 690, 0.6, 0.37}) {
        SCOPED_TRACE(scale);
        // The shared edge is at 4 + 25 = 29 and must round alike from both sides. At 0.37 it lies
        // at 10.73, so 11; rounding the left edge (1.48) and the width (9.25) separately would
        // give 1 + 9 = 10 and leave a gap. QRect::right() is the last pixel inside, hence the + 1.
        const QRect a = ScaledRect(QRect(4, 4, 25, 25), scale);
        const QRect b = ScaledRect(QRect(29, 4, 25, 25), scale);
        EXPECT_EQ(a.right() + 1, b.left());
    }
    EXPECT_EQ(ScaledRect(QRect(4, 2, 683, 261), 1.0), QRect(4, 2, 683, 261));
}

TEST(FormGeometry, PlaceBesideKeepsClearOfTheAnchorInsideTheScreen) {
    const QRect screen(0, 0, 1280, 1024);
    const QSize keyboard(626, 171);
    struct Case {
        const char* what;
        QRect anchor;
        QPoint at;
    };
    // The sides are tried in the order below, right, above, left. In the first case 86 + 480 = 566
    // leaves room for 171 more; in the second, x is limited to 1280 - 626 = 654. In the last, all
    // sides have only 100 pixels: pushed in from the bottom, the window lands at 1024 - 171 = 853
    // and covers 71 rows of the anchor.
    const Case cases[] = {
        {"below, at its left edge", {357, 86, 416, 480}, {357, 566}},
        {"below, slid left to stay on the screen", {900, 86, 300, 480}, {654, 566}},
        {"to the right when the anchor reaches the bottom", {0, 0, 600, 1000}, {600, 0}},
        {"above when neither below nor right has room", {600, 300, 680, 724}, {600, 129}},
        {"to the left as the last side", {640, 100, 640, 924}, {14, 100}},
        {"no side has room: the least of the anchor covered", {100, 100, 1080, 824}, {100, 853}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint at = PlaceBeside(c.anchor, keyboard, screen);
        EXPECT_EQ(at, c.at);
        EXPECT_TRUE(screen.contains(QRect(at, keyboard)));
    }
    // Clear of the windows already beside the anchor when a side has the room, else beside one
    // of them, else clear only of the anchor.
    const QRect anchor(357, 86, 416, 480);
    const QRect keyboardBelow(357, 566, 626, 171);
    const QRect rightStrip(773, 0, 507, 1024);
    // Below the anchor is taken by the keyboard, so the next side is used: x = 357 + 416 = 773.
    EXPECT_EQ(PlaceBeside(anchor, {400, 231}, screen, {keyboardBelow}), QPoint(773, 86));
    // With the right side taken as well, and only 86 pixels above and 357 to the left, no side of
    // the anchor is free. The place moves on to the keyboard's lower edge, 566 + 171 = 737.
    EXPECT_EQ(PlaceBeside(anchor, {400, 231}, screen, {keyboardBelow, rightStrip}),
              QPoint(357, 737));  // below the keyboard
    // Now the strip under the keyboard is occupied too, so the other windows are disregarded and
    // the first side clear of the anchor is used, on top of the keyboard.
    EXPECT_EQ(PlaceBeside(anchor, {400, 231}, screen,
                          {keyboardBelow, rightStrip, QRect(0, 737, 1280, 287)}),
              QPoint(357, 566));

    // Off the screen to the bottom right, and larger than it: the top-left corner stays on.
    EXPECT_EQ(ClampInto(QRect(1200, 1000, 626, 171), screen), QPoint(654, 853));
    EXPECT_EQ(ClampInto(QRect(-50, -50, 2000, 171), screen), QPoint(0, 0));
    EXPECT_TRUE(OnOneOf(QRect(0, 0, 10, 10), {QRect(-100, 0, 50, 50), screen}));
    // The rectangle spans x from 1275 to 1284 and so lies across two neighbouring screens. It has
    // to be wholly inside a single one to count.
    EXPECT_FALSE(OnOneOf(QRect(1275, 0, 10, 10), {screen, QRect(1280, 0, 1280, 1024)}));
}

TEST(FormShells, PictureWidgetPaintsAtOriginAndReportsClicks) {
    PictureWidget picture;
    picture.resize(100, 50);
    QPixmap pixmap(4, 3);
    pixmap.fill(Qt::red);
    picture.SetPixmap(pixmap);
    const QImage shot = picture.grab().toImage();
    // The picture is 4 x 3 in a widget of 100 x 50. Pixel 3,2 is its last one and 4,3 lies just
    // outside, so the three checks rule out stretching and centring.
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(3, 2), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(4, 3), QColor(Qt::red));

    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    QSignalSpy spy(&picture, &PictureWidget::clicked);
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(26, 25));
    QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(99, 49));
    QTest::mouseClick(&picture, Qt::RightButton, {}, QPoint(10, 10));
    // A press that is dragged off the picture before release is no click.
    QTest::mousePress(&picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&picture, Qt::LeftButton, {}, QPoint(150, 10));
    // Of the four gestures only the two left clicks count, the second of them on the widget's very
    // last pixel. The assertion also protects the indexing of spy below.
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy[0][0].toPoint(), QPoint(26, 25));
    EXPECT_EQ(spy[1][0].toPoint(), QPoint(99, 49));
}

}  // namespace
}  // namespace quenra

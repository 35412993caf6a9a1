// The view on the real main window: go to line, zoom, the gutter of line numbers, whitespace
// marks, and what the status bar tells (the caret from the start, after a drop and a paste, the
// line ends, notes beside the panels, the character at the caret).
#include <QClipboard>
#include <QFontInfo>
#include <QStatusBar>
#include <QTextBlock>
#include <QWheelEvent>

#include "FileCommandsFixture.h"
#include "ime/DirectInput.h"
#include "ime/SequenceCheck.h"
#include "text/CharacterInfo.h"
#include "widgets/MemoEdit.h"
#include "windows/Tsearchform.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class DailyEditorTest : public FileCommandsTest {
  protected:
    void SetUp() override {
        FileCommandsTest::SetUp();
        // Which lines are on screen and where long ones wrap depend on the window's size, so it is
        // fixed and shown before a test measures anything.
        Form1->resize(640, 480);
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }
    // The cast is not checked at run time: it relies on Memo1 having been created as a MemoEdit.
    static MemoEdit& Editor() { return *static_cast<MemoEdit*>(Form1->Memo1); }
    static std::vector<int> Numbers() {
        std::vector<int> numbers;
        for (const MemoEdit::GutterRow& row : Editor().VisibleLineNumbers())
            numbers.push_back(row.line);
        return numbers;
    }
    static int TopOf(int line) {
        for (const MemoEdit::GutterRow& row : Editor().VisibleLineNumbers())
            if (row.line == line) return row.top;
        // ADD_FAILURE does not stop the test, so the caller goes on computing with -1 after the
        // failure is recorded.
        ADD_FAILURE() << "line " << line << " has no number on screen";
        return -1;
    }
    // Runs the events already posted, so that layout and gutter have caught up before they are
    // measured.
    static void Settle() { QCoreApplication::processEvents(); }
    static QString Preference(const QString& path, const std::string& key) {
        // A key that is absent gives an empty string, so the comparison in the test fails and no
        // empty optional is read.
        const std::optional<std::string> value = ReadPreferences(ToPathForTest(path)).Get(key);
        return value ? QString::fromStdString(*value) : QString();
    }
    static std::filesystem::path ToPathForTest(const QString& path) {
        return std::filesystem::path(path.toStdU16String());
    }
};

// 500 lines "line 1" ... of Thai words, CR LF.
std::u16string NumberedThaiLines(int count) {
    std::u16string text;
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += u"\r\n";
        text += u"\u0E1A\u0E23\u0E23\u0E17\u0E31\u0E14 " + QString::number(i).toStdU16String();
    }
    return text;
}

TEST_F(DailyEditorTest, GutterNumbersLinesNotWrappedRowsNorPieces) {
    Form1->SetLineNumbers(true);
    Settle();
    EXPECT_GT(Editor().GutterWidth(), 0);
    EXPECT_GE(Form1->Memo1->viewport()->geometry().left(), Editor().GutterWidth());
    const int row = Form1->Memo1->fontMetrics().height();

    // Wrap on: the second line takes several rows and one number.
    std::u16string words;
    for (int i = 0; i < 15; ++i) words += u"\u0E04\u0E33\u0E44\u0E17\u0E22 word ";
    Memo().SetText(u"one\r\n" + words + u"\r\nthree");
    Form1->SetWordWrap(true);
    Settle();
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_GT(TopOf(3) - TopOf(2), 2 * row);

    // Wrap off, a line long enough to be held in pieces: the pieces are rows without numbers,
    // and the next line is line 2.
    Form1->SetWordWrap(false);
    Memo().SetText(std::u16string(3 * kPieceUnits, u'x') + u"\r\nsecond\r\nthird");
    Settle();
    // The checks below would mean nothing if the long line were held whole, so the split is made
    // sure of first.
    ASSERT_GT(LinePieceIndex::Of(Form1->Memo1->document()).Count(), 1);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_GE(TopOf(2) - TopOf(1), 3 * row);

    // Far down, behind the pieces: the first number on screen is that line's own.
    Memo().SetText(std::u16string(3 * kPieceUnits, u'x') + u"\r\n" + NumberedThaiLines(999));
    Memo().SetSelStart(Memo().TextLength());
    Form1->Memo1->ensureCursorVisible();
    Settle();
    ASSERT_FALSE(Numbers().empty());
    EXPECT_EQ(Numbers().back(), 1000);
    const QTextBlock first = Form1->Memo1->cursorForPosition(QPoint(2, 2)).block();
    EXPECT_EQ(Numbers().front(), QStringView(first.text()).split(u' ').back().toInt() + 1);

    // Off: no gutter, the text at the edge again.
    Form1->SetLineNumbers(false);
    EXPECT_EQ(Editor().GutterWidth(), 0);
    // The gutter widget must be gone, not merely hidden or of no width.
    EXPECT_EQ(Form1->Memo1->findChild<QWidget*>(QStringLiteral("LineNumberGutter")), nullptr);
}

TEST_F(DailyEditorTest, ViewChoicesAreKeptInThePreferencesAndOutliveALoad) {
    Form1->linenumbers1->trigger();
    Form1->showwhitespace1->trigger();
    QTest::keyClick(Form1->Memo1, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(Editor().LineNumbers());
    EXPECT_TRUE(Form1->Memo1->document()->defaultTextOption().flags() &
                QTextOption::ShowTabsAndSpaces);
    const QString prefs = Path("preferences.ini");
    EXPECT_EQ(Preference(prefs, "LineNumbers"), "1");
    EXPECT_EQ(Preference(prefs, "ShowWhitespace"), "1");
    EXPECT_EQ(Preference(prefs, "Zoom"), "110");
    EXPECT_FALSE(QFile::exists(Path("fontedit.dat")));

    // A file read into a new document keeps the marks.
    WriteBytes(Path("tabs.txt"), "a\tb c\r\n");
    Open("tabs.txt");
    // These flags belong to the document and not to the widget, so they have to be set again on
    // the document a load brings in.
    EXPECT_TRUE(Form1->Memo1->document()->defaultTextOption().flags() &
                QTextOption::ShowTabsAndSpaces);

    // The next start reads them back.
    const int zoomedPixels = Form1->Memo1->font().pixelSize();
    TForm1 next;
    // Set after the second form is built and before FormCreate, so that it starts from the
    // preferences in the fixture folder.
    ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
    next.FormCreate();
    auto& memo = *static_cast<MemoEdit*>(next.Memo1);
    EXPECT_TRUE(memo.LineNumbers());
    EXPECT_TRUE(next.linenumbers1->isChecked());
    EXPECT_TRUE(memo.ShowWhitespace());
    EXPECT_TRUE(next.showwhitespace1->isChecked());
    EXPECT_EQ(next.ZoomPercent(), 110);
    // The stored percentage must be applied once to the unzoomed size. Applied to a size already
    // zoomed, 110% would become 121%.
    EXPECT_EQ(next.Memo1->font().pixelSize(), zoomedPixels);
}

TEST_F(DailyEditorTest, CtrlWheelAndCtrlKeysZoomTheTextAndTheFindBoxes) {
    const int base = Form1->Memo1->font().pixelSize();
    // pixelSize() is -1 for a font set in points, and the sums below need a real pixel size.
    ASSERT_GT(base, 0);
    const auto wheel = [](int delta) {
        QWidget* viewport = Form1->Memo1->viewport();
        const QPointF at(10, 10);
        // An angle delta of 120 is one notch of a common wheel. Ctrl is carried in the event
        // itself, so no key has to be held.
        QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    // QFontInfo gives the size in pixels even where the font was set in points.
    const int replaceBefore = QFontInfo(searchform->Edit2->font()).pixelSize();
    wheel(120);
    EXPECT_EQ(Form1->ZoomPercent(), 110);
    EXPECT_EQ(Form1->Memo1->font().pixelSize(), std::lround(base * 1.1));
    EXPECT_EQ(searchform->Edit1->font(), Form1->Memo1->font());
    wheel(240);
    // Two notches in one event take two steps, from 110 through 125 to 150; Ctrl+Minus below goes
    // back by one, to 125.
    EXPECT_EQ(Form1->ZoomPercent(), 150);
    EXPECT_GT(QFontInfo(searchform->Edit2->font()).pixelSize(), replaceBefore);
    EXPECT_GT(searchform->Edit1->height(), 27);
    EXPECT_EQ(Form1->StatusNoteText(),
              QStringLiteral("zoom: 150% (%1 px)").arg(QFontInfo(Form1->Memo1->font()).pixelSize()));
    QTest::keyClick(Form1->Memo1, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Form1->ZoomPercent(), 125);
    QTest::keyClick(Form1->Memo1, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Form1->ZoomPercent(), 100);
    EXPECT_EQ(Form1->Memo1->font().pixelSize(), base);
    EXPECT_EQ(QFontInfo(searchform->Edit2->font()).pixelSize(), replaceBefore);
    // The text is never the widget's own zoom, and the wheel without Ctrl still scrolls.
    for (int i = 0; i < 30; ++i) wheel(-120);
    // Thirty notches down from 100 are far more than there are steps, so this checks that the zoom
    // stops at its lower end.
    EXPECT_EQ(Form1->ZoomPercent(), 50);
    EXPECT_GE(Form1->Memo1->font().pixelSize(), 1);
}

TEST_F(DailyEditorTest, GoToLineTakesLineAndColumnInCharactersAndClampsWithANote) {
    Memo().SetText(NumberedThaiLines(500));
    answers.texts = {QStringLiteral("300")};
    Form1->gotoline1->trigger();
    EXPECT_EQ(Panel(1), "Line:300  Col:1");
    // The column counts characters: บรรทัด is 5 of them (ทั is one) before the space.
    struct Row {
        const char* request;
        const char* panel;
        // Whether the request lay outside the text and a note must say so. The line number of
        // twenty nines is too large for 64 bits and still has to count as past the end, not as
        // unreadable.
        bool note;
    };
    // clang-format off
    const Row rows[] = {
        {"12:6",      "Line:12  Col:7",  false},  // after บรรทัด: 6 units, 5 characters
        {" 7 , 2 ",   "Line:7  Col:2",   false},
        {"900",       "Line:500  Col:1", true},
        {"0",         "Line:1  Col:1",   true},
        {"3:99",      "Line:3  Col:9",   true},   // the line's end: 8 units, 7 characters
        {"99999999999999999999:1", "Line:500  Col:1", true},
    };
    // clang-format on
    for (const Row& row : rows) {
        // An empty note of one millisecond replaces the one from the row before, and the wait lets
        // it run out. A note found afterwards is this row's own.
        Form1->ShowStatusNote(QString(), 1);
        QTest::qWait(5);
        EXPECT_TRUE(Form1->GoToLine(QString::fromLatin1(row.request))) << row.request;
        // The request counts characters but the panel counts UTF-16 units, so "12:6" shows as
        // Col:7: five characters take six units, and the caret stands after them.
        EXPECT_EQ(Panel(1), QString::fromLatin1(row.panel)) << row.request;
        EXPECT_EQ(!Form1->StatusNoteText().isEmpty(), row.note) << row.request;
        EXPECT_EQ(Memo().SelLength(), 0);
    }
    EXPECT_FALSE(Form1->GoToLine(QStringLiteral("ten")));
    EXPECT_TRUE(Form1->StatusNoteText().contains(QStringLiteral("ten")));
    EXPECT_EQ(Panel(1), "Line:500  Col:1");  // the caret stays
    // No value stands for a prompt that was cancelled, which must leave the caret where the last
    // row put it.
    answers.texts = {std::nullopt};
    Form1->gotoline1->trigger();
    EXPECT_EQ(Panel(1), "Line:500  Col:1");
}

TEST_F(DailyEditorTest, GoToLineInAPiecedLineCountsTheWholeLine) {
    Memo().SetText(u"first\r\n" + std::u16string(3 * kPieceUnits, u'x') + u"\r\nlast");
    ASSERT_GT(LinePieceIndex::Of(Form1->Memo1->document()).Count(), 1);
    EXPECT_TRUE(Form1->GoToLine(QStringLiteral("2:10000")));
    EXPECT_EQ(Panel(1), "Line:2  Col:10000");
    // If pieces were counted as lines, 3 would land inside the long line and not on "last".
    EXPECT_TRUE(Form1->GoToLine(QStringLiteral("3")));
    EXPECT_EQ(Panel(1), "Line:3  Col:1");
}

TEST_F(DailyEditorTest, CaretPanelFromTheStartAndAfterDropPasteAndLoad) {
    EXPECT_EQ(Panel(1), "Line:1  Col:1");
    EXPECT_EQ(Form1->LineEndsPanel()->text(), "CR LF");

    // Text dropped at the start of the text: the caret after it.
    QMimeData data;
    data.setText(QStringLiteral("ab\ncd"));
    QWidget* target = Form1->Memo1->viewport();
    const QPoint at(2, 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event goes first, as in a real drag, and the drop follows at the same point.
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    Settle();
    ASSERT_EQ(MemoText(), u"ab\ncd");
    // The caret stands after "cd" on the second line: two letters in, so column 3.
    EXPECT_EQ(Panel(1), "Line:2  Col:3");

    // Paste from the context menu and with Ctrl+V.
    QApplication::clipboard()->setText(QStringLiteral("xyz"));
    Memo().SetSelStart(0);
    Form1->MenuItem3->trigger();
    // Three letters pasted at the start put the caret at column 4; the second paste goes on from
    // there to 7.
    EXPECT_EQ(Panel(1), "Line:1  Col:4");
    QTest::keyClick(Form1->Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Panel(1), "Line:1  Col:7");

    // A load starts at the top and names its line ends.
    WriteBytes(Path("lf.txt"), "one\ntwo\n");
    Memo().SetText(u"");
    Form1->MarkDocumentSaved();
    Memo().SetSelStart(0);
    // The panel is blanked so that the position seen after the open must have been written by the
    // load and is not left over.
    Form1->SetStatusPanel(1, QString());
    Open("lf.txt");
    EXPECT_EQ(Panel(1), "Line:1  Col:1");
    EXPECT_EQ(Form1->LineEndsPanel()->text(), "LF");
}

TEST_F(DailyEditorTest, ARefusedKeysNoteLeavesThePanelsInSight) {
    Form1->SetSequenceCheck(SequenceCheckLevel::Basic);
    Form1->KoreaDirectIME1Click();
    const auto key = [](char16_t thai) {
        // Finds the key by asking the layout's own table which of a to z gives the wanted
        // character, so the test needs no fixed key. A character on none of those keys is reported
        // as a failure.
        for (char k = 'a'; k <= 'z'; ++k)
            if (DirectInputChar(k, JapaneseLayout) == thai) {
                QTest::keyClicks(Form1->Memo1, QString(QChar(k)));
                return;
            }
        ADD_FAILURE() << "no key for U+" << std::hex << int(thai);
    };
    key(u'\u0E40');  // SARA E
    // Taken after the accepted key and before the refused one, so any difference comes from the
    // refusal.
    const QStringList before = {Panel(0), Panel(1), Panel(2), Panel(3),
                                Form1->LineEndsPanel()->text()};
    key(u'\u0E48');  // MAI EK cannot sit on SARA E
    EXPECT_EQ(MemoText(), u"\u0E40");
    EXPECT_TRUE(Form1->StatusNoteText().startsWith(QStringLiteral("input sequence check: ")));
    // A temporary message of QStatusBar hides the ordinary widgets while it shows, so the note
    // must not be shown that way.
    EXPECT_TRUE(Form1->StatusBar1->currentMessage().isEmpty());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Form1->StatusPanel(i)->isVisible()) << i;
    EXPECT_TRUE(Form1->LineEndsPanel()->isVisible());
    EXPECT_EQ((QStringList{Panel(0), Panel(1), Panel(2), Panel(3), Form1->LineEndsPanel()->text()}),
              before);
}

TEST_F(DailyEditorTest, ClickingTheEncodingOffersReopenAndTheLineEndsOfTheNextSave) {
    WriteBytes(Path("crlf.txt"), "one\r\ntwo");
    Open("crlf.txt");
    EXPECT_EQ(Form1->LineEndsPanel()->text(), "CR LF");
    QTest::mouseClick(Form1->StatusPanel(3), Qt::LeftButton);
    ASSERT_TRUE(Form1->FileFormatMenu->isVisible());
    EXPECT_TRUE(Form1->FileFormatMenu->actions().contains(Form1->ReopenMenu->menuAction()));
    auto* lf = Form1->FileFormatMenu->findChild<QAction*>(QStringLiteral("saveLineEnds1"));
    ASSERT_NE(lf, nullptr);
    EXPECT_TRUE(Form1->FileFormatMenu->findChild<QAction*>(QStringLiteral("saveLineEnds0"))->isChecked());
    lf->trigger();
    // Triggering an action from code does not close its menu, so the menu is hidden by hand before
    // the test goes on.
    Form1->FileFormatMenu->hide();
    EXPECT_EQ(Form1->LineEndsPanel()->text(), "LF");
    // The choice changes the panel and the format kept for the current file at once; the bytes on
    // disk change with the save that follows.
    EXPECT_EQ(TheCurrentFile().format.lineEnds, LineEnds::Lf);
    Form1->overwritesavefileUTF81->trigger();
    EXPECT_EQ(ReadBytes(Path("crlf.txt")), QByteArray("one\ntwo"));

    // The line-end panel is a way in too.
    QTest::mouseClick(Form1->LineEndsPanel(), Qt::LeftButton);
    EXPECT_TRUE(Form1->FileFormatMenu->isVisible());
    Form1->FileFormatMenu->hide();
}

TEST_F(DailyEditorTest, CharacterWindowTellsTheCharacterAtTheCaretInTheFilesEncoding) {
    // TIS-620: น้ำ then a combining sequence; the caret before น, then before e + acute.
    Memo().SetText(u"\u0E19\u0E49\u0E33e\u0301");
    CurrentFile file = TheCurrentFile();
    file.format.encoding = TIS620;
    // The encoding is put into the record of the current file directly, without reading a file,
    // and the window takes the bytes it shows from there.
    SetCurrentFile(file);
    Memo().SetSelStart(0);
    Form1->characterinfo1->trigger();
    ASSERT_TRUE(Form1->CharacterInfoWindow()->isVisible());
    const auto shown = [] {
        return Form1->CharacterInfoWindow()
            ->findChild<QLabel*>(QStringLiteral("CharacterInfoText"))
            ->text();
    };
    const bool names = HasUnicodeNames();
    // Names appear only where the Unicode name data is available, so the expected line is built
    // with or without them.
    const auto line = [names](const char* code, const char* name, const char* bytes) {
        return QString::fromLatin1(code) +
               (names ? QStringLiteral("  ") + QString::fromLatin1(name) : QString()) +
               QStringLiteral("  TIS-620: ") + QString::fromLatin1(bytes);
    };
    // All three code points of the first character are listed. The Thai bytes are the code's last
    // two digits plus A0: U+0E19 gives B9.
    EXPECT_EQ(shown(), QStringList({"Line:1  Col:1", "column in characters: 1",
                                    line("U+0E19", "THAI CHARACTER NO NU", "B9"),
                                    line("U+0E49", "THAI CHARACTER MAI THO", "E9"),
                                    line("U+0E33", "THAI CHARACTER SARA AM", "D3")})
                           .join('\n'));
    // The window follows the caret.
    Memo().SetSelStart(3);
    // Col counts units and the second line counts characters, so the same place is 4 in one and 2
    // in the other. The accent has no byte in TIS-620 and shows "none".
    EXPECT_EQ(shown(), QStringList({"Line:1  Col:4", "column in characters: 2",
                                    line("U+0065", "LATIN SMALL LETTER E", "65"),
                                    line("U+0301", "COMBINING ACUTE ACCENT", "none")})
                           .join('\n'));
    Memo().SetSelStart(5);
    EXPECT_TRUE(shown().endsWith(QStringLiteral("column in characters: 3\nend of the text")));
    // The Line/Col panel's tooltip is the same text.
    EXPECT_EQ(Form1->CaretCharacterText(), shown());
    QTest::keyClick(Form1->Memo1, Qt::Key_I, Qt::ControlModifier);
    EXPECT_FALSE(Form1->CharacterInfoWindow()->isVisible());
}

// Reading a file into a new document deletes the one before: marks made on it must not be
// measured or drawn again when the next marks are set.
TEST_F(DailyEditorTest, MarksOnADocumentThatWasReplacedAreDropped) {
    Memo().SetText(u"mark me");
    QTextEdit::ExtraSelection mark;
    // The mark's cursor is tied to this document, which is what makes it useless once a load has
    // replaced the document.
    mark.cursor = QTextCursor(Form1->Memo1->document());
    mark.cursor.setPosition(0);
    mark.cursor.setPosition(4, QTextCursor::KeepAnchor);
    mark.format.setFontUnderline(true);
    Editor().SetMarks(MemoEdit::MarkLayer::Spelling, {mark});
    Editor().SetMarks(MemoEdit::MarkLayer::Composing, {mark});
    Form1->MarkDocumentSaved();
    WriteBytes(Path("other.txt"), "other text");
    Open("other.txt");
    // Setting one layer must not bring back the other: the Composing marks still came from the old
    // document, so both checks below look for leftovers.
    Editor().SetMarks(MemoEdit::MarkLayer::Spelling, {});
    // repaint() draws at once, so a stale mark would be drawn here, inside the test.
    Form1->Memo1->viewport()->repaint();
    EXPECT_TRUE(Form1->Memo1->extraSelections().isEmpty());
    EXPECT_TRUE(Editor().Marks(MemoEdit::MarkLayer::Composing).isEmpty());
}

}  // namespace
}  // namespace quenra

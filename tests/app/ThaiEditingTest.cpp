// Thai editing on the real main window: word keys and double-click by dictionary words, wrapping
// between words, the input sequence check on every way of typing, its menu and preferences file,
// and the underlined romanized composition.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <set>

#include "windows/AppState.h"
#include "windows/TForm1.h"
#include "widgets/WordKeys.h"
#include "windows/Tsearchform.h"
#include "adapters/LineEditControl.h"
#include "adapters/PlainTextEditControl.h"
#include "ime/DirectInput.h"
#include "ime/InputMode.h"
#include "settings/Preferences.h"

namespace quenra {
namespace {

using namespace Qt::StringLiterals;

class ThaiEditingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetAppState();
        form = std::make_unique<TForm1>();
        // After the window, which sets it from the executable's place: settings go to `dir`.
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
        form->FormCreate();
    }
    void TearDown() override {
        form.reset();
        ResetAppState();
    }
    QString Text() const { return form->Memo1->toPlainText(); }
    int Caret() const { return form->Memo1->textCursor().position(); }
    void SetText(const QString& text, int caret) {
        form->Memo1->setPlainText(text);
        QTextCursor cursor = form->Memo1->textCursor();
        cursor.setPosition(caret);
        form->Memo1->setTextCursor(cursor);
    }
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, key, modifiers);
    }
    void Type(const std::string& keys) {
        for (const char k : keys) {
            if (k == ' ')
                Key(form->Memo1, Qt::Key_Space);
            else
                QTest::keyClicks(form->Memo1, QString(QChar(k)));
        }
    }
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
};

// The letter key that types `thai` in direct input on the Japanese layout.
char DirectKeyFor(char16_t thai) {
    for (char key = 'a'; key <= 'z'; ++key)
        if (DirectInputChar(key, JapaneseLayout) == thai) return key;
    ADD_FAILURE() << "no letter key types U+" << std::hex << int(thai);
    return ' ';
}

// "ภาษา|ไทย" → the text without the bars, and the offsets where they stood.
std::pair<QString, std::vector<int>> Segmented(const QString& marked) {
    QString text;
    std::vector<int> bars;
    for (const QChar c : marked) {
        if (c == u'|')
            bars.push_back(int(text.size()));
        else
            text.append(c);
    }
    return {text, bars};
}

TEST_F(ThaiEditingTest, CtrlArrowsStopAtDictionaryWordsAndCrossLineBreaks) {
    // Stops of Ctrl+Right from the start, by the word rule: each word's start, spaces passed
    // over, punctuation a word of its own, the line's end, then over the break.
    const auto [text, stops] =
        Segmented(u"ภาษา|ไทย|เป็น|ภาษา|ที่|สวยงาม |日本語|の|テキスト|\n|Hello|, |world|."_s);
    SetText(text, 0);
    std::vector<int> forward;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        Key(form->Memo1, Qt::Key_Right, Qt::ControlModifier);
        forward.push_back(Caret());
    }
    std::vector<int> want = stops;
    EXPECT_EQ(forward, want);
    // Back again: the same stops, the line's end included.
    std::vector<int> backward;
    while (Caret() > 0) {
        Key(form->Memo1, Qt::Key_Left, Qt::ControlModifier);
        backward.push_back(Caret());
        if (backward.size() > stops.size() + 2) break;
    }
    std::vector<int> wantBack = {stops.rbegin() + 1, stops.rend()};
    wantBack.push_back(0);
    EXPECT_EQ(backward, wantBack);
}

TEST_F(ThaiEditingTest, ShiftSelectsAndBackspaceOrDeleteRemoveWholeWords) {
    const QString line = u"ภาษาไทยเป็นภาษาที่สวยงาม"_s;
    SetText(line, 0);
    Key(form->Memo1, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    Key(form->Memo1, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Memo1->textCursor().selectedText(), u"ภาษาไทย"_s);
    Key(form->Memo1, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->Memo1->textCursor().selectedText(), u"ภาษา"_s);

    SetText(line, 11);  // after เป็น
    Key(form->Memo1, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Text(), u"ภาษาไทยภาษาที่สวยงาม"_s);
    Key(form->Memo1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Text(), u"ภาษาไทยที่สวยงาม"_s);
    EXPECT_TRUE(form->DocumentModified());
    form->Memo1->undo();
    EXPECT_EQ(Text(), u"ภาษาไทยภาษาที่สวยงาม"_s);
}

TEST_F(ThaiEditingTest, DoubleClickSelectsTheWordUnderThePointer) {
    form->resize(900, 300);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    SetText(u"ภาษาไทยเป็นภาษา 日本語のテキスト hello"_s, 0);
    struct Row {
        int position;  // a unit inside the word clicked on
        const char16_t* word;
    };
    const Row rows[] = {{1, u"ภาษา"}, {5, u"ไทย"}, {9, u"เป็น"}, {17, u"日本語"},
                        {19, u"の"},   {21, u"テキスト"}, {27, u"hello"}};
    for (const Row& row : rows) {
        QTextCursor at = form->Memo1->textCursor();
        at.setPosition(row.position);
        // The middle of the character at `position`.
        const QRect left = form->Memo1->cursorRect(at);
        at.setPosition(row.position + 1);
        const QRect right = form->Memo1->cursorRect(at);
        const QPoint click((left.center().x() + right.center().x()) / 2, left.center().y());
        QTest::mouseDClick(form->Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, click);
        EXPECT_EQ(form->Memo1->textCursor().selectedText(), QString::fromUtf16(row.word))
            << "position " << row.position;
    }
}

TEST_F(ThaiEditingTest, FindBoxesMoveByWordsToo) {
    Tsearchform window;
    QLineEdit* box = window.Edit1;
    box->setText(u"ภาษาไทยเป็น 日本語"_s);
    box->setCursorPosition(0);
    std::vector<int> stops;
    for (int i = 0; i < 4; ++i) {
        Key(box, Qt::Key_Right, Qt::ControlModifier);
        stops.push_back(box->cursorPosition());
    }
    EXPECT_EQ(stops, (std::vector<int>{4, 7, 12, 15}));
    Key(box, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box->selectedText(), u"日本語"_s);
    Key(box, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(box->text(), u"ภาษาไทยเป็น "_s);
}

TEST_F(ThaiEditingTest, WrapBreaksALongThaiLineOnlyBetweenWords) {
    const QString marked =
        u"ผลไม้|และ|ขนม|ไทย|มี|หลาย|ชนิด|ที่|คน|ชอบ|กิน|ใน|ตอน|เช้า|และ|ตอน|เย็น|ทุก|วัน|"
        u"เด็ก|ๆ|ชอบ|ขนม|หวาน|ผู้ใหญ่|ชอบ|ผลไม้|สด|จาก|ตลาด|ใกล้|บ้าน"_s;
    const auto [text, words] = Segmented(marked);
    const std::set<int> boundaries(words.begin(), words.end());
    form->resize(420, 400);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->SetWordWrap(true);
    SetText(text, 0);
    QApplication::processEvents();
    const QTextLayout* layout = form->Memo1->document()->firstBlock().layout();
    ASSERT_GT(layout->lineCount(), 2);
    for (int i = 1; i < layout->lineCount(); ++i) {
        const int start = layout->lineAt(i).textStart();
        EXPECT_TRUE(boundaries.count(start)) << "line " << i << " starts inside a word, at "
                                             << start;
    }
}

TEST_F(ThaiEditingTest, SequenceCheckMenuKeepsItsLevelInThePreferencesFile) {
    EXPECT_EQ(form->Router().SequenceCheck(), SequenceCheckLevel::Off);
    ASSERT_NE(form->SequenceCheckMenu, nullptr);
    QStringList captions;
    for (QAction* a : form->SequenceCheckMenu->actions()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"&off", "&basic (WTT 2.0)", "&strict (WTT 2.0)"}));
    EXPECT_TRUE(form->SequenceCheckItems[0]->isChecked());

    form->SequenceCheckItems[2]->trigger();
    EXPECT_EQ(form->Router().SequenceCheck(), SequenceCheckLevel::Strict);
    const std::filesystem::path prefs = (dir.path() + "/preferences.ini").toStdString();
    EXPECT_EQ(ReadPreferences(prefs).Get("InputSequenceCheck"), "strict");
    // The settings files keep their formats: the choice went into none of them.
    EXPECT_FALSE(QFile::exists(dir.path() + "/setteiedit.dat"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/fontedit.dat"));

    auto next = std::make_unique<TForm1>();
    ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
    next->FormCreate();
    EXPECT_EQ(next->Router().SequenceCheck(), SequenceCheckLevel::Strict);
    EXPECT_TRUE(next->SequenceCheckItems[2]->isChecked());
}

TEST_F(ThaiEditingTest, EveryWayOfTypingThaiGoesThroughTheCheck) {
    form->SetSequenceCheck(SequenceCheckLevel::Basic);
    const QString saraE = u"เ"_s, koKai = u"ก"_s, maiEk = u"่"_s, maiTho = u"้"_s,
                  saraI = u"ิ"_s;

    // Direct keys: a tone mark cannot sit on a leading vowel: refused, with a note.  A second
    // tone mark replaces the first, and a vowel typed after the tone goes before it.
    form->KoreaDirectIME1Click();
    Type(std::string{DirectKeyFor(u'เ'), DirectKeyFor(u'่')});
    EXPECT_EQ(Text(), saraE);
    EXPECT_FALSE(form->StatusNoteText().isEmpty());
    Type(std::string{DirectKeyFor(u'ก'), DirectKeyFor(u'่'), DirectKeyFor(u'้')});
    EXPECT_EQ(Text(), saraE + koKai + maiTho);
    Type(std::string{DirectKeyFor(u'ิ')});
    EXPECT_EQ(Text(), saraE + koKai + saraI + maiTho);
    EXPECT_EQ(Caret(), 4);

    // Romanized keys: a fresh press is checked the same way ...
    form->KoreaRomaIME1Click();
    SetText(saraE, 1);
    Type("1");  // MAI EK
    EXPECT_EQ(Text(), saraE);
    // ... and a ring passes over what the cell cannot take: after กิ the ring of x steps
    // through the tone marks and signs, then over MAI HAN-AKAT and MAITAIKHU back to MAI EK.
    SetText(koKai + saraI, 2);
    Type("xxxxxxx");
    EXPECT_EQ(Text(), koKai + saraI + u"๚"_s);
    Type("x");
    EXPECT_EQ(Text(), koKai + saraI + maiEk);

    // The screen keyboard and the pads.
    SetText(saraE, 1);
    form->InsertPadChar(u'่');
    EXPECT_EQ(Text(), saraE);
    SetText(koKai + maiEk, 2);
    form->InsertPadChar(u'ิ');
    EXPECT_EQ(Text(), koKai + saraI + maiEk);

    // Off: everything is typed as it was.
    form->SetSequenceCheck(SequenceCheckLevel::Off);
    SetText(saraE, 1);
    form->InsertPadChar(u'่');
    EXPECT_EQ(Text(), saraE + maiEk);
    SetText(koKai + saraI, 2);
    Type("xxxxxxxx");
    EXPECT_EQ(Text(), koKai + saraI + u"ั"_s);
}

TEST_F(ThaiEditingTest, PendingRomanizedCharacterIsUnderlinedUntilDecided) {
    const auto underlined = [this] {
        const QList<QTextEdit::ExtraSelection> marks = form->Memo1->extraSelections();
        if (marks.isEmpty()) return QString();
        EXPECT_TRUE(marks.front().format.fontUnderline());
        return marks.front().cursor.selectedText();
    };
    Type("k");
    EXPECT_EQ(underlined(), u"ค"_s);
    Type("k");  // the next press replaces it, still pending
    EXPECT_EQ(underlined(), u"ข"_s);
    Type(" ");  // a space decides it
    EXPECT_EQ(underlined(), QString());
    Type("a");
    EXPECT_EQ(underlined(), u"ะ"_s);
    Type("b");  // a key without a ring types a character that nothing replaces
    EXPECT_EQ(underlined(), QString());
    Type("a");
    Key(form->Memo1, Qt::Key_Home);  // the caret moves away
    EXPECT_EQ(underlined(), QString());
    Key(form->Memo1, Qt::Key_End);
    Type("k");
    form->KoreaDirectIME1Click();  // the next key of the new mode replaces nothing
    EXPECT_EQ(underlined(), QString());
    // The look only: the text is what the keys always gave.
    EXPECT_EQ(Text(), u"ขะบะค"_s);
}

}  // namespace
}  // namespace quenra

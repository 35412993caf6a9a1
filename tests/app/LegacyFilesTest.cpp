// Legacy files on the real main window: opened and written back by the overwrite command byte
// for byte (every encoding, mark, mixed line ends, Shift_JIS duplicate codes, ISO-2022-JP), what
// edits do to a line's own end and codes, and the ways out of a save that would lose characters.
#include <QDir>
#include <QTextBlock>
#include <QTextCursor>

#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Every detection fixture that opens without a warning about its bytes comes back byte for byte
// through the open and overwrite commands, and shows its status text.  The fixtures this is
// about must be among them.
TEST_F(FileCommandsTest, EveryFixtureOpenedWholeIsOverwrittenByteForByte) {
    int kept = 0;
    const QDir fixtures(QStringLiteral(QUENRA_DETECT_FIXTURES));
    for (const QString& name : fixtures.entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = ReadBytes(fixtures.filePath(name));
        WriteBytes(Path(name), bytes);
        answers.files = {Path(name)};
        answers.shown.clear();
        Form1->opentextfile1Click();
        ASSERT_FALSE(answers.shown.empty());
        EXPECT_EQ(answers.shown.front(), "open: Open a Text file");
        answers.shown.erase(answers.shown.begin());  // what is left warns about the reading
        const bool mustKeep = name.contains(QStringLiteral("mixed-line-ends")) ||
                              name.contains(QStringLiteral("duplicate-code")) ||
                              name.startsWith(QStringLiteral("Iso2022Jp__")) ||
                              name.contains(QStringLiteral("tilde"));
        if (mustKeep) {
            EXPECT_TRUE(answers.shown.empty());
            EXPECT_EQ(Form1->Documents().MixedLineEnds(),
                      name.contains(QStringLiteral("mixed-line-ends")));
        }
        // A warning tells that the text is not what the file holds; a final 0x1A is no text.
        if (!answers.shown.empty() || name.contains(QStringLiteral("1a-00"))) continue;
        const QString status = name.section(QStringLiteral("__"), 1, 1).replace('_', ' ');
        EXPECT_EQ(Panel(3), status + QStringLiteral("  ") + QDir::toNativeSeparators(Path(name)));
        Form1->overwritesavefileUTF81Click();
        EXPECT_TRUE(answers.shown.empty());
        EXPECT_EQ(ReadBytes(Path(name)), bytes);
        kept += mustKeep;
    }
    EXPECT_GE(kept, 17);
}

// Typing into a line makes it new text: it takes the main line end and the preferred codes, while
// the lines before and after keep theirs, also when a line is added or taken out above them.
TEST_F(FileCommandsTest, AnEditedLineTakesTheMainEndAndThePreferredCodes) {
    const QByteArray dup = "\xED\x40\x87\x54\xFA\x4A";  // NEC-selected IBM, NEC row 13, IBM
    WriteBytes(Path("dup.txt"),
               "one" + dup + "\r\ntwo" + dup + "\ndrop\r\nthree" + dup + "\rend\r\n");
    Open("dup.txt");
    EXPECT_TRUE(Form1->Documents().MixedLineEnds());
    QTextDocument* document = Form1->Memo1->document();
    QTextCursor cursor(document->findBlockByNumber(1));
    cursor.insertText(QStringLiteral("2"));  // "2two": line 2 is edited
    QTextCursor drop(document->findBlockByNumber(2));
    drop.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    drop.removeSelectedText();  // the line "drop" goes
    QTextCursor enter(document->findBlockByNumber(2));
    enter.insertText(QStringLiteral("\n"));  // Enter at the start of "three": a new line before it
    Form1->overwritesavefileUTF81Click();
    EXPECT_EQ(ReadBytes(Path("dup.txt")),
              "one" + dup + "\r\n2two\xFA\x5C\x87\x54\x87\x54\r\n\r\nthree" + dup + "\rend\r\n");
    EXPECT_TRUE(Form1->Documents().MixedLineEnds());
    // Every line through the save window's one line end: the lines alike from then on.
    OnSaveWindow([](Tsaveform& window) {
        window.LineEndItems->button(int(LineEnds::Lf))->click();
        window.Button2->click();  // "Output"
    });
    EXPECT_TRUE(Form1->Documents().Save());
    EXPECT_EQ(ReadBytes(Path("dup.txt")),
              "one" + dup + "\n2two\xFA\x5C\x87\x54\x87\x54\n\nthree" + dup + "\nend\n");
    EXPECT_FALSE(Form1->Documents().MixedLineEnds());
}

// The ways out of the question before a lossy save.  "Write the characters as &#n;" writes the
// references and leaves the text, which the file no longer holds (it reads back as "&#3585;"),
// unsaved; "Save as UTF-8 instead" makes UTF-8 the document's encoding and saves it whole; "Go to
// the first one" writes nothing and selects the first character that cannot be written.
TEST_F(FileCommandsTest, ALossySaveOffersUtf8ReferencesAndTheFirstLostCharacter) {
    const QByteArray original = "\x82\xA0\r\n";
    WriteBytes(Path("sjis.txt"), original);
    Open("sjis.txt");
    QTextCursor end(Form1->Memo1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromUtf16(u"ab\u0E01\U0001F600c"));
    const std::u16string typed = MemoText();

    answers.saveAnyway = {kButtonGoToFirst};
    EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), original);
    EXPECT_EQ(Memo().SelStart(), 5);  // line 2, column 3
    EXPECT_EQ(Memo().SelText(), u"\u0E01");
    EXPECT_EQ(Panel(1), LineColText(1, 3));  // the caret after it, as after any selection

    answers.saveAnyway = {kButtonWriteReferences};
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(Path("sjis.txt")), "\x82\xA0\r\nab&#3585;&#128512;c");
    EXPECT_EQ(MemoText(), typed);
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(Panel(3), "SJIS  " + QDir::toNativeSeparators(Path("sjis.txt")));
    EXPECT_EQ(TextEncoding, SJIS);

    answers.saveAnyway = {kButtonSaveAsUtf8};
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(Path("sjis.txt")),
              "\xE3\x81\x82\r\nab\xE0\xB8\x81\xF0\x9F\x98\x80"
              "c");
    EXPECT_EQ(MemoText(), typed);
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_EQ(Panel(3), "UTF-8 nonBOM  " + QDir::toNativeSeparators(Path("sjis.txt")));
    EXPECT_EQ(TextEncoding, UTF8);
    // UTF-8 holds everything: the next save asks nothing.
    answers.shown.clear();
    Form1->overwritesavefileUTF81Click();
    EXPECT_TRUE(answers.shown.empty());
}

}  // namespace
}  // namespace quenra

// The edit menu's clipboard items and text tools on the real main window, and the text put on
// PDF pages: what the pages say (read back with pdftotext, where it is installed), with Thai lines
// broken between words and a header on every page.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QApplication>
#include <QDialog>
#include <QTest>
#ifdef QUENRA_TEST_PRINT
#include <QPrintPreviewWidget>
#endif

#include "DialogAnswers.h"
#include "MainWindowFixture.h"
#include "TextShow.h"
#include "adapters/PlainTextEditControl.h"
#include "text/LineSorting.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"

namespace quenra {
namespace {

using test::Show;

class TextToolsTest : public test::MainWindowFixture {
  protected:
    static void Load(std::u16string_view text, Position selStart, Position selLength) {
        Memo().SetText(text);
        Form1->Memo1->document()->setModified(false);
        Memo().SetSelStart(selStart);
        Memo().SetSelLength(selLength);
    }
    static std::string Text() { return Show(Memo().Text()); }
};

TEST_F(TextToolsTest, EditMenuClipboardItemsGoThroughTheSystemClipboard) {
    Load(u"กขค abc", 1, 2);
    Form1->copy1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ขค"));
    Form1->cut1->trigger();
    EXPECT_EQ(Text(), Show(u"ก abc"));
    Memo().SetSelStart(4);
    Form1->paste1->trigger();
    EXPECT_EQ(Text(), Show(u"ก abขคc"));
    Form1->selectall1->trigger();
    EXPECT_EQ(Memo().SelLength(), Memo().TextLength());
}

TEST_F(TextToolsTest, SortingTakesTheWholeLinesOfTheSelectionAsOneUndoStep) {
    if (!ThaiCollationAvailable()) GTEST_SKIP() << "this build has no Thai collation";
    const std::u16string text = u"z\r\nไก่\r\nเกม\r\nกร\r\nกร\r\na";
    // From inside "ไก่" to inside the first "กร": the three lines those touch.
    Load(text, 4, 10);
    Form1->sortlinesascending1->trigger();
    EXPECT_EQ(Text(), Show(u"z\r\nกร\r\nเกม\r\nไก่\r\nกร\r\na"));
    EXPECT_EQ(Show(Memo().SelText()), Show(u"กร\r\nเกม\r\nไก่"));
    EXPECT_TRUE(Form1->DocumentModified());
    Form1->undo1->trigger();
    EXPECT_EQ(Text(), Show(text));
    EXPECT_FALSE(Form1->DocumentModified());

    // Nothing selected: every line; duplicates go when asked (Thai collates before Latin); a
    // selection ending at the start of a line leaves that line alone.
    Load(text, 0, 0);
    Form1->removeduplicates1->setChecked(true);
    Form1->sortlinesdescending1->trigger();
    EXPECT_EQ(Text(), Show(u"z\r\na\r\nไก่\r\nเกม\r\nกร"));
    Form1->removeduplicates1->setChecked(false);
    Load(u"b\r\na\r\n0", 0, 6);
    Form1->sortlinesascending1->trigger();
    EXPECT_EQ(Text(), Show(u"a\r\nb\r\n0"));

    // Lines already in order: the text is not touched, nor marked.
    Load(u"a\r\nb", 0, 0);
    Form1->sortlinesascending1->trigger();
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_FALSE(Form1->undo1->isEnabled());
}

TEST_F(TextToolsTest, DigitsSwitchInTheSelectionOnly) {
    Load(u"12 ๑๒ 12", 3, 5);  // "๑๒ 12"
    Form1->thaitoarabicdigits1->trigger();
    EXPECT_EQ(Text(), Show(u"12 12 12"));
    Form1->arabictothaidigits1->trigger();
    EXPECT_EQ(Text(), Show(u"12 ๑๒ ๑๒"));
    EXPECT_TRUE(Form1->DocumentModified());
    Form1->undo1->trigger();
    EXPECT_EQ(Text(), Show(u"12 12 12"));
    Form1->undo1->trigger();
    EXPECT_EQ(Text(), Show(u"12 ๑๒ 12"));
    // Nothing selected, nothing changes.
    Load(u"๑", 0, 0);
    Form1->thaitoarabicdigits1->trigger();
    EXPECT_EQ(Text(), Show(u"๑"));
    EXPECT_FALSE(Form1->DocumentModified());
}

// The characters of the Thai private-use glyphs that Thai fonts draw marks with where a mark
// moves down or left (after a consonant without an ascender, say): Qt's PDF writer names each
// glyph by the font's own character for it, so the text read back holds these codes.
// clang-format off
constexpr char16_t kThaiPrivateUse[][2] = {
    {0xF700, 0x0E10}, {0xF701, 0x0E34}, {0xF702, 0x0E35}, {0xF703, 0x0E36}, {0xF704, 0x0E37},
    {0xF705, 0x0E48}, {0xF706, 0x0E49}, {0xF707, 0x0E4A}, {0xF708, 0x0E4B}, {0xF709, 0x0E4C},
    {0xF70A, 0x0E48}, {0xF70B, 0x0E49}, {0xF70C, 0x0E4A}, {0xF70D, 0x0E4B}, {0xF70E, 0x0E4C},
    {0xF70F, 0x0E0D}, {0xF710, 0x0E31}, {0xF711, 0x0E4D}, {0xF712, 0x0E47}, {0xF713, 0x0E48},
    {0xF714, 0x0E49}, {0xF715, 0x0E4A}, {0xF716, 0x0E4B}, {0xF717, 0x0E4C}, {0xF718, 0x0E38},
    {0xF719, 0x0E39}, {0xF71A, 0x0E3A},
};
// clang-format on

// pdftotext's text of a PDF file in the order it was drawn, page breaks as form feeds and the
// private-use glyphs read as their characters; empty when the tool is missing.
QString PdfText(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess run;
    run.start(tool, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                     QStringLiteral("-")});
    if (!run.waitForFinished(60000)) return {};
    QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const auto& [privateUse, character] : kThaiPrivateUse)
        text.replace(QChar(privateUse), QChar(character));
    return text;
}

TEST_F(TextToolsTest, PdfPagesHoldTheThaiTextBrokenBetweenWordsUnderAHeader) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // A line of Thai words without spaces, far longer than a page is wide, then enough short
    // lines to need a second page.  (ำ is left out: the font draws it as ํ and า, which come
    // back in the order drawn, after a tone mark.)
    const QStringList words = {QStringLiteral("ภาษาไทย"), QStringLiteral("สวัสดี"),
                               QStringLiteral("โรงเรียน"), QStringLiteral("ประเทศ"),
                               QStringLiteral("คอมพิวเตอร์")};
    QString longLine;
    for (int i = 0; i < 40; ++i) longLine += words.at(i % words.size());
    QString text = QStringLiteral("หน้าแรก\n") + longLine + QLatin1Char('\n');
    for (int i = 1; i <= 80; ++i) text += QStringLiteral("บรรทัด %1\n").arg(i);
    Memo().SetText(text.toStdU16String());

    answers.files = {Path("out.pdf")};
    Form1->exportpdf1->trigger();
    EXPECT_EQ(answers.shown, std::vector<std::string>({"save: export to PDF|PDF (*.pdf)|pdf"}));
    const QString pages = PdfText(Path("out.pdf"));
    ASSERT_FALSE(pages.isEmpty());
    const QStringList byPage = pages.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(byPage.size(), 2);
    for (int i = 0; i < byPage.size(); ++i) {
        // The header first on each page (the tool makes one space of the gap).
        EXPECT_TRUE(byPage.at(i).trimmed().startsWith(
            QStringLiteral("untitled page %1 of %2").arg(i + 1).arg(byPage.size())))
            << "page " << i + 1;
    }
    QStringList lines = pages.split(QLatin1Char('\n'));
    for (QString& line : lines) line = line.remove(QLatin1Char('\f')).trimmed();
    EXPECT_TRUE(lines.contains(QStringLiteral("หน้าแรก")));
    EXPECT_TRUE(lines.contains(QStringLiteral("บรรทัด 80")));
    // The long line comes back whole, over several printed lines, each of which starts on a
    // word.
    const qsizetype first = lines.indexOf(QStringLiteral("หน้าแรก")) + 1;
    QString joined;
    int printed = 0;
    for (qsizetype i = first; joined.size() < longLine.size() && i < lines.size(); ++i) {
        bool onAWord = false;
        for (const QString& word : words) onAWord = onAWord || lines.at(i).startsWith(word);
        EXPECT_TRUE(onAWord) << lines.at(i).toStdString();
        joined += lines.at(i);
        ++printed;
    }
    EXPECT_EQ(joined, longLine);
    EXPECT_GT(printed, 2);
}

#ifdef QUENRA_TEST_PRINT
TEST_F(TextToolsTest, PrintShowsThePagesInThePreview) {
    QString text;
    for (int i = 1; i <= 120; ++i) text += QStringLiteral("บรรทัด %1\n").arg(i);
    Memo().SetText(text.toStdU16String());
    int pages = 0;
    // The preview is modal: read it and close it from the loop it runs.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!preview) return;
        EXPECT_EQ(preview->objectName(), QStringLiteral("printPreview"));
        if (auto* pagesShown = preview->findChild<QPrintPreviewWidget*>()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return pagesShown->pageCount() > 0; }));
            pages = pagesShown->pageCount();
        }
        preview->reject();
    });
    Form1->print1->trigger();
    EXPECT_GE(pages, 3);
}
#endif

}  // namespace
}  // namespace quenra

// The HTML and C exports on the real main window: their bytes, their dialogs, and the document
// left as it was.
#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Exports a changed EUC-JP document in two formats and checks that only the chosen file and the
// status panel change, while the encoding, name, caret and modified flag stay those of the
// document.
TEST_F(FileCommandsTest, ExportsWriteTheirBytesAndLeaveTheDocumentAlone) {
    WriteBytes(Path("opened.txt"), kEucFixture);
    Open("opened.txt");
    Typed(u"A\n\u0E01");
    Memo().SetSelStart(1);
    // U+0E01 is expected as decimal 3585 in the HTML and as 0xe01 in C. The line break becomes the
    // two C values 0xd,0xa, and a 0 ends the array.
    struct Row {
        const char* name;
        void (TForm1::*command)();
        const char* dialog;
        QByteArray bytes;
    } rows[] = {
        // clang-format off
        {"out.html", &TForm1::saveHTML99tagASCII1Click,
         "save: Save Unicode number HTML &#99;tag file|HTML files(*.html);;Text files(*.txt);;All(*.*)|html",
         "<html>\r\n<body>\r\n&#65;\r\r\n&#3585;\r\n</body>\r\n</html>"},
        {"out.txt", &TForm1::saveUnicodenumberlanguageC0x1Click,
         "save: Save Unicode number language C 0x* file|Text files(*.txt);;HTML files(*.html);;All(*.*)|txt",
         "  wchar_t unicodestr[]={\r\n    0x41,0xd,0xa,0xe01,0\r\n  };"},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        answers.shown.clear();
        answers.files = {Path(row.name)};
        (Form1->*row.command)();
        EXPECT_EQ(answers.shown, std::vector<std::string>({row.dialog}));
        EXPECT_EQ(ReadBytes(Path(row.name)), row.bytes);
        // The panel names the exported file as UTF-8, although TextEncoding below stays EUC.
        EXPECT_EQ(Panel(3), "UTF-8 nonBOM  " + QDir::toNativeSeparators(Path(row.name)));
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_EQ(TextEncoding, EUC);
        EXPECT_EQ(CurrentFileName, QFile::encodeName(Path("opened.txt")).toStdString());
        EXPECT_EQ(Memo().SelStart(), 1);
        EXPECT_FALSE(Form1->Memo1->isHidden());

        // Cancelling the dialog writes nothing.
        QFile::remove(Path(row.name));
        // nullopt stands for a cancelled dialog. The file was removed first, so that its existence
        // afterwards would show a write.
        answers.files = {std::nullopt};
        (Form1->*row.command)();
        EXPECT_FALSE(QFile::exists(Path(row.name)));
    }
}

}  // namespace
}  // namespace quenra

// Long saves and exports stopped from their progress in the status bar: file and document as
// they were, no temporary file left.
#include <QDeadlineTimer>

#include "FileCommandsFixture.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

// Shows the status bar's progress at a write's first report, for the life of the object.
class ProgressAtOnce {
  public:
    ProgressAtOnce() { StatusBarProgress::SetDefaultShowAfterMs(0); }
    ~ProgressAtOnce() { StatusBarProgress::SetDefaultShowAfterMs(StatusBarProgress::kShowAfterMs); }
    ProgressAtOnce(const ProgressAtOnce&) = delete;
    ProgressAtOnce& operator=(const ProgressAtOnce&) = delete;
};

// Presses Cancel on the progress of the next long work once it shows (another modal window may
// come and go first); `pressed` learns that it happened.
// A timer of no delay is due at every turn of the event loop, the progress's own look for Cancel
// included: a write short enough to look only once is still stopped.  The limit is a long time
// rather than a count of turns, so that a slow machine (a sanitizer build sharing two cores)
// still gets there.
void CancelProgressWhenShown(bool& pressed, QDeadlineTimer deadline = QDeadlineTimer(60000)) {
    QTimer::singleShot(0, [&pressed, deadline] {
        auto* cancel = Form1->findChild<QPushButton*>(QStringLiteral("ProgressCancel"));
        if (cancel != nullptr) {
            cancel->click();
            pressed = true;
        } else if (!deadline.hasExpired()) {
            CancelProgressWhenShown(pressed, deadline);
        } else {
            ADD_FAILURE() << "no progress came up";
        }
    });
}

// The names in the fixture folder, temporary files included.
QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

TEST_F(FileCommandsTest, ACancelledSaveOrExportLeavesFileAndDocumentAsTheyWere) {
    ProgressAtOnce atOnce;
    const QByteArray before = "old bytes\r\n";
    enum class Way { Overwrite, SaveAs, CloseBox, ExportHtml, ExportC };
    const struct Row {
        const char* name;
        Way way;
    } rows[] = {
        {"overwrite", Way::Overwrite},  {"save as", Way::SaveAs},
        {"close, Save", Way::CloseBox}, {"export HTML", Way::ExportHtml},
        {"export C", Way::ExportC},
    };
    // Many pieces, so that the write reports often.
    const std::u16string text(40 * std::size_t(SavePiece), u'\u0E01');
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(Path("doc.txt"), before);
        WriteBytes(Path("other.txt"), before);
        Form1->Memo1->document()->setModified(false);
        Open("doc.txt");
        Typed(text);
        Form1->show();
        const std::string fileName = CurrentFileName;
        const int encoding = TextEncoding;
        const QString panel = Panel(3);
        const QString title = Form1->windowTitle();
        const QStringList entries = FolderEntries(dir.path());
        answers.shown.clear();

        bool pressed = false;
        CancelProgressWhenShown(pressed);
        switch (row.way) {
            case Way::Overwrite:
                EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
                break;
            case Way::SaveAs:
                answers.files = {Path("other.txt")};
                OnSaveWindow([](Tsaveform& window) {
                    window.Button1->click();
                    window.RadioGroup1Items->button(UTF16LE)->click();
                    window.Button2->click();
                });
                EXPECT_FALSE(Form1->savefile1Click());
                break;
            case Way::CloseBox:
                answers.saveQuestion = {kButtonSave};
                EXPECT_FALSE(Form1->close());
                EXPECT_TRUE(Form1->isVisible()) << "closing waits for a save that did not happen";
                break;
            case Way::ExportHtml:
                answers.files = {Path("other.txt")};
                Form1->saveHTML99tagASCII1Click();
                break;
            case Way::ExportC:
                answers.files = {Path("other.txt")};
                Form1->saveUnicodenumberlanguageC0x1Click();
                break;
        }
        EXPECT_TRUE(pressed);
        // No error, and no question about the file it did not write.
        for (const std::string& shown : answers.shown)
            EXPECT_FALSE(shown.starts_with("!")) << shown;
        EXPECT_EQ(ReadBytes(Path("doc.txt")), before);
        EXPECT_EQ(ReadBytes(Path("other.txt")), before);
        EXPECT_EQ(FolderEntries(dir.path()), entries) << "no temporary file is left";
        EXPECT_EQ(CurrentFileName, fileName);
        EXPECT_EQ(TextEncoding, encoding);
        EXPECT_EQ(Panel(3), panel);
        EXPECT_EQ(Form1->windowTitle(), title);
        EXPECT_TRUE(Form1->DocumentModified());
        EXPECT_FALSE(Form1->Memo1->isHidden());
        EXPECT_EQ(Form1->findChild<QWidget*>(QStringLiteral("ProgressPanel")), nullptr);
    }
    // Without a Cancel the same save completes, with the progress having shown.
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        shown = Form1->findChild<QWidget*>(QStringLiteral("ProgressPanel")) != nullptr;
    });
    EXPECT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_TRUE(shown);
    EXPECT_EQ(ReadBytes(Path("doc.txt")).size(), qsizetype(3 * text.size()));
    EXPECT_FALSE(Form1->DocumentModified());
}

}  // namespace
}  // namespace quenra

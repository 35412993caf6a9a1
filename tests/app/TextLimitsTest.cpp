// The document's room on the real main window: every route that adds text (both pastes, drop,
// typing, the screen keyboard, replace, the selection rewrites) is refused with a message, and
// the text left as it was, when the text would pass what a document holds or the memory free,
// the process's own limits included.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <fstream>
#include <functional>
#include <string>

#include "ByteFiles.h"
#include "DialogAnswers.h"
#include "MainWindowFixture.h"
#include "documents/DocumentFiles.h"
#include "files/TextSize.h"
#include "platform/Memory.h"
#include "search/SearchRequest.h"
#include "windows/AppState.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "windows/Tsearchform.h"

namespace quenra {
namespace {

class TextLimitsTest : public test::MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Form1->show();
        Form1->nonIME1Click();
        Form1->Documents().AvailableMemory = [] { return std::int64_t(1) << 40; };
    }
    // "abcdef" saved, with "bc" selected.
    static void Load() {
        Form1->Memo().SetText(u"abcdef");
        Form1->Memo().SetSelStart(1);
        Form1->Memo().SetSelLength(2);
        Form1->MarkDocumentSaved();
    }
    static QString Text() { return Form1->Memo1->toPlainText(); }
    static void DropText(const QString& text) {
        QMimeData data;
        data.setText(text);
        QWidget* target = Form1->Memo1->viewport();
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }
    // Text an input method commits at once, as the Thai ones do.
    static void CommitFromInputMethod(const QString& text) {
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(Form1->Memo1, &committed);
    }
    static void RunReplace(int request, const QString& search, const QString& replacement) {
        searchform->Edit1->setText(search);
        searchform->Edit2->setText(replacement);
        SearchRequest = request;
        Form1->RunSearch();
    }
};

// Each route at one unit under the room it needs, then with exactly that room: refused with the
// message and nothing changed, then let through.  The figure counts what the text replaces (the
// selection, the whole text for Replace All) and nothing for a drop, which goes in where it falls.
TEST_F(TextLimitsTest, EveryRouteThatAddsTextStopsAtTheDocumentsLimit) {
    struct Route {
        const char* doing;
        std::function<void()> act;
        std::int64_t units;  // the length the text would have
        const char* after;
    } routes[] = {
        {"Pasting the text", [] { Form1->MenuItem3->trigger(); }, 8, "aWXYZdef"},
        {"Pasting the text", [] { QTest::keyClick(Form1->Memo1, Qt::Key_V, Qt::ControlModifier); },
         8, "aWXYZdef"},
        {"Inserting the dropped text", [] { DropText(QStringLiteral("WXYZ")); }, 10, "WXYZabcdef"},
        {"Typing more", [] { QTest::keyClick(Form1->Memo1, Qt::Key_X); }, 5, "axdef"},
        {"Typing more", [] { QTest::keyClick(Form1->Memo1, Qt::Key_Return); }, 5, "a\ndef"},
        {"Typing more", [] { Form1->TypeFromPointer(ScreenKeyKind::Character, u'x'); }, 5, "axdef"},
        {"Typing more", [] { CommitFromInputMethod(QStringLiteral("xy")); }, 6, "axydef"},
        {"Replacing",
         [] { RunReplace(quenra::Replace, QStringLiteral("cd"), QStringLiteral("WXYZ")); }, 8,
         "abWXYZef"},
        {"Replacing", [] { RunReplace(ReplaceAll, QStringLiteral("cd"), QStringLiteral("WXYZ")); },
         8, "abWXYZef"},
        {"Rewriting the selection", [] { Form1->SelectedAreatoHTML1->trigger(); }, 20,
         "a<html>bc\n</html>def"},
    };
    for (const Route& route : routes) {
        for (const bool room : {false, true}) {
            SCOPED_TRACE(std::string(route.doing) + " to " + route.after +
                         (room ? ", with room" : ", without"));
            QGuiApplication::clipboard()->setText(QStringLiteral("WXYZ"));
            Load();
            Form1->Documents().Room().MaxUnits = route.units - (room ? 0 : 1);
            answers.shown.clear();
            route.act();
            QCoreApplication::processEvents();
            if (room) {
                EXPECT_EQ(Text(), QString::fromUtf8(route.after));
                EXPECT_TRUE(answers.shown.empty());
                continue;
            }
            EXPECT_EQ(Text(), QStringLiteral("abcdef"));
            EXPECT_FALSE(Form1->DocumentModified());
            EXPECT_FALSE(Form1->Memo1->document()->isUndoAvailable());
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0],
                      "! " + std::string(route.doing) +
                          " would make the text too long: it would have " +
                          std::to_string(route.units) +
                          " characters (UTF-16 units), and a document holds at most " +
                          std::to_string(route.units - 1) + ".\nThe text was left as it was.");
        }
    }
}

// Pasted text is judged against the memory free as well; a typed key, a unit, never asks.
TEST_F(TextLimitsTest, APasteIsJudgedAgainstTheMemoryFree) {
    const std::int64_t need = EstimatedMemory(MeasureText(u"WXYZ")) - kMemoryFixed;
    struct Case {
        const char* name;
        std::int64_t available;
        std::optional<int> answer;
        const char* after;
        const char* shown;  // the start of the one message, "" for none
    } cases[] = {
        // clang-format off
        {"plenty",             need * 2,     std::nullopt, "aWXYZdef", ""},
        {"over half, yes",     need * 2 - 1, kButtonYes,   "aWXYZdef", "? Pasting the text would need about 1 MB of memory, more than half of the 1 MB free for the editor.\nGo on anyway?"},
        {"over half, no",      need * 2 - 1, kButtonNo,    "abcdef",   "? Pasting the text would need about "},
        {"more than there is", need - 1,     std::nullopt, "abcdef",   "! Pasting the text would need about 1 MB of memory, and only 1 MB is free for the editor.\nThe text was left as it was."},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::clipboard()->setText(QStringLiteral("WXYZ"));
        Load();
        const std::int64_t available = c.available;
        Form1->Documents().AvailableMemory = [available] { return available; };
        answers.shown.clear();
        if (c.answer) answers.yesNo = {*c.answer};
        Form1->MenuItem3->trigger();
        EXPECT_EQ(Text(), QString::fromUtf8(c.after));
        if (*c.shown == '\0') {
            EXPECT_TRUE(answers.Messages().empty());
        } else {
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_TRUE(answers.Messages()[0].starts_with(c.shown)) << answers.Messages()[0];
        }
    }
    Load();
    Form1->Documents().AvailableMemory = [] { return std::int64_t(0); };
    answers.shown.clear();
    QTest::keyClick(Form1->Memo1, Qt::Key_X);
    EXPECT_EQ(Text(), QStringLiteral("axdef"));
    EXPECT_TRUE(answers.Messages().empty());
}

#if !defined(_WIN32)
// Holds the process's address space to what it uses now plus `room`, and gives the limit back.
class AddressSpaceLimit {
  public:
    explicit AddressSpaceLimit(std::int64_t room) {
        ::getrlimit(RLIMIT_AS, &saved_);
        std::ifstream statm("/proc/self/statm");
        std::int64_t pages = 0;
        statm >> pages;
        rlimit limit = saved_;
        limit.rlim_cur = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + room);
        set_ = ::setrlimit(RLIMIT_AS, &limit) == 0;
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &saved_); }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    bool Set() const { return set_; }

  private:
    rlimit saved_{};
    bool set_ = false;
};

// With the process held to less memory than the machine has free, as `prlimit --as` holds it,
// the editor's own figure of the memory free refuses a paste and a file that the machine alone
// would let through, and says how much there is.
TEST_F(TextLimitsTest, AProcessLimitOnMemoryIsHonoured) {
    Form1->Documents().AvailableMemory = &platform::AvailableMemory;
    // A million lines: about 430 MB in a document, 1 MB on the disk, 2 MB on the clipboard.
    const QString lines(1 << 20, QLatin1Char('\n'));
    const std::int64_t need = EstimatedMemory(MeasureText(lines.toStdU16String())) - kMemoryFixed;
    ASSERT_GT(platform::AvailableMemory(), 2 * need) << "the machine has too little free";
    test::WriteBytes(Path("lines.txt"), QByteArray(1 << 20, '\n'));
    QGuiApplication::clipboard()->setText(lines);
    Load();
    {
        AddressSpaceLimit limit(need / 2);
        ASSERT_TRUE(limit.Set());
        answers.shown.clear();
        Form1->MenuItem3->trigger();
        answers.files = {Path("lines.txt")};
        Form1->inserttextfile1Click();
    }
    EXPECT_EQ(Text(), QStringLiteral("abcdef"));
    ASSERT_EQ(answers.Messages().size(), 2u);
    EXPECT_TRUE(answers.Messages()[0].starts_with("! Pasting the text would need about "))
        << answers.Messages()[0];
    EXPECT_TRUE(answers.Messages()[1].starts_with("! The file \"lines.txt\""))
        << answers.Messages()[1];
    QGuiApplication::clipboard()->clear();
}
#endif

}  // namespace
}  // namespace quenra

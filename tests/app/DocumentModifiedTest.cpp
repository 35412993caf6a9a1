// Whether the text is modified, as the main window reads it from Memo1's document: every way the
// text can change marks it, whoever made the change (a command, the widget's own keys, an input
// method, a drop, undo and redo); a load and a save clear it, and so does undo back to the text
// last saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "windows/AppState.h"
#include "ByteFiles.h"
#include "DialogAnswers.h"
#include "MainWindowFixture.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "documents/DocumentFiles.h"
#include "windows/Taccentform.h"
#include "windows/Tsearchform.h"
#include "ime/InputMode.h"
#include "ime/ScreenKeyboard.h"
#include "search/SearchRequest.h"

namespace quenra {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class DocumentModifiedTest : public test::MainWindowFixture {
  protected:
    // "Clear OK?" and every other question is answered Yes and "Save file?" Don't Save; the file
    // dialogs name the files queued.
    DocumentModifiedTest() {
        answers.everyYesNo = kButtonYes;
        answers.everySaveQuestion = kButtonDiscard;
    }
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Shown, active and focused: the widget's own shortcuts need it.
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() == Form1->Memo1; }));
    }

    // The errors shown, in order.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const std::string& s : answers.shown) {
            if (s.starts_with("! ")) errors.push_back(s.substr(2));
        }
        return errors;
    }
    // Opens the fixture file through the open command, dropping whatever was there.
    void LoadFixture() {
        WriteBytes(Path("loaded.txt"), "alpha beta\r\nalpha");
        answers.files = {Path("loaded.txt")};
        Form1->opentextfile1Click();
        ASSERT_EQ(Form1->Memo1->toPlainText(), "alpha beta\nalpha");
    }
    static void Select(Position start, Position length) {
        Memo().SetSelStart(start);
        Memo().SetSelLength(length);
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Form1->Memo1, key, modifiers);
    }
    static void RunFindWindow(int mode, const char* search, const char* replacement) {
        searchform->show();
        searchform->ComboBox1->setCurrentIndex(mode);
        searchform->Edit1->setText(QString::fromLatin1(search));
        searchform->Edit2->setText(QString::fromLatin1(replacement));
        searchform->Button1->click();
    }
};

TEST_F(DocumentModifiedTest, EveryWayOfChangingTheTextMarksItModified) {
    struct Route {
        const char* name;
        // Brings the freshly loaded text to where the change starts, leaving it unmodified.
        std::function<void()> prepare;
        std::function<void()> change;
        bool needsSelectionClipboard = false;
    };
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const auto none = [] {};
    const Route routes[] = {
        {"key typed, romanized", [] { Form1->KoreaRomaIME1Click(); },
         [] { QTest::keyClicks(Form1->Memo1, QStringLiteral("k")); }},
        {"key typed, direct", [] { Form1->KoreaDirectIME1Click(); },
         [] { QTest::keyClicks(Form1->Memo1, QStringLiteral("d")); }},
        {"key typed, no built-in input method", [] { Form1->nonIME1Click(); },
         [] { QTest::keyClicks(Form1->Memo1, QStringLiteral("q")); }},
        {"Backspace key", [] { Select(3, 0); }, [] { Key(Qt::Key_Backspace); }},
        {"Delete key on a selection", [] { Select(0, 6); }, [] { Key(Qt::Key_Delete); }},
        {"Ctrl+V", [&] { clipboard.setText(QStringLiteral("pasted")); },
         [] { Key(Qt::Key_V, Qt::ControlModifier); }},
        {"paste command", [&] { clipboard.setText(QStringLiteral("pasted")); },
         [] { Form1->MenuItem3->trigger(); }},
        {"Ctrl+X", [] { Select(0, 5); }, [] { Key(Qt::Key_X, Qt::ControlModifier); }},
        {"cut command", [] { Select(0, 5); }, [] { Form1->MenuItem1->trigger(); }},
        {"middle-click paste",
         [&] { clipboard.setText(QStringLiteral("selected"), QClipboard::Selection); },
         [] { QTest::mouseClick(Form1->Memo1->viewport(), Qt::MiddleButton, {}, QPoint(4, 4)); },
         true},
        {"drag and drop", none,
         [] {
             QMimeData mime;
             mime.setText(QStringLiteral("dropped"));
             QWidget* viewport = Form1->Memo1->viewport();
             const QPoint at(4, 4);
             QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(viewport, &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(viewport, &move);
             QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(viewport, &drop);
         }},
        {"input method commit", none,
         [] {
             QInputMethodEvent commit;
             commit.setCommitString(QString::fromUtf16(u"\u0E01\u0E32"));
             QApplication::sendEvent(Form1->Memo1, &commit);
         }},
        {"undo past the text last saved",
         [] {
             QTest::keyClicks(Form1->Memo1, QStringLiteral("x"));
             ASSERT_TRUE(Form1->Documents().SaveLikeOverwrite());
         },
         [] { QTest::keySequence(Form1->Memo1, QKeySequence::Undo); }},
        {"redo",
         [] {
             QTest::keyClicks(Form1->Memo1, QStringLiteral("x"));
             QTest::keySequence(Form1->Memo1, QKeySequence::Undo);
         },
         [] { QTest::keySequence(Form1->Memo1, QKeySequence::Redo); }},
        {"accent pad", [] { Form1->AccentPAD1Click(); },
         [] { Form1->accentform->ButtonAt(0, 10)->click(); }},
        {"screen keyboard character", none,
         [] { Form1->TypeFromPointer(ScreenKeyKind::Character, u'\u0E01'); }},
        {"screen keyboard Enter", none, [] { Form1->TypeFromPointer(ScreenKeyKind::Enter, 0); }},
        {"screen keyboard Backspace", [] { Select(3, 0); },
         [] { Form1->TypeFromPointer(ScreenKeyKind::Backspace, 0); }},
        {"find window, Replace", none, [] { RunFindWindow(1, "alpha", "A"); }},
        {"find window, Replace All", none, [] { RunFindWindow(2, "alpha", "A"); }},
        {"find window, Replace Selected area", [] { Select(0, 17); },
         [] { RunFindWindow(3, "alpha", "A"); }},
        {"FindNext/Replace repeating a replace",
         [] {
             RunFindWindow(0, "beta", "B");  // a search only, which changes nothing
             searchform->ComboBox1->setCurrentIndex(1);
             SearchRequest = Replace;
             Memo().SetSelStart(0);
         },
         [] { Form1->NextFind1->trigger(); }},
        {"SelectedArea to OstrelinLink", [] { Select(0, 5); },
         [] { Form1->SelectAreatoOstrelinLink1->trigger(); }},
        {"SelectedArea CR to <BR>", [] { Select(0, 17); },
         [] { Form1->SelectedAreaCRtoBR1->trigger(); }},
        {"SelectedArea TEXT to HTML", [] { Select(0, 5); },
         [] { Form1->SelectedAreatoHTML1->trigger(); }},
        {"insert file", [&] { answers.files = {Path("loaded.txt")}; },
         [] { Form1->inserttextfile1Click(); }},
        {"Clear", none, [] { Form1->MenuItem4->trigger(); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        if (route.needsSelectionClipboard && !clipboard.supportsSelection()) {
            std::printf("Row \"%s\" not run: the platform has no selection clipboard\n",
                        route.name);
            continue;
        }
        searchform->hide();
        Form1->KoreaRomaIME1Click();
        ASSERT_NO_FATAL_FAILURE(LoadFixture());
        route.prepare();
        ASSERT_FALSE(Form1->DocumentModified()) << "modified before the change";
        const QString before = Form1->Memo1->toPlainText();
        QSignalSpy spy(Form1, &TForm1::documentModifiedChanged);

        route.change();

        ASSERT_NE(Form1->Memo1->toPlainText(), before) << "the route changed nothing";
        EXPECT_TRUE(Form1->DocumentModified());
        ASSERT_FALSE(spy.isEmpty()) << "no signal";
        EXPECT_TRUE(spy.constLast().at(0).toBool());
        EXPECT_TRUE(Errors().empty()) << Errors().front();
    }
}

TEST_F(DocumentModifiedTest, LoadAndSaveClearItAndSoDoesUndoBackToTheSavedText) {
    QSignalSpy spy(Form1, &TForm1::documentModifiedChanged);
    const auto lastSignal = [&spy] {
        return spy.isEmpty() ? std::optional<bool>() : spy.constLast().at(0).toBool();
    };
    const auto type = [](const char* text) {
        QTest::keyClicks(Form1->Memo1, QString::fromLatin1(text));
    };
    Form1->nonIME1Click();
    type("a");
    ASSERT_TRUE(Form1->DocumentModified());

    // A load over modified text, once the user has let it go.
    ASSERT_NO_FATAL_FAILURE(LoadFixture());
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_EQ(lastSignal(), false);

    // A save.
    type("x");
    EXPECT_EQ(lastSignal(), true);
    ASSERT_TRUE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_EQ(ReadBytes(Path("loaded.txt")), "xalpha beta\r\nalpha");
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_EQ(lastSignal(), false);

    // Undo back to the saved text, and redo away from it again.
    type("yz");
    EXPECT_TRUE(Form1->DocumentModified());
    QTest::keySequence(Form1->Memo1, QKeySequence::Undo);
    ASSERT_EQ(Form1->Memo1->toPlainText(), "xalpha beta\nalpha");
    EXPECT_FALSE(Form1->DocumentModified());
    EXPECT_EQ(lastSignal(), false);
    QTest::keySequence(Form1->Memo1, QKeySequence::Redo);
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(lastSignal(), true);

    // A save that fails leaves it set.
    CurrentFileName = QFile::encodeName(Path("loaded.txt/not-a-folder.txt")).toStdString();
    EXPECT_FALSE(Form1->Documents().SaveLikeOverwrite());
    EXPECT_EQ(Errors(), std::vector<std::string>{"can't file open"});
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(lastSignal(), true);
}

// A key runs the composer inside one edit batch: the document reports the change once the batch
// has ended, and not a second time for the steps inside it.
TEST_F(DocumentModifiedTest, AKeyOfTheComposerReportsItsBatchOnce) {
    ASSERT_NO_FATAL_FAILURE(LoadFixture());
    Form1->KoreaRomaIME1Click();
    QTest::keyClicks(Form1->Memo1, QStringLiteral("k"));
    ASSERT_TRUE(Form1->Documents().SaveLikeOverwrite());
    QSignalSpy spy(Form1, &TForm1::documentModifiedChanged);
    QTest::keyClicks(Form1->Memo1, QStringLiteral("k"));  // a ring step: select, rewrite, collapse
    ASSERT_EQ(Form1->Memo1->toPlainText().left(1), QString(QChar(0x0E02)));
    EXPECT_TRUE(Form1->DocumentModified());
    EXPECT_EQ(spy.size(), 1);
    // The whole step is one undo step, so one undo is back at the saved text.
    QTest::keySequence(Form1->Memo1, QKeySequence::Undo);
    EXPECT_EQ(Form1->Memo1->toPlainText().left(1), QString(QChar(0x0E04)));
    EXPECT_FALSE(Form1->DocumentModified());
}

}  // namespace
}  // namespace quenra

// Start-up: the windows in their order with their references, the exception display that keeps
// the program running, and the message boxes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <new>
#include <stdexcept>

#include "windows/AppState.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "windows/Taltform.h"
#include "windows/Tcopyrightform.h"
#include "windows/Texitform.h"
#include "windows/Tsearchform.h"
#include "windows/Tthaikeybform.h"
#include "windows/Tthaikeyform.h"

namespace quenra {
namespace {

// Drives the application's windows, its exception display and its message boxes through real Qt
// events. The window test builds the forms, reaches them through their global pointers and
// destroys them again. The exception test sends events to an object that throws, and collects the
// messages the application displays. The message box tests clear the dialog provider so that a
// real box opens, and queue a zero-delay timer before each blocking call. The timer fires inside
// the box's own event loop, where it records what is on screen and then answers; only after that
// does the call return a result to compare.
TEST(StartUp, CreatesTheSevenWindowsAndClosingOneOnlyHidesIt) {
    ResetAppState();
    CreateForms();
    ASSERT_NE(Form1, nullptr);
    const QList<QWidget*> windows = {Form1,        searchform, copyrightform, thaikeyform,
                                     thaikeybform, exitform,   altform};
    for (QWidget* w : windows) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    }
    // The find window's creation handler already saw the main window's font.
    EXPECT_EQ(searchform->Edit1->font(), Form1->Memo1->font());
    // Kept so that the global can be compared after the close: it must still point to the same
    // window object, now hidden.
    Tsearchform* const find = searchform;
    find->show();
    find->close();
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(searchform, find);
    DestroyForms();
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(altform, nullptr);
}

// Throws a different kind of exception for each of three user event types: a standard exception
// with a message, a plain int, and an out-of-memory error. Other events take the normal path.
class Thrower : public QObject {
  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("disk on fire");
        if (e->type() == QEvent::User + 1) throw 42;
        if (e->type() == QEvent::User + 2) throw std::bad_alloc();
        return QObject::event(e);
    }
};

TEST(StartUp, AnExceptionInAHandlerIsShownAndTheProgramGoesOn) {
    // sendEvent delivers through the application object, so the test means nothing unless that
    // object is a TApplication.
    auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    QStringList shown;
    // The handler is shared static state, and its replacement captures the local list by
    // reference. The saved copy must therefore go back before this test returns.
    auto saved = TApplication::ExceptionDisplay();
    TApplication::ExceptionDisplay() = [&](const QString& m) { shown << m; };
    Thrower thrower;
    QEvent first(QEvent::User);
    QEvent second(QEvent::Type(QEvent::User + 1));
    QEvent third(QEvent::Type(QEvent::User + 2));
    QCoreApplication::sendEvent(&thrower, &first);
    // An int carries no message text, so this one is expected to display as an empty string.
    QCoreApplication::sendEvent(&thrower, &second);
    QCoreApplication::sendEvent(&thrower, &third);
    TApplication::ExceptionDisplay() = saved;
    // Memory running out is told in words, not as the exception's name.
    EXPECT_EQ(shown, QStringList({"disk on fire", "",
                                  "There was not enough memory to finish the last command, and "
                                  "it was stopped.\nThe text stays in the editor; saving it now "
                                  "is a good idea."}));
}

TEST(MessageBoxes, AskYesNoAnswersYesOnEnterAndNoOnEscape) {
    SetDialogProvider(nullptr);
    struct Row {
        int key;
        int result;
    } rows[] = {{Qt::Key_Return, kButtonYes}, {Qt::Key_Escape, kButtonNo}};
    for (const Row& row : rows) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        // Queued first because AskYesNo blocks until the box is answered.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            title = box->windowTitle() + "|" + box->text();
            // Sent straight to the box, so the result does not depend on which widget has the
            // keyboard focus.
            QKeyEvent press(QEvent::KeyPress, row.key, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
        });
        EXPECT_EQ(AskYesNo("Exit OK?", "confirm"), row.result) << row.key;
        EXPECT_EQ(icon, QMessageBox::Information);
        EXPECT_EQ(title, "confirm|Exit OK?");
    }
}

TEST(MessageBoxes, SaveQuestionOffersSaveDontSaveAndCancel) {
    SetDialogProvider(nullptr);
    using Act = std::function<void(QMessageBox&)>;
    // The key code is captured by value, since the returned function outlives this call.
    const auto key = [](int k) {
        return [k](QMessageBox& box) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
            QApplication::sendEvent(&box, &press);
        };
    };
    const auto click = [](QMessageBox::StandardButton which) {
        return [which](QMessageBox& box) { box.button(which)->click(); };
    };
    struct Row {
        const char* name;
        Act act;
        // Escape, the close box and the Cancel button must all give the same answer.
        int result;
    } rows[] = {
        {"Enter takes the default", key(Qt::Key_Return), kButtonSave},
        {"Escape", key(Qt::Key_Escape), kButtonCancel},
        {"the close box", [](QMessageBox& box) { box.close(); }, kButtonCancel},
        {"Save", click(QMessageBox::Save), kButtonSave},
        {"Don't Save", click(QMessageBox::Discard), kButtonDiscard},
        {"Cancel", click(QMessageBox::Cancel), kButtonCancel},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QStringList buttons;
            // Drops the access-key marker, so "&Save" compares as "Save"; the button's own text is
            // untouched.
            for (QAbstractButton* button : box->buttons()) buttons << button->text().remove('&');
            // Button order varies with the platform's style; sorting makes the joined text the
            // same everywhere.
            buttons.sort();
            seen << box->windowTitle() << box->text() << buttons.join('|');
            // Comes last because it dismisses the box; the texts have to be read before that.
            row.act(*box);
        });
        EXPECT_EQ(AskSaveDiscardCancel("Save file?", "confirm"), row.result);
        EXPECT_EQ(seen, QStringList({"confirm", "Save file?", "Cancel|Don't Save|Save"}));
    }
}

TEST(MessageBoxes, ShowErrorIsACriticalBoxWithOk) {
    SetDialogProvider(nullptr);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        // Title, text and button count in one string: the final 1 in the expected value proves OK
        // stands alone, and Escape must still dismiss such a box for ShowError to return.
        seen =
            box->windowTitle() + "|" + box->text() + "|" + QString::number(box->buttons().size());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
    ShowError("can't file open", "ERROR");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(seen, "ERROR|can't file open|1");
}

}  // namespace
}  // namespace quenra

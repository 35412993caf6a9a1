// The running program for the tests of the screen keyboard, the accent pads, the font command,
// the launchers and the commands that show the auxiliary windows.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "windows/AppState.h"
#include "ByteFiles.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "MainWindowFixture.h"
#include "desktop/ProjectInfo.h"
#include "windows/TForm1.h"
#include "adapters/LineEditControl.h"
#include "adapters/PlainTextEditControl.h"
#include "windows/FormGeometry.h"
#include "windows/Taccent2form.h"
#include "windows/Taccentform.h"
#include "windows/Taltform.h"
#include "windows/Tcopyrightform.h"
#include "windows/Tsearchform.h"
#include "windows/Tthaikeybform.h"
#include "windows/Tthaikeyform.h"
#include "ime/AccentPadGrid.h"
#include "ime/AccentPadPicture.h"
#include "ime/Romanized.h"
#include "ime/ScreenKeyboard.h"
#include "platform/DesktopEntry.h"
#include "platform/Platform.h"
#include "search/SearchRequest.h"
#include "settings/FontRecord.h"
#include "widgets/KeyPictures.h"

namespace quenra {

// The questions are the real message boxes: some tests answer them as the user does.
class WindowCommandsTest : public test::MainWindowFixture {
  protected:
    WindowCommandsTest() : MainWindowFixture(Questions::RealDialogs) {}

    static std::u16string MemoText() { return Form1->Memo().Text(); }
    static void SetMemo(std::u16string_view text, Position selStart, Position selLength = 0) {
        Memo().SetText(text);
        Memo().SetSelStart(selStart);
        Memo().SetSelLength(selLength);
    }
    QString FontFile() const { return dir.path() + "/fontedit.dat"; }
    // Gives a text box the keyboard focus as the user does: its window comes to the front first.
    static void FocusBox(QWidget* box) {
        QWidget* window = box->window();
        window->show();
        window->activateWindow();
        // Not qWaitForWindowActive: it counts the window as active while a tool window it owns is.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
    }
};

}  // namespace quenra

// The running program for the file command tests, with the helpers they share: a file in
// EUC-JP long enough to be told from Shift_JIS, and the save window driven once it is up.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>


#include "ByteFiles.h"
#include "MainWindowFixture.h"
#include "SpecialFiles.h"
#include "TimeLimit.h"
#include "settings/Preferences.h"
#include "settings/SettingsFile.h"

#include "windows/AppState.h"
#include "DialogAnswers.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "desktop/RecentFiles.h"
#include "desktop/SettingsPaths.h"
#include "desktop/StatusBarProgress.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "documents/CurrentFile.h"
#include "documents/DocumentFiles.h"
#include "files/TextFormat.h"
#include "files/TextPieces.h"
#include "windows/Texitform.h"
#include "windows/Tsaveform.h"

namespace quenra {

// Long enough to be told from Shift_JIS: hiragana A I, CR LF, U.
inline constexpr char kEucFixture[] = "\xA4\xA2\xA4\xA4\r\n\xA4\xA6";

// Runs `act` on the save window once it is up and modal (another modal window may still be
// closing when this is armed).
inline void OnSaveWindow(std::function<void(Tsaveform&)> act, int triesLeft = 50) {
    QTimer::singleShot(triesLeft == 50 ? 0 : 20, [act, triesLeft] {
        auto* window = qobject_cast<Tsaveform*>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            act(*window);
        } else if (triesLeft > 0) {
            OnSaveWindow(act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "the save window did not come up";
        }
    });
}

class FileCommandsTest : public test::MainWindowFixture {
  protected:
    // The text as the widget holds it, a final empty line included.
    static std::u16string MemoText() { return Form1->Memo1->toPlainText().toStdU16String(); }
    static QString Panel(int i) { return Form1->StatusPanel(i)->text(); }
    // A text typed by the user: on screen and modified.
    static void Typed(std::u16string_view text) {
        Memo().SetText(text);
        Form1->Memo1->document()->setModified(true);
    }
    // Opens `name` from the fixture folder as the user would, with nothing unsaved.
    void Open(const QString& name) {
        answers.files.push_back(Path(name));
        Form1->opentextfile1Click();
        ASSERT_EQ(CurrentFileName, QFile::encodeName(Path(name)).toStdString());
        answers.shown.clear();
    }
};

}  // namespace quenra

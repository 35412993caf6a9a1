// The running program for a test: its seven windows as it creates them, its settings files in a
// temporary folder of its own, and its questions and file dialogs answered by `answers` (or, for a
// test that drives the real message boxes, shown as they are).  A test fixture derives from it
// and, when it needs more, calls MainWindowFixture::SetUp() first.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QString>
#include <QTemporaryDir>

#include "windows/AppState.h"
#include "DialogAnswers.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"

namespace quenra::test {

class MainWindowFixture : public ::testing::Test {
  protected:
    enum class Questions { Answered, RealDialogs };
    explicit MainWindowFixture(Questions questions = Questions::Answered) : questions_(questions) {}

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetAppState();
        SetDialogProvider(questions_ == Questions::Answered ? &answers : nullptr);
        CreateWindows();
    }
    // The windows, with the settings in the test's folder (after the windows: the main window
    // sets the folder from the executable's place); for a start again within a test too.
    void CreateWindows() {
        CreateForms();
        ProgramDir = QFile::encodeName(dir.path() + "/").toStdString();
    }
    void TearDown() override {
        SetDialogProvider(nullptr);
        if (Form1) Form1->DestroyAccentPad();
        DestroyForms();
        ResetAppState();
    }

    static PlainTextEditControl& Memo() { return Form1->Memo(); }
    // A file in the settings folder.
    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Answers answers;

  private:
    Questions questions_;
};

// Ctrl+Alt with a key that is no command.  Windows sends such a combination with its character
// only where the layout has an AltGr character on the key (AltGr arrives as Ctrl+Alt there), so
// a combination that is none comes without text; elsewhere it comes as Qt's test events make it.
inline void CtrlAltClick(QWidget* widget, Qt::Key key) {
#ifdef _WIN32
    QTest::sendKeyEvent(QTest::Click, widget, key, QString(), Qt::ControlModifier | Qt::AltModifier);
#else
    QTest::keyClick(widget, key, Qt::ControlModifier | Qt::AltModifier);
#endif
}

}  // namespace quenra::test

// The running program for a test: its seven windows as it creates them, its settings files in a
// temporary folder of its own, and its questions and file dialogs answered by `answers` (or, for a
// test that drives the real message boxes, shown as they are).  A test fixture derives from it
// and, when it needs more, calls MainWindowFixture::SetUp() first.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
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

}  // namespace quenra::test

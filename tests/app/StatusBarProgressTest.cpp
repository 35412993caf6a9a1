// The progress of long work in the status bar: shown only when the work takes a while, stopped by
// its button or Escape, and holding back every other input meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "windows/AppState.h"
#include "desktop/StatusBarProgress.h"
#include "windows/TForm1.h"

namespace quenra {
namespace {

class StatusBarProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAppState();
        form.FormCreate();
        form.nonIME1Click();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.Memo1->setFocus();
    }
    void TearDown() override { ResetAppState(); }
    // Waits past the progress's look interval, so that its next report looks again.
    static void Later() { QTest::qWait(120); }
    TForm1 form;
};

TEST_F(StatusBarProgressTest, ShortWorkShowsNothingAndHoldsNothingBack) {
    StatusBarProgress progress(form, QStringLiteral("reading"), true, 60'000);
    EXPECT_TRUE(progress.Report(10, 100));
    EXPECT_FALSE(progress.Shown());
    QTest::keyClicks(form.Memo1, "ab");
    EXPECT_EQ(form.Memo1->toPlainText(), "ab");
}

TEST_F(StatusBarProgressTest, LongWorkShowsTheBarAndHoldsBackInputUntilCancelled) {
    {
        StatusBarProgress progress(form, QStringLiteral("reading"), true, 0);
        EXPECT_TRUE(progress.Report(250, 1000));
        ASSERT_TRUE(progress.Shown());
        EXPECT_EQ(progress.Bar()->value(), 250);
        ASSERT_NE(progress.CancelButton(), nullptr);
        EXPECT_TRUE(progress.CancelButton()->isVisible());

        // Typing, shortcuts and closing do nothing while the work runs.
        QTest::keyClicks(form.Memo1, "xy");
        QTest::keyClick(form.Memo1, Qt::Key_N, Qt::ControlModifier);
        form.close();
        Later();
        EXPECT_TRUE(progress.Report(500, 1000));
        EXPECT_EQ(form.Memo1->toPlainText(), "");
        EXPECT_TRUE(form.isVisible());

        // An unknown total gives a busy bar.
        Later();
        EXPECT_TRUE(progress.Report(600, 0));
        EXPECT_EQ(progress.Bar()->maximum(), 0);

        // Escape stops the work.
        QTest::keyClick(form.Memo1, Qt::Key_Escape);
        EXPECT_FALSE(progress.Report(700, 1000));
    }
    // Gone with the work: typing reaches the text again.
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("ProgressPanel")), nullptr);
    QTest::keyClicks(form.Memo1, "ok");
    EXPECT_EQ(form.Memo1->toPlainText(), "ok");

    // The button stops it too; work that cannot stop has none.
    StatusBarProgress cancellable(form, QStringLiteral("writing"), true, 0);
    cancellable.Report(1, 2);
    QTest::mouseClick(cancellable.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(cancellable.Report(2, 2));
    StatusBarProgress fixed(form, QStringLiteral("writing"), false, 0);
    fixed.Report(1, 2);
    EXPECT_EQ(fixed.CancelButton(), nullptr);
    QTest::keyClick(form.Memo1, Qt::Key_Escape);
    Later();
    EXPECT_TRUE(fixed.Report(2, 2));
}

}  // namespace
}  // namespace quenra

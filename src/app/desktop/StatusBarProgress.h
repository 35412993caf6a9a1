// The progress of long work in the main window's status bar: what is being done, a bar and a
// Cancel button, shown once the work has taken longer than half a second.  While it shows, the
// windows repaint and the user can stop the work (the button, or Escape), but nothing else the
// user does reaches the program: no typing, clicks, shortcuts, drops or close.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include "editing/WorkProgress.h"

class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QWidget;

namespace quenra {

class StatusBarProgress final : public QObject, public WorkProgress {
    Q_OBJECT

  public:
    static constexpr int kShowAfterMs = 500;
    // A delay of this value stands for the process-wide one (DefaultShowAfterMs).
    static constexpr int kDefaultDelay = -1;

    // `what` says what is being done ("reading notes.txt"); without `cancellable` the bar shows
    // no Cancel button and Report never asks to stop.
    StatusBarProgress(QMainWindow& window, const QString& what, bool cancellable = true,
                      int showAfterMs = kDefaultDelay);

    // The delay of every progress made without one: kShowAfterMs, unless a test has set another
    // (0 shows the bar at the first report, so that a test can press its Cancel at once).
    static int DefaultShowAfterMs();
    static void SetDefaultShowAfterMs(int ms);
    ~StatusBarProgress() override;
    StatusBarProgress(const StatusBarProgress&) = delete;
    StatusBarProgress& operator=(const StatusBarProgress&) = delete;

    bool Report(std::int64_t done, std::int64_t total) override;

    // As the Cancel button does.
    void Cancel();
    bool Cancelled() const { return cancelled_; }
    bool Shown() const { return panel_ != nullptr; }
    QProgressBar* Bar() const { return bar_; }
    QPushButton* CancelButton() const { return cancel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Show();

    QMainWindow& window_;
    QString what_;
    bool cancellable_;
    int showAfterMs_;
    bool cancelled_ = false;
    QElapsedTimer clock_;
    qint64 lastLook_ = -1;
    QPointer<QWidget> panel_;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace quenra

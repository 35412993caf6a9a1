#include "desktop/StatusBarProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace quenra {

namespace {

// How often the work stops to repaint and to look for the user's Cancel: often enough to feel
// live, seldom enough to cost nothing next to the work.
constexpr qint64 kLookEveryMs = 100;

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
        case QEvent::TabletPress:
        case QEvent::TouchBegin:
            return true;
        default:
            return false;
    }
}

int defaultShowAfterMs = StatusBarProgress::kShowAfterMs;

}  // namespace

int StatusBarProgress::DefaultShowAfterMs() {
    return defaultShowAfterMs;
}

void StatusBarProgress::SetDefaultShowAfterMs(int ms) {
    defaultShowAfterMs = ms < 0 ? kShowAfterMs : ms;
}

StatusBarProgress::StatusBarProgress(QMainWindow& window, const QString& what, bool cancellable,
                                     int showAfterMs)
    : window_(window),
      what_(what),
      cancellable_(cancellable),
      showAfterMs_(showAfterMs == kDefaultDelay ? defaultShowAfterMs : showAfterMs) {
    clock_.start();
}

StatusBarProgress::~StatusBarProgress() {
    if (panel_) {
        QApplication::instance()->removeEventFilter(this);
        window_.statusBar()->removeWidget(panel_);
        delete panel_;
    }
}

void StatusBarProgress::Show() {
    auto* panel = new QWidget(window_.statusBar());
    panel->setObjectName(QStringLiteral("ProgressPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(what_, panel);
    bar_ = new QProgressBar(panel);
    bar_->setObjectName(QStringLiteral("ProgressBar"));
    bar_->setRange(0, 1000);
    bar_->setValue(0);
    row->addWidget(label);
    row->addWidget(bar_, 1);
    if (cancellable_) {
        cancel_ = new QPushButton(QStringLiteral("Cancel"), panel);
        cancel_->setObjectName(QStringLiteral("ProgressCancel"));
        cancel_->setToolTip(QStringLiteral("Stop (Escape)"));
        connect(cancel_, &QPushButton::clicked, this, &StatusBarProgress::Cancel);
        row->addWidget(cancel_);
    }
    window_.statusBar()->addPermanentWidget(panel, 1);
    panel_ = panel;
    QApplication::instance()->installEventFilter(this);
}

bool StatusBarProgress::Report(std::int64_t done, std::int64_t total) {
    const qint64 now = clock_.elapsed();
    if (lastLook_ >= 0 && now - lastLook_ < kLookEveryMs) return !cancelled_;
    if (!panel_ && now < showAfterMs_) return true;
    lastLook_ = now;
    if (!panel_) Show();
    if (total > 0) {
        bar_->setRange(0, 1000);
        bar_->setValue(int(std::min<std::int64_t>(1000, done * 1000 / total)));
    } else {
        bar_->setRange(0, 0);  // how much is left is not known: a busy bar
    }
    QApplication::processEvents();
    return !cancelled_;
}

void StatusBarProgress::Cancel() {
    if (cancellable_) cancelled_ = true;
}

bool StatusBarProgress::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && watched == &window_) {
        // Closing waits for the work; the user may stop it first.
        event->ignore();
        return true;
    }
    // Input reaches the window system's windows first, which hand it on to their widgets: it is
    // held back there, where its target is known.
    if (!IsUserInput(type) || !watched->isWidgetType()) return false;
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        Cancel();
        return true;
    }
    // The Cancel button alone takes the pointer and its own keys.
    if (cancel_ && watched == cancel_ && type != QEvent::Shortcut) return false;
    return true;
}

}  // namespace quenra

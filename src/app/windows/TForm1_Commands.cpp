// The commands desktop users expect of an editor, around the designed ones: standard shortcuts,
// undo and redo, replace, the recent-files menu, files dropped on the window, and a window that
// starts where it can be seen.
#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "desktop/AccessKeys.h"
#include "windows/Forms.h"
#include "desktop/StandardShortcuts.h"
#include "desktop/RecentFiles.h"
#include "windows/TForm1.h"
#include "documents/DocumentFiles.h"
#include "windows/Tsearchform.h"

namespace quenra {

namespace {

// The local files a drag carries; empty when it carries none (text, web links).
QStringList DraggedFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}

}  // namespace

void TForm1::BuildStandardCommands() {
    const auto bind = [](QAction* action, ShortcutCommand command) {
        action->setShortcuts(ShortcutsFor(command));
        // Shortcuts of the menu bar's own commands work while its menus are closed.
        action->setShortcutContext(Qt::WindowShortcut);
    };
    bind(newfile1, ShortcutCommand::New);
    bind(opentextfile1, ShortcutCommand::Open);
    bind(overwritesavefileUTF81, ShortcutCommand::Save);
    bind(savefile1, ShortcutCommand::SaveAs);
    bind(find1, ShortcutCommand::Find);
    bind(NextFind1, ShortcutCommand::FindNext);
    bind(FindPrevious1, ShortcutCommand::FindPrevious);
    bind(replace1, ShortcutCommand::Replace);
    bind(undo1, ShortcutCommand::Undo);
    bind(redo1, ShortcutCommand::Redo);
    bind(exit1, ShortcutCommand::Quit);
    bind(ShortCutMap1, ShortcutCommand::Help);
    bind(newwindow1, ShortcutCommand::NewWindow);
    bind(print1, ShortcutCommand::Print);
#ifndef QUENRA_HAVE_PRINT
    // Built without print support (the Windows build): the PDF export is the way to paper.
    print1->setEnabled(false);
#endif
    // Shown in the edit menu; Memo1 itself answers the keys, through the same clipboard, so the
    // items take them only while their menu is open.
    const auto show = [](QAction* action, ShortcutCommand command) {
        action->setShortcuts(ShortcutsFor(command));
        action->setShortcutContext(Qt::WidgetShortcut);
    };
    show(cut1, ShortcutCommand::Cut);
    show(copy1, ShortcutCommand::Copy);
    show(paste1, ShortcutCommand::Paste);
    show(selectall1, ShortcutCommand::SelectAll);

    undo1->setEnabled(false);
    redo1->setEnabled(false);
    connect(Memo1, &QPlainTextEdit::undoAvailable, undo1, &QAction::setEnabled);
    connect(Memo1, &QPlainTextEdit::redoAvailable, redo1, &QAction::setEnabled);

    RecentMenu = new QMenu(this);
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    recentfiles1->setMenu(RecentMenu);
    RebuildRecentMenu();

    setAcceptDrops(true);
}

void TForm1::undo1Click() {
    Memo1->undo();
    Memo1KeyUp();
}

void TForm1::redo1Click() {
    Memo1->redo();
    Memo1KeyUp();
}

void TForm1::replace1Click() {
    find1Click();
    if (!searchform || !searchform->isVisible()) return;
    // A replace mode, so that the replacement box takes what the user types next.
    if (searchform->ComboBox1->currentIndex() == 0) searchform->ComboBox1->setCurrentIndex(1);
    searchform->Edit2->setEnabled(true);
    searchform->Edit2->setFocus();
    searchform->Edit2->selectAll();
}

// --- recent files ---

void TForm1::RebuildRecentMenu() {
    RecentMenu->clear();
    const QStringList& files = recent_->Files();
    for (int i = 0; i < int(files.size()); ++i) {
        const QString name = files.at(i);
        // "&1" .. "&9", then "1&0": the number is the item's access key.
        const QString number = i < 9 ? QStringLiteral("&%1").arg(i + 1) : QStringLiteral("1&0");
        QString shown = QDir::toNativeSeparators(name);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* action = new QAction(number + QLatin1Char(' ') + shown, RecentMenu);
        action->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        action->setData(name);
        connect(action, &QAction::triggered, this,
                [this, name] { documents_->OpenRecentFile(name); });
        RecentMenu->addAction(action);
    }
    recentfiles1->setEnabled(!files.isEmpty());
}

// --- drops ---

bool TForm1::HandleFileDrag(QDropEvent* event, bool drop) {
    const QStringList files = DraggedFiles(event->mimeData());
    if (files.isEmpty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (drop) {
        // The questions and the reading wait until the drag has ended on both sides.
        const QString name = files.front();
        QTimer::singleShot(0, this, [this, name] { documents_->OpenDroppedFile(name); });
    }
    return true;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!HandleFileDrag(event, false)) QMainWindow::dragEnterEvent(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    if (!HandleFileDrag(event, false)) QMainWindow::dragMoveEvent(event);
}

void TForm1::dropEvent(QDropEvent* event) {
    if (!HandleFileDrag(event, true)) QMainWindow::dropEvent(event);
}

// --- where the window starts ---

void TForm1::FitOnScreen(bool firstStart) {
    // The screen the window's middle is on; when it is on none, the primary screen.
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect bounds(pos(), size());  // the frame's corner and the inner size, as stored
    if (firstStart) {
        // Every menu of the bar in sight, none behind the overflow chevron.
        bounds.setWidth(std::max(bounds.width(), MainMenu1->sizeHint().width()));
    }
    // Whole within the screen's free area, the frame included once it is known.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect room = screen->availableGeometry().adjusted(0, 0, -frame.width(), -frame.height());
    bounds.setWidth(std::min(bounds.width(), room.width()));
    bounds.setHeight(std::min(bounds.height(), room.height()));
    if (bounds.right() > room.right()) bounds.moveRight(room.right());
    if (bounds.bottom() > room.bottom()) bounds.moveBottom(room.bottom());
    if (bounds.left() < room.left()) bounds.moveLeft(room.left());
    if (bounds.top() < room.top()) bounds.moveTop(room.top());
    move(bounds.topLeft());
    resize(bounds.size());
}

}  // namespace quenra

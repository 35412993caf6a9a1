// The keyboard shortcuts of the main window's commands, taken from the platform's standard keys
// so that each is the one its desktop users know, with the few additions those users also expect
// (Ctrl+Y and Ctrl+Shift+Z for redo on every platform).  The menus and the shortcut map window
// both read them from here.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QStringList>

namespace quenra {

enum class ShortcutCommand {
    New,
    NewWindow,
    Open,
    Save,    // over write save, or the save window when the text has no file yet
    SaveAs,  // the save window
    Find,
    FindNext,
    FindPrevious,
    Replace,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    Print,
    Quit,
    Help,  // the shortcut map
    GoToLine,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    CharacterInfo,  // the window that tells about the character at the caret
};

// The keys of a command, the one shown in its menu first.  Never empty.
QList<QKeySequence> ShortcutsFor(ShortcutCommand command);

// The shortcut map's lines for these commands, after the four access-key lines: each command's
// keys as the platform writes them, then the menu item it runs.
QStringList ShortcutMapLines();

}  // namespace quenra

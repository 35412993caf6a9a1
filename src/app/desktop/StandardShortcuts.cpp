/*
 * Keeps one table of commands from which both the key lists and the lines of the shortcut map are
 * made, so the two agree. ShortcutsFor starts with the platform's standard keys, drops those that
 * another row names as an extra key, and then adds the command's own extras. Giving a row a new
 * extra key can therefore take a standard key away from a different command. ShortcutMapLines goes
 * through the same function and shows the keys as they end up.
 */
#include "desktop/StandardShortcuts.h"

#include <iterator>

namespace quenra {

namespace {

// One command's keys and description. Unused places in `extra` hold kNone; a third extra key needs
// a longer array.
struct ShortcutRow {
    ShortcutCommand command;
    // UnknownKey stands for a command without a standard key, whose keys then all come from
    // `extra`.
    QKeySequence::StandardKey standard;
    // Keys the command has on every platform besides the standard ones (some platforms have
    // no standard key for a command at all).
    QKeyCombination extra[2];
    // What the shortcut map says the keys do.
    const char* does;
};

// Default-constructed, so it equals no real key; loops over `extra` must skip it before making a
// sequence.
constexpr QKeyCombination kNone{};

// clang-format off
const ShortcutRow kRows[] = {
    {ShortcutCommand::New,       QKeySequence::New,          {kNone, kNone},                                    "new"},
    {ShortcutCommand::NewWindow, QKeySequence::UnknownKey,   {Qt::CTRL | Qt::SHIFT | Qt::Key_N, kNone},         "new window"},
    {ShortcutCommand::Open,      QKeySequence::Open,         {kNone, kNone},                                    "open text file"},
    {ShortcutCommand::Save,      QKeySequence::Save,         {kNone, kNone},                                    "over write save file"},
    {ShortcutCommand::SaveAs,    QKeySequence::SaveAs,       {Qt::CTRL | Qt::SHIFT | Qt::Key_S, kNone},         "save file"},
    {ShortcutCommand::Find,      QKeySequence::Find,         {kNone, kNone},                                    "find / replace"},
    {ShortcutCommand::FindNext,  QKeySequence::FindNext,     {Qt::Key_F3, kNone},                               "FindNext/Replace"},
    {ShortcutCommand::FindPrevious, QKeySequence::FindPrevious, {Qt::SHIFT | Qt::Key_F3, kNone},                "find previous"},
    {ShortcutCommand::Replace,   QKeySequence::Replace,      {Qt::CTRL | Qt::Key_H, kNone},                     "replace"},
    {ShortcutCommand::Undo,      QKeySequence::Undo,         {kNone, kNone},                                    "undo"},
    {ShortcutCommand::Redo,      QKeySequence::Redo,         {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}, "redo"},
    {ShortcutCommand::Cut,       QKeySequence::Cut,          {kNone, kNone},                                    "Cut"},
    {ShortcutCommand::Copy,      QKeySequence::Copy,         {kNone, kNone},                                    "Copy"},
    {ShortcutCommand::Paste,     QKeySequence::Paste,        {kNone, kNone},                                    "Paste"},
    {ShortcutCommand::SelectAll, QKeySequence::SelectAll,    {kNone, kNone},                                    "Select All"},
    {ShortcutCommand::Print,     QKeySequence::Print,        {Qt::CTRL | Qt::Key_P, kNone},                     "print"},
    {ShortcutCommand::Quit,      QKeySequence::Quit,         {Qt::CTRL | Qt::Key_Q, kNone},                     "exit"},
    {ShortcutCommand::Help,      QKeySequence::HelpContents, {Qt::Key_F1, kNone},                               "Short Cut Map"},
    {ShortcutCommand::GoToLine,  QKeySequence::UnknownKey,   {Qt::CTRL | Qt::Key_G, kNone},                     "go to line"},
    {ShortcutCommand::ZoomIn,    QKeySequence::ZoomIn,       {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal}, "zoom in"},
    {ShortcutCommand::ZoomOut,   QKeySequence::ZoomOut,      {Qt::CTRL | Qt::Key_Minus, kNone},                 "zoom out"},
    {ShortcutCommand::ZoomReset, QKeySequence::UnknownKey,   {Qt::CTRL | Qt::Key_0, kNone},                     "normal size"},
    {ShortcutCommand::CharacterInfo, QKeySequence::UnknownKey, {Qt::CTRL | Qt::Key_I, kNone},                   "character at the caret"},
};
// clang-format on

const ShortcutRow& RowOf(ShortcutCommand command) {
    // The first match wins, so a command should have one row only.
    for (const ShortcutRow& row : kRows)
        if (row.command == command) return row;
    // Keeps the returned reference valid for a command without a row, which then gets the keys of
    // New; a new command needs its own row.
    return kRows[0];
}

// Whether another command names `key` as one of its own: the platform's standard keys give way
// to it (some platforms bind Ctrl+G to find next, which here goes to line), since two actions
// with one key would both be dead.
bool ClaimedByAnother(const ShortcutRow& row, const QKeySequence& key) {
    for (const ShortcutRow& other : kRows) {
        // A row's own extras may repeat its standard keys, and must not count as a claim against
        // them.
        if (other.command == row.command) continue;
        // Only extra keys claim. If a platform binds Ctrl+G to find next, the row of GoToLine
        // makes this true and FindNext loses that key, but it keeps F3 from its own row.
        for (const QKeyCombination extra : other.extra)
            if (extra != kNone && QKeySequence(extra) == key) return true;
    }
    return false;
}

}  // namespace

QList<QKeySequence> ShortcutsFor(ShortcutCommand command) {
    const ShortcutRow& row = RowOf(command);
    QList<QKeySequence> keys = QKeySequence::keyBindings(row.standard);
    // Runs before the extras are added, so those are never filtered: two rows must not name the
    // same extra key.
    keys.removeIf([&row](const QKeySequence& key) { return ClaimedByAnother(row, key); });
    for (const QKeyCombination extra : row.extra) {
        if (extra == kNone) continue;
        const QKeySequence sequence(extra);
        // Skips an extra the platform already supplied. If Redo's standard key is Ctrl+Shift+Z,
        // the list starts with it, gains Ctrl+Y, and does not get Ctrl+Shift+Z twice.
        if (!keys.contains(sequence)) keys << sequence;
    }
    return keys;
}

QStringList ShortcutMapLines() {
    QStringList lines;
    // Lines come out in table order, so moving a row moves its line in the map.
    for (const ShortcutRow& row : kRows) {
        QStringList keys;
        for (const QKeySequence& key : ShortcutsFor(row.command))
            keys << key.toString(QKeySequence::NativeText);
        // Several keys are joined by commas, as in "Ctrl+Shift+N : new window" for a single one.
        // The description is read as Latin-1, so the table's texts must stay within it.
        lines << keys.join(QStringLiteral(", ")) + QStringLiteral(" : ") +
                     QString::fromLatin1(row.does);
    }
    return lines;
}

}  // namespace quenra

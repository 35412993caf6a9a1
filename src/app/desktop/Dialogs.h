// The program's modal questions and dialogs, behind one interface that tests can answer.
// The base class shows the real Qt message boxes and dialogs; a test derives from it and
// overrides what it answers.
#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace quenra {

// Button numbers as the message box reports them.
inline constexpr int kButtonOk = 0;
inline constexpr int kButtonCancel = 1;
inline constexpr int kButtonYes = 2;
inline constexpr int kButtonNo = 3;
inline constexpr int kButtonSave = 4;
inline constexpr int kButtonDiscard = 5;  // "Don't Save"
inline constexpr int kButtonSaveAnyway = 6;
inline constexpr int kButtonReload = 7;
inline constexpr int kButtonKeepMine = 8;
inline constexpr int kButtonSaveAsUtf8 = 9;        // "Save as UTF-8 instead"
inline constexpr int kButtonWriteReferences = 10;  // "Write the characters as &#n;"
inline constexpr int kButtonGoToFirst = 11;        // "Go to the first one"

class DialogProvider {
  public:
    virtual ~DialogProvider() = default;
    // Critical icon, OK button.
    virtual void ShowError(const std::string& message, const std::string& title);
    // Warning icon, OK button: something the user should know that stops nothing.
    virtual void ShowWarning(const std::string& message, const std::string& title);
    // A note that waits for nothing: shown beside the window, not modal and without taking the
    // keyboard, so that typing goes on; it stays until the user closes it.
    virtual void ShowNote(const std::string& message, const std::string& title);
    // Information icon, Yes (default) and No (Escape); returns kButtonYes or kButtonNo.
    virtual int AskYesNo(const std::string& message, const std::string& title);
    // Before unsaved text would be dropped: Save (default), Don't Save, and Cancel (Escape, and
    // the question's close box); returns kButtonSave, kButtonDiscard or kButtonCancel.
    virtual int AskSaveDiscardCancel(const std::string& message, const std::string& title);
    // When another program changed the file of modified text: Reload, Keep mine, and Cancel
    // (default, Escape, and the close box); returns kButtonReload, kButtonKeepMine or
    // kButtonCancel.
    virtual int AskReloadKeepCancel(const std::string& message, const std::string& title);
    // Before a save would write over a change another program made: "Save over it" and Cancel
    // (default, Escape, and the close box), so that Enter writes nothing; returns kButtonSave or
    // kButtonCancel.
    virtual int AskSaveOverCancel(const std::string& message, const std::string& title);
    // Before a save that would change characters or write over bytes that were not read right:
    // Cancel (default, Escape, and the question's close box) and "Save anyway"; returns
    // kButtonCancel or kButtonSaveAnyway.  Enter writes nothing.
    virtual int AskSaveAnyway(const std::string& message, const std::string& title);
    // Before a save in an encoding that cannot hold some of the characters: Cancel (default,
    // Escape, and the close box), "Save anyway", "Save as UTF-8 instead", "Write the characters
    // as &#n;" and "Go to the first one"; returns kButtonCancel, kButtonSaveAnyway,
    // kButtonSaveAsUtf8, kButtonWriteReferences or kButtonGoToFirst.  Enter writes nothing.
    virtual int AskLossySave(const std::string& message, const std::string& title);
    // File dialogs: the chosen path, or nothing when cancelled.
    virtual std::optional<QString> GetOpenFileName(const QString& title, const QString& filter,
                                                   const QString& folder);
    virtual std::optional<QString> GetSaveFileName(const QString& title, const QString& filter,
                                                   const QString& defaultSuffix,
                                                   const QString& initialPath);
    // Font dialog opened on `initial`: the chosen font, or nothing when cancelled.
    virtual std::optional<QFont> GetFont(const QFont& initial);
    // One line of text asked for with `label`, offered as `initial`: the text, or nothing when
    // cancelled.
    virtual std::optional<QString> GetText(const QString& title, const QString& label,
                                           const QString& initial);
};

// A file dialog's filter as this platform's dialog reads it: "*.*" means every file on Windows
// but only names with a dot elsewhere, so there it becomes "*".
QString NativeNameFilter(const QString& filter);

// Swaps the provider (tests); nullptr restores the real one.  Returns the previous one.
DialogProvider* SetDialogProvider(DialogProvider* provider);
// The provider in force.
DialogProvider& Dialogs();

void ShowError(const std::string& message, const std::string& title);
void ShowWarning(const std::string& message, const std::string& title);
void ShowNote(const std::string& message, const std::string& title);
int AskYesNo(const std::string& message, const std::string& title);
int AskSaveDiscardCancel(const std::string& message, const std::string& title);
int AskReloadKeepCancel(const std::string& message, const std::string& title);
int AskSaveOverCancel(const std::string& message, const std::string& title);
int AskSaveAnyway(const std::string& message, const std::string& title);
int AskLossySave(const std::string& message, const std::string& title);

}  // namespace quenra

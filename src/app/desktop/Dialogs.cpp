/*
 * Shows the program's message boxes and its file, font and text dialogs, and turns Qt's results
 * into the kButton numbers or an optional value. The free functions at the end forward to whatever
 * Dialogs() returns at that moment: the provider installed last, or a built-in one when none is.
 * Questions run their own event loop and return only when answered, while a note returns at once.
 * An answer that matches no other button counts as Cancel, or as No for a yes/no question. As with
 * all Qt widgets, calls belong on the GUI thread.
 */
#include "desktop/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "platform/Platform.h"

namespace quenra {

namespace {
// Not owned: nothing here deletes it, so whoever installs a provider keeps it alive until another
// one, or nullptr, replaces it. Null selects the built-in provider.
DialogProvider* current = nullptr;
}  // namespace

// Waits until the box is closed. Both strings are read as UTF-8, here and in the other message
// boxes.
void DialogProvider::ShowError(const std::string& message, const std::string& title) {
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::Ok, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

// Holds the caller up just as ShowError does; a message that must let typing go on belongs in
// ShowNote.
void DialogProvider::ShowWarning(const std::string& message, const std::string& title) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::Ok, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

void DialogProvider::ShowNote(const std::string& message, const std::string& title) {
    // On the heap because show() returns at once: a local box would be destroyed, and vanish, as
    // this method ends.
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromStdString(title),
                                QString::fromStdString(message), QMessageBox::Ok,
                                QApplication::activeWindow());
    // Closing the box frees it; if its parent window is destroyed first, the parent deletes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    // Modality has to be set before show(), as changing it on a visible window has no effect until
    // it is shown again.
    box->setWindowModality(Qt::NonModal);
    box->show();
}

int DialogProvider::AskYesNo(const std::string& message, const std::string& title) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Escape and the close box arrive as No, so only a real Yes returns kButtonYes.
    return box.exec() == QMessageBox::Yes ? kButtonYes : kButtonNo;
}

int DialogProvider::AskSaveDiscardCancel(const std::string& message, const std::string& title) {
    QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                    QString::fromStdString(message),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    // The question comes before opening a file as well as before closing, so the platform's
    // "Close without Saving" would mislead.
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't Save"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // For standard buttons exec() returns the button's own value, so the result can be switched on
    // directly.
    switch (box.exec()) {
        case QMessageBox::Save:
            return kButtonSave;
        case QMessageBox::Discard:
            return kButtonDiscard;
        default:
            return kButtonCancel;
    }
}

int DialogProvider::AskReloadKeepCancel(const std::string& message, const std::string& title) {
    // Starts without standard buttons, since these two answers have texts of their own. The box
    // owns each button added to it, so the pointers stay valid until this method returns.
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* reload = box.addButton(QStringLiteral("Reload"), QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton(QStringLiteral("Keep mine"), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter and Escape both land on Cancel, so a stray key chooses neither Reload nor Keep mine.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // The value exec() returns for a custom button is not one of the standard ones, so the clicked
    // button is compared by pointer instead.
    if (box.clickedButton() == reload) return kButtonReload;
    if (box.clickedButton() == keep) return kButtonKeepMine;
    return kButtonCancel;
}

int DialogProvider::AskSaveOverCancel(const std::string& message, const std::string& title) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* save = box.addButton(QStringLiteral("Save over it"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Answers with the same number as Save in AskSaveDiscardCancel, not with kButtonSaveAnyway;
    // callers must test for that one.
    return box.clickedButton() == save ? kButtonSave : kButtonCancel;
}

int DialogProvider::AskSaveAnyway(const std::string& message, const std::string& title) {
    // Cancel comes from the constructor here, which lets it be named by its standard value below.
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::Cancel,
                    QApplication::activeWindow());
    QPushButton* anyway =
        box.addButton(QStringLiteral("Save anyway"), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == anyway ? kButtonSaveAnyway : kButtonCancel;
}

int DialogProvider::AskLossySave(const std::string& message, const std::string& title) {
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::Cancel,
                    QApplication::activeWindow());
    // Pairs each button with its answer; the order of the rows is also the Tab order, so a new
    // choice needs only a row here. Button texts treat a single "&" as an access-key marker, hence
    // "&&#n;" to show "&#n;".
    const std::pair<QPushButton*, int> choices[] = {
        {box.addButton(QStringLiteral("Save anyway"), QMessageBox::DestructiveRole),
         kButtonSaveAnyway},
        {box.addButton(QStringLiteral("Save as UTF-8 instead"), QMessageBox::AcceptRole),
         kButtonSaveAsUtf8},
        {box.addButton(QStringLiteral("Write the characters as &&#n;"), QMessageBox::AcceptRole),
         kButtonWriteReferences},
        {box.addButton(QStringLiteral("Go to the first one"), QMessageBox::RejectRole),
         kButtonGoToFirst},
    };
    // Cancel stays the default: Enter writes nothing.  Tab goes from it to "Save anyway" and
    // then to the ways out, in the order they are named, wherever the style lays them out.
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    QWidget* previous = box.button(QMessageBox::Cancel);
    for (const auto& [button, answer] : choices) {
        // An auto-default button becomes the default one when it gets the focus. Switching this
        // off leaves Cancel the default while Tab moves through the others.
        button->setAutoDefault(false);
        // Links each button to the one before it, starting from Cancel, so the chain follows the
        // table.
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
    box.exec();
    for (const auto& [button, answer] : choices)
        if (box.clickedButton() == button) return answer;
    // Reached for Cancel, Escape and the close box, none of which is in the table.
    return kButtonCancel;
}

QString NativeNameFilter(const QString& filter) {
    QString native = filter;
    // Matches only the exact text "(*.*)": where the pattern is "*", "All files (*.*)" becomes
    // "All files (*)", but "(*.txt *.*)" stays as it is.
    native.replace(QStringLiteral("(*.*)"),
                   QLatin1Char('(') + QLatin1String(platform::kEveryFilePattern) + QLatin1Char(')'));
    return native;
}

std::optional<QString> DialogProvider::GetOpenFileName(const QString& title,
                                                       const QString& filter,
                                                       const QString& folder) {
    const QString name = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder,
                                                      NativeNameFilter(filter));
    // Qt reports a cancelled dialog as an empty name.
    if (name.isEmpty()) return std::nullopt;
    return name;
}

std::optional<QString> DialogProvider::GetSaveFileName(const QString& title, const QString& filter,
                                                       const QString& defaultSuffix,
                                                       const QString& initialPath) {
    // Built as an object because the static getSaveFileName takes no default suffix.
    QFileDialog dialog(QApplication::activeWindow(), title, initialPath, NativeNameFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only to a name typed without a suffix: with "txt", "letter" becomes "letter.txt".
    dialog.setDefaultSuffix(defaultSuffix);
    // The check for an empty list must come before front(), which needs at least one element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QFont> DialogProvider::GetFont(const QFont& initial) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
    // On cancel Qt hands back `initial`, so only the flag tells that from choosing the same font
    // again.
    if (!ok) return std::nullopt;
    return font;
}

std::optional<QString> DialogProvider::GetText(const QString& title, const QString& label,
                                               const QString& initial) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("TextQuestion"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(initial);
    // An accepted empty line returns an empty string, which callers can tell from the nothing of a
    // cancelled dialog.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

// Passing the returned pointer back later restores the earlier state, null included, so
// replacements can be nested.
DialogProvider* SetDialogProvider(DialogProvider* provider) {
    DialogProvider* previous = current;
    current = provider;
    return previous;
}

// Call this for each question rather than keeping the reference, which would miss a later swap.
// The built-in provider is made on the first call and lasts until the program ends.
DialogProvider& Dialogs() {
    static DialogProvider real;
    return current ? *current : real;
}

// This and the wrappers below look the provider up on every call, so a swap takes effect for
// existing callers at once.
void ShowError(const std::string& message, const std::string& title) {
    Dialogs().ShowError(message, title);
}

void ShowWarning(const std::string& message, const std::string& title) {
    Dialogs().ShowWarning(message, title);
}

void ShowNote(const std::string& message, const std::string& title) {
    Dialogs().ShowNote(message, title);
}

int AskYesNo(const std::string& message, const std::string& title) {
    return Dialogs().AskYesNo(message, title);
}

int AskSaveDiscardCancel(const std::string& message, const std::string& title) {
    return Dialogs().AskSaveDiscardCancel(message, title);
}

int AskReloadKeepCancel(const std::string& message, const std::string& title) {
    return Dialogs().AskReloadKeepCancel(message, title);
}

int AskSaveOverCancel(const std::string& message, const std::string& title) {
    return Dialogs().AskSaveOverCancel(message, title);
}

int AskSaveAnyway(const std::string& message, const std::string& title) {
    return Dialogs().AskSaveAnyway(message, title);
}

int AskLossySave(const std::string& message, const std::string& title) {
    return Dialogs().AskLossySave(message, title);
}

}  // namespace quenra

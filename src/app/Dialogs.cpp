/*
 * Calls to the free functions go to the installed provider, or to the shared Qt one while none is
 * set. The Qt provider opens a modal box over the active window and blocks until it is answered.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace quenra {

namespace {

class QtDialogProvider final : public DialogProvider {
public:
    void ShowError(const std::string& message, const std::string& title) override {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title),
                        QString::fromStdString(message), QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        box.exec();
    }

    int AskYesNo(const std::string& message, const std::string& title) override {
        QMessageBox box(QMessageBox::Information, QString::fromStdString(title),
                        QString::fromStdString(message), QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        // exec() returns Qt's own button value, which is not the number callers compare with.
        return box.exec() == QMessageBox::Yes ? kButtonYes : kButtonNo;
    }
};

// Not owned: whoever installs a provider keeps it alive until it is swapped out.
DialogProvider* current = nullptr;

}  // namespace

DialogProvider& QtDialogs() {
    static QtDialogProvider provider;
    return provider;
}

// The result is null if none was installed; passing it back restores the earlier state either way.
DialogProvider* SetDialogProvider(DialogProvider* provider) {
    DialogProvider* previous = current;
    current = provider;
    return previous;
}

void ShowError(const std::string& message, const std::string& title) {
    (current ? *current : QtDialogs()).ShowError(message, title);
}

int AskYesNo(const std::string& message, const std::string& title) {
    return (current ? *current : QtDialogs()).AskYesNo(message, title);
}

}  // namespace quenra

// Exit window.
#include "windows/Texitform.h"

#include "windows/AppState.h"

namespace quenra {

Texitform::Texitform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("exitform"));
    setWindowTitle(QStringLiteral("Confirm"));
    setModal(true);
    resize(408, 96);

    // "&&" shows one ampersand instead of making the next letter an access key.
    Button1 = new QPushButton(QStringLiteral("Save && Exit"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(12, 32, 101, 25);
    Button2 = new QPushButton(QStringLiteral("No Save && Exit"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(128, 32, 149, 25);
    Button3 = new QPushButton(QStringLiteral("Cancel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(292, 32, 85, 25);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);

    connect(Button1, &QPushButton::clicked, this, &Texitform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Texitform::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Texitform::Button3Click);
}

// The two exits end the window with accept(): close() would go through reject() and turn the
// answer into a cancel.
void Texitform::Button1Click() {
    ExitChoice = 1;
    accept();
}

void Texitform::Button2Click() {
    ExitChoice = 2;
    accept();
}

void Texitform::Button3Click() {
    reject();
}

void Texitform::reject() {
    ExitChoice = 0;
    QDialog::reject();
}

}  // namespace quenra

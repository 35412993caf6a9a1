// Save window.
#include "forms/Tsaveform.h"

#include "AppState.h"
#include "Dialogs.h"

namespace quenra {

// Builds the window and wires its three buttons: Select only fills Edit1, while Output and Cancel
// leave their answer in SaveWindowResult and end the dialog. Controls are children of the window,
// which deletes them with itself.
Tsaveform::Tsaveform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("saveform"));
    setWindowTitle(QStringLiteral("Save File"));
    setModal(true);
    resize(360, 150);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 14, 256, 24);

    Button1 = new QPushButton(QStringLiteral("Select"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(276, 13, 72, 26);

    RadioGroup1 = new QGroupBox(QStringLiteral("Output Character Code"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(12, 48, 336, 52);
    RadioGroup1Items = new QButtonGroup(this);
    RadioGroup1Items->setObjectName(QStringLiteral("RadioGroup1Items"));
    const QString items[] = {QStringLiteral("UTF8"), QStringLiteral("SJIS"), QStringLiteral("EUC")};
    for (int index = 0; index < 3; ++index) {
        auto* item = new QRadioButton(items[index], RadioGroup1);
        // The items start at 16, 128 and 240; the last ends at 240 + 96 = 336, the full width of
        // the group box, so a fourth would not fit.
        item->setGeometry(16 + 112 * index, 22, 96, 20);
        // Button2Click stores this id as the chosen code, so the order of `items` carries meaning.
        RadioGroup1Items->addButton(item, index);
    }

    Button2 = new QPushButton(QStringLiteral("Output"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(96, 112, 80, 26);

    Button3 = new QPushButton(QStringLiteral("Cancel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(184, 112, 80, 26);

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, RadioGroup1Items->button(0));
    setTabOrder(RadioGroup1Items->button(2), Button2);
    setTabOrder(Button2, Button3);
    Button1->setFocus();

    connect(Button1, &QPushButton::clicked, this, &Tsaveform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsaveform::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tsaveform::Button3Click);
}

void Tsaveform::Button1Click() {
    const std::optional<QString> chosen = Dialogs().GetSaveFileName(
        QStringLiteral("Save Output text file"), QStringLiteral("Text file(*.txt);;All (*.*)"),
        QStringLiteral("txt"), Edit1->text());
    // Without a chosen name, what was typed in Edit1 stays.
    if (chosen) Edit1->setText(*chosen);
}

void Tsaveform::Button2Click() {
    // Returns before SaveWindowResult or OutputFileName is touched, so a refused Output changes
    // neither.
    if (Edit1->text().isEmpty()) {
        ShowError("No input output filename", "ERROR");
        return;
    }
    const int chosen = RadioGroup1Items->checkedId();
    // No item is checked at construction, and checkedId() is then -1, the value Cancel stores;
    // UTF8 replaces it so that Output is not taken for a cancel.
    SaveWindowResult = chosen < 0 ? UTF8 : chosen;
    OutputFileName = Edit1->text();
    accept();
}

void Tsaveform::Button3Click() {
    SaveWindowResult = -1;
    reject();
}

}  // namespace quenra

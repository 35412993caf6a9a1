// Save window.
#include "windows/Tsaveform.h"

#include <QDir>
#include <algorithm>

#include "windows/AppState.h"
#include "desktop/Dialogs.h"
#include "encoding/Codecs.h"
#include "files/TextFormat.h"

namespace quenra {

// Builds the controls with fixed geometry, wires the mark box to the encoding buttons, then
// selects the defaults. Children belong to the dialog or a group box, so Qt deletes them with it.
Tsaveform::Tsaveform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("saveform"));
    setWindowTitle(QStringLiteral("Save File"));
    setModal(true);
    resize(360, 238);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // A face taller than the designed one (a stand-in) still fits: the box is never lower than
    // its text needs, and the button beside it keeps its height.
    const int nameHeight = std::max(24, Edit1->sizeHint().height());
    Edit1->setGeometry(12, 14, 256, nameHeight);

    Button1 = new QPushButton(QStringLiteral("Select"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(276, 13, 72, std::max(26, nameHeight + 2));

    RadioGroup1 = new QGroupBox(QStringLiteral("Output Character Code"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(12, 48, 336, 104);
    RadioGroup1Items = new QButtonGroup(this);
    RadioGroup1Items->setObjectName(QStringLiteral("RadioGroup1Items"));
    // The first row holds UTF8, SJIS and EUC, in the order of TextEncoding; the other encodings
    // go below them.
    for (const Codec& codec : AllCodecs()) {
        // The encoding's number gives both its cell, three to a row, and its button id. Encoding 4
        // lands in column 1, row 1: x = 16 + 112 = 128, y = 22 + 26 = 48.
        const int index = codec.encoding;
        auto* item = new QRadioButton(QString::fromLatin1(codec.saveCaption), RadioGroup1);
        item->setGeometry(16 + 112 * (index % 3), 22 + 26 * (index / 3), 96, 20);
        RadioGroup1Items->addButton(item, index);
    }
    MarkCheck = new QCheckBox(QStringLiteral("BOM"), RadioGroup1);
    MarkCheck->setObjectName(QStringLiteral("MarkCheck"));
    MarkCheck->setToolTip(QStringLiteral("Start the file with a byte-order mark"));
    // Below the encodings' rows, or beside the last one where it has room.
    const int lastRow = (kSaveEncodingCount - 1) / 3;
    // A full last row counts as 3, meaning no room beside it. With six encodings the mark box
    // starts a third row at x 16, y 22 + 26 * 2 = 74; with five it would take the third column of
    // row 1, at x 240, y 48.
    const int besideLast = kSaveEncodingCount % 3 == 0 ? 3 : kSaveEncodingCount % 3;
    MarkCheck->setGeometry(besideLast < 3 ? 16 + 112 * 2 : 16,
                           22 + 26 * (besideLast < 3 ? lastRow : lastRow + 1), 96, 20);

    LineEndGroup = new QGroupBox(QStringLiteral("Line End"), this);
    LineEndGroup->setObjectName(QStringLiteral("LineEndGroup"));
    LineEndGroup->setGeometry(12, 156, 336, 46);
    LineEndItems = new QButtonGroup(this);
    LineEndItems->setObjectName(QStringLiteral("LineEndItems"));
    // A caption's position becomes its button id, so the order must match LineEnds and there must
    // be at least kLineEndsCount captions.
    const QString ends[] = {QStringLiteral("CR LF"), QStringLiteral("LF"), QStringLiteral("CR")};
    for (int index = 0; index < kLineEndsCount; ++index) {
        auto* item = new QRadioButton(ends[index], LineEndGroup);
        item->setGeometry(16 + 112 * index, 20, 96, 20);
        LineEndItems->addButton(item, index);
    }

    Button2 = new QPushButton(QStringLiteral("Output"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(96, 206, 80, 26);

    Button3 = new QPushButton(QStringLiteral("Cancel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(184, 206, 80, 26);

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, RadioGroup1Items->button(0));
    setTabOrder(RadioGroup1Items->button(kSaveEncodingCount - 1), MarkCheck);
    setTabOrder(MarkCheck, LineEndItems->button(0));
    setTabOrder(LineEndItems->button(kLineEndsCount - 1), Button2);
    setTabOrder(Button2, Button3);
    // A mark exists only in the Unicode encodings.
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool) {
        // Changing the choice toggles two buttons, so this runs twice. Reading checkedId() instead
        // of the signal's arguments makes both runs work from the group's current state.
        const int id = RadioGroup1Items->checkedId();
        MarkCheck->setEnabled(id < 0 || !CodecOf(static_cast<SaveEncoding>(id)).mark.empty());
    });
    // Comes after the connect above, so that checking the first encoding also sets whether the
    // mark box is enabled.
    Preselect(UTF8, false, 0);
    Button1->setFocus();

    connect(Button1, &QPushButton::clicked, this, &Tsaveform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsaveform::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tsaveform::Button3Click);
}

// Values out of range fall back instead of leaving a group unchanged: an unknown encoding selects
// UTF8, and line ends of 7 select item 0, CR LF.
void Tsaveform::Preselect(int encoding, bool mark, int lineEnds) {
    if (QAbstractButton* item =
            RadioGroup1Items->button(IsSaveEncoding(encoding) ? encoding : UTF8))
        item->setChecked(true);
    // The tick is set even if the encoding has no mark. The box is then disabled but keeps its
    // tick, which Button2Click ignores.
    MarkCheck->setChecked(mark);
    if (QAbstractButton* item =
            LineEndItems->button(lineEnds >= 0 && lineEnds < kLineEndsCount ? lineEnds : 0))
        item->setChecked(true);
}

// With Folder "/docs", "a.txt" becomes "/docs/a.txt" and "sub/a.txt" becomes "/docs/sub/a.txt". An
// absolute name, an empty name or an empty Folder returns the name unchanged.
QString Tsaveform::FullName(const QString& name) const {
    if (name.isEmpty() || Folder.isEmpty() || !QDir::isRelativePath(name)) return name;
    return QDir(Folder).filePath(name);
}

void Tsaveform::Button1Click() {
    const QString typed = Edit1->text();
    const std::optional<QString> chosen = Dialogs().GetSaveFileName(
        QStringLiteral("Save Output text file"), QStringLiteral("Text file(*.txt);;All (*.*)"),
        QStringLiteral("txt"), typed.isEmpty() ? Folder : FullName(typed));
    // No value means no file was chosen, and the typed name stays.
    if (chosen) Edit1->setText(*chosen);
}

void Tsaveform::Button2Click() {
    if (Edit1->text().isEmpty()) {
        ShowError("No input output filename", "ERROR");
        return;
    }
    const int chosen = RadioGroup1Items->checkedId();
    // checkedId() is -1 when nothing is checked, the same value Button3Click stores for cancel, so
    // it must not be passed on as an output choice.
    SaveWindowResult = chosen < 0 ? UTF8 : chosen;
    OutputFileName = FullName(Edit1->text());
    OutputMark = MarkCheck->isEnabled() && MarkCheck->isChecked();
    OutputLineEnds = std::max(LineEndItems->checkedId(), 0);
    accept();
}

void Tsaveform::Button3Click() {
    // Set before reject(), which emits the dialog's finished signals, so handlers already find the
    // cancel value.
    SaveWindowResult = -1;
    reject();
}

}  // namespace quenra

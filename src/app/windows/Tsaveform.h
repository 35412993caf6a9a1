// The modal save window: output file name and the character code to write it in.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quenra {

class Tsaveform : public QDialog {
    Q_OBJECT

  public:
    explicit Tsaveform(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* Button1;
    QGroupBox* RadioGroup1;
    // The items of RadioGroup1; a button's id is its item index, the SaveEncoding (0 UTF8,
    // 1 SJIS, 2 EUC, 3 UTF16 LE, 4 UTF16 BE, 5 TIS-620).
    QButtonGroup* RadioGroup1Items;
    // Whether the file starts with a byte-order mark (UTF-8 and UTF-16 only).
    QCheckBox* MarkCheck;
    // Line ends of the file; a button's id is its LineEnds (0 CR LF, 1 LF, 2 CR).
    QGroupBox* LineEndGroup;
    QButtonGroup* LineEndItems;
    QPushButton* Button2;
    QPushButton* Button3;

    // The file name, mark and line ends that Output leaves for the save.
    QString OutputFileName;
    // The folder a name without one goes into, and where the file dialog starts.
    QString Folder;
    bool OutputMark = false;
    int OutputLineEnds = 0;

    // Checks the items of a layout: an encoding, its mark and line ends.
    void Preselect(int encoding, bool mark, int lineEnds);

  public slots:
    // Select: the save dialog; a chosen name goes into Edit1.
    void Button1Click();
    // Output: with a name in Edit1, records the chosen code in SaveWindowResult (and the mark
    // and line ends in OutputMark and OutputLineEnds) and closes; without one, says so and stays
    // open.
    void Button2Click();
    // `name` in Folder when it names no folder of its own.
    QString FullName(const QString& name) const;
    // Cancel: SaveWindowResult -1 and close.  Closing the window any other way leaves
    // SaveWindowResult as the save command set it (-1).
    void Button3Click();
};

}  // namespace quenra

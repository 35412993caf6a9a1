// The modal save window: output file name and the character code to write it in.
#pragma once

#include <QButtonGroup>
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
    // The items of RadioGroup1; a button's id is its item index (0 UTF8, 1 SJIS, 2 EUC).
    QButtonGroup* RadioGroup1Items;
    QPushButton* Button2;
    QPushButton* Button3;

    // The file name that Output leaves for the save.
    QString OutputFileName;

  public slots:
    // Select: the save dialog; a chosen name goes into Edit1.
    void Button1Click();
    // Output: with a name in Edit1, records the chosen code in SaveWindowResult and TextEncoding
    // and closes; without one, says so and stays open.
    void Button2Click();
    // Cancel: SaveWindowResult -1 and close.  Closing the window any other way leaves
    // SaveWindowResult as the save command set it (-1).
    void Button3Click();
};

}  // namespace quenra

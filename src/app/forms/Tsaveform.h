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
};

}  // namespace quenra

// The modal exit window: save and exit, exit without saving, or stay.
#pragma once

#include <QDialog>
#include <QPushButton>

namespace quenra {

class Texitform : public QDialog {
    Q_OBJECT

  public:
    explicit Texitform(QWidget* parent = nullptr);

    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

  public slots:
    // Each records the answer in ExitChoice and closes the window; closing it any other way
    // leaves ExitChoice as the exit command set it (cancel).
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

}  // namespace quenra

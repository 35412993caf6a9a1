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
    // Each records the answer in ExitChoice and closes the window.
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // Escape and the window's close box: the answer is cancel, whatever was recorded before.
    void reject() override;
};

}  // namespace quenra

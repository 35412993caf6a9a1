// The modal copyright window: product name, copyright notice, contact address and web site.
#pragma once

#include <QDialog>
#include <QLabel>

namespace quenra {

class Tcopyrightform : public QDialog {
    Q_OBJECT

  public:
    explicit Tcopyrightform(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
};

}  // namespace quenra

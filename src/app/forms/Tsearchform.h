// The modeless find/replace window: search text, replacement text and the kind of request.
#pragma once

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace quenra {

class Tsearchform : public QWidget {
    Q_OBJECT

  public:
    explicit Tsearchform(QWidget* parent = nullptr);

    // Runs once the main window has restored its font and input mode.
    void FormCreate(const QFont& memoFont, int inputMode);

    // Shows the mode name in Label2.
    void ShowModeName(int inputMode);

    QMenuBar* MainMenu1;
    QAction* KoreaRomaIME1;
    QAction* KoreaDirectIME1;
    QAction* nonIME1;
    QLabel* Label2;
    QComboBox* ComboBox1;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLabel* Label4;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QLabel* Label1;
    QMenu* PopupMenu2;
    QAction* Cut1;
    QAction* Copy1;
    QAction* Past1;
    QAction* Clear1;
    QAction* SelectAll1;
    QAction* N36;
    QAction* MenuItem1;
    QAction* MenuItem2;
    QAction* MenuItem3;
    QTimer* TimerEdit;

  public slots:
    void ComboBox1Change();
    // The action button: asks the main window's engine to run.
    void Button1Click();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private slots:
    void ShowEdit1ContextMenu(const QPoint& position);

  private:
    // Controls sit below the menu bar, at coordinates of their own as in the design.
    QWidget* clientArea_;
};

}  // namespace quenra

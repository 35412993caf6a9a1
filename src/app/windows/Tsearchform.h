// The modeless find/replace window: search text, replacement text and the kind of request.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "ime/KeyRouting.h"
#include "search/SearchEngine.h"
#include "settings/Preferences.h"

#include <vector>

namespace quenra {

class TForm1;

class Tsearchform : public QWidget {
    Q_OBJECT

  public:
    explicit Tsearchform(QWidget* parent = nullptr);

    // Runs once the main window has restored its font and input mode.
    void FormCreate(const QFont& memoFont, int inputMode);

    // The main text's zoom: the search box takes the text's font, the replace box its own font
    // at the same scale, and both are fitted to their fonts.  The first call, after FormCreate,
    // tells the zoom the fonts given there were at.
    void FollowZoom(const QFont& memoFont, int percent);

    // Shows the mode name in Label2.  The main window calls it whenever its mode changes.
    void ShowModeName(int inputMode);

    // Tells what a run came to: "not found" in NotFoundLabel while the window is shown (no box to
    // dismiss), cleared by a run that found something.
    void ShowOutcome(SearchOutcome outcome);
    // The user has been told "not found": the next Search or Replace starts at the top.
    bool NotFoundShown() const;
    // Tells what else the run came to in MessageLabel: the wrap-around, "n of m", "n replaced", a
    // bad pattern.  Cleared by the next run.
    void ShowReport(SearchOutcome outcome, const SearchReport& report);
    // The options of the check boxes.
    SearchOptions Options() const;
    // The options and the search history from preferences.ini, and back.
    void LoadOptions(const Preferences& prefs);
    void StoreOptions(Preferences& prefs) const;
    // Puts the search text at the top of the history (the last kHistoryLength searches); false
    // when it was there already.
    bool RememberSearch();
    const std::vector<QString>& History() const { return history_; }
    static constexpr int kHistoryLength = 10;
    // The boxes as tall as their font needs (marks above and below included); the controls below
    // them move down by as much.
    void FitBoxesToFont();
    // Moves the window up, or else down, off a match it covers (global coordinates), as far as the
    // screen allows: it opens over the middle of the main window, which is where a match shows.
    void MoveOffMatch(const QRect& match);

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
    QLabel* NotFoundLabel;
    QCheckBox* MatchCaseBox;
    QCheckBox* WholeWordBox;
    QCheckBox* RegexBox;
    QCheckBox* LookAlikeBox;
    QCheckBox* WrapBox;
    QPushButton* PreviousButton;
    QLabel* MessageLabel;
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

    // Key handlers of the two boxes.  False when the key was consumed (the box never sees it).
    // Enter in either box presses the action button; the keyboard stays in the box.
    bool Edit1KeyPress(char key);
    // A key of either box through the main window's input mode, layout and sequence check.
    bool RouteBoxKey(TextControl& box, char key);
    bool Edit2KeyPress(char key);
    // The window's shortcut handler: Ctrl+; arms the boxes' accent; the Windows 9x Ctrl+V path.
    void FormShortCut(int key, Qt::KeyboardModifiers shift);
    // The window's paste into Edit1: CR units left out, the caret after the text.
    void PasteIntoEdit1();

    // The boxes' one-shot accent and romanized decide flag, shared by both and separate from the
    // main window's.
    FindBoxKeyState& KeyState() { return keyState_; }

    // "FindNext/Replace" repeats the last request only while the mode box shows Search or Replace:
    // a whole-text mode would rewrite the text again at the press of a key.
    bool RepeatsOnFindNext() const;

  public slots:
    void ComboBox1Change();
    // F3 in this window: the main window's "FindNext/Replace"; before any request, a search.
    void FindNextKey();
    // Shift+F3 in this window and its "find previous" button: the search backward.
    void FindPreviousKey();
    // The action button: asks the main window's engine to run.
    void Button1Click();
    // Mode commands: the main window's command of the same name, then the name in Label2.
    void KoreaRomaIME1Click();
    void KoreaDirectIME1Click();
    void nonIME1Click();
    void MenuItem1Click() { KoreaRomaIME1Click(); }
    void MenuItem2Click() { KoreaDirectIME1Click(); }
    void MenuItem3Click() { nonIME1Click(); }
    // Edit1's context menu.
    void Cut1Click();
    void Copy1Click();
    void Past1Click();
    void Clear1Click();
    void SelectAll1Click();
    void TimerEditTimer();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void ShowEdit1ContextMenu(const QPoint& position);

  private:
    void ConnectCommands();
    // SearchRequest is set; the main window's engine runs (it enables this window again).  With
    // `lock`, the window is disabled for the run (a replace).  The control that had the keyboard
    // gets it back afterwards.
    void RunMainSearch(bool lock);
    void SwitchMode(int mode, void (TForm1::*mainCommand)());

    // Controls sit below the menu bar, at coordinates of their own as in the design.
    // The options, "find previous" and the report in their places, `d` lower than designed.
    void PlaceOptions(int d);
    // Up and Down in the search box walk the history.
    void WalkHistory(int step);

    QWidget* clientArea_;
    FindBoxKeyState keyState_;
    // The zoom the boxes show (0 before the first FollowZoom), and the replace box's font
    // size at 100%, known once the zoom first changes.
    int shownZoom_ = 0;
    double replaceUnzoomedPixels_ = 0;
    std::vector<QString> history_;
    int historyAt_ = -1;  // the entry Up/Down last put in the box; -1: the user's own text
};

}  // namespace quenra

// The main window: the editing surface Memo1, its menus, the status bar, and the handlers that
// route keys and switch modes.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTimer;

namespace quenra {

class PlainTextEditControl;

class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Creation handler, run once after the window and its reference exist.
    void FormCreate();

    // Status panels 0..3.
    QLabel* StatusPanel(int index) const { return panels_.at(std::size_t(index)); }
    void SetStatusPanel(int index, const QString& text);

    // The editing surface through the text-control contract.
    PlainTextEditControl& Memo() const { return *memo_; }
    bool DecidePending() const { return decidePending_; }

    // Handlers, named as in the design.
    bool Memo1KeyPress(char& key);
    void Memo1KeyUp();
    void Memo1Click();
    void FormShortCut(int key, Qt::KeyboardModifiers shift);
    void Wrapofftoggle1Click();
    void KoreaRomaIME1Click();
    void KoreaDirectIME1Click();
    void nonIME1Click();
    void KoreanRomanizedinput1Click() { KoreaRomaIME1Click(); }
    void KoreanDirectinput1Click() { KoreaDirectIME1Click(); }
    void dontuseIME1Click() { nonIME1Click(); }
    void MenuItem7Click() { KoreaRomaIME1Click(); }
    void MenuItem8Click() { KoreaDirectIME1Click(); }
    void MenuItem9Click() { nonIME1Click(); }
    void JapaneseOSJapaneseIME1Click();

    // --- file commands, settings, closing ---
    void opentextfile1Click();

    // --- edit commands, clipboard, search and replace, selection transforms ---

    // --- screen keyboard, accent pads, font, shell integration, auxiliary windows ---

    // Word wrap of Memo1 together with its two displays.
    void SetWordWrap(bool on);
    bool WordWrap() const;

    // Designed controls and menu items (names as in the design).
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QTimer* TimerMemo = nullptr;

    QMenu* FILE1 = nullptr;
    QAction* opentextfile1 = nullptr;
    QAction* inserttextfile1 = nullptr;
    QAction* savefile1 = nullptr;
    QAction* overwritesavefileUTF81 = nullptr;
    QAction* saveHTML99tagASCII1 = nullptr;
    QAction* saveUnicodenumberlanguageC0x1 = nullptr;
    QAction* openTIS6201 = nullptr;
    QAction* exit1 = nullptr;
    QMenu* edit1 = nullptr;
    QAction* find1 = nullptr;
    QAction* Screenkeyboard1 = nullptr;
    QAction* Wrapofftoggle1 = nullptr;
    QAction* changefont1 = nullptr;
    QAction* JapaneseOSJapaneseIME1 = nullptr;
    QAction* createShortcutinprogrammenu1 = nullptr;
    QAction* createshortcutinDesktopmenu1 = nullptr;
    QAction* NextFind1 = nullptr;
    QAction* KoreaRomaIME1 = nullptr;
    QAction* KoreaDirectIME1 = nullptr;
    QAction* nonIME1 = nullptr;
    QMenu* ime1 = nullptr;
    QAction* KoreanRomanizedinput1 = nullptr;
    QAction* KoreanDirectinput1 = nullptr;
    QAction* dontuseIME1 = nullptr;
    QMenu* help1 = nullptr;
    QAction* keymap1 = nullptr;
    QAction* directkeymap1 = nullptr;
    QAction* ShortCutMap1 = nullptr;
    QAction* AccentPAD1 = nullptr;
    QAction* Jumptoofficialwebsite1 = nullptr;
    QAction* JumptoOstrelinwebsite1 = nullptr;
    QAction* copyright1 = nullptr;
    QAction* MenuItem1 = nullptr;
    QAction* MenuItem2 = nullptr;
    QAction* MenuItem3 = nullptr;
    QAction* MenuItem4 = nullptr;
    QAction* MenuItem5 = nullptr;
    QAction* SelectAreatoOstrelinLink1 = nullptr;
    QAction* SelectedAreaCRtoBR1 = nullptr;
    QAction* SelectedAreatoHTML1 = nullptr;
    QAction* MenuItem6 = nullptr;
    QAction* MenuItem7 = nullptr;
    QAction* MenuItem8 = nullptr;
    QAction* MenuItem9 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Closing the main window ends the run, whatever other windows are open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void ShowPopupMenu1(const QPoint& pos);
    void BuildControls();
    void BuildMenus();
    void SetInputMode(int mode);

    std::array<QLabel*, 4> panels_{};
    std::unique_ptr<PlainTextEditControl> memo_;
    bool decidePending_ = false;
};

// The window's bounds as stored and restored, with the start-up clamp.
struct WindowBounds {
    int top = 86;
    int left = 357;
    int width = 416;
    int height = 480;
};
WindowBounds ClampWindowBounds(WindowBounds bounds);

// Directory of the executable, always ending in a path separator.
std::string ProgramDirFromExecutable(const std::string& executablePath);

// Status-bar text of the caret position, e.g. "Line:1  Col:1" for zero-based (0, 0).
QString LineColText(long long line, long long column);

}  // namespace quenra

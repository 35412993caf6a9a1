// The main window: the editing surface Memo1, its menus, the status bar, and the handlers that
// route keys and switch modes.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "documents/DocumentHost.h"
#include "ime/KeyRouter.h"
#include "ime/ScreenKeyboard.h"
#include "ime/SequenceCheck.h"
#include "settings/FileEncodings.h"
#include "settings/Preferences.h"

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTextDocument;
class QTimer;

namespace quenra {

class DocumentFiles;
class MemoEdit;
class SpellMarks;
class PlainTextEditControl;
class RecentFiles;
class Taccentform;
class Taccent2form;

// The window shows the document; what happens to the document's file lives in DocumentFiles,
// which reaches the window through DocumentHost.
class TForm1 : public QMainWindow, private DocumentHost {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Creation handler, run once after the window and its reference exist.
    void FormCreate();
    // The file named on the command line, if any, read after the window showed: the start-up
    // calls it once the window is on screen and the main loop is about to run.
    void OpenCommandLineFile();

    // Status panels 0..3.
    QLabel* StatusPanel(int index) const { return panels_.at(std::size_t(index)); }
    void SetStatusPanel(int index, const QString& text) override;

    // The editing surface through the text-control contract.
    PlainTextEditControl& Memo() const override { return *memo_; }
    // The input mode, keyboard layout, sequence check and key flags of Memo1; the find window
    // types by the mode, layout and check kept here.
    KeyRouter& Router() { return router_; }
    const KeyRouter& Router() const { return router_; }

    // Whether the text differs from the file it was loaded from or last saved to.  Memo1's
    // document alone keeps this: every edit, by any command, key, input method, drop, undo or
    // redo, sets it, and undo or redo back to the text last saved clears it.  No edit command
    // sets it; a load that read part of its file, a save that lost characters and the clear that
    // drops the file mark the document so themselves, and then no undo or redo clears it.
    bool DocumentModified() const override;
    // The text now matches its file: after a complete load and after a save.
    void MarkDocumentSaved() override;
    void MarkDocumentUnsaved() override;

    // Handlers, named as in the design.
    void Memo1KeyUp();
    void Memo1Click();
    void FormShortCut(int key, Qt::KeyboardModifiers shift);
    void Wrapofftoggle1Click();
    void KoreaRomaIME1Click();
    void KoreaDirectIME1Click();
    void nonIME1Click();
    void JapaneseOSJapaneseIME1Click();

    // --- file commands, closing ---
    // The document's life with its file, which the file commands below hand on to.
    DocumentFiles& Documents() const { return *documents_; }
    // The recent-files list and the folder the file dialogs start in.
    RecentFiles& Recent() override { return *recent_; }
    // The encodings chosen for files, which opening them again reads them in.
    FileEncodings& ChosenEncodings() override { return fileEncodings_; }
    void opentextfile1Click();
    void inserttextfile1Click();
    void openTIS6201Click();
    // The save command: with SaveToCurrentFile set it writes CurrentFileName in TextEncoding,
    // else it asks through the save window.  True when the file was written (see
    // DocumentFiles::Save); false when the user cancelled or declined, or the file could not be
    // written (the user was told).
    bool savefile1Click();
    void overwritesavefileUTF81Click();
    void saveHTML99tagASCII1Click();
    void saveUnicodenumberlanguageC0x1Click();
    void exit1Click();
    // The main window's close: over unsaved text it asks "Save file?" (Save, Don't Save,
    // Cancel), then writes the settings.  False when the user cancelled, or chose to save and the
    // save did not complete: the window then stays open with its text.
    bool FormClose();
    // Starts an empty, untitled text after asking about unsaved text.
    void newfile1Click();
    // Starts another editor process, which opens with an empty text and its own recovery record.
    // False when the process could not be started (the user was told).
    bool newwindow1Click();
    // The print dialog (with its preview) and the PDF export; both lay out the text with Memo1's
    // font, a header of the file's name and the page number on each page.
    void print1Click();
    void exportpdf1Click();
    // Text tools: the whole lines the selection touches (all lines when nothing is selected)
    // sorted in Thai order; the selection's digits switched between Thai and Arabic.
    void sortlinesascending1Click();
    void sortlinesdescending1Click();
    void thaitoarabicdigits1Click();
    void arabictothaidigits1Click();

    // --- edit commands, clipboard, search and replace ---
    void MenuItem1Click();  // Cut
    void MenuItem2Click();  // Copy
    void MenuItem3Click();  // Paste
    void TimerMemoTimer();
    // Runs the engine on Memo1 with SearchRequest and the find window's two texts.
    void RunSearch();
    void find1Click();
    void NextFind1Click();
    // The search backward from the selection (Shift+F3), whatever the find window's mode.
    void FindPrevious1Click();
    // Every match of the find window's search in the part of the text in view is marked (none
    // while the window is closed); the current one is the selection.
    void ShowMatchMarks();
    // Writes preferences.ini with what the window and the find window hold now.
    void SavePreferences();
    const Preferences& StoredPreferences() const { return prefs_; }

    // --- screen keyboard, accent pads, font, shell integration, auxiliary windows ---
    void AccentPAD1Click();
    // Where text typed with the pointer goes, for the screen keyboard and the pads alike: the
    // text box that last had the keyboard focus, Memo1 or one of the find window's two boxes, a
    // box of the find window only while that window is visible (Enter there runs its action
    // button); Memo1 otherwise.  A character replaces the selection; Backspace collapses the
    // selection to its end and deletes the character before it.
    void TypeFromPointer(ScreenKeyKind kind, char16_t character);
    // Starts following which text box has the keyboard focus, for TypeFromPointer; once, when
    // the windows are created.
    void TrackPointerTarget();
    // A character of a pad; 0 does nothing.
    void InsertPadChar(char16_t code) { TypeFromPointer(ScreenKeyKind::Character, code); }
    // Releases the accent pad, if one was created; for the main window's close.
    void DestroyAccentPad();
    Taccentform* accentform = nullptr;
    Taccent2form* accent2form = nullptr;
    void changefont1Click();
    // Start-up: reads fontedit.dat into FontSettings and applies it when the whole record was
    // there.
    void LoadFontSettings();
    // Gives Memo1 the colour, height, family and pitch of the FontSettings record.
    void ApplyFontSettings();
    // Writes a launcher of `target` at linkPath; on failure tells the user.  1 on success, 0 on
    // failure.
    int CreateShellLink(const std::string& linkPath, const std::string& target);
    void OpenWebPage(const std::string& address);

    // --- Thai editing: input sequence check, the romanized composition, word keys ---
    // The check of every Thai character typed in Memo1, the find boxes and by the pointer; kept
    // in the preferences file.
    void SetSequenceCheck(SequenceCheckLevel level);
    // The status bar's short note that a typed character was refused.
    void ShowSequenceRefused();

    // The title and the window's file path after CurrentFileName changed: the file's name (or
    // "untitled") with the modified mark, before the caption.
    void UpdateTitle() override;

    // --- the view: go to line, zoom, line numbers, whitespace, what the status bar tells ---
    // Moves the caret to what `request` asks ("300", "300:5": line and column from 1, the
    // column in characters); a line or column past the text's end is brought to it, with a
    // note.  False (with a note) when `request` is no line number.
    bool GoToLine(const QString& request);
    // The text's size against the font's own, in percent; kept in the preferences file.
    int ZoomPercent() const { return zoomPercent_; }
    void SetZoomPercent(int percent);
    // One step larger (steps > 0) or smaller along the zoom levels.
    void ZoomBy(int steps);
    void SetLineNumbers(bool on);
    void SetShowWhitespace(bool on);
    // A short note in the status bar beside the panels, which it never hides; gone after `ms`.
    void ShowStatusNote(const QString& text, int ms = 3000);
    QString StatusNoteText() const;
    // The panel beside the encoding that names the line ends the next save writes.
    QLabel* LineEndsPanel() const { return lineEndsPanel_; }
    // What the status bar tells of the caret: its place, its column in characters and every
    // code point of the character after it, with its name and bytes in the file's encoding.
    QString CaretCharacterText() const;
    // The window that shows CaretCharacterText and follows the caret.
    QWidget* CharacterInfoWindow() const { return characterInfo_; }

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
    // "reopen with encoding" and its submenu, one item per encoding in SaveEncoding order.
    QAction* reopenwithencoding1 = nullptr;
    QMenu* ReopenMenu = nullptr;
    QAction* newfile1 = nullptr;
    // "new window": another editor process with an empty text.
    QAction* newwindow1 = nullptr;
    // "print" and "export to PDF": the text on pages, in Memo1's font.
    QAction* print1 = nullptr;
    QAction* exportpdf1 = nullptr;
    // "recent files" and its submenu, newest first.
    QAction* recentfiles1 = nullptr;
    QMenu* RecentMenu = nullptr;
    QMenu* edit1 = nullptr;
    QAction* find1 = nullptr;
    QAction* Screenkeyboard1 = nullptr;
    QAction* Wrapofftoggle1 = nullptr;
    QAction* changefont1 = nullptr;
    QAction* JapaneseOSJapaneseIME1 = nullptr;
    QAction* createShortcutinprogrammenu1 = nullptr;
    QAction* createshortcutinDesktopmenu1 = nullptr;
    // "input sequence check" and its three levels, in SequenceCheckLevel order.
    QAction* inputsequencecheck1 = nullptr;
    QMenu* SequenceCheckMenu = nullptr;
    std::array<QAction*, 3> SequenceCheckItems{};
    // Spell checking as the text is typed (a check box; Thai and, when installed, English), and
    // the command that writes Thai look-alikes in their standard form.
    QAction* spellcheck1 = nullptr;
    QAction* normaliseThai1 = nullptr;
    QAction* undo1 = nullptr;
    QAction* redo1 = nullptr;
    QAction* replace1 = nullptr;
    QAction* gotoline1 = nullptr;
    // The "view" menu.
    QMenu* view1 = nullptr;
    QAction* zoomin1 = nullptr;
    QAction* zoomout1 = nullptr;
    QAction* zoomreset1 = nullptr;
    QAction* viewSeparator1 = nullptr;
    QAction* linenumbers1 = nullptr;
    QAction* showwhitespace1 = nullptr;
    QAction* viewSeparator2 = nullptr;
    QAction* characterinfo1 = nullptr;
    // What clicking the encoding or the line ends in the status bar offers.
    QMenu* FileFormatMenu = nullptr;
    // The clipboard commands of the edit menu (the context menu's Cut, Copy, Paste and Select
    // All), which show the keys Memo1 answers.
    QAction* cut1 = nullptr;
    QAction* copy1 = nullptr;
    QAction* paste1 = nullptr;
    QAction* selectall1 = nullptr;
    // "text tools" and its submenu.
    QAction* texttools1 = nullptr;
    QMenu* TextToolsMenu = nullptr;
    QAction* sortlinesascending1 = nullptr;
    QAction* sortlinesdescending1 = nullptr;
    QAction* removeduplicates1 = nullptr;  // checked: sorting keeps identical lines once
    QAction* thaitoarabicdigits1 = nullptr;
    QAction* arabictothaidigits1 = nullptr;
    // Undo and redo in the context menu.
    QAction* popupundo1 = nullptr;
    QAction* popupredo1 = nullptr;
    QAction* NextFind1 = nullptr;
    QAction* FindPrevious1 = nullptr;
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

  signals:
    // Each change of DocumentModified, as the document reports it.  A load passes through
    // "modified" before it ends unmodified.
    void documentModifiedChanged(bool modified);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Coming back to the window checks its file on disk (see DocumentFiles::CheckFileOnDisk).
    void changeEvent(QEvent* event) override;
    // Runs FormClose; unless that keeps the window open, closing it ends the run, whatever other
    // windows are open.
    void closeEvent(QCloseEvent* event) override;
    // A file dropped anywhere on the window opens; text dropped on the editor is inserted there.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // Handlers that only the menus and the context menu reach.
    void KoreanRomanizedinput1Click() { KoreaRomaIME1Click(); }
    void KoreanDirectinput1Click() { KoreaDirectIME1Click(); }
    void dontuseIME1Click() { nonIME1Click(); }
    void MenuItem7Click() { KoreaRomaIME1Click(); }
    void MenuItem8Click() { KoreaDirectIME1Click(); }
    void MenuItem9Click() { nonIME1Click(); }
    void MenuItem4Click();  // Clear
    void MenuItem5Click();  // Select All
    void SelectAreatoOstrelinLink1Click();
    void SelectedAreaCRtoBR1Click();
    void SelectedAreatoHTML1Click();
    void Screenkeyboard1Click();
    void directkeymap1Click();
    void keymap1Click();
    void ShortCutMap1Click();
    void copyright1Click();
    void createShortcutinprogrammenu1Click();
    void createshortcutinDesktopmenu1Click();
    void Jumptoofficialwebsite1Click();
    void JumptoOstrelinwebsite1Click();
    void undo1Click();
    void redo1Click();
    void gotoline1Click();
    void characterinfo1Click();
    void zoomin1Click() { ZoomBy(1); }
    void zoomout1Click() { ZoomBy(-1); }
    void zoomreset1Click() { SetZoomPercent(100); }
    void linenumbers1Click();
    void showwhitespace1Click();
    // The find window with the keyboard in its replace box.
    void replace1Click();
    // Pastes into Memo1 at the caret; the caret ends after the text, nothing selected.
    void PasteFromClipboard();
    // The Windows 9x Ctrl+V path of FormShortCut.
    void Win9xPasteShortCut(int key, Qt::KeyboardModifiers shift);

    // Start-up: window bounds, input mode, wrap and keyboard layout from setteiedit.dat.
    void LoadEditorSettings();
    // The preferences file beside the settings files: read at start-up, written on each change.
    void LoadPreferences();

    // What the document's file commands need of the window (DocumentHost).
    QMainWindow& Window() override { return *this; }
    QPlainTextEdit& Editor() const override { return *Memo1; }
    QTextDocument* NewDocument() const override;
    void AdoptDocument(QTextDocument* document, QTextDocument* previous) override;
    void ShowDocument(QTextDocument* document) override;
    void ReturnToDocument(QTextDocument* previous, QTextDocument* abandoned) override;
    void ShowBusy(bool busy) override;
    void ShowCaretPosition() override { Memo1KeyUp(); }
    void StorePreferences() override { SavePreferences(); }
    void CloseWindow(bool dropUnsaved) override;

    // Connects the title and the modified state to Memo1's document.
    void WatchDocument();
    void ShowPopupMenu1(const QPoint& pos);
    void BuildControls();
    void BuildMenus();
    // Routes one key character into Memo1; true when the widget is still to process the key.
    bool Memo1KeyPress(char key);
    // Whether the document has room for what the key types (keys that type nothing always do).
    bool RoomForKey(const QKeyEvent& event);
    void SetInputMode(InputModeKind mode);
    // The router takes the layout and the layout item shows it.
    void SetDirectLayout(DirectLayout layout);
    // Underlines the romanized character before `end`, the composition a key left open, or takes
    // the underline away when there is none.
    void ShowComposing(std::optional<Position> end);
    // A character of the screen keyboard or a pad, through the check.
    void TypeFromPointerChecked(TextControl& target, char16_t character);
    void BuildThaiEditing();
    void BuildSequenceCheckMenu();
    void BuildTextToolsMenu();
    void SortSelectedLines(bool descending);
    // The check of the active input mode in the menus that switch it.
    void ShowModeChecks(InputModeKind mode);
    // The spelling marks and their dictionaries; the check's preference is applied after.
    void BuildSpelling();
    // The suggestions for a spelling mark at `pos` of Memo1, put before the context menu's
    // items while it is open.
    QList<QAction*> AddSpellingItems(const QPoint& pos);
    // The check on or off (off whatever `on` says when no Thai dictionary was found).
    void SetSpellCheck(bool on);
    // The user's word list from the settings folder.
    void LoadSpellingWords();

  public:
    // Writes the Thai look-alikes of the selection (or of the whole text) in their standard
    // form as one edit, and says how many it changed.
    std::size_t NormaliseThaiClick();

  private:
    // Standard shortcuts on the commands, and the menus' new items.
    void BuildStandardCommands();
    // The view menu's checks, the status bar's note and line-end panel, the character window.
    void BuildViewCommands();
    // The base font with the zoom applied, to Memo1 and the find window's boxes.
    void ApplyZoom();
    // The line-end panel after the current file changed.
    void ShowLineEnds();
    void ShowFileFormatMenu(const QPoint& globalPos);
    void RefreshCharacterInfo();
    void LoadViewPreferences();
    void StoreViewPreferences();
    void RebuildRecentMenu();
    // Handles a drag or drop that carries files; false when it carries none.
    bool HandleFileDrag(QDropEvent* event, bool drop);
    // The first start, or bounds off every screen: the window is placed where it can be seen
    // whole, wide enough for its menu bar.
    void FitOnScreen(bool firstStart);

    std::array<QLabel*, 4> panels_{};
    QLabel* lineEndsPanel_ = nullptr;
    QLabel* statusNote_ = nullptr;
    QTimer* statusNoteTimer_ = nullptr;
    QWidget* characterInfo_ = nullptr;
    // The font as the design, fontedit.dat or the font command gave it; Memo1 shows it zoomed.
    QFont baseFont_;
    int zoomPercent_ = 100;
    std::unique_ptr<PlainTextEditControl> memo_;
    // Memo1 as the editor widget it is, for its marks.
    MemoEdit* memoEdit_ = nullptr;
    MemoEdit* MemoWidget() const { return memoEdit_; }
    SpellMarks* spelling_ = nullptr;

  public:
    SpellMarks* Spelling() const { return spelling_; }

  private:
    KeyRouter router_;
    Preferences prefs_;
    RecentFiles* recent_ = nullptr;  // a child of the window
    FileEncodings fileEncodings_;
    // Where the underlined composition ends: the caret after the key that left it open.  The
    // caret going anywhere else ends it.
    std::optional<Position> composingEnd_;
    // Set while the window closes after the user chose to drop the unsaved text, so that the
    // close does not ask about it a second time.
    bool closingWithoutSaving_ = false;
    // The text box that last had the keyboard focus (see TypeFromPointer); none yet is Memo1.
    QPointer<QWidget> pointerTarget_;
    // Declared last: its recovery record reads the document while it is destroyed.
    std::unique_ptr<DocumentFiles> documents_;
};

// The main window's own caption, which the title ends with.
inline constexpr const char* kMainCaption =
    "Quenra Thai Editor Ver 1.0(Built-in Thai IME Romanized/Direct)";
// The title for a document from `fileName` ("" when it has none): the file's name, or
// "untitled", the place of the modified mark, then the caption.
QString WindowTitleFor(const QString& fileName);

// Status-bar text of the caret position, e.g. "Line:1  Col:1" for zero-based (0, 0).
QString LineColText(long long line, long long column);

}  // namespace quenra

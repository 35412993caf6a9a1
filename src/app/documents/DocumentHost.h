// What the document's file commands need of the window that shows the document: its text control
// and editing widget, the swap to a document read from a file, the busy look, the status texts,
// the recent files, the encodings chosen for files and the closing.  The main window implements it.
#pragma once

class QMainWindow;
class QPlainTextEdit;
class QString;
class QTextDocument;

namespace quenra {

class FileEncodings;
class PlainTextEditControl;
class RecentFiles;

class DocumentHost {
  public:
    virtual ~DocumentHost() = default;

    // The window the progress shows in and the save window and questions are centred on.
    virtual QMainWindow& Window() = 0;
    // The editing widget, and the text control over it.
    virtual QPlainTextEdit& Editor() const = 0;
    virtual PlainTextEditControl& Memo() const = 0;

    // A new, empty document with the look of the editor's, owned by the editor.
    virtual QTextDocument* NewDocument() const = 0;
    // The editor shows `document` in place of the one it shows, whose marks (spelling, the
    // romanized composition) go with it.
    virtual void ShowDocument(QTextDocument* document) = 0;
    // The editor keeps `document` (a file read into a document of its own) in place of
    // `previous`: the title, the modified state and the undo commands follow it, and `previous`
    // is deleted.
    virtual void AdoptDocument(QTextDocument* document, QTextDocument* previous) = 0;
    // The editor shows `previous` again, the document it had before `abandoned` was put in for a
    // reading that did not complete; `abandoned` is deleted.
    virtual void ReturnToDocument(QTextDocument* previous, QTextDocument* abandoned) = 0;

    // While busy the editor is hidden behind a notice, so that it neither draws nor lays out
    // while the whole text is read or written; afterwards it shows and has the focus again.
    virtual void ShowBusy(bool busy) = 0;

    virtual void SetStatusPanel(int index, const QString& text) = 0;
    // The caret's line and column in the status bar.
    virtual void ShowCaretPosition() = 0;
    // The title and the window's file path after the current file's name changed.
    virtual void UpdateTitle() = 0;

    virtual bool DocumentModified() const = 0;
    // The text now matches its file: after a complete load and after a save.
    virtual void MarkDocumentSaved() = 0;
    // The text is not what any file holds, whatever undo and redo bring back (after a save that
    // lost characters, after the text and its file were dropped): the document is modified until
    // the next save that writes it whole.
    virtual void MarkDocumentUnsaved() = 0;

    virtual RecentFiles& Recent() = 0;
    // The encodings the user chose for files, and the writing of the preferences that keep them
    // after a change.
    virtual FileEncodings& ChosenEncodings() = 0;
    virtual void StorePreferences() = 0;

    // Closes the window; with `dropUnsaved` the close does not ask about unsaved text again.
    virtual void CloseWindow(bool dropUnsaved) = 0;

  protected:
    DocumentHost() = default;
    DocumentHost(const DocumentHost&) = default;
    DocumentHost& operator=(const DocumentHost&) = default;
};

}  // namespace quenra

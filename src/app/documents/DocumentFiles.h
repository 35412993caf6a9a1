// The document's life with its file: a new text, open (measured first, read into a document of
// its own, kept or given up), insert, reopen in another encoding, save, save as and the
// overwrite save, the two Unicode-number exports, and the questions before unsaved text would
// be dropped.
//
// Two promises hold throughout: a command that fails or is declined leaves the text, the file on
// disk and the current file as they were; and unsaved text is never thrown away unless the user
// said so: when the user cancels the question, or chose a save that did not complete, opening
// over the text and closing are abandoned.
//
// The file is watched for other programs: what they change, replace or remove is noticed (see
// CheckFileOnDisk), and a save never writes over their change without asking.
#pragma once

#include <QPointer>
#include <QString>
#include <QTextDocument>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "documents/DocumentRecovery.h"
#include "documents/DocumentRoom.h"
#include "encoding/SaveEncoding.h"
#include "files/TextFormat.h"
#include "platform/FileStamp.h"

namespace quenra {

class ByteSink;
class DiskWatch;
class KeptForm;
class DocumentHost;
class OpenedTextFile;
class TextControl;
class WorkProgress;
enum class WriteOutcome;
struct CurrentFile;
struct TextSize;
struct UnencodableCharacters;

class DocumentFiles {
  public:
    explicit DocumentFiles(DocumentHost& host);
    ~DocumentFiles();
    DocumentFiles(const DocumentFiles&) = delete;
    DocumentFiles& operator=(const DocumentFiles&) = delete;

    // Free memory as the loads judge it; tests put in a figure of their own.
    std::function<std::int64_t()> AvailableMemory;
    // How long opening and inserting a file run before their progress shows (milliseconds);
    // tests show it at once.
    int FileProgressAfterMs = 500;

    DocumentRecovery& Recovery() { return recovery_; }
    // Asked by every command that adds text to the document.
    DocumentRoom& Room() { return room_; }

    // The open command: the file named on the command line, once, after the start; else, after
    // asking about unsaved text, the file chosen in the open dialog.  It is read in the encoding
    // last chosen for it while the file still reads that way, else in what detection finds
    // (as with a recent or dropped file).
    void Open();
    // The same, read as TIS-620 whatever detection would say; the choice is remembered for the
    // file.
    void OpenTis620();
    // A file chosen in the dialog, inserted at the caret.
    void Insert();
    // Reads the current file again in `encoding` (a SaveEncoding), after asking when the text
    // has unsaved changes, which the reading drops.  The choice is remembered for the file.
    void ReopenWithEncoding(int encoding);
    // The line ends the next save writes, whatever the file was read with.
    void SetLineEndsForNextSave(LineEnds ends);
    // Opens a file of the recent-files list as the open command does; one that is no longer
    // there is taken off the list, and the user is told.
    void OpenRecentFile(const QString& name);
    // Opens a file dropped on the window as the open command does, after asking about unsaved
    // text.
    void OpenDroppedFile(const QString& name);
    // Starts an empty, untitled text after asking about unsaved text.
    void New();
    // The context menu's clear: after "Clear OK?", the text goes (undoably) and with it the
    // file and its format, as with a new text.
    void Clear();

    // The save command: with SaveToCurrentFile set it writes the current file in its format,
    // else it asks through the save window.  True when the file was written: the whole text, or,
    // after the user chose "Save anyway", the text with what the encoding cannot hold replaced
    // (the document then stays unsaved).  False when the user cancelled or declined, or the file
    // could not be written (the user was told).
    bool Save();
    // Saves to the current file in its format, or through the save window when there is none, as
    // the overwrite command and the closing paths do.  True when it completed.
    bool SaveLikeOverwrite();
    // The text as HTML character references, and as a C array of code units, in a file chosen
    // in the dialog.
    void ExportHtmlNumbers();
    void ExportCNumbers();

    // The exit command: asks ("Exit OK?", or the exit window over unsaved text), then closes.
    void Exit();
    // The question before unsaved text would be dropped.  True when it may be dropped: nothing
    // is unsaved, the user chose not to save it, or it has just been saved.  False when the user
    // cancelled or the save did not complete.
    bool OfferToSave();

    // Compares the current file on disk with what was read or last saved.  Unmodified text
    // whose file changed is read again in its encoding, the caret kept where it was; a file that
    // is gone leaves its text marked modified, with a note in the status bar.  Modified text
    // whose file changed is asked about ("The file was changed by another program": Reload,
    // Keep mine, Cancel) only with `mayAsk`, once per change; else the status bar notes it and
    // the question waits for the window's next activation.  While a modal dialog is up or the
    // text is being read or written, the check comes a moment later.
    void CheckFileOnDisk(bool mayAsk);
    // The window gained or lost the focus: gaining it checks the file and may ask; after a
    // Cancel, leaving it lets the question come again on return.
    void WindowActivationChanged(bool active);

    // Whether the text's lines end differently, as the file they were read from had them and
    // as an overwrite save writes them back: true after opening a file that mixes CR LF, LF and
    // CR, until edits or a save with one line end leave none of the other ends.  The line ends
    // shown for the text are then mixed.
    bool MixedLineEnds() const;

  private:
    // Replaces the text with the file's, read in `as` or in the encoding detection finds.  True
    // when the whole file was read and the text is now the file's.
    bool OpenFile(const QString& name, std::optional<SaveEncoding> as);
    // The text again from `current`'s file, in its encoding, the caret and scrolling kept.
    void ReloadFile(const CurrentFile& current);
    // Before a save to `name`: when that is the current file and another program changed it
    // since it was read or last saved, the user decides.  True when the save may go on.
    bool AcceptSaveOverChange(const CurrentFile& current, const QString& name);
    // The user chose `encoding` for the file `name` (reopening it, the TIS-620 command, the save
    // window): opening it again reads it so while it still reads that way.
    void RememberChosenEncoding(const QString& name, SaveEncoding encoding);
    // The one way these commands change the current file: the watch follows it, and what was
    // known of the file before is forgotten.
    void Remember(const CurrentFile& file);
    bool AcceptFileSize(OpenedTextFile& file, const QString& shown, const TextSize& already,
                        bool inserting);
    using ExportText = WriteOutcome (*)(TextControl&, ByteSink&, WorkProgress*);
    void Export(const QString& title, const QString& filter, const QString& suffix,
                ExportText exportText);
    // What reading gave beside the text of `document` (files/KeptForm.h), which from now on
    // hears of its edits; null for any other document than the one it was read into.
    void FollowKeptForm(QTextDocument* document, KeptForm&& kept);
    const KeptForm* KeptFormOf(const QTextDocument* document) const;
    // "Go to the first one": the first character a save cannot write is selected and shown.
    void ShowFirstLost(const UnencodableCharacters& lost);

    DocumentHost& host_;
    DocumentRoom room_;
    std::unique_ptr<DiskWatch> watch_;
    // The state on disk of the current file that was last dealt with (read again, asked about,
    // or marked as gone), so that each change is dealt with once; nothing when none was.
    struct DiskChange {
        std::optional<platform::FileStamp> stamp;
    };
    std::optional<DiskChange> handled_;
    // A check asked to ask had to wait: the next one asks.
    bool askPending_ = false;
    // The user chose Cancel: the question comes again once the window has been left.
    bool askAgain_ = false;
    // The document's revision when the loss of its file marked unedited text modified: still the
    // same, the text counts as unedited when a file appears at the name again.
    std::optional<int> markedGoneAt_;
    // The kept form of the document that was read last, the document, and its count of lines
    // before its latest edit.
    std::unique_ptr<KeptForm> kept_;
    QPointer<QTextDocument> keptFor_;
    int keptBlocks_ = 0;
    // The context of the connection to the document's edits, which ends with this object.
    std::unique_ptr<QObject> keptWatch_;
    // Declared last: its recorder reads the document while it is destroyed.
    DocumentRecovery recovery_;
};

}  // namespace quenra

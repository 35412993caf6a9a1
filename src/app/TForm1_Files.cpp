// The main window's file commands: open, insert and open as TIS-620, the save window and the
// overwrite save, the two Unicode-number exports, exit and close with their questions, and the
// settings read at start-up and written at every close.
//
// Two promises hold throughout: a command that fails or is declined leaves the text, the file on
// disk and the state as they were; and unsaved text is never thrown away unless the user said so:
// when the user cancels the question, or chose a save that did not complete, opening over the
// text and closing are abandoned.
#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AppState.h"
#include "Dialogs.h"
#include "Forms.h"
#include "QtPaths.h"
#include "Recovery.h"
#include "SettingsPaths.h"
#include "StatusBarProgress.h"
#include "TForm1.h"
#include "adapters/LinePieces.h"
#include "adapters/PlainTextEditControl.h"
#include "encoding/Codecs.h"
#include "files/ByteSink.h"
#include "files/Exports.h"
#include "files/Loading.h"
#include "files/Saving.h"
#include "files/TextSize.h"
#include "forms/Texitform.h"
#include "forms/Tsaveform.h"
#include "platform/AtomicFile.h"
#include "settings/SettingsFile.h"

namespace quenra {

namespace {

QString OpenFilter() {
    return QStringLiteral("Text files(*.txt);;HTML files(*.html);;All(*.*)");
}

// File names as the process-wide 8-bit state keeps them, and as the core opens them.
std::string ToStateName(const QString& name) {
    return ToNarrowName(name);
}
QString FromStateName(const std::string& name) {
    return FromNarrowName(name);
}

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// "can't file open", and on a line of its own why, when the file is no regular file.
std::string CantOpenMessage(const QString& name, const std::string& reason) {
    std::string message(kCantFileOpen);
    if (reason.empty()) return message;
    message += '\n';
    message += name.toStdString();
    message += ": ";
    message += reason;
    return message;
}

void CentreOn(QWidget* window, const QWidget* over) {
    window->move(over->frameGeometry().center() - window->rect().center());
}

enum class FileWrite { Written, CantOpen, CantWrite, Declined, Cancelled };

// Writes through the platform's atomic writer, so a failure at any step, or the user's Cancel,
// leaves the old file as it was and no temporary file behind.  `keep`, when given, is asked once
// everything is written; a "no" throws the new bytes away.
FileWrite WriteDocumentFile(const QString& name,
                            const std::function<WriteOutcome(ByteSink&)>& write,
                            const std::function<bool()>& keep = {}) {
    platform::AtomicFile file(ToPath(name));
    if (!file.Open()) return FileWrite::CantOpen;
    switch (write(file)) {
        case WriteOutcome::Written:
            break;
        case WriteOutcome::Cancelled:
            file.Discard();
            return FileWrite::Cancelled;
        case WriteOutcome::WriteFailed:
            return FileWrite::CantWrite;
    }
    if (keep && !keep()) return FileWrite::Declined;
    return file.Commit() ? FileWrite::Written : FileWrite::CantWrite;
}

// What the progress bar says while `name` is written.
QString WritingWhat(const QString& verb, const QString& name) {
    return verb + QLatin1Char(' ') + QFileInfo(name).fileName();
}

void ShowWriteError(FileWrite result) {
    ShowError(std::string(result == FileWrite::CantOpen ? kCantFileOpen : kCantFileWrite), "ERROR");
}

// Shift_JIS and EUC-JP cannot hold Thai and much else; the user decides before the file with
// white squares in it is kept.  True when the save may go on.
// What a lost character becomes, quoted as the question has always shown it.
std::string QuotedFallback(SaveEncoding encoding) {
    const std::string_view shown = CodecOf(encoding).fallbackShown;
    if (shown.starts_with('"')) return std::string(shown);
    std::string quoted(1, '"');
    quoted.append(shown);
    quoted.push_back('"');
    return quoted;
}

bool AcceptLossySave(const UnencodableCharacters& lost, SaveEncoding encoding) {
    if (encoding == UTF8 || encoding == UTF16LE || encoding == UTF16BE || lost.count == 0)
        return true;
    const std::string message =
        std::to_string(lost.count) + (lost.count == 1 ? " character" : " characters") +
        " cannot be written in " + std::string(SavedStatusText(encoding)) +
        (lost.count == 1 ? " and would become" : " and would each become") + " " +
        std::string(QuotedFallback(encoding)) + "; the first is on line " +
        std::to_string(lost.first.line + 1) + ", column " + std::to_string(lost.first.column + 1) +
        ".\nSave anyway?";
    return AskYesNo(message, "confirm") == kButtonYes;
}

// Memo1 hidden behind the notice while a command reads or writes the whole text, so that the
// widget neither draws nor lays out meanwhile; shown and focused again however the command ends.
class MemoHidden {
  public:
    explicit MemoHidden(TForm1& form) : form_(form) {
        form_.Memo1->hide();
        form_.Label1->show();
        form_.Label1->repaint();
    }
    ~MemoHidden() {
        form_.Memo1->show();
        form_.Memo1->setFocus();
    }
    MemoHidden(const MemoHidden&) = delete;
    MemoHidden& operator=(const MemoHidden&) = delete;

  private:
    TForm1& form_;
};

// While the document is replaced wholesale its recovery record rests; the record of the text
// before is dropped afterwards.
class RecoveryPause {
  public:
    explicit RecoveryPause(TForm1& form) : recorder_(form.Recovery()) {
        if (recorder_) recorder_->Pause();
    }
    ~RecoveryPause() {
        if (recorder_) recorder_->Resume();
    }
    RecoveryPause(const RecoveryPause&) = delete;
    RecoveryPause& operator=(const RecoveryPause&) = delete;

  private:
    RecoveryRecorder* recorder_;
};

// What reading could not keep of the file's bytes, told at once: how much, where the first is,
// and the way out.  Empty when the text is what the file holds.
std::string DifferenceNotice(const ReadFacts& facts, SaveEncoding encoding) {
    if (!facts.TextDiffersFromFile()) return {};
    const auto where = [](const CaretLineCol& at) {
        return "line " + std::to_string(at.line + 1) + ", column " + std::to_string(at.column + 1);
    };
    std::string notice;
    if (facts.replaced > 0) {
        notice += std::to_string(facts.replaced) +
                  (facts.replaced == 1 ? " byte sequence is" : " byte sequences are") +
                  " not valid " + std::string(CodecOf(encoding).displayName) +
                  (facts.replaced == 1 ? " and was" : " and were") +
                  " replaced (\u25A1 or \uFFFD); the first is on " + where(facts.firstReplaced) +
                  ".\n";
    }
    if (facts.changed > 0) {
        notice += std::to_string(facts.changed) +
                  (facts.changed == 1 ? " control character (zero byte, 0x1A or U+2029) was"
                                      : " control characters (zero bytes, 0x1A or U+2029) were") +
                  " read as a line break; the first is on " + where(facts.firstChanged) + ".\n";
    }
    notice +=
        "Saving over the file writes the text as it is shown now. To read the file in another "
        "encoding, use \"reopen with encoding\" in the file menu.";
    return notice;
}

// The refusal of a text longer than a document holds.
std::string TooLongMessage(const std::string& what, std::int64_t units, bool inserting) {
    return "The file " + what + " is too long" + (inserting ? " to insert" : " to open") +
           ": the text would have at least " + std::to_string(units) +
           " characters (UTF-16 units), and a document holds at most " +
           std::to_string(kMaxDocumentUnits) + ".";
}

std::string Megabytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// Measures the file before it is read and decides whether it may be: refused with a message
// when the text would pass what a document holds or the memory the machine has free, asked
// about when it would take more than half of that memory.  `already` is the text the file joins
// (nothing when it replaces the text).  False when the file is not to be read: refused,
// declined, or the measuring was cancelled.
// A name in double quotes, built up piece by piece (GCC 12 warns wrongly of overlapping copies
// in `"literal" + std::string` when optimising).
std::string Quoted(const QString& text) {
    std::string quoted(1, '"');
    quoted += text.toStdString();
    quoted.push_back('"');
    return quoted;
}

bool AcceptFileSize(TForm1& form, const OpenedTextFile& file, const QString& shown,
                    const TextSize& already, bool inserting) {
    std::optional<TextSize> size;
    bool cancelled = false;
    {
        StatusBarProgress progress(form, QStringLiteral("measuring ") + shown, true,
                                   form.FileProgressAfterMs);
        size = MeasureTextFile(file.Path(), file.EncodingAfterOpening(), &progress,
                               kMaxDocumentUnits - already.units);
        cancelled = progress.Cancelled();
    }
    if (cancelled) return false;
    if (!size) return true;  // unreadable: the reading itself tells
    const std::int64_t available = form.AvailableMemory ? form.AvailableMemory() : -1;
    const SizeJudgement judgement = JudgeTextSize(*size, already, available);
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file.Path(), error);
    std::string named = Quoted(shown);
    named += " (";
    named += std::to_string(error ? size->bytes : std::int64_t(bytes));
    named += " bytes";
    // A measure stopped past the limit counted only part of the lines.
    const std::string what = named + ", " + std::to_string(size->lines) + " lines)";
    switch (judgement.verdict) {
        case SizeVerdict::Fine:
            return true;
        case SizeVerdict::TooLong:
            ShowError(TooLongMessage(named + ")", judgement.units, inserting), "ERROR");
            return false;
        case SizeVerdict::TooMuchMemory:
            ShowError("The file " + what + " would need about " + Megabytes(judgement.memory) +
                          " of memory, and the machine has " + Megabytes(available) +
                          " free.\nIt was not " + (inserting ? "inserted." : "opened."),
                      "ERROR");
            return false;
        case SizeVerdict::AskFirst:
            return AskYesNo("The file " + what + " would need about " +
                                Megabytes(judgement.memory) + " of memory, more than half of the " +
                                Megabytes(available) + " the machine has free.\n" +
                                (inserting ? "Insert anyway?" : "Open anyway?"),
                            "confirm") == kButtonYes;
    }
    return true;
}

// Replaces the text with the file's, read in `as` or in the encoding detection finds.  Nothing
// changes when the file cannot be opened, is refused for its size, or the user stops the reading.
void OpenFile(TForm1& form, const QString& name, std::optional<SaveEncoding> as) {
    const std::filesystem::path path = ToPath(name);
    std::string reason;
    std::optional<OpenedTextFile> file =
        as ? OpenTextFileAs(path, *as, &reason) : OpenTextFile(path, &reason);
    if (!file) {
        ShowError(CantOpenMessage(name, reason), "ERROR");
        return;
    }
    const QString shown = QFileInfo(name).fileName();
    if (!AcceptFileSize(form, *file, shown, TextSize{}, false)) return;
    ReadOutcome outcome;
    ReadFacts facts;
    {
        RecoveryPause pause(form);
        MemoHidden hidden(form);
        // The file goes into a document of its own, which Memo1 keeps only once it is read:
        // stopped part-way, Memo1 gets the one before back, with its text, its undo history,
        // its modified state and its caret as they were.  The loaded file is the new starting
        // point: no undo back into the old text, and no undo history of a hundred megabytes
        // either.
        QTextDocument* previous = form.Memo1->document();
        const bool wasModified = previous->isModified();
        const QTextCursor caret = form.Memo1->textCursor();
        const int anchor = caret.anchor();
        const int position = caret.position();
        const int scrolledDown = form.Memo1->verticalScrollBar()->value();
        const int scrolledRight = form.Memo1->horizontalScrollBar()->value();
        QTextDocument* loaded = form.NewDocument();
        loaded->setUndoRedoEnabled(false);
        form.Memo1->setDocument(loaded);
        {
            StatusBarProgress progress(form, QStringLiteral("reading ") + shown, true,
                                       form.FileProgressAfterMs);
            outcome = LoadFile(form.Memo(), *file, &facts, &progress);
        }
        if (outcome == ReadOutcome::Cancelled || outcome == ReadOutcome::TooLong) {
            form.Memo1->setDocument(previous);
            if (previous->isModified() != wasModified) previous->setModified(wasModified);
            delete loaded;
            QTextCursor back(previous);
            back.setPosition(anchor);
            back.setPosition(position, QTextCursor::KeepAnchor);
            form.Memo1->setTextCursor(back);
            form.Memo1->verticalScrollBar()->setValue(scrolledDown);
            form.Memo1->horizontalScrollBar()->setValue(scrolledRight);
            form.undo1->setEnabled(previous->isUndoAvailable());
            form.redo1->setEnabled(previous->isRedoAvailable());
        } else {
            loaded->setUndoRedoEnabled(true);
            form.AdoptDocument(loaded, previous);
            form.RememberRecentFile(name);
            // A save over the file writes it back as it was read.
            const TextFormat format = file->Format(facts);
            TextEncoding = format.encoding;
            TextMark = format.mark;
            TextLineEnds = int(format.lineEnds);
            OpenedTextDiffers = facts.TextDiffersFromFile();
            CurrentFileName = ToStateName(name);
            form.UpdateTitle();
            form.SetStatusPanel(3, FromLatin1(file->StatusText()) + QStringLiteral("  ") + name);
            form.SetStatusPanel(1, LineColText(0, 0));
        }
    }
    if (outcome == ReadOutcome::Cancelled) return;
    if (outcome == ReadOutcome::TooLong) {
        ShowError(TooLongMessage(Quoted(shown), facts.units, false), "ERROR");
        return;
    }
    if (outcome == ReadOutcome::ReadFailed) {
        // Only part of the file is here: an overwrite must not cut the file down to it, and
        // closing must not drop it without a question.  The part read may be empty, which is no
        // edit at all, so the document is told.
        CurrentFileName.clear();
        OpenedTextDiffers = false;
        form.Memo1->document()->setModified(true);
        ShowError(std::string(kCantFileRead), "ERROR");
        return;
    }
    form.MarkDocumentSaved();
    const std::string notice = DifferenceNotice(facts, file->EncodingAfterOpening());
    if (!notice.empty()) ShowWarning(notice, "warning");
}

// The question before unsaved text would be dropped.  True when it may be dropped: nothing is
// unsaved, the user chose not to save it, or it has just been saved.  False when the user
// cancelled or the save did not complete.
bool OfferToSave(TForm1& form) {
    if (!form.DocumentModified()) return true;
    switch (AskSaveDiscardCancel("Save file?", "confirm")) {
        case kButtonSave:
            return form.SaveLikeOverwrite();
        case kButtonDiscard:
            return true;
        default:
            return false;
    }
}

void Export(TForm1& form, const QString& title, const QString& filter, const QString& suffix,
            WriteOutcome (*exportText)(TextControl&, ByteSink&, WorkProgress*)) {
    const std::optional<QString> name =
        Dialogs().GetSaveFileName(title, filter, suffix, form.DialogFolder());
    if (!name) return;
    form.RememberDialogFolder(*name);
    FileWrite result;
    {
        MemoHidden hidden(form);
        StatusBarProgress progress(form, WritingWhat(QStringLiteral("exporting"), *name));
        result = WriteDocumentFile(
            *name, [&](ByteSink& sink) { return exportText(form.Memo(), sink, &progress); });
    }
    // The user stopped it: the file is as it was, and that needs no message.
    if (result == FileWrite::Cancelled) return;
    if (result != FileWrite::Written) {
        ShowWriteError(result);
        return;
    }
    form.SetStatusPanel(3, FromLatin1(kExportStatusText) + QStringLiteral("  ") + *name);
}

}  // namespace

void TForm1::opentextfile1Click() {
    QString name;
    if (OpenFromCommandLine) {
        OpenFromCommandLine = false;
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() < 2) return;
        name = arguments.at(1);
    } else {
        if (!OfferToSave(*this)) return;
        const std::optional<QString> chosen = Dialogs().GetOpenFileName(
            QStringLiteral("Open a Text file"), OpenFilter(), DialogFolder());
        if (!chosen) return;
        RememberDialogFolder(*chosen);
        name = *chosen;
    }
    OpenFile(*this, name, std::nullopt);
}

void TForm1::OpenDroppedFile(const QString& name) {
    if (!OfferToSave(*this)) return;
    OpenFile(*this, name, std::nullopt);
}

void TForm1::newfile1Click() {
    if (!OfferToSave(*this)) return;
    {
        RecoveryPause pause(*this);
        QTextDocument* document = Memo1->document();
        // A new text starts without history, like an opened one.
        document->setUndoRedoEnabled(false);
        memo_->SetText(u"");
        document->setUndoRedoEnabled(true);
        CurrentFileName.clear();
        TextEncoding = UTF8;
        TextMark = false;
        TextLineEnds = int(LineEnds::CrLf);
        OpenedTextDiffers = false;
        MarkDocumentSaved();
        UpdateTitle();
    }
    SetStatusPanel(3, QString());
    Memo1KeyUp();
    Memo1->setFocus();
}

void TForm1::openTIS6201Click() {
    if (!OfferToSave(*this)) return;
    const std::optional<QString> chosen = Dialogs().GetOpenFileName(
        QStringLiteral("Open a Text file(TIS-620)"), OpenFilter(), DialogFolder());
    if (!chosen) return;
    RememberDialogFolder(*chosen);
    OpenFile(*this, *chosen, TIS620);
}

void TForm1::ReopenWithEncoding(int encoding) {
    if (!IsSaveEncoding(encoding)) return;
    const QString name = FromStateName(CurrentFileName);
    if (name.isEmpty()) {
        ShowError("No file to reopen: the text has not been opened from a file or saved.", "ERROR");
        return;
    }
    if (DocumentModified() &&
        AskYesNo("The text has changes that are not saved. Reopening the file drops them.\n"
                 "Reopen anyway?",
                 "confirm") != kButtonYes)
        return;
    OpenFile(*this, name, static_cast<SaveEncoding>(encoding));
}

void TForm1::inserttextfile1Click() {
    const std::optional<QString> chosen = Dialogs().GetOpenFileName(
        QStringLiteral("Insert a Text file"), OpenFilter(), DialogFolder());
    if (!chosen) return;
    RememberDialogFolder(*chosen);
    std::string reason;
    std::optional<OpenedTextFile> file = OpenTextFile(ToPath(*chosen), &reason);
    if (!file) {
        ShowError(CantOpenMessage(*chosen, reason), "ERROR");
        return;
    }
    QTextDocument* document = Memo1->document();
    const QString shown = QFileInfo(*chosen).fileName();
    const TextSize already{0, document->characterCount() - 1, document->blockCount()};
    if (!AcceptFileSize(*this, *file, shown, already, true)) return;
    const bool wasModified = document->isModified();
    const int undoSteps = document->availableUndoSteps();
    const QTextCursor before = Memo1->textCursor();
    const int anchor = before.anchor();
    const int caret = before.position();
    ReadOutcome outcome;
    ReadFacts facts;
    {
        MemoHidden hidden(*this);
        StatusBarProgress progress(*this, QStringLiteral("inserting ") + shown, true,
                                   FileProgressAfterMs);
        outcome = InsertFile(*memo_, *file, &facts, &progress);
    }
    if (outcome == ReadOutcome::Cancelled || outcome == ReadOutcome::TooLong) {
        // The insertion and its taking out were one edit: undone, the history and the modified
        // state are what they were, and nothing is left to redo.
        if (document->isUndoRedoEnabled() && document->availableUndoSteps() > undoSteps) {
            document->undo();
            document->clearUndoRedoStacks(QTextDocument::RedoStack);
        }
        if (document->isModified() != wasModified) document->setModified(wasModified);
        QTextCursor selection(document);
        selection.setPosition(anchor);
        selection.setPosition(caret, QTextCursor::KeepAnchor);
        Memo1->setTextCursor(selection);
        Memo1KeyUp();
        if (outcome == ReadOutcome::TooLong)
            ShowError(TooLongMessage(Quoted(shown),
                                     already.units + facts.units, true),
                      "ERROR");
        return;
    }
    if (outcome == ReadOutcome::ReadFailed) {
        ShowError(std::string(kCantFileRead), "ERROR");
        return;
    }
    const std::string notice = DifferenceNotice(facts, file->EncodingAfterOpening());
    if (!notice.empty()) ShowWarning(notice, "warning");
}

bool TForm1::savefile1Click() {
    QString name;
    TextFormat format{
        IsSaveEncoding(TextEncoding) ? static_cast<SaveEncoding>(TextEncoding) : UTF8, TextMark,
        TextLineEnds >= 0 && TextLineEnds < kLineEndsCount ? static_cast<LineEnds>(TextLineEnds)
                                                           : LineEnds::CrLf};
    if (SaveToCurrentFile) {
        name = FromStateName(CurrentFileName);
    } else {
        SaveWindowResult = -1;
        Tsaveform saveform(this);
        saveform.Preselect(format.encoding, format.mark, int(format.lineEnds));
        saveform.Edit1->setText(FromStateName(CurrentFileName));
        saveform.Folder = DialogFolder();
        CentreOn(&saveform, this);
        saveform.exec();
        if (SaveWindowResult < 0) return false;
        name = saveform.OutputFileName;
        format = {static_cast<SaveEncoding>(SaveWindowResult), saveform.OutputMark,
                  static_cast<LineEnds>(saveform.OutputLineEnds)};
    }
    const SaveEncoding encoding = format.encoding;
    // The text read from this file is not what the file holds: writing it back changes the
    // file even where nothing was edited.
    if (OpenedTextDiffers && !CurrentFileName.empty() && name == FromStateName(CurrentFileName) &&
        AskYesNo("The text was read from this file with bytes replaced or line breaks changed "
                 "(see the warning when it was opened).\nSaving over the file writes the changed "
                 "text.\nSave anyway?",
                 "confirm") != kButtonYes)
        return false;
    // One pass writes the temporary file and counts what the encoding loses; the question comes
    // before the file is kept, with the text on view again and the progress gone.  A save the
    // user stopped asks nothing and says nothing: the file and the document are as they were,
    // and whoever wanted the save (closing, exit, opening over the text) hears "not saved".
    UnencodableCharacters lost;
    const FileWrite result = WriteDocumentFile(
        name,
        [&](ByteSink& sink) {
            MemoHidden hidden(*this);
            StatusBarProgress progress(*this, WritingWhat(QStringLiteral("saving"), name));
            return SaveText(*memo_, format, sink, &lost, &progress);
        },
        [&] { return AcceptLossySave(lost, encoding); });
    if (result == FileWrite::Declined || result == FileWrite::Cancelled) return false;
    if (result != FileWrite::Written) {
        ShowWriteError(result);
        return false;
    }
    SetStatusPanel(3,
                   FromLatin1(StatusTextOf(encoding, format.mark)) + QStringLiteral("  ") + name);
    // The document now lives in the file just written: the next overwrite goes there, in the
    // layout just chosen.  A save that failed or was declined returned above, changing neither.
    CurrentFileName = ToStateName(name);
    UpdateTitle();
    RememberRecentFile(name);
    RememberDialogFolder(name);
    TextEncoding = encoding;
    TextMark = format.mark;
    TextLineEnds = int(format.lineEnds);
    OpenedTextDiffers = false;
    MarkDocumentSaved();
    return true;
}

bool TForm1::SaveLikeOverwrite() {
    SaveToCurrentFile = !CurrentFileName.empty();
    const bool saved = savefile1Click();
    SaveToCurrentFile = false;
    return saved;
}

void TForm1::overwritesavefileUTF81Click() {
    SaveLikeOverwrite();
}

void TForm1::saveHTML99tagASCII1Click() {
    Export(*this, QStringLiteral("Save Unicode number HTML &#99;tag file"),
           QStringLiteral("HTML files(*.html);;Text files(*.txt);;All(*.*)"),
           QStringLiteral("html"), &ExportHtmlReferences);
}

void TForm1::saveUnicodenumberlanguageC0x1Click() {
    Export(*this, QStringLiteral("Save Unicode number language C 0x* file"),
           QStringLiteral("Text files(*.txt);;HTML files(*.html);;All(*.*)"), QStringLiteral("txt"),
           &ExportCArray);
}

void TForm1::exit1Click() {
    ExitChoice = 0;
    if (!DocumentModified()) {
        if (AskYesNo("Exit OK?", "confirm") == kButtonYes) close();
        return;
    }
    if (!exitform) return;
    CentreOn(exitform, this);
    exitform->exec();
    switch (ExitChoice) {
        case 2:  // "No Save & Exit": the text stays modified, the close just does not ask again
            closingWithoutSaving_ = true;
            close();
            closingWithoutSaving_ = false;
            return;
        case 1:  // "Save & Exit": a save that did not complete keeps the editor open
            if (SaveLikeOverwrite()) close();
            return;
        default:  // "Cancel", or the window closed
            return;
    }
}

bool TForm1::FormClose() {
    if (!closingWithoutSaving_ && !OfferToSave(*this)) return false;
    // Failing to store the settings only costs them; the close goes on without a message.
    const EditorSettings settings{y(),
                                  x(),
                                  width(),
                                  height(),
                                  Router().InputMode(),
                                  WordWrap(),
                                  Router().Layout() == JapaneseLayout};
    platform::WriteFileAtomically(ToPath(SettingsFilePath(kEditorSettingsFileName.data())),
                                  FormatEditorSettings(settings));
    DestroyAccentPad();
    return true;
}

void TForm1::LoadEditorSettings() {
    const QString file = SettingsFilePath(kEditorSettingsFileName.data());
    // Settings that cannot be read as a file (none yet, or a folder, a pipe or a device in its
    // place) are the defaults, as at the first start.
    const bool firstStart = !QFileInfo(file).isFile();
    const EditorSettings settings = ReadEditorSettings(ToPath(file));
    SetInputMode(ClampInputMode(settings.inputMode));
    SetWordWrap(settings.wordWrap);
    SetDirectLayout(settings.japaneseLayout ? JapaneseLayout : UsLayout);
    const WindowBounds bounds = ClampWindowBounds(
        WindowBounds{settings.top, settings.left, settings.width, settings.height});
    move(bounds.left, bounds.top);
    resize(bounds.width, bounds.height);
    FitOnScreen(firstStart);
}

}  // namespace quenra

namespace quenra {

void TForm1::StartRecovery(const QString& folder) {
    std::vector<OrphanRecord> orphans = FindOrphanRecords(folder);
    bool restored = false;
    for (OrphanRecord& orphan : orphans) {
        const recovery::ReadResult& contents = orphan.contents;
        if (contents.status != recovery::ReadStatus::Ok) {
            const QString aside = SetOrphanRecordAside(orphan);
            std::string message = "The unsaved text of an earlier session could not be recovered";
            message += contents.status == recovery::ReadStatus::NewerVersion
                           ? " (the record was written by a newer version of the editor)."
                           : " (the record is damaged).";
            if (!contents.detail.empty()) {
                message += "\n";
                message += contents.detail;
            }
            message += aside.isEmpty() ? std::string("\nThe record could not be moved aside.")
                                       : "\nThe record was kept as " + aside.toStdString();
            ShowError(message, "ERROR");
            continue;
        }
        // One document per window: the others wait for the next start.
        if (restored) break;
        const recovery::DocumentFacts& facts = contents.document.facts;
        const QString name =
            QString::fromUtf16(facts.fileName.data(), qsizetype(facts.fileName.size()));
        std::string question = "Recover unsaved text?\n\n";
        question += name.isEmpty() ? std::string("(never saved)") : name.toStdString();
        question += "\n";
        question += QLocale().toString(orphan.time, QLocale::LongFormat).toStdString();
        const bool yes = AskYesNo(question, "confirm") == kButtonYes;
        // Asked to end while the question was up: the record stays for the next start.
        if (endingOnRequest_) return;
        if (yes) {
            RestoreDocument(contents.document);
            restored = true;
        }
        RemoveOrphanRecord(orphan);
    }
    recovery_ = std::make_unique<RecoveryRecorder>(Memo1->document(), folder, [this] {
        recovery::DocumentFacts facts;
        const QString name = FromStateName(CurrentFileName);
        facts.fileName.assign(reinterpret_cast<const char16_t*>(name.utf16()),
                              std::size_t(name.size()));
        facts.encoding = TextEncoding;
        facts.mark = TextMark;
        facts.lineEnds = TextLineEnds;
        const QTextCursor cursor = Memo1->textCursor();
        facts.caret = cursor.position();
        facts.anchor = cursor.anchor();
        return facts;
    });
}

void TForm1::RestoreDocument(const recovery::RecoveredDocument& document) {
    const recovery::DocumentFacts& facts = document.facts;
    const QString name =
        QString::fromUtf16(facts.fileName.data(), qsizetype(facts.fileName.size()));
    {
        RecoveryPause pause(*this);
        MemoHidden hidden(*this);
        QTextDocument* doc = Memo1->document();
        doc->setUndoRedoEnabled(false);
        // The record holds the document's own units: a separator starts a new line and every
        // other unit stays what it was.
        QTextCursor cursor(doc);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        InsertRecordedText(
            cursor, QString::fromUtf16(document.text.data(), qsizetype(document.text.size())));
        doc->setUndoRedoEnabled(true);
        CurrentFileName = ToStateName(name);
        TextEncoding = IsSaveEncoding(facts.encoding) ? facts.encoding : UTF8;
        TextMark = facts.mark;
        TextLineEnds = facts.lineEnds >= 0 && facts.lineEnds < kLineEndsCount ? facts.lineEnds : 0;
        OpenedTextDiffers = false;
        doc->setModified(facts.modified);
        UpdateTitle();
        const int end = doc->characterCount() - 1;
        QTextCursor caret(doc);
        caret.setPosition(int(std::clamp<std::int64_t>(facts.anchor, 0, end)));
        caret.setPosition(int(std::clamp<std::int64_t>(facts.caret, 0, end)),
                          QTextCursor::KeepAnchor);
        Memo1->setTextCursor(caret);
    }
    SetStatusPanel(3, name);
    Memo1KeyUp();
}

void TForm1::EndOnRequest() {
    if (recovery_) recovery_->FlushForExit();
    endingOnRequest_ = true;
    QCoreApplication::exit(0);
}

}  // namespace quenra

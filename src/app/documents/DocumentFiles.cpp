#include "documents/DocumentFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "windows/AppState.h"
#include "desktop/Dialogs.h"
#include "windows/FormGeometry.h"
#include "windows/Forms.h"
#include "desktop/QtPaths.h"
#include "desktop/RecentFiles.h"
#include "documents/Recovery.h"
#include "desktop/StatusBarProgress.h"
#include "adapters/PlainTextEditControl.h"
#include "documents/BusyGuard.h"
#include "documents/CurrentFile.h"
#include "documents/DiskWatch.h"
#include "documents/DocumentHost.h"
#include "encoding/Codecs.h"
#include "files/ByteSink.h"
#include "files/Exports.h"
#include "files/KeptForm.h"
#include "files/Loading.h"
#include "files/Saving.h"
#include "files/TextSize.h"
#include "windows/Texitform.h"
#include "windows/Tsaveform.h"
#include "platform/AtomicFile.h"
#include "platform/FileStamp.h"
#include "platform/Memory.h"
#include "settings/FileEncodings.h"

namespace quenra {

namespace {

QString OpenFilter() {
    return QStringLiteral("Text files(*.txt);;HTML files(*.html);;All(*.*)");
}

QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// "can't file open", and on a line of its own why, when the file is no regular file.
std::string CantOpenMessage(const QString& name, const std::string& reason) {
    std::string message(kCantFileOpen);
    if (reason.empty()) return message;
    message += '\n';
    message += QDir::toNativeSeparators(name).toStdString();
    message += ": ";
    message += reason;
    return message;
}

// The window's frame, which a window system draws around it, is centred: before its first
// showing the window has no frame yet, and `over`'s stands in for it.
void CentreOn(QWidget* window, const QWidget* over) {
    const QSize outer = window->size().grownBy(FrameMargins(window, over));
    window->move(over->frameGeometry().center() - QRect(QPoint(), outer).center());
}

enum class FileWrite { Written, CantOpen, CantWrite, Declined, Cancelled };

// Writes through the platform's atomic writer, so a failure at any step, or the user's Cancel,
// leaves the old file as it was and no temporary file behind.  `keep`, when given, is asked once
// everything is written; a "no" throws the new bytes away.  A FIFO, a device or a socket in the
// file's place is refused before anything waits on it; `refused` then receives what it is.
FileWrite WriteDocumentFile(const QString& name,
                            const std::function<WriteOutcome(ByteSink&)>& write,
                            const std::function<bool()>& keep = {},
                            std::string* refused = nullptr) {
    platform::AtomicFile file(ToPath(name));
    if (!file.Open()) {
        if (refused && file.Error() == platform::WriteError::NotRegularFile)
            *refused = file.ErrorText();
        return FileWrite::CantOpen;
    }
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

// "can't file open" says on a line of its own why, when the name is no regular file.
void ShowWriteError(FileWrite result, const QString& name = {}, const std::string& refused = {}) {
    ShowError(result == FileWrite::CantOpen ? CantOpenMessage(name, refused)
                                            : std::string(kCantFileWrite),
              "ERROR");
}

// What a lost character becomes, in double quotes as the question shows it.
std::string QuotedFallback(SaveEncoding encoding) {
    const std::string_view shown = CodecOf(encoding).fallbackShown;
    if (shown.starts_with('"')) return std::string(shown);
    std::string quoted(1, '"');
    quoted.append(shown);
    quoted.push_back('"');
    return quoted;
}

// Shift_JIS and EUC-JP cannot hold Thai and much else; the user decides before the file with
// white squares in it is kept, or chooses a way out: UTF-8, numeric character references, or a
// look at the first such character.  Returns the answer, kButtonSaveAnyway when nothing is lost
// (Enter and Escape give kButtonCancel).
int AskAboutLossySave(const UnencodableCharacters& lost, SaveEncoding encoding) {
    if (CodecOf(encoding).holdsEveryCharacter || lost.count == 0) return kButtonSaveAnyway;
    const std::string message =
        std::to_string(lost.count) + (lost.count == 1 ? " character" : " characters") +
        " cannot be written in " + std::string(SavedStatusText(encoding)) +
        (lost.count == 1 ? " and would become" : " and would each become") + " " +
        std::string(QuotedFallback(encoding)) + "; the first is on line " +
        std::to_string(lost.first.line + 1) + ", column " + std::to_string(lost.first.column + 1) +
        ".\nSave anyway?";
    return AskLossySave(message, "confirm");
}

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

// A name in double quotes, built up piece by piece (GCC 12 warns wrongly of overlapping copies
// in `"literal" + std::string` when optimising).
std::string Quoted(const QString& text) {
    std::string quoted(1, '"');
    quoted += text.toStdString();
    quoted.push_back('"');
    return quoted;
}

QString Native(const QString& name) {
    return QDir::toNativeSeparators(name);
}

// How the encodings chosen for files name a file: absolute and canonical, with the separators
// of the system, as the recent files are kept.
std::string ChosenEncodingKey(const QString& name) {
    return QDir::toNativeSeparators(CanonicalFileName(name)).toStdString();
}

}  // namespace

DocumentFiles::DocumentFiles(DocumentHost& host)
    : AvailableMemory(&platform::AvailableMemory),
      host_(host),
      room_(host, AvailableMemory),
      watch_(std::make_unique<DiskWatch>()),
      recovery_(host, room_) {
    // A change seen by the watcher never asks: a question popping up under the user's typing
    // would take the keys meant for the text.
    QObject::connect(watch_.get(), &DiskWatch::noticed, watch_.get(),
                     [this] { CheckFileOnDisk(false); });
}

DocumentFiles::~DocumentFiles() = default;

// Measures the file before it is read and decides whether it may be: refused with a message
// when the text would pass what a document holds or the memory the machine has free, asked
// about when it would take more than half of that memory.  `already` is the text the file joins
// (nothing when it replaces the text).  False when the file is not to be read: refused,
// declined, or the measuring was cancelled.
bool DocumentFiles::AcceptFileSize(OpenedTextFile& file, const QString& shown,
                                   const TextSize& already, bool inserting) {
    std::optional<TextSize> size;
    bool cancelled = false;
    {
        StatusBarProgress progress(host_.Window(), QStringLiteral("measuring ") + shown, true,
                                   FileProgressAfterMs);
        size = MeasureTextFile(file, &progress, kMaxDocumentUnits - already.units);
        cancelled = progress.Cancelled();
    }
    if (cancelled) return false;
    if (!size) return true;  // unreadable: the reading itself tells
    const std::int64_t available = AvailableMemory ? AvailableMemory() : -1;
    const SizeJudgement judgement = JudgeTextSize(*size, already, available);
    std::string named = Quoted(shown);
    named += " (";
    named += std::to_string(std::max(file.Size(), size->bytes));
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

// Nothing changes when the file cannot be opened, is refused for its size, or the user stops the
// reading.
bool DocumentFiles::OpenFile(const QString& name, std::optional<SaveEncoding> as) {
    const std::filesystem::path path = ToPath(name);
    std::string reason;
    // Without an encoding asked for, the one the user chose for this file before holds while the
    // file still reads that way.
    const std::optional<SaveEncoding> chosen =
        as ? std::nullopt : host_.ChosenEncodings().Find(ChosenEncodingKey(name));
    std::optional<OpenedTextFile> file =
        as ? OpenTextFileAs(path, *as, &reason)
           : (chosen ? OpenTextFilePreferring(path, *chosen, &reason)
                     : OpenTextFile(path, &reason));
    if (!file) {
        ShowError(CantOpenMessage(name, reason), "ERROR");
        return false;
    }
    // Taken before the reading: a change made while it runs shows as a change afterwards.
    const std::optional<platform::FileStamp> stamp = platform::StampOfFile(path);
    const QString shown = QFileInfo(name).fileName();
    if (!AcceptFileSize(*file, shown, TextSize{}, false)) return false;
    QPlainTextEdit& editor = host_.Editor();
    ReadOutcome outcome;
    ReadFacts facts;
    {
        RecoveryPause pause(recovery_);
        BusyGuard busy(host_);
        // The file goes into a document of its own, which the editor keeps only once it is read:
        // stopped part-way, the editor gets the one before back, with its text, its undo history,
        // its modified state and its caret as they were.  The loaded file is the new starting
        // point: no undo back into the old text, and no undo history of a hundred megabytes
        // either.
        QTextDocument* previous = editor.document();
        const bool wasModified = previous->isModified();
        const QTextCursor caret = editor.textCursor();
        const int anchor = caret.anchor();
        const int position = caret.position();
        const int scrolledDown = editor.verticalScrollBar()->value();
        const int scrolledRight = editor.horizontalScrollBar()->value();
        QTextDocument* loaded = host_.NewDocument();
        loaded->setUndoRedoEnabled(false);
        host_.ShowDocument(loaded);
        {
            StatusBarProgress progress(host_.Window(), QStringLiteral("reading ") + shown, true,
                                       FileProgressAfterMs);
            outcome = LoadFile(host_.Memo(), *file, &facts, &progress);
        }
        if (outcome == ReadOutcome::Cancelled || outcome == ReadOutcome::TooLong) {
            host_.ReturnToDocument(previous, loaded);
            if (previous->isModified() != wasModified) previous->setModified(wasModified);
            QTextCursor back(previous);
            back.setPosition(anchor);
            back.setPosition(position, QTextCursor::KeepAnchor);
            editor.setTextCursor(back);
            editor.verticalScrollBar()->setValue(scrolledDown);
            editor.horizontalScrollBar()->setValue(scrolledRight);
        } else {
            loaded->setUndoRedoEnabled(true);
            if (RecoveryRecorder* recorder = recovery_.Recorder()) recorder->Follow(loaded);
            host_.AdoptDocument(loaded, previous);
            FollowKeptForm(loaded, std::move(facts.kept));
            host_.Recent().Remember(name);
            // A save over the file writes it back as it was read.
            CurrentFile current{name, file->Format(facts), facts.TextDiffersFromFile()};
            if (outcome == ReadOutcome::Complete) {
                current.asRead = FileAsRead{std::int64_t(file->BytesRead()),
                                            QFileInfo(name).lastModified().toMSecsSinceEpoch(),
                                            file->Checksum(),
                                            file->EncodingAfterOpening(),
                                            file->HasMark(),
                                            loaded->characterCount() - 1};
            }
            current.disk = stamp;
            Remember(current);
            host_.UpdateTitle();
            host_.SetStatusPanel(3, FromLatin1(file->StatusText()) + QStringLiteral("  ") +
                                        QDir::toNativeSeparators(name));
            host_.ShowCaretPosition();  // the file opens at its start
        }
    }
    if (outcome == ReadOutcome::Cancelled) return false;
    if (outcome == ReadOutcome::TooLong) {
        ShowError(TooLongMessage(Quoted(shown), facts.units, false), "ERROR");
        return false;
    }
    if (outcome == ReadOutcome::ReadFailed) {
        // Only part of the file is here: an overwrite must not cut the file down to it, and
        // closing must not drop it without a question.  The part read may be empty, which is no
        // edit at all, so the document is told.
        CurrentFile partial = TheCurrentFile();
        partial.name.clear();
        partial.textDiffersFromFile = false;
        partial.disk.reset();
        Remember(partial);
        editor.document()->setModified(true);
        ShowError(std::string(kCantFileRead), "ERROR");
        return false;
    }
    host_.MarkDocumentSaved();
    const std::string notice = DifferenceNotice(facts, file->EncodingAfterOpening());
    if (!notice.empty()) ShowWarning(notice, "warning");
    return true;
}

void DocumentFiles::FollowKeptForm(QTextDocument* document, KeptForm&& kept) {
    keptWatch_ = std::make_unique<QObject>();
    kept_ = std::make_unique<KeptForm>(std::move(kept));
    keptFor_ = document;
    keptBlocks_ = document->blockCount();
    // An edit tells which lines it touched: where it starts, how many breaks it added (the
    // lines it now spans) and, from the change in the count of lines, how many it removed.  One
    // that starts and ends at the start of a line (whole lines put in or taken out, Enter at a
    // line's start) leaves the line at its end alone.
    QObject::connect(
        document, &QTextDocument::contentsChange, keptWatch_.get(),
        [this, document](int position, int removed, int added) {
            const int before = keptBlocks_;
            keptBlocks_ = document->blockCount();
            if (!kept_ || document != keptFor_ || kept_->Empty()) return;
            const QTextBlock first = document->findBlock(position);
            QTextBlock end = document->findBlock(position + added);
            if (!end.isValid()) end = document->lastBlock();
            const Position breaksAdded = std::max(0, end.blockNumber() - first.blockNumber());
            const Position breaksRemoved = breaksAdded - (keptBlocks_ - before);
            const bool wholeLines = (removed > 0 || added > 0) && first.position() == position &&
                                    end.position() == position + added;
            const Position alone = wholeLines ? 0 : 1;
            kept_->Replaced(first.blockNumber(), breaksRemoved + alone, breaksAdded + alone);
        });
}

const KeptForm* DocumentFiles::KeptFormOf(const QTextDocument* document) const {
    return kept_ && keptFor_ == document ? kept_.get() : nullptr;
}

bool DocumentFiles::MixedLineEnds() const {
    const KeptForm* kept = KeptFormOf(host_.Editor().document());
    return kept != nullptr && kept->MixedLineEnds();
}

void DocumentFiles::ShowFirstLost(const UnencodableCharacters& lost) {
    if (lost.firstPosition < 0) return;
    PlainTextEditControl& memo = host_.Memo();
    memo.SetSelStart(lost.firstPosition);
    // A character beyond the Basic Multilingual Plane is two units.
    memo.SetSelLength(1);
    const std::u16string one = memo.SelText();
    if (one.size() == 1 && QChar::isHighSurrogate(one[0])) memo.SetSelLength(2);
    host_.Editor().ensureCursorVisible();
    host_.Editor().setFocus();
    host_.ShowCaretPosition();
}

void DocumentFiles::RememberChosenEncoding(const QString& name, SaveEncoding encoding) {
    if (host_.ChosenEncodings().Remember(ChosenEncodingKey(name), encoding))
        host_.StorePreferences();
}

void DocumentFiles::Remember(const CurrentFile& file) {
    SetCurrentFile(file);
    watch_->Follow(TheCurrentFile().name);
    handled_.reset();
    askAgain_ = false;
    markedGoneAt_.reset();
}

void DocumentFiles::ReloadFile(const CurrentFile& current) {
    QPlainTextEdit& editor = host_.Editor();
    const int caret = editor.textCursor().position();
    const int scrolledDown = editor.verticalScrollBar()->value();
    const int scrolledRight = editor.horizontalScrollBar()->value();
    if (!OpenFile(current.name, current.format.encoding)) return;
    QTextDocument* document = editor.document();
    int at = std::clamp(caret, 0, document->characterCount() - 1);
    // Not between the two halves of a character beyond the BMP.
    if (at > 0 && QChar::isLowSurrogate(document->characterAt(at).unicode())) --at;
    QTextCursor back(document);
    back.setPosition(at);
    editor.setTextCursor(back);
    editor.verticalScrollBar()->setValue(scrolledDown);
    editor.horizontalScrollBar()->setValue(scrolledRight);
    host_.ShowCaretPosition();
}

void DocumentFiles::CheckFileOnDisk(bool mayAsk) {
    // Not over a question or a dialog, nor while the text is read or written (the editor hides
    // behind the busy notice then): a moment later.
    if (QApplication::activeModalWidget() != nullptr || host_.Editor().isHidden()) {
        askPending_ = askPending_ || mayAsk;
        watch_->NoticeLater();
        return;
    }
    const bool ask = std::exchange(askPending_, false) || mayAsk;
    const CurrentFile current = TheCurrentFile();
    if (current.name.isEmpty() || !current.disk) return;
    const std::optional<platform::FileStamp> now = platform::StampOfFile(ToPath(current.name));
    if (now == current.disk) {
        handled_.reset();
        return;
    }
    if (handled_ && handled_->stamp == now) return;
    QTextDocument* document = host_.Editor().document();
    // Unsaved text whose record refers to the file for its base is kept by a copy from now on.
    if (RecoveryRecorder* recorder = recovery_.Recorder()) recorder->RebaseOnCopy();
    if (!now) {
        // The text is all that is left of the file: closing must not drop it unasked.
        handled_ = DiskChange{now};
        if (!document->isModified()) markedGoneAt_ = document->revision();
        host_.MarkDocumentUnsaved();
        host_.SetStatusPanel(3,
                             QStringLiteral("removed by another program  ") + Native(current.name));
        return;
    }
    const bool unedited = !document->isModified() ||
                          (markedGoneAt_ && *markedGoneAt_ == document->revision());
    if (unedited) {
        handled_ = DiskChange{now};
        ReloadFile(current);
        return;
    }
    if (!ask) {
        host_.SetStatusPanel(3,
                             QStringLiteral("changed by another program  ") + Native(current.name));
        return;
    }
    handled_ = DiskChange{now};
    const std::string question = "The file was changed by another program\n" +
                                 Native(current.name).toStdString() +
                                 "\nReload reads it again and drops your changes; Keep mine keeps "
                                 "your text, and saving it then asks before writing over the file.";
    switch (AskReloadKeepCancel(question, "confirm")) {
        case kButtonReload:
            ReloadFile(current);
            return;
        case kButtonKeepMine:
            // The file no longer holds the text the undo history leads back to.
            host_.MarkDocumentUnsaved();
            host_.SetStatusPanel(
                3, QStringLiteral("changed by another program  ") + Native(current.name));
            return;
        default:
            askAgain_ = true;
            return;
    }
}

void DocumentFiles::WindowActivationChanged(bool active) {
    if (active) {
        CheckFileOnDisk(true);
    } else if (askAgain_) {
        askAgain_ = false;
        handled_.reset();
    }
}

bool DocumentFiles::AcceptSaveOverChange(const CurrentFile& current, const QString& name) {
    if (!current.disk || current.name.isEmpty() || CanonicalFileName(name) != CanonicalFileName(current.name)) return true;
    const std::optional<platform::FileStamp> now = platform::StampOfFile(ToPath(name));
    // A file removed meanwhile is simply written again.
    if (!now || *now == *current.disk) return true;
    // The user hears of the change here; no second question about it follows.
    handled_ = DiskChange{now};
    const std::string question =
        "The file was changed by another program since it was read or last saved:\n" +
        Native(name).toStdString() + "\nSaving over it replaces that change with your text.";
    return AskSaveOverCancel(question, "confirm") == kButtonSave;
}

bool DocumentFiles::OfferToSave() {
    if (!host_.DocumentModified()) return true;
    switch (AskSaveDiscardCancel("Save file?", "confirm")) {
        case kButtonSave:
            return SaveLikeOverwrite();
        case kButtonDiscard:
            return true;
        default:
            return false;
    }
}

void DocumentFiles::Export(const QString& title, const QString& filter, const QString& suffix,
                           ExportText exportText) {
    const std::optional<QString> name =
        Dialogs().GetSaveFileName(title, filter, suffix, host_.Recent().DialogFolder());
    if (!name) return;
    host_.Recent().RememberDialogFolder(*name);
    FileWrite result;
    std::string refused;
    {
        BusyGuard busy(host_);
        StatusBarProgress progress(host_.Window(), WritingWhat(QStringLiteral("exporting"), *name));
        result = WriteDocumentFile(
            *name, [&](ByteSink& sink) { return exportText(host_.Memo(), sink, &progress); }, {},
            &refused);
    }
    // The user stopped it: the file is as it was, and that needs no message.
    if (result == FileWrite::Cancelled) return;
    if (result != FileWrite::Written) {
        ShowWriteError(result, *name, refused);
        return;
    }
    host_.SetStatusPanel(
        3, FromLatin1(kExportStatusText) + QStringLiteral("  ") + QDir::toNativeSeparators(*name));
}

void DocumentFiles::Open() {
    QString name;
    if (OpenFromCommandLine) {
        OpenFromCommandLine = false;
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() < 2) return;
        // Absolute: the name stays true of the file whatever folder a later run starts in.
        name = QFileInfo(arguments.at(1)).absoluteFilePath();
    } else {
        if (!OfferToSave()) return;
        const std::optional<QString> chosen = Dialogs().GetOpenFileName(
            QStringLiteral("Open a Text file"), OpenFilter(), host_.Recent().DialogFolder());
        if (!chosen) return;
        host_.Recent().RememberDialogFolder(*chosen);
        name = *chosen;
    }
    OpenFile(name, std::nullopt);
}

void DocumentFiles::OpenDroppedFile(const QString& name) {
    if (!OfferToSave()) return;
    OpenFile(name, std::nullopt);
}

void DocumentFiles::OpenRecentFile(const QString& name) {
    if (!QFileInfo(name).isFile()) {
        host_.Recent().Forget(name);
        ShowError("The file is no longer there and was taken off the recent files:\n" +
                      QDir::toNativeSeparators(name).toStdString(),
                  "ERROR");
        return;
    }
    OpenDroppedFile(name);
}

void DocumentFiles::New() {
    if (!OfferToSave()) return;
    {
        RecoveryPause pause(recovery_);
        QTextDocument* document = host_.Editor().document();
        // A new text starts without history, like an opened one.
        document->setUndoRedoEnabled(false);
        host_.Memo().SetText(u"");
        document->setUndoRedoEnabled(true);
        Remember({QString(), {UTF8, false, LineEnds::CrLf}, false});
        kept_.reset();
        host_.MarkDocumentSaved();
        host_.UpdateTitle();
    }
    host_.SetStatusPanel(3, QString());
    host_.ShowCaretPosition();
    host_.Editor().setFocus();
}

void DocumentFiles::Clear() {
    if (AskYesNo("Clear OK?", "confirm") != kButtonYes) return;
    PlainTextEditControl& memo = host_.Memo();
    if (!memo.IsEmpty()) {
        // Deleting through the selection rather than replacing the whole text keeps the clear
        // undoable.  Undo brings the text back but not its file, so it stays unsaved.
        memo.SelectAll();
        memo.SetSelText(u"");
        host_.MarkDocumentUnsaved();
    }
    // The text no longer belongs to its file: the next save asks for a name, as after "new".
    Remember({QString(), {UTF8, false, LineEnds::CrLf}, false});
    kept_.reset();
    host_.UpdateTitle();
    host_.SetStatusPanel(3, QString());
}

void DocumentFiles::OpenTis620() {
    if (!OfferToSave()) return;
    const std::optional<QString> chosen = Dialogs().GetOpenFileName(
        QStringLiteral("Open a Text file(TIS-620)"), OpenFilter(), host_.Recent().DialogFolder());
    if (!chosen) return;
    host_.Recent().RememberDialogFolder(*chosen);
    if (OpenFile(*chosen, TIS620)) RememberChosenEncoding(*chosen, TIS620);
}

void DocumentFiles::SetLineEndsForNextSave(LineEnds ends) {
    CurrentFile file = TheCurrentFile();
    file.format.lineEnds = ends;
    SetCurrentFile(file);
}

void DocumentFiles::ReopenWithEncoding(int encoding) {
    if (!IsSaveEncoding(encoding)) return;
    const QString name = TheCurrentFile().name;
    if (name.isEmpty()) {
        ShowError("No file to reopen: the text has not been opened from a file or saved.", "ERROR");
        return;
    }
    if (host_.DocumentModified() &&
        AskYesNo("The text has changes that are not saved. Reopening the file drops them.\n"
                 "Reopen anyway?",
                 "confirm") != kButtonYes)
        return;
    if (OpenFile(name, static_cast<SaveEncoding>(encoding)))
        RememberChosenEncoding(name, static_cast<SaveEncoding>(encoding));
}

void DocumentFiles::Insert() {
    const std::optional<QString> chosen = Dialogs().GetOpenFileName(
        QStringLiteral("Insert a Text file"), OpenFilter(), host_.Recent().DialogFolder());
    if (!chosen) return;
    host_.Recent().RememberDialogFolder(*chosen);
    std::string reason;
    std::optional<OpenedTextFile> file = OpenTextFile(ToPath(*chosen), &reason);
    if (!file) {
        ShowError(CantOpenMessage(*chosen, reason), "ERROR");
        return;
    }
    QPlainTextEdit& editor = host_.Editor();
    QTextDocument* document = editor.document();
    const QString shown = QFileInfo(*chosen).fileName();
    const TextSize already{0, document->characterCount() - 1, document->blockCount()};
    if (!AcceptFileSize(*file, shown, already, true)) return;
    const bool wasModified = document->isModified();
    const int undoSteps = document->availableUndoSteps();
    const QTextCursor before = editor.textCursor();
    const int anchor = before.anchor();
    const int caret = before.position();
    ReadOutcome outcome;
    ReadFacts facts;
    {
        BusyGuard busy(host_);
        StatusBarProgress progress(host_.Window(), QStringLiteral("inserting ") + shown, true,
                                   FileProgressAfterMs);
        outcome = InsertFile(host_.Memo(), *file, &facts, &progress);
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
        editor.setTextCursor(selection);
        host_.ShowCaretPosition();
        if (outcome == ReadOutcome::TooLong)
            ShowError(TooLongMessage(Quoted(shown), already.units + facts.units, true), "ERROR");
        return;
    }
    if (outcome == ReadOutcome::ReadFailed) {
        ShowError(std::string(kCantFileRead), "ERROR");
        return;
    }
    const std::string notice = DifferenceNotice(facts, file->EncodingAfterOpening());
    if (!notice.empty()) ShowWarning(notice, "warning");
}

bool DocumentFiles::Save() {
    const CurrentFile current = TheCurrentFile();
    QString name;
    TextFormat format = current.format;
    if (SaveToCurrentFile) {
        name = current.name;
    } else {
        SaveWindowResult = -1;
        QMainWindow& window = host_.Window();
        Tsaveform saveform(&window);
        saveform.Preselect(format.encoding, format.mark, int(format.lineEnds));
        saveform.Edit1->setText(current.name);
        saveform.Folder = host_.Recent().DialogFolder();
        CentreOn(&saveform, &window);
        saveform.exec();
        if (SaveWindowResult < 0) return false;
        name = saveform.OutputFileName;
        format = {static_cast<SaveEncoding>(SaveWindowResult), saveform.OutputMark,
                  static_cast<LineEnds>(saveform.OutputLineEnds)};
    }
    // The text read from this file is not what the file holds: writing it back changes the
    // file even where nothing was edited.
    if (current.textDiffersFromFile && !current.name.isEmpty() &&
        CanonicalFileName(name) == CanonicalFileName(current.name) &&
        AskSaveAnyway("The text was read from this file with bytes replaced or line breaks "
                      "changed (see the warning when it was opened).\nSaving over the file "
                      "writes the changed text.\nSave anyway?",
                      "confirm") != kButtonSaveAnyway)
        return false;
    if (!AcceptSaveOverChange(current, name)) return false;
    // One pass writes the temporary file and counts what the encoding loses; the question comes
    // before the file is kept, with the text on view again and the progress gone.  A save the
    // user stopped asks nothing and says nothing: the file and the document are as they were,
    // and whoever wanted the save (closing, exit, opening over the text) hears "not saved".
    // A way out of the question throws that file away and writes another one, in UTF-8 or with
    // numeric character references, which loses nothing and asks nothing.
    UnencodableCharacters lost;
    std::string refused;
    SaveChoices choices;
    choices.kept = KeptFormOf(host_.Editor().document());
    int answer = kButtonSaveAnyway;
    const auto write = [&](bool ask) {
        return WriteDocumentFile(
            name,
            [&](ByteSink& sink) {
                BusyGuard busy(host_);
                StatusBarProgress progress(host_.Window(),
                                           WritingWhat(QStringLiteral("saving"), name));
                return SaveText(host_.Memo(), format, sink, &lost, &progress, choices);
            },
            [&] {
                if (!ask) return true;
                answer = AskAboutLossySave(lost, format.encoding);
                return answer == kButtonSaveAnyway;
            },
            &refused);
    };
    FileWrite result = write(true);
    if (result == FileWrite::Declined) {
        switch (answer) {
            case kButtonSaveAsUtf8:
                format = {UTF8, false, format.lineEnds};
                result = write(false);
                break;
            case kButtonWriteReferences:
                choices.lostAsReferences = true;
                result = write(false);
                break;
            case kButtonGoToFirst:
                ShowFirstLost(lost);
                return false;
            default:
                return false;
        }
    }
    const SaveEncoding encoding = format.encoding;
    if (result == FileWrite::Declined || result == FileWrite::Cancelled) return false;
    if (result != FileWrite::Written) {
        ShowWriteError(result, name, refused);
        return false;
    }
    host_.SetStatusPanel(
        3, FromLatin1(StatusTextOf(encoding, format.mark)) + QStringLiteral("  ") +
               QDir::toNativeSeparators(name));
    // The document now lives in the file just written: the next overwrite goes there, in the
    // layout just chosen.  A save that failed or was declined returned above, changing neither.
    CurrentFile saved{name, format, false};
    saved.disk = platform::StampOfFile(ToPath(name));
    Remember(saved);
    if (kept_ && keptFor_ == host_.Editor().document()) kept_->Saved(format);
    // What the encoding could not hold is in the text only (written as white squares, or as
    // references, which read back as other text): it stays unsaved, so that the title, the
    // close question and the recovery record keep it, and the next save asks again.
    if (lost.count > 0 && !CodecOf(encoding).holdsEveryCharacter) {
        host_.MarkDocumentUnsaved();
        if (RecoveryRecorder* recorder = recovery_.Recorder()) recorder->RebaseOnCopy();
    } else
        host_.MarkDocumentSaved();
    host_.UpdateTitle();
    host_.Recent().Remember(name);
    host_.Recent().RememberDialogFolder(name);
    if (!SaveToCurrentFile) RememberChosenEncoding(name, encoding);
    return true;
}

bool DocumentFiles::SaveLikeOverwrite() {
    SaveToCurrentFile = !TheCurrentFile().name.isEmpty();
    const bool saved = Save();
    SaveToCurrentFile = false;
    return saved;
}

void DocumentFiles::ExportHtmlNumbers() {
    Export(QStringLiteral("Save Unicode number HTML &#99;tag file"),
           QStringLiteral("HTML files(*.html);;Text files(*.txt);;All(*.*)"),
           QStringLiteral("html"), &ExportHtmlReferences);
}

void DocumentFiles::ExportCNumbers() {
    Export(QStringLiteral("Save Unicode number language C 0x* file"),
           QStringLiteral("Text files(*.txt);;HTML files(*.html);;All(*.*)"), QStringLiteral("txt"),
           &ExportCArray);
}

void DocumentFiles::Exit() {
    ExitChoice = 0;
    if (!host_.DocumentModified()) {
        if (AskYesNo("Exit OK?", "confirm") == kButtonYes) host_.CloseWindow(false);
        return;
    }
    if (!exitform) return;
    CentreOn(exitform, &host_.Window());
    exitform->exec();
    switch (ExitChoice) {
        case 2:  // "No Save & Exit": the text stays modified, the close just does not ask again
            host_.CloseWindow(true);
            return;
        case 1:  // "Save & Exit": a save that did not complete keeps the editor open
            if (SaveLikeOverwrite()) host_.CloseWindow(false);
            return;
        default:  // "Cancel", or the window closed
            return;
    }
}

}  // namespace quenra

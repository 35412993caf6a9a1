/*
 * Takes the records that earlier runs left through refusal, question and restoring, then sets up
 * the recorder for this run. Start walks the records in the order FindOrphanRecords gives them and
 * lets Restore put at most one into the editor; Restore has ReadRecordedFile rebuild the text when
 * the record holds edits onto a file instead of the text itself. Failures travel back as plain
 * strings, "" meaning success, and Start turns them into messages. The recorder is made after the
 * restoring, so during Start there is none to pause. EndOnRequest can come in while a question is
 * open, which is why Start looks at its flag after each answer.
 */
#include "documents/DocumentRecovery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Dialogs.h"
#include "documents/Recovery.h"
#include "desktop/StatusBarProgress.h"
#include "adapters/LinePieces.h"
#include "adapters/PlainTextEditControl.h"
#include "documents/BusyGuard.h"
#include "documents/CurrentFile.h"
#include "documents/DocumentHost.h"
#include "desktop/QtPaths.h"
#include "files/Loading.h"
#include "recovery/RecoveryRecord.h"
#include "editing/TextRoom.h"
#include "files/TextSize.h"

namespace quenra {

namespace {

QString PathOf(const recovery::FileReference& file) {
    return QString::fromUtf16(file.path.data(), qsizetype(file.path.size()));
}

// Why a record whose base is `file` cannot be applied to the file as it is now, as far as its
// size and time tell; "" when they are as they were.
std::string FileChanged(const recovery::FileReference& file) {
    // The cheap checks come first and read nothing of the content; ReadRecordedFile compares the
    // checksum later. Each reason begins with the native form of the path, so it can be shown as
    // it is.
    const QString path = RecoveredFileName(file.path);
    const std::string named = "the file it holds the changes of, " +
                              QDir::toNativeSeparators(PathOf(file)).toStdString();
    if (path.isEmpty()) return named + ", is not named in full";
    const QFileInfo info(path);
    if (!info.exists()) return named + ", is no longer there";
    if (!info.isFile()) return named + ", is no longer a file";
    if (std::uint64_t(info.size()) != file.size) {
        return named + ", has changed since: it is " + std::to_string(info.size()) +
               " bytes long, not " + std::to_string(file.size);
    }
    // A file written again with the same bytes is refused as well, since its time has moved. The
    // times are compared to the millisecond.
    if (info.lastModified().toMSecsSinceEpoch() != file.timeMs) {
        return named + ", has changed since: it was modified at " +
               QLocale().toString(info.lastModified(), QLocale::LongFormat).toStdString();
    }
    return "";
}

}  // namespace

DocumentRecovery::DocumentRecovery(DocumentHost& host, TextRoom& room) : host_(host), room_(room) {}

DocumentRecovery::~DocumentRecovery() = default;

void DocumentRecovery::Start(const QString& folder) {
    std::vector<OrphanRecord> orphans;
    {
        // The block ends the progress before the first message or question opens.
        StatusBarProgress progress(host_.Window(), QStringLiteral("reading the recovery records"),
                                   false);
        orphans = FindOrphanRecords(folder, &progress);
    }
    const auto refuse = [](OrphanRecord& orphan, recovery::ReadStatus status,
                           const std::string& detail) {
        // The record is moved first, because the message tells where it went; an empty name back
        // means it could not be moved.
        const QString aside = SetOrphanRecordAside(orphan);
        std::string message = "The unsaved text of an earlier session could not be recovered";
        message += status == recovery::ReadStatus::NewerVersion
                       ? " (the record was written by a newer version of the editor)."
                   : status == recovery::ReadStatus::Unusable ? " (the record cannot be used)."
                                                              : " (the record is damaged).";
        if (!detail.empty()) {
            message += "\n";
            message += detail;
        }
        message += aside.isEmpty() ? std::string("\nThe record could not be moved aside.")
                                   : "\nThe record was kept as " + aside.toStdString();
        ShowError(message, "ERROR");
    };
    // Holds the record whose text is now in the editor. Once it is set, the loop still refuses
    // unusable records but stops at the next usable one. With the order damaged, good, damaged,
    // good and a yes to the second, the first and third are set aside and the fourth stays for
    // another start.
    std::optional<OrphanRecord> restored;
    for (OrphanRecord& orphan : orphans) {
        const recovery::ReadResult& contents = orphan.contents;
        if (contents.status != recovery::ReadStatus::Ok) {
            refuse(orphan, contents.status, contents.detail);
            continue;
        }
        // Edits onto a file that has changed would make another text: refused before asking.
        if (const auto& file = contents.document.file; file && !restored) {
            // Size and time are looked at before the question, so the user is not asked about a
            // text that could not be rebuilt.
            const std::string changed = FileChanged(*file);
            if (!changed.empty()) {
                refuse(orphan, recovery::ReadStatus::Unusable, changed);
                continue;
            }
        }
        // One document per window: the others wait for the next start.
        if (restored) break;
        const recovery::DocumentFacts& facts = contents.document.facts;
        const QString name = RecoveredFileName(facts.fileName);
        std::string question = "Recover unsaved text?\n\n";
        question += name.isEmpty() ? std::string("(never saved)")
                                : QDir::toNativeSeparators(name).toStdString();
        question += "\n";
        question += QLocale().toString(orphan.time, QLocale::LongFormat).toStdString();
        const bool yes = AskYesNo(question, "confirm") == kButtonYes;
        // Asked to end while the question was up: the record stays for the next start.
        if (endingOnRequest_) return;
        // A no is final: the record is deleted and its text is not offered again. The test of
        // endingOnRequest_ has to come before this, or an answer forced by the ending would delete
        // the record.
        if (!yes) {
            RemoveOrphanRecord(orphan);
            continue;
        }
        // The text takes the place of the whole document.  Refused, the record stays where it
        // is for a start with more memory.  A base that refers to a file is as long as the file's
        // text was when read; the lines it has are not known before it is read.
        const std::int64_t units = host_.Editor().document()->characterCount() - 1;
        // For a file base the size comes from the record, so the file need not be read to judge
        // the room; a text held in the record is measured directly.
        const TextSize needed = contents.document.file
                                    ? TextSize{std::int64_t(contents.document.file->size),
                                               std::int64_t(contents.document.file->units), 1}
                                    : MeasureText(contents.document.text);
        // Restore clears the document, so its whole length is passed as replaced: with 5 units in
        // the editor characterCount() is 6, units is 5 and nothing counts as staying. A refusal
        // goes on to the next record, which may be small enough to fit.
        if (!room_.MayAdd(TextAddition::Recovery, needed, units)) continue;
        const std::string failed = Restore(contents.document);
        if (!failed.empty()) {
            refuse(orphan, recovery::ReadStatus::Unusable, failed);
            continue;
        }
        // Removed once the text is recorded anew (see TakeOver).
        restored = std::move(orphan);
    }
    QPlainTextEdit& editor = host_.Editor();
    // The recorder calls these two functions after Start has returned. The capture of `editor`
    // refers to the widget itself, not to the local name, so it holds as long as the widget does.
    recorder_ = std::make_unique<RecoveryRecorder>(editor.document(), folder, [&editor] {
        recovery::DocumentFacts facts;
        const CurrentFile file = TheCurrentFile();
        facts.fileName.assign(reinterpret_cast<const char16_t*>(file.name.utf16()),
                              std::size_t(file.name.size()));
        facts.encoding = file.format.encoding;
        facts.mark = file.format.mark;
        facts.lineEnds = int(file.format.lineEnds);
        facts.textDiffersFromFile = file.textDiffersFromFile;
        const QTextCursor cursor = editor.textCursor();
        // Both ends are kept, so a selection comes back with its direction and not just as a
        // caret.
        facts.caret = cursor.position();
        facts.anchor = cursor.anchor();
        return facts;
    }, []() -> std::optional<recovery::FileReference> {
        const CurrentFile file = TheCurrentFile();
        // No file reading stands behind the text, as with a new document or one just restored:
        // nullopt means there is no file to refer to.
        if (!file.asRead) return std::nullopt;
        const FileAsRead& read = *file.asRead;
        // A file changed since it was read no longer gives the text: the base is then a copy.
        const QFileInfo onDisk(file.name);
        if (onDisk.size() != read.size || onDisk.lastModified().toMSecsSinceEpoch() != read.timeMs)
            return std::nullopt;
        const QString path = RecordedFileName(file.name);
        recovery::FileReference reference;
        reference.path.assign(reinterpret_cast<const char16_t*>(path.utf16()),
                              std::size_t(path.size()));
        reference.size = std::uint64_t(read.size);
        reference.timeMs = read.timeMs;
        reference.checksum = read.checksum;
        reference.encoding = read.encoding;
        reference.mark = read.mark;
        reference.units = std::uint64_t(read.units);
        return reference;
    });
    ReportRecordingTrouble(*recorder_);
    // Comes last, when the recorder already watches the document with the restored text in it.
    // Nothing is handed over when each record was refused, declined or left in place.
    if (restored) recorder_->TakeOver(std::move(*restored));
}

// Needs document.file to be set and the editor's document to be empty, as Restore leaves it. On
// failure the part already read stays in the document, and Restore clears it.
std::string DocumentRecovery::ReadRecordedFile(const recovery::RecoveredDocument& document) {
    const recovery::FileReference& file = *document.file;
    // Asked again although Start has asked: the file may have changed while the question was open,
    // and Restore can be called from elsewhere.
    const std::string changed = FileChanged(file);
    if (!changed.empty()) return changed;
    const QString path = RecoveredFileName(file.path);
    const std::string named = "the file it holds the changes of, " + path.toStdString();
    std::string reason;
    std::optional<OpenedTextFile> opened = OpenTextFileAs(
        ToPath(path),
        IsSaveEncoding(file.encoding) ? static_cast<SaveEncoding>(file.encoding) : UTF8, &reason);
    if (!opened) return named + ", cannot be opened" + (reason.empty() ? "" : ": " + reason);
    ReadOutcome outcome;
    {
        StatusBarProgress progress(host_.Window(),
                                   QStringLiteral("reading ") + QFileInfo(path).fileName(), false);
        // Read as the open command reads, into the editor's document, long lines in pieces.
        outcome = LoadFile(host_.Memo(), *opened, nullptr, &progress);
    }
    QTextDocument* doc = host_.Editor().document();
    // The edits count their positions from the start of the whole text, so a partial reading is no
    // base for them.
    if (outcome != ReadOutcome::Complete) return named + ", could not be read to its end";
    // Catches a file whose size and time are as recorded but whose content is not. It runs before
    // the first edit, so no edit lands on the wrong text.
    if (opened->BytesRead() != file.size || opened->Checksum() != file.checksum ||
        opened->HasMark() != file.mark) {
        return named + ", has changed since: its bytes are not the ones the changes were made to";
    }
    // The same bytes can still decode or divide into lines differently. A base recorded with 40
    // units must give a characterCount() of 41, the last one being the document's closing
    // separator.
    if (std::uint64_t(doc->characterCount() - 1) != file.units) {
        return named + ", no longer reads as the text the changes were made to";
    }
    // The edits run in recorded order, each position counting in the text the earlier ones left.
    // On "abcdef", position 2, removed 3 and inserted "X" selects 2 to 5, drops "cde" and gives
    // "abXf"; a following edit at 3 then stands before "f".
    for (const recovery::RecordedEdit& edit : document.edits) {
        QTextCursor cursor(doc);
        // The block makes the removal and the insertion one change to whatever follows the
        // document.
        cursor.beginEditBlock();
        cursor.setPosition(int(edit.position));
        cursor.setPosition(int(edit.position + edit.removed), QTextCursor::KeepAnchor);
        RemoveSelectedText(cursor);
        InsertRecordedText(cursor, QString::fromUtf16(edit.inserted.data(),
                                                      qsizetype(edit.inserted.size())));
        cursor.endEditBlock();
    }
    return "";
}

std::string DocumentRecovery::Restore(const recovery::RecoveredDocument& document) {
    const recovery::DocumentFacts& facts = document.facts;
    const QString name = RecoveredFileName(facts.fileName);
    QPlainTextEdit& editor = host_.Editor();
    {
        // The pause is declared before the busy guard and so ends after it: recording resumes when
        // text, current file and caret are all in place, on the early return too.
        RecoveryPause pause(*this);
        BusyGuard busy(host_);
        QTextDocument* doc = editor.document();
        // Turning undo off also clears its history, so undo cannot lead back to the text that was
        // replaced or to a half-applied record.
        doc->setUndoRedoEnabled(false);
        QTextCursor cursor(doc);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        if (document.file) {
            const std::string failed = ReadRecordedFile(document);
            if (!failed.empty()) {
                // Nothing of it stays: the editor starts empty, as before.
                cursor.select(QTextCursor::Document);
                cursor.removeSelectedText();
                doc->setUndoRedoEnabled(true);
                // Clearing counts as a change, so the flag is reset. The current file has not been
                // touched yet at this point.
                doc->setModified(false);
                return failed;
            }
        } else {
            // The record holds the document's own units: a separator starts a new line and
            // every other unit stays what it was.
            InsertRecordedText(
                cursor, QString::fromUtf16(document.text.data(), qsizetype(document.text.size())));
        }
        doc->setUndoRedoEnabled(true);
        // Built afresh, with asRead left unset: the restored text may differ from its file, so the
        // recorder's next base is not a reference to that file.
        CurrentFile file;
        file.name = name;
        file.format.encoding =
            IsSaveEncoding(facts.encoding) ? static_cast<SaveEncoding>(facts.encoding) : UTF8;
        file.format.mark = facts.mark;
        // Numbers from a record are checked before they become enum values: kLineEndsCount itself
        // is already out of range and gives CrLf, as an unknown encoding gives UTF8.
        file.format.lineEnds = facts.lineEnds >= 0 && facts.lineEnds < kLineEndsCount
                                   ? static_cast<LineEnds>(facts.lineEnds)
                                   : LineEnds::CrLf;
        // A save over a file whose bytes were not read right asks again.
        file.textDiffersFromFile = !name.isEmpty() && facts.textDiffersFromFile;
        SetCurrentFile(file);
        // Follows the insertions, which mark the document modified by themselves, and comes before
        // the title is updated.
        doc->setModified(facts.modified);
        host_.UpdateTitle();
        const int end = doc->characterCount() - 1;
        QTextCursor caret(doc);
        // The anchor goes first and the caret then moves with KeepAnchor, which rebuilds the
        // selection. Both are held within the text: with an end of 10, anchor 4 and caret 25
        // select 4 to 10.
        caret.setPosition(int(std::clamp<std::int64_t>(facts.anchor, 0, end)));
        caret.setPosition(int(std::clamp<std::int64_t>(facts.caret, 0, end)),
                          QTextCursor::KeepAnchor);
        editor.setTextCursor(caret);
    }
    host_.SetStatusPanel(3, QDir::toNativeSeparators(name));
    host_.ShowCaretPosition();
    return "";
}

void DocumentRecovery::EndOnRequest() {
    // There is no recorder yet when the request comes during a question in Start; the old record
    // then simply stays.
    if (recorder_) recorder_->FlushForExit();
    // Set before exit, so that Start finds it when the open question returns.
    endingOnRequest_ = true;
    QCoreApplication::exit(0);
}

// The recorder is taken once, here, so the one resumed is the one paused; before Start there is
// none and the pause does nothing.
RecoveryPause::RecoveryPause(const DocumentRecovery& recovery) : recorder_(recovery.Recorder()) {
    if (recorder_) recorder_->Pause();
}

RecoveryPause::~RecoveryPause() {
    if (recorder_) recorder_->Resume();
}

}  // namespace quenra

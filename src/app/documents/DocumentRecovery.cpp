#include "documents/DocumentRecovery.h"

#include <QCoreApplication>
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
#include "documents/BusyGuard.h"
#include "documents/CurrentFile.h"
#include "documents/DocumentHost.h"
#include "editing/TextRoom.h"
#include "files/TextSize.h"

namespace quenra {

DocumentRecovery::DocumentRecovery(DocumentHost& host, TextRoom& room) : host_(host), room_(room) {}

DocumentRecovery::~DocumentRecovery() = default;

void DocumentRecovery::Start(const QString& folder) {
    std::vector<OrphanRecord> orphans;
    {
        StatusBarProgress progress(host_.Window(), QStringLiteral("reading the recovery records"),
                                   false);
        orphans = FindOrphanRecords(folder, &progress);
    }
    std::optional<OrphanRecord> restored;
    for (OrphanRecord& orphan : orphans) {
        const recovery::ReadResult& contents = orphan.contents;
        if (contents.status != recovery::ReadStatus::Ok) {
            const QString aside = SetOrphanRecordAside(orphan);
            std::string message = "The unsaved text of an earlier session could not be recovered";
            message += contents.status == recovery::ReadStatus::NewerVersion
                           ? " (the record was written by a newer version of the editor)."
                       : contents.status == recovery::ReadStatus::Unusable
                           ? " (the record cannot be used)."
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
        const QString name = RecoveredFileName(facts.fileName);
        std::string question = "Recover unsaved text?\n\n";
        question += name.isEmpty() ? std::string("(never saved)") : name.toStdString();
        question += "\n";
        question += QLocale().toString(orphan.time, QLocale::LongFormat).toStdString();
        const bool yes = AskYesNo(question, "confirm") == kButtonYes;
        // Asked to end while the question was up: the record stays for the next start.
        if (endingOnRequest_) return;
        if (!yes) {
            RemoveOrphanRecord(orphan);
            continue;
        }
        // The text takes the place of the whole document.  Refused, the record stays where it
        // is for a start with more memory.
        const std::int64_t units = host_.Editor().document()->characterCount() - 1;
        if (!room_.MayAdd(TextAddition::Recovery, MeasureText(contents.document.text), units))
            continue;
        Restore(contents.document);
        // Removed once the text is recorded anew (see TakeOver).
        restored = std::move(orphan);
    }
    QPlainTextEdit& editor = host_.Editor();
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
        facts.caret = cursor.position();
        facts.anchor = cursor.anchor();
        return facts;
    });
    ReportRecordingTrouble(*recorder_);
    if (restored) recorder_->TakeOver(std::move(*restored));
}

void DocumentRecovery::Restore(const recovery::RecoveredDocument& document) {
    const recovery::DocumentFacts& facts = document.facts;
    const QString name = RecoveredFileName(facts.fileName);
    QPlainTextEdit& editor = host_.Editor();
    {
        RecoveryPause pause(*this);
        BusyGuard busy(host_);
        QTextDocument* doc = editor.document();
        doc->setUndoRedoEnabled(false);
        // The record holds the document's own units: a separator starts a new line and every
        // other unit stays what it was.
        QTextCursor cursor(doc);
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        InsertRecordedText(
            cursor, QString::fromUtf16(document.text.data(), qsizetype(document.text.size())));
        doc->setUndoRedoEnabled(true);
        CurrentFile file;
        file.name = name;
        file.format.encoding =
            IsSaveEncoding(facts.encoding) ? static_cast<SaveEncoding>(facts.encoding) : UTF8;
        file.format.mark = facts.mark;
        file.format.lineEnds = facts.lineEnds >= 0 && facts.lineEnds < kLineEndsCount
                                   ? static_cast<LineEnds>(facts.lineEnds)
                                   : LineEnds::CrLf;
        // A save over a file whose bytes were not read right asks again.
        file.textDiffersFromFile = !name.isEmpty() && facts.textDiffersFromFile;
        SetCurrentFile(file);
        doc->setModified(facts.modified);
        host_.UpdateTitle();
        const int end = doc->characterCount() - 1;
        QTextCursor caret(doc);
        caret.setPosition(int(std::clamp<std::int64_t>(facts.anchor, 0, end)));
        caret.setPosition(int(std::clamp<std::int64_t>(facts.caret, 0, end)),
                          QTextCursor::KeepAnchor);
        editor.setTextCursor(caret);
    }
    host_.SetStatusPanel(3, name);
    host_.ShowCaretPosition();
}

void DocumentRecovery::EndOnRequest() {
    if (recorder_) recorder_->FlushForExit();
    endingOnRequest_ = true;
    QCoreApplication::exit(0);
}

RecoveryPause::RecoveryPause(const DocumentRecovery& recovery) : recorder_(recovery.Recorder()) {
    if (recorder_) recorder_->Pause();
}

RecoveryPause::~RecoveryPause() {
    if (recorder_) recorder_->Resume();
}

}  // namespace quenra

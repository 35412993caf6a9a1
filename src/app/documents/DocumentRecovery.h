// The document's crash recovery: the unsaved texts that earlier runs left are offered at the
// start, a recovered one is put back as it was, and this run's own record is kept while it lasts.
#pragma once

#include <QString>
#include <memory>
#include <string>

namespace quenra {

class DocumentHost;
class RecoveryRecorder;
class TextRoom;
namespace recovery {
struct RecoveredDocument;
}

class DocumentRecovery {
  public:
    // A recovered text goes in only when `room` has room for it.
    DocumentRecovery(DocumentHost& host, TextRoom& room);
    // Writes what is pending and keeps the record for the next start.
    ~DocumentRecovery();
    DocumentRecovery(const DocumentRecovery&) = delete;
    DocumentRecovery& operator=(const DocumentRecovery&) = delete;

    // Offers, newest first, the unsaved texts that earlier runs left in `folder`, then keeps this
    // run's own record there.
    void Start(const QString& folder);
    // Puts a recovered document in the editor: its text, caret, file name, encoding and modified
    // state, as they were.  A record whose base is a file is applied to that file only when the
    // file is still the one it was made on; else the editor is left empty and the reason, in
    // plain words, returned.  "" when the text was restored.
    std::string Restore(const recovery::RecoveredDocument& document);

    // The process was asked to end (logout, shutdown, a closed terminal): the record is brought
    // up to date and kept for the next start, and the run ends without questions.
    void EndOnRequest();
    bool EndingOnRequest() const { return endingOnRequest_; }

    // This run's recorder; none before Start.
    RecoveryRecorder* Recorder() const { return recorder_.get(); }

  private:
    // Reads the file of a file base into the editor and applies the edits; why not, or "".
    std::string ReadRecordedFile(const recovery::RecoveredDocument& document);

    DocumentHost& host_;
    TextRoom& room_;
    std::unique_ptr<RecoveryRecorder> recorder_;
    bool endingOnRequest_ = false;
};

// While the document is replaced wholesale its recovery record rests; the record of the text
// before is dropped afterwards.
class RecoveryPause {
  public:
    explicit RecoveryPause(const DocumentRecovery& recovery);
    ~RecoveryPause();
    RecoveryPause(const RecoveryPause&) = delete;
    RecoveryPause& operator=(const RecoveryPause&) = delete;

  private:
    RecoveryRecorder* recorder_;
};

}  // namespace quenra

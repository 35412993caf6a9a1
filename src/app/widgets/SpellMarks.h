// Spelling marks in the editor: the wrong spans of the blocks on screen, underlined in red, and
// the Thai look-alikes (text/ThaiForms.h), underlined in orange with what is wrong as a tooltip.
// The look-alikes need no dictionary.
//
// The dictionaries are read on a thread of their own when the check is first switched on, so
// neither the start nor the switch waits for them; the marks appear once they are read.
//
// Only the visible blocks are ever checked, a short while after the text or the view changed,
// and each block's marks are kept with the block until its text changes, so a key costs one
// block's check however long the document is.  A long line held as pieces is checked piece by
// piece: a word cut by a piece's end may be marked wrongly there.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextDocument>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "spelling/SpellCheck.h"
#include "text/ThaiForms.h"

class QThread;

namespace quenra {

class MemoEdit;

class SpellMarks final : public QObject {
  public:
    explicit SpellMarks(MemoEdit* editor);
    ~SpellMarks() override;

    // Finds th_TH (and en_US when there) in the first of `folders` holding it, to be read when
    // the check is switched on.  False when no Thai dictionary was found.
    bool FindDictionaries(const QStringList& folders);
    bool Available() const { return thaiFiles_.has_value(); }
    // Whether the dictionaries have been read, or there are none to read.
    bool Ready() const { return checker_ != nullptr || !thaiFiles_; }
    // The user's own words (UTF-8, one word a line), where added words go too.
    void LoadUserWords(const QString& file);

    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    // The mark under document position `position`, with the text of its block.
    struct Found {
        int blockPosition = 0;
        QString blockText;
        Misspelling mark;
    };
    std::optional<Found> MarkAt(int position) const;
    // The look-alike at `position`, if any.
    std::optional<ThaiLookAlike> LookAlikeAt(int position) const;
    std::vector<Suggestion> SuggestionsFor(const Found& found) const;
    // Replaces the marked text by a suggestion, as one undoable edit.
    void Apply(const Found& found, const Suggestion& suggestion);
    // The word is right from now on: added to the user's list (written at once), or ignored for
    // this run.  False when the list could not be written (the word still counts as right).
    bool AddToDictionary(const QString& word);
    void Ignore(const QString& word);

    // Checks what is on screen now instead of a moment later.
    void RefreshNow();
    // The same with every block's kept marks forgotten.
    void Recheck() {
        ++generation_;
        RefreshNow();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Schedule();
    void StartReading();
    void Accept(const QString& word);

    MemoEdit* editor_;
    std::optional<DictionaryFiles> thaiFiles_, englishFiles_;
    std::unique_ptr<SpellChecker> checker_;
    QThread* reader_ = nullptr;
    // Words accepted before the dictionaries were read, and all of them since.
    QStringList accepted_;
    QTimer timer_;
    bool enabled_ = false;
    // Raised whenever what counts as right changes, so that every block's kept marks are stale.
    int generation_ = 0;
    // The blocks of the last refresh, with the marks made for them.
    struct ShownBlock {
        QTextBlock block;
        int revision = 0;
        int generation = 0;
        QList<QTextEdit::ExtraSelection> marks;
    };
    std::vector<ShownBlock> shown_;
    // The document those blocks are of (null once it is deleted).
    QPointer<QTextDocument> shownDocument_;
    QString userWordsFile_;
};

}  // namespace quenra

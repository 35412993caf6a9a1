/*
 * Keeps the Spelling layer of an editor's marks in step with the blocks on screen. Edits and
 * scrolling call Schedule, which restarts a short timer; its timeout runs RefreshNow, which
 * collects the underlines of the visible blocks and hands them to the editor. Results are cached
 * twice: the found spans in each block's user data, and the finished selections in shown_, both
 * valid for one block revision and one generation_. The checker comes from a reading thread, and
 * until it arrives only look-alikes are found. Lookups by position go through the same block
 * cache.
 */
#include "widgets/SpellMarks.h"

#include <QFile>
#include <algorithm>
#include <QScrollBar>
#include <QThread>
#include <QToolTip>
#include <QHelpEvent>
#include <QTextBlock>
#include <QTextBlockUserData>
#include <QTextDocument>

#include "desktop/QtPaths.h"
#include "text/ThaiForms.h"
#include "widgets/MemoEdit.h"

namespace quenra {

namespace {

// A block's marks as last found, for the text it had then.
struct BlockMarks final : QTextBlockUserData {
    int revision = -1;
    // generation_ starts at 0 and is only raised, so -1 cannot match and a new BlockMarks is
    // filled on its first use.
    int generation = -1;
    std::vector<Misspelling> spelling;
    std::vector<ThaiLookAlikeSpan> lookAlikes;
};

// The view borrows the string's UTF-16 storage, so the string must outlive it unchanged. Offsets
// into the view count the same units as positions in a block.
std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

// `checker` is null while no dictionary is read: then only the look-alikes are found.
const BlockMarks& MarksOf(QTextBlock block, const SpellChecker* checker, int generation) {
    // The cast is unchecked: it relies on every block's user data in this document being a
    // BlockMarks.
    auto* data = static_cast<BlockMarks*>(block.userData());
    if (!data) {
        data = new BlockMarks;
        block.setUserData(data);  // the block owns it
    }
    // The revision catches edits to the block, the generation a change in what counts as right. A
    // block cached at generation 0 without a checker is checked again once the reader's end raises
    // it to 1.
    if (data->revision != block.revision() || data->generation != generation) {
        const QString text = block.text();
        data->spelling = checker ? checker->Check(View(text)) : std::vector<Misspelling>{};
        data->lookAlikes = FindThaiLookAlikes(View(text));
        data->revision = block.revision();
        data->generation = generation;
    }
    // The reference points into the block's user data, so use it before the block is edited away
    // or its marks are found anew.
    return *data;
}

}  // namespace

SpellMarks::SpellMarks(MemoEdit* editor) : QObject(editor), editor_(editor) {
    timer_.setSingleShot(true);
    // Long enough that typing does not check after every key, short enough to feel immediate.
    timer_.setInterval(150);
    connect(&timer_, &QTimer::timeout, this, &SpellMarks::RefreshNow);
    connect(editor_->verticalScrollBar(), &QScrollBar::valueChanged, this, &SpellMarks::Schedule);
    connect(editor_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SpellMarks::Schedule);
    // A dy of 0 is a plain repaint, as for a blinking caret; only a vertical shift can bring other
    // blocks into view.
    connect(editor_, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
        if (dy != 0) Schedule();
    });
    connect(editor_, &QPlainTextEdit::textChanged, this, &SpellMarks::Schedule);
    editor_->viewport()->installEventFilter(this);
}

bool SpellMarks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || watched != editor_->viewport() || !enabled_)
        return QObject::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int position = editor_->cursorForPosition(help->pos()).position();
    if (const std::optional<ThaiLookAlike> kind = LookAlikeAt(position)) {
        QToolTip::showText(help->globalPos(),
                           QString::fromStdU16String(std::u16string(DescribeLookAlike(*kind))),
                           editor_->viewport());
    } else {
        // The event is consumed here too, so a tip left from another spot goes and the viewport's
        // own tooltip handling does not run.
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

SpellMarks::~SpellMarks() {
    // A QThread must not be destroyed while it runs, so closing the editor during a read waits for
    // that read to end.
    if (reader_) {
        reader_->wait();
        delete reader_;
    }
}

// Only records where the files are. Call it before SetEnabled(true): StartReading gives up without
// a Thai dictionary, and a second SetEnabled(true) returns at once.
bool SpellMarks::FindDictionaries(const QStringList& folders) {
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.push_back(ToPath(folder));
    thaiFiles_ = FindDictionary(paths, "th_TH");
    englishFiles_ = FindDictionary(paths, "en_US");
    return Available();
}

void SpellMarks::LoadUserWords(const QString& file) {
    // Kept even if the file cannot be opened, so that AddToDictionary can create it later.
    userWordsFile_ = file;
    QFile words(file);
    if (!words.open(QIODevice::ReadOnly)) return;
    // A damaged list costs its damaged lines only.
    const QStringList lines = QString::fromUtf8(words.read(1 << 22)).split(u'\n');
    for (const QString& line : lines) {
        const QString word = line.trimmed();
        if (!word.isEmpty()) Accept(word);
    }
    ++generation_;
    Schedule();
}

void SpellMarks::Accept(const QString& word) {
    if (accepted_.contains(word)) return;
    // Recorded whether or not a checker exists yet: the end of the reading thread replays this
    // list into the new checker.
    accepted_ << word;
    if (checker_) checker_->AcceptWord(View(word));
}

void SpellMarks::StartReading() {
    // reader_ is not reset after a read, so the dictionaries are read at most once in this
    // object's life, even if that read fails.
    if (reader_ || checker_ || !thaiFiles_) return;
    // Shared by the reading thread and the handler of its end, whichever outlives the other.
    const auto read = std::make_shared<std::unique_ptr<SpellChecker>>();
    // Copies, so that the thread touches no member while the GUI thread goes on using them.
    const DictionaryFiles thai = *thaiFiles_;
    const std::optional<DictionaryFiles> english = englishFiles_;
    reader_ = QThread::create([read, thai, english] {
        auto checker = std::make_unique<SpellChecker>();
        // If the Thai files fail, *read stays null, which the finished handler takes as failure. A
        // failed English load is not reported.
        if (checker->LoadThai(thai)) {
            if (english) checker->LoadEnglish(*english);
            *read = std::move(checker);
        }
    });
    // With `this` as context the handler runs on this object's thread, so checker_ is not touched
    // by the reading thread.
    connect(reader_, &QThread::finished, this, [this, read] {
        checker_ = std::move(*read);
        if (!checker_) {
            thaiFiles_.reset();  // unreadable after all
            return;
        }
        for (const QString& word : accepted_) checker_->AcceptWord(View(word));
        // Blocks looked at during the read were cached without spelling; this makes those results
        // stale.
        ++generation_;
        RefreshNow();
    });
    reader_->start(QThread::LowPriority);
}

void SpellMarks::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) {
        // A refresh still pending would find the check off. The spans cached in the blocks stay
        // and serve again when it is switched back on.
        timer_.stop();
        shown_.clear();
        editor_->SetMarks(MemoEdit::MarkLayer::Spelling, {});
        return;
    }
    StartReading();
    Schedule();
}

void SpellMarks::Schedule() {
    // Starting a running timer restarts it, so the 150 ms count from the last change.
    if (enabled_) timer_.start();
}

void SpellMarks::RefreshNow() {
    timer_.stop();
    if (!enabled_) return;
    QTextCharFormat wrong;
    wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    wrong.setUnderlineColor(Qt::red);
    // Look-alikes are no misspelling of a word but of its characters: another line, another
    // colour.
    QTextCharFormat lookAlike;
    lookAlike.setUnderlineStyle(QTextCharFormat::DashUnderline);
    lookAlike.setUnderlineColor(QColor(0xE0, 0x70, 0x00));
    QTextDocument* document = editor_->document();
    // A load puts a new document in: nothing kept from the one before may be used.
    if (shownDocument_ != document) {
        // shownDocument_ turns null when its document is deleted, so a new document at the same
        // address is still seen as new.
        shown_.clear();
        shownDocument_ = document;
    }
    // The marks of a block whose text is as at the last refresh are taken over from it: their
    // cursors have followed the edits elsewhere, and making cursors costs more than the check.
    std::vector<ShownBlock> shown;
    QList<QTextEdit::ExtraSelection> marks;
    bool changed = false;
    const QList<QTextBlock> visible = editor_->VisibleBlocks();
    for (const QTextBlock& block : visible) {
        const auto kept = std::find_if(shown_.begin(), shown_.end(), [&](const ShownBlock& b) {
            return b.block == block && b.revision == block.revision() &&
                   b.generation == generation_;
        });
        if (kept != shown_.end()) {
            // The copy must come before the move, which empties kept->marks. The block handle
            // survives the move, and the comparison with shown_ below relies on that.
            marks += kept->marks;
            shown.push_back(std::move(*kept));
            continue;
        }
        changed = true;
        ShownBlock entry{block, block.revision(), generation_, {}};
        const auto add = [&](std::size_t start, std::size_t length, const QTextCharFormat& format) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(document);
            // Spans count from the block's start: start 4 and length 3 in a block at 120 select
            // 124 to 127.
            mark.cursor.setPosition(block.position() + int(start));
            mark.cursor.setPosition(block.position() + int(start + length), QTextCursor::KeepAnchor);
            mark.format = format;
            entry.marks.push_back(mark);
        };
        const BlockMarks& found = MarksOf(block, checker_.get(), generation_);
        for (const Misspelling& m : found.spelling) add(m.start, m.length, wrong);
        for (const ThaiLookAlikeSpan& m : found.lookAlikes) add(m.start, m.length, lookAlike);
        marks += entry.marks;
        shown.push_back(std::move(entry));
    }
    // Catches blocks that only left the view: if nine of ten shown blocks remain, all nine are
    // kept and nothing else reports a change.
    changed = changed || shown.size() != shown_.size();
    for (std::size_t i = 0; !changed && i < shown.size(); ++i)
        changed = !(shown[i].block == shown_[i].block);
    shown_ = std::move(shown);
    // Setting marks repaints the whole view: only when they changed (a key mostly changes none).
    if (changed) editor_->SetMarks(MemoEdit::MarkLayer::Spelling, marks);
}

std::optional<ThaiLookAlike> SpellMarks::LookAlikeAt(int position) const {
    if (!enabled_) return std::nullopt;
    const QTextBlock block = editor_->document()->findBlock(position);
    if (!block.isValid()) return std::nullopt;
    const std::size_t offset = std::size_t(position - block.position());
    for (const ThaiLookAlikeSpan& m : MarksOf(block, checker_.get(), generation_).lookAlikes) {
        // Half-open, as a character is being pointed at: a span at 4 of length 3 covers offsets 4,
        // 5 and 6.
        if (offset >= m.start && offset < m.start + m.length) return m.kind;
    }
    return std::nullopt;
}

std::optional<SpellMarks::Found> SpellMarks::MarkAt(int position) const {
    if (!enabled_ || !checker_) return std::nullopt;
    const QTextBlock block = editor_->document()->findBlock(position);
    if (!block.isValid()) return std::nullopt;
    const int offset = position - block.position();
    for (const Misspelling& m : MarksOf(block, checker_.get(), generation_).spelling) {
        // The end counts as well, so a caret just behind the word still finds it: a mark at 4 of
        // length 3 answers for 4 to 7. Where two marks touch, the earlier one wins.
        if (offset >= int(m.start) && offset <= int(m.start + m.length))
            return Found{block.position(), block.text(), m};
    }
    return std::nullopt;
}

std::vector<Suggestion> SpellMarks::SuggestionsFor(const Found& found) const {
    if (!checker_) return {};
    return checker_->SuggestionsAt(View(found.blockText), found.mark);
}

void SpellMarks::Apply(const Found& found, const Suggestion& suggestion) {
    QTextCursor cursor(editor_->document());
    // The range is the suggestion's own, counted from the block's start like the mark's.
    cursor.setPosition(found.blockPosition + int(suggestion.start));
    cursor.setPosition(found.blockPosition + int(suggestion.start + suggestion.length),
                       QTextCursor::KeepAnchor);
    // Only if the block still reads as it did when the menu opened.
    if (cursor.block().text() != found.blockText) return;
    cursor.insertText(QString::fromStdU16String(suggestion.text));
    editor_->setTextCursor(cursor);
    RefreshNow();
}

bool SpellMarks::AddToDictionary(const QString& word) {
    // Accepted before the file is tried, so the word counts as right even when writing fails.
    Ignore(word);
    QFile file(userWordsFile_);
    if (userWordsFile_.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = word.toUtf8() + '\n';
    // Writes are buffered, so a full disk may show only at the flush.
    return file.write(line) == line.size() && file.flush();
}

void SpellMarks::Ignore(const QString& word) {
    Accept(word);
    // Makes all cached blocks stale; those out of view are checked again when next shown or asked
    // about.
    ++generation_;
    RefreshNow();
}

}  // namespace quenra

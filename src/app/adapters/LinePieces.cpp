// Long lines held as pieces: the continuation mark, writing text that cuts long lines, and the
// index of continuation blocks that turns block numbers into line numbers.
#include "adapters/LinePieces.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace quenra {

namespace {

constexpr int kContinuesLine = QTextFormat::UserProperty + 0x51;
// How far back from the wanted length a cut looks for a space to follow.
constexpr int kCutSlack = 256;

bool IsMark(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
            return true;
        default:
            return false;
    }
}

// Whether a piece may start at `at`: not inside a surrogate pair, not in front of a mark, not
// after a joiner or after a Thai or Lao vowel written before its consonant.
bool CanCutAt(QStringView run, qsizetype at) {
    const QChar next = run[at];
    const QChar before = run[at - 1];
    if (next.isLowSurrogate() || before.isHighSurrogate()) return false;
    char32_t c = next.unicode();
    if (next.isHighSurrogate() && at + 1 < run.size() && run[at + 1].isLowSurrogate()) {
        c = QChar::surrogateToUcs4(next, run[at + 1]);
    }
    if (IsMark(c) || c == 0x200D || c == 0x200C) return false;
    const char16_t b = before.unicode();
    return !(b == 0x200D || (b >= 0x0E40 && b <= 0x0E44) || (b >= 0x0EC0 && b <= 0x0EC4));
}

// Where to end a piece of at most `wanted` units of `run` (0 < wanted < run.size()): after a
// space near the wanted length if there is one, else at the last place CanCutAt allows.  Never 0
// unless `wanted` leaves no room to cut at all.
qsizetype CutAt(QStringView run, qsizetype wanted) {
    const qsizetype lowest = std::max<qsizetype>(1, wanted - kCutSlack);
    for (qsizetype at = wanted; at >= lowest; --at) {
        if (run[at - 1] == QLatin1Char(' ') && CanCutAt(run, at)) return at;
    }
    for (qsizetype at = wanted; at >= lowest; --at) {
        if (CanCutAt(run, at)) return at;
    }
    // A run of marks longer than the slack: any place but inside a surrogate pair.
    return run[wanted].isLowSurrogate() ? wanted - 1 : wanted;
}

}  // namespace

void SetContinues(QTextCursor& cursor, bool continues) {
    QTextBlockFormat format = cursor.blockFormat();
    if (continues) {
        format.setProperty(kContinuesLine, true);
    } else {
        format.clearProperty(kContinuesLine);
    }
    cursor.setBlockFormat(format);
}

namespace {

void InsertBreak(QTextCursor& cursor, bool continues) {
    if (!continues) {
        // At a piece's start the break goes in front of the separator before it, which is the
        // same place in the text.  Split there, the document would give the piece's mark to the
        // empty block left in front, and undoing the break would take the mark away with it.
        while (cursor.atBlockStart() && ContinuesLine(cursor.block())) {
            cursor.setPosition(cursor.position() - 1);
        }
    }
    QTextBlockFormat format = cursor.blockFormat();
    if (continues) {
        format.setProperty(kContinuesLine, true);
    } else {
        format.clearProperty(kContinuesLine);
    }
    cursor.insertBlock(format, cursor.charFormat());
}

// One line's text without breaks, cut into pieces when the block it joins would grow too long.
void InsertRun(QTextCursor& cursor, QStringView run) {
    if (run.isEmpty()) return;
    if (cursor.block().length() - 1 + run.size() <= kLongLineUnits) {
        cursor.insertText(run.toString());
        return;
    }
    const qsizetype room = std::max(0, kPieceUnits - cursor.positionInBlock());
    qsizetype at = room >= run.size() ? run.size() : (room > 0 ? CutAt(run, room) : 0);
    if (at > 0) cursor.insertText(run.first(at).toString());
    while (at < run.size()) {
        InsertBreak(cursor, true);
        const QStringView rest = run.sliced(at);
        const qsizetype piece = rest.size() > kPieceUnits ? CutAt(rest, kPieceUnits) : rest.size();
        cursor.insertText(rest.first(piece).toString());
        at += piece;
    }
}

// The length of the longest line of `text`, the first counted together with `joined` units.
qsizetype LongestLine(QStringView text, qsizetype joined) {
    qsizetype longest = 0;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype length = (end < 0 ? text.size() : end) - start + joined;
        longest = std::max(longest, length);
        if (end < 0) return longest;
        joined = 0;
        start = end + 1;
    }
}

}  // namespace

bool ContinuesLine(const QTextBlock& block) {
    return block.isValid() && block.blockFormat().boolProperty(kContinuesLine);
}

bool HasLongLine(QStringView text) {
    return LongestLine(text, 0) > kLongLineUnits;
}

bool InsertDocumentText(QTextCursor& cursor, const QString& all) {
    const QStringView text(all);
    const bool hasBreak = text.contains(QLatin1Char('\n'));
    const qsizetype joined = cursor.block().length() - 1;
    if ((!hasBreak || !ContinuesLine(cursor.block())) &&
        LongestLine(text, joined) <= kLongLineUnits) {
        // The usual case: the breaks the document makes take the plain format of this block.
        cursor.insertText(all);
        return false;
    }
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end >= 0 && !ContinuesLine(cursor.block())) {
            // Short lines in a plain block go in together, as far as the next long one.
            qsizetype lineStart = start;
            qsizetype length = cursor.block().length() - 1;
            qsizetype group = start;
            while (end >= 0 && length + (end - lineStart) <= kLongLineUnits) {
                group = end + 1;
                lineStart = end + 1;
                length = 0;
                end = text.indexOf(QLatin1Char('\n'), lineStart);
            }
            if (group > start) {
                cursor.insertText(text.sliced(start, group - start).toString());
                start = group;
                continue;
            }
        }
        InsertRun(cursor, text.sliced(start, (end < 0 ? text.size() : end) - start));
        if (end < 0) return true;
        InsertBreak(cursor, false);
        start = end + 1;
    }
    return true;
}

void InsertRecordedText(QTextCursor& cursor, const QString& text) {
    if (!text.contains(QChar(kRecordedPieceEnd))) {
        cursor.insertText(text);
        return;
    }
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar::ParagraphSeparator &&
            text[i] != QChar(kRecordedPieceEnd)) {
            continue;
        }
        if (i > start) cursor.insertText(text.sliced(start, i - start));
        if (i < text.size()) InsertBreak(cursor, text[i] == QChar(kRecordedPieceEnd));
        start = i + 1;
    }
}

void RemoveSelectedText(QTextCursor& cursor) {
    if (!cursor.hasSelection()) return;
    const int start = cursor.selectionStart();
    const bool continues = start > 0 && LinePieceIndex::Of(cursor.document()).IsSoftSeparator(start - 1);
    cursor.removeSelectedText();
    if (cursor.atBlockStart() && ContinuesLine(cursor.block()) != continues) {
        SetContinues(cursor, continues);
    }
}

void InsertLineBreak(QTextCursor& cursor) {
    cursor.beginEditBlock();
    RemoveSelectedText(cursor);
    InsertBreak(cursor, false);
    cursor.endEditBlock();
}

// ---- the index --------------------------------------------------------------------------------

LinePieceIndex& LinePieceIndex::Of(QTextDocument* document) {
    static const QString name = QStringLiteral("quenra-line-pieces");
    if (auto* index = document->findChild<LinePieceIndex*>(name, Qt::FindDirectChildrenOnly)) {
        return *index;
    }
    auto* index = new LinePieceIndex(document);
    index->setObjectName(name);
    return *index;
}

LinePieceIndex::LinePieceIndex(QTextDocument* document)
    : QObject(document), document_(document), blockCount_(document->blockCount()) {
    Scan(-1, document->characterCount(), pieces_);
    connect(document, &QTextDocument::contentsChange, this, [this](int from, int removed, int added) {
        if (held_ == 0) Changed(from, removed, added);
    });
}

int LinePieceIndex::UpToBlock(int block) const {
    return int(std::upper_bound(pieces_.begin(), pieces_.end(), block,
                                [](int b, const Piece& p) { return b < p.block; }) -
               pieces_.begin());
}

int LinePieceIndex::UpToPosition(int position) const {
    return int(std::upper_bound(pieces_.begin(), pieces_.end(), position,
                                [](int at, const Piece& p) { return at < p.position; }) -
               pieces_.begin());
}

int LinePieceIndex::FirstBlockOfLine(int line) const {
    if (pieces_.empty() || line <= 0) return std::max(line, 0);
    // Block b belongs to line b - UpToBlock(b), which grows with b: the first block of the line
    // is the first whose line reaches it.
    int lo = line;
    int hi = std::min(line + Count(), document_->blockCount() - 1);
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (mid - UpToBlock(mid) >= line) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

int LinePieceIndex::NextSoftSeparator(int position) const {
    const int i = UpToPosition(position);  // pieces starting after `position`
    return i < Count() ? pieces_[std::size_t(i)].position - 1 : -1;
}

bool LinePieceIndex::IsSoftSeparator(int position) const {
    return NextSoftSeparator(position) == position;
}

void LinePieceIndex::Changed(int from, int removed, int added, bool mayHoldPieces) {
    const int blocks = document_->blockCount();
    const int blockShift = blocks - blockCount_;
    blockCount_ = blocks;
    // Nothing was written, so no continuation block can have come.
    if (pieces_.empty() && added == 0) return;
    const auto firstAfter = [this](int position) {
        return std::upper_bound(pieces_.begin(), pieces_.end(), position,
                                [](int at, const Piece& p) { return at < p.position; });
    };
    const auto gone = firstAfter(from);
    const auto kept = firstAfter(from + removed);
    for (auto it = kept; it != pieces_.end(); ++it) {
        it->position += added - removed;
        it->block += blockShift;
    }
    // The blocks the change wrote go where the removed ones were; with no new piece (a key
    // typed, the usual case) nothing is copied.
    const auto next = pieces_.erase(gone, kept);
    const std::size_t at = std::size_t(next - pieces_.begin());
    std::vector<Piece> found;
    if (mayHoldPieces) Scan(from, from + added, found);
    pieces_.insert(pieces_.begin() + std::ptrdiff_t(at), found.begin(), found.end());
    RepairAt(from);
    // A change reported twice or out of order would leave the index wrong for good; the block
    // after the change tells, and a full scan mends it.
    const std::size_t after = at + found.size();
    if (after < pieces_.size()) {
        const Piece& first = pieces_[after];
        const QTextBlock check = document_->findBlock(first.position);
        if (check.position() != first.position || !ContinuesLine(check) ||
            check.blockNumber() != first.block) {
            pieces_.clear();
            Scan(-1, document_->characterCount(), pieces_);
        }
    }
}

// A removal that starts at a block's start and reaches into a later block leaves the later block
// in the first one's place with its own format, so that it could read as continuing a line it
// does not continue, or the reverse.  What the separator in front of it was is known here: the
// format is made to say it again, within the edit that moved it.
void LinePieceIndex::RepairAt(int position) {
    const QTextBlock block = document_->findBlock(std::max(position, 0));
    if (!block.isValid() || block.position() != std::max(position, 0)) return;
    const bool continues = position > 0 && IsSoftSeparator(position - 1);
    if (ContinuesLine(block) == continues) return;
    QTextCursor cursor(block);
    // Inside a batch the edit is still open; after it, the repair joins the edit just made, so
    // that undoing that edit undoes the repair with it.
    if (held_ > 0) {
        cursor.beginEditBlock();
    } else {
        cursor.joinPreviousEditBlock();
    }
    SetContinues(cursor, continues);
    cursor.endEditBlock();
}

// Appends to `out` the continuation blocks that start after `from` and at or before `to`.
void LinePieceIndex::Scan(int from, int to, std::vector<Piece>& out) const {
    QTextBlock block = document_->findBlock(std::max(from, 0));
    if (!block.isValid()) return;
    if (block.position() <= from) block = block.next();
    if (!block.isValid()) return;
    int number = block.blockNumber();
    for (; block.isValid() && block.position() <= to; block = block.next(), ++number) {
        if (ContinuesLine(block)) out.push_back({block.position(), number});
    }
}

}  // namespace quenra

// The text-control contract over a QPlainTextEdit: position arithmetic between our units and the
// document's, and edits made through text cursors.
#include "adapters/PlainTextEditControl.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

#include "editing/WrittenText.h"

namespace quenra {

namespace {

// Written text in the form the document takes it, appended to `out`: one LF per line break,
// nothing that the document would turn into a break by itself.
QString ToDocumentText(std::u16string_view text, QString out = {}) {
    out.reserve(out.size() + qsizetype(text.size()));
    // Units kept as they are go over a run at a time.
    std::size_t run = 0;
    const auto flush = [&](std::size_t end) {
        if (end > run)
            out.append(reinterpret_cast<const QChar*>(text.data() + run), qsizetype(end - run));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const WrittenUnit kind = ClassifyWrittenUnit(text[i]);
        if (kind == WrittenUnit::Keep || text[i] == u'\n') continue;  // LF is the break it takes
        flush(i);
        run = i + 1;
        if (kind == WrittenUnit::LineBreak) {
            out.append(QChar(u'\n'));
        } else if (kind == WrittenUnit::Replace) {
            out.append(QChar(kReplacementCharacter));
        }  // Drop: nothing
    }
    flush(text.size());
    return out;
}

// Written text for one insertion: the text itself, not copied, when the document takes it as it
// is (the usual case, and a whole document when every occurrence of a word is replaced); else
// its converted copy.  The result may point into `text`, so it is only for a cursor's
// insertText, which appends it to the document's own buffer (never empty: it holds at least the
// first block's separator) and keeps no copy of it.
QString DocumentTextFor(std::u16string_view text) {
    const bool asItIs = std::all_of(text.begin(), text.end(), [](char16_t u) {
        return u == u'\n' || ClassifyWrittenUnit(u) == WrittenUnit::Keep;
    });
    if (!asItIs) return ToDocumentText(text);
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                qsizetype(text.size()));
}

// Reading this many document positions within one batch makes the batch read from a copy of
// the whole document instead: the selected text of a cursor is put together fragment by
// fragment, which costs a whole-text command (a save, an export, a long search) several times
// what one copy of the document costs.  Short reads (a search that finds its word nearby) never
// pay for the copy.
constexpr qint64 kReadBeforeCopy = 1 << 18;

}  // namespace

PlainTextEditControl::PlainTextEditControl(QPlainTextEdit* editor) : editor_(editor) {}

PlainTextEditControl::~PlainTextEditControl() {
    // A batch left open would hold back the document's change signals for good.
    if (batchDepth_ > 0) {
        selection_.endEditBlock();
        Pieces().Release();
    }
}

QString PlainTextEditControl::DocumentText(std::u16string_view text) {
    return ToDocumentText(text);
}

QTextDocument* PlainTextEditControl::Document() const {
    return editor_->document();
}

LinePieceIndex& PlainTextEditControl::Pieces() const {
    // A document deleted takes its index with it, which clears the guarded pointer, so a new
    // document at the old one's address is never taken for it.
    QTextDocument* doc = Document();
    if (pieces_.isNull() || piecesOf_ != doc) {
        pieces_ = &LinePieceIndex::Of(doc);
        piecesOf_ = doc;
    }
    return *pieces_;
}

int PlainTextEditControl::LineCount() const {
    return Document()->blockCount() - Pieces().Count();
}

// Line k starts at its first block; of the blocks before it, the continuations count no units
// where the document counts one, the others two.
Position PlainTextEditControl::LineStart(int line) const {
    const LinePieceIndex& pieces = Pieces();
    const int first = pieces.FirstBlockOfLine(line);
    return Position(Document()->findBlockByNumber(first).position()) + line -
           pieces.UpToBlock(first);
}

Position PlainTextEditControl::FromDocument(int documentPosition) const {
    const int block = Document()->findBlock(documentPosition).blockNumber();
    return Position(documentPosition) + block - 2 * Position(Pieces().UpToBlock(block));
}

Position PlainTextEditControl::EndPosition() const {
    const QTextDocument* doc = Document();
    // characterCount() includes the separator after the last block.
    return Position(doc->characterCount() - 1) + (doc->blockCount() - 1) -
           2 * Position(Pieces().Count());
}

// An empty last line is left out of the read form together with the break before it.
bool PlainTextEditControl::FinalBreakLeftOut() const {
    const QTextDocument* doc = Document();
    const QTextBlock last = doc->lastBlock();
    return doc->blockCount() > 1 && last.length() == 1 && !ContinuesLine(last);
}

// Document position where the Text read form ends.
int PlainTextEditControl::EndOfReadForm() const {
    const int end = Document()->characterCount() - 1;
    return FinalBreakLeftOut() ? end - 1 : end;
}

// The last line whose start is at or before p.
int PlainTextEditControl::LineOf(Position p) const {
    if (p <= 0) return 0;
    int lo = 0;
    int hi = LineCount() - 1;
    if (Pieces().Count() == 0) {
        // Our start of line k is its document start plus k, and each of the k lines before it
        // takes at least one document position, so the line holding document position p/2
        // starts at or before p, and no line after the one holding document position p does.
        const QTextDocument* doc = Document();
        const int last = doc->characterCount() - 1;
        lo = doc->findBlock(int(std::min<Position>(p / 2, last))).blockNumber();
        hi = doc->findBlock(int(std::min<Position>(p, last))).blockNumber();
    }
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (LineStart(mid) <= p) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

// Document position `offset` of our units into the line; past the line's end is the line's end.
int PlainTextEditControl::DocumentPositionInLine(int line, Position offset) const {
    const QTextDocument* doc = Document();
    const LinePieceIndex& pieces = Pieces();
    const int first = pieces.FirstBlockOfLine(line);
    QTextBlock block = doc->findBlockByNumber(first);
    if (offset > 0 && ContinuesLine(block.next())) {
        // Each piece starts as many of our units into the line as the document positions before
        // it, less one for every separator passed.
        const Position start = block.position();
        int lo = first;  // the last block of the line that starts at or before offset
        const int hi0 = line + 1 < LineCount() ? pieces.FirstBlockOfLine(line + 1) - 1
                                               : doc->blockCount() - 1;
        int hi = hi0;
        const auto unitsBefore = [&](int b) {
            const QTextBlock piece = doc->findBlockByNumber(b);
            return Position(piece.position()) - start - (b - first);
        };
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (unitsBefore(mid) <= offset) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        offset -= unitsBefore(lo);
        block = doc->findBlockByNumber(lo);
    }
    return block.position() + int(std::clamp<Position>(offset, 0, block.length() - 1));
}

// The caret rule: the last line whose start is at or before p; a column past the line's end
// (inside its break, or past the end of the text) is the line's end.
int PlainTextEditControl::CaretDocumentPosition(Position p) const {
    if (p <= 0) return 0;
    const int line = LineOf(p);
    return DocumentPositionInLine(line, p - LineStart(line));
}

// The selection-end rule: the first line whose start + length + 2 reaches e, which is the line
// the caret rule gives for e - 1; an end inside the break after it or on the next line start is
// pulled back to the line's end.
int PlainTextEditControl::EndDocumentPosition(Position e) const {
    const int line = LineOf(e - 1);
    return DocumentPositionInLine(line, e - LineStart(line));
}

QTextCursor PlainTextEditControl::Cursor() const {
    return batchDepth_ > 0 ? selection_ : editor_->textCursor();
}

// Outside a batch the selection goes straight to the widget, which then scrolls to the caret:
// that lays out a screenful of lines, too much to pay for every window of a chunked read.
void PlainTextEditControl::SetCursor(const QTextCursor& cursor) {
    if (batchDepth_ > 0) {
        selection_ = cursor;
    } else {
        editor_->setTextCursor(cursor);
    }
}

void PlainTextEditControl::Select(int anchor, int position) {
    QTextCursor cursor(Document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    SetCursor(cursor);
}

// Text of the document in the read form, for `raw` read from document position `from` on:
// every U+2029 is a block separator (the document holds none of its own, since written text
// turns it into a break), which reads as CR LF, or as nothing where a long line's piece ends.
// Whole runs between separators are copied at a time.  toPlainText is never the source: it would
// also turn U+00A0 into a space.
std::u16string PlainTextEditControl::ReadForm(QStringView raw, int from) const {
    const LinePieceIndex& pieces = Pieces();
    std::u16string out;
    out.reserve(std::size_t(raw.size()) + std::size_t(raw.size() / 16) + 2);
    int soft = pieces.Count() > 0 ? pieces.NextSoftSeparator(from) : -1;
    for (;;) {
        const qsizetype at = raw.indexOf(QChar::ParagraphSeparator);
        const QStringView run = at < 0 ? raw : raw.first(at);
        out.append(reinterpret_cast<const char16_t*>(run.utf16()), std::size_t(run.size()));
        if (at < 0) return out;
        const int separator = from + int(at);
        if (soft >= 0 && soft < separator) soft = pieces.NextSoftSeparator(separator);
        if (soft == separator) {
            soft = pieces.NextSoftSeparator(separator + 1);
        } else {
            out.append(u"\r\n");
        }
        raw = raw.sliced(at + 1);
        from = separator + 1;
    }
}

std::u16string PlainTextEditControl::Text() const {
    return ReadForm(QStringView(Document()->toRawText()).first(EndOfReadForm()), 0);
}

void PlainTextEditControl::SetText(std::u16string_view text) {
    // Replacing the whole text starts a new history: undo steps of the text replaced would no
    // longer fit the text.
    DocumentChanged();
    QTextDocument* doc = Document();
    const int before = doc->characterCount();
    const QString written = ToDocumentText(text);
    if (!HasLongLine(written)) {
        editor_->setPlainText(written);
    } else {
        editor_->setPlainText(QString());
        const bool modified = doc->isModified();
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        InsertDocumentText(cursor, written);
        cursor.endEditBlock();
        doc->setUndoRedoEnabled(undo);
        doc->setModified(modified);
    }
    Edited(0, before, doc->characterCount());
    Select(0, 0);
}

bool PlainTextEditControl::IsEmpty() const {
    return Document()->isEmpty();
}

Position PlainTextEditControl::TextLength() const {
    return EndPosition() - (FinalBreakLeftOut() ? 2 : 0);
}

Position PlainTextEditControl::SelStart() const {
    return FromDocument(Cursor().selectionStart());
}

void PlainTextEditControl::SetSelStart(Position pos) {
    const int at = CaretDocumentPosition(pos);
    Select(at, at);
}

Position PlainTextEditControl::SelLength() const {
    const QTextCursor cursor = Cursor();
    if (!cursor.hasSelection()) return 0;
    return FromDocument(cursor.selectionEnd()) - FromDocument(cursor.selectionStart());
}

void PlainTextEditControl::SetSelLength(Position n) {
    const int start = Cursor().selectionStart();
    if (n <= 0) {
        Select(start, start);
        return;
    }
    const Position s = FromDocument(start);
    // Anything reaching past the end lands on the end; clipping n first keeps the sum in range.
    const Position e = s + std::min(n, EndPosition() - s + 1);
    Select(start, std::max(start, EndDocumentPosition(e)));
}

std::u16string PlainTextEditControl::SelText() const {
    const QTextCursor cursor = Cursor();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    if (from == to) return {};
    if (!documentCopied_ && to - from > kReadBeforeCopy) return ReadBlocks(from, to);
    if (batchDepth_ > 0 && !documentCopied_ && (readInBatch_ += to - from) > kReadBeforeCopy) {
        documentCopy_ = Document()->toRawText();
        documentCopied_ = true;
    }
    if (documentCopied_) {
        return ReadForm(QStringView(documentCopy_).sliced(from, to - from), from);
    }
    return ReadForm(cursor.selectedText(), from);
}

// One large read goes block by block into its result: no copy of the document in between, and
// the blocks' own texts are small.
std::u16string PlainTextEditControl::ReadBlocks(int from, int to) const {
    std::u16string out;
    out.reserve(std::size_t(to - from) +
                std::size_t(Document()->findBlock(to).blockNumber() -
                            Document()->findBlock(from).blockNumber()) +
                1);
    for (QTextBlock block = Document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = block.position();
        const QString text = block.text();
        const int separator = start + int(text.size());
        const int a = std::max(from, start);
        const int b = std::min(to, separator);
        if (b > a) {
            out.append(reinterpret_cast<const char16_t*>(text.utf16()) + (a - start),
                       std::size_t(b - a));
        }
        if (separator >= from && separator < to && !ContinuesLine(block.next())) {
            out.append(u"\r\n");
        }
    }
    return out;
}

void PlainTextEditControl::DocumentChanged() {
    documentCopy_.clear();
    documentCopied_ = false;
}

void PlainTextEditControl::Edited(int from, int removed, int added, bool mayHoldPieces) {
    if (batchDepth_ > 0) Pieces().Changed(from, removed, added, mayHoldPieces);
}

void PlainTextEditControl::SetSelText(std::u16string_view text) {
    DocumentChanged();
    QTextCursor cursor = Cursor();
    const int start = cursor.selectionStart();
    const int removed = cursor.selectionEnd() - start;
    cursor.beginEditBlock();
    RemoveSelectedText(cursor);
    const bool pieces = InsertDocumentText(cursor, DocumentTextFor(text));
    cursor.endEditBlock();
    Edited(start, removed, cursor.position() - start, pieces);
    Select(start, cursor.position());
}

void PlainTextEditControl::InsertAtCaret(std::u16string_view text) {
    DocumentChanged();
    QTextCursor cursor = Cursor();
    const int start = cursor.selectionStart();
    const int removed = cursor.selectionEnd() - start;
    cursor.beginEditBlock();
    RemoveSelectedText(cursor);
    const bool pieces = InsertDocumentText(cursor, DocumentTextFor(text));
    cursor.endEditBlock();
    Edited(start, removed, cursor.position() - start, pieces);
    SetCursor(cursor);
}

void PlainTextEditControl::AppendLine(std::u16string_view text) {
    // A cursor of our own at the end: the widget's caret is left alone, so nothing scrolls.  The
    // edit block opens before the cursor moves: outside one, placing a cursor lays out its line.
    DocumentChanged();
    QTextCursor cursor(Document());
    cursor.beginEditBlock();
    const int start = Document()->characterCount() - 1;
    cursor.setPosition(start);
    const bool pieces = InsertDocumentText(cursor, ToDocumentText(text, QStringLiteral("\n")));
    cursor.endEditBlock();
    Edited(start, 0, cursor.position() - start, pieces);
}

void PlainTextEditControl::SelectAll() {
    QTextCursor cursor(Document());
    cursor.select(QTextCursor::Document);
    SetCursor(cursor);
}

CaretLineCol PlainTextEditControl::CaretPosition() const {
    const QTextCursor cursor = Cursor();
    const QTextBlock block = cursor.block();
    const int number = block.blockNumber();
    const int line = number - Pieces().UpToBlock(number);
    if (!ContinuesLine(block)) return {line, cursor.position() - block.position()};
    return {line, FromDocument(cursor.position()) - LineStart(line)};
}

// Read from the document alone: the widget's cursor stays put, so nothing scrolls or lays out.
std::optional<char16_t> PlainTextEditControl::CharBeforeCaret() const {
    const QTextDocument* doc = Document();
    const int at = Cursor().selectionStart();
    QTextBlock block = doc->findBlock(at);
    if (at > block.position()) return doc->characterAt(at - 1).unicode();
    // At the start of a long line's piece: the last unit of the pieces before it.
    while (ContinuesLine(block)) {
        block = block.previous();
        if (block.length() > 1) return doc->characterAt(block.position() + block.length() - 2).unicode();
    }
    if (at == 0) {
        // At the very start: the first unit of the first line, whichever piece holds it.
        for (; block.isValid(); block = block.next()) {
            if (block.length() > 1) return doc->characterAt(block.position()).unicode();
            if (!ContinuesLine(block.next())) break;
        }
    }
    return std::nullopt;
}

std::u16string PlainTextEditControl::TextBeforeCaret(Position maxUnits) const {
    const QTextDocument* doc = Document();
    int pos = Cursor().selectionStart();
    QTextBlock block = doc->findBlock(pos);
    std::u16string units;
    const std::size_t wanted = std::size_t(std::max<Position>(0, maxUnits));
    for (;;) {
        while (pos > block.position() && units.size() < wanted) {
            units.push_back(doc->characterAt(--pos).unicode());
        }
        if (units.size() >= wanted || !ContinuesLine(block)) break;
        block = block.previous();
        pos = block.position() + block.length() - 1;
    }
    std::reverse(units.begin(), units.end());
    return units;
}

// One unit back from the caret is either one unit of the line or, at a line start, the break:
// removing it joins the lines as the keyboard's Backspace does.  The separator between two
// pieces of a long line is no unit, so the unit before it goes.
bool PlainTextEditControl::DeleteBeforeCaret() {
    if (IsEmpty()) return false;
    QTextCursor cursor = Cursor();
    int from = cursor.selectionEnd() - 1;
    const LinePieceIndex& pieces = Pieces();
    while (from >= 0 && pieces.IsSoftSeparator(from)) --from;
    if (from < 0) return false;
    DocumentChanged();
    cursor.beginEditBlock();
    cursor.setPosition(from + 1);
    cursor.setPosition(from, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    Edited(from, 1, 0);
    SetCursor(cursor);
    return true;
}

void PlainTextEditControl::BeginEditBatch() {
    if (batchDepth_++ == 0) {
        // The user may have typed since the last batch.
        DocumentChanged();
        readInBatch_ = 0;
        // The document signals the batch's changes once, at its end; the edits made meanwhile
        // tell the piece index themselves.
        Pieces().Hold();
        selection_ = editor_->textCursor();
        selection_.beginEditBlock();
    }
}

void PlainTextEditControl::EndEditBatch() {
    if (batchDepth_ == 0) return;
    if (--batchDepth_ == 0) {
        DocumentChanged();  // the copy is only good while no one else can edit
        QTextCursor selection = selection_;
        selection_ = QTextCursor();
        selection.endEditBlock();  // the widget lays out what changed, once
        Pieces().Release();
        editor_->setTextCursor(selection);
    }
}

}  // namespace quenra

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

// Text of the document in the read form: every U+2029 is a block separator (the document holds
// none of its own, since written text turns it into a break) and reads as CR LF.  Whole runs
// between separators are copied at a time.  toPlainText is never the source: it would also turn
// U+00A0 into a space.
std::u16string ReadForm(QStringView raw) {
    std::u16string out;
    out.reserve(std::size_t(raw.size()) + std::size_t(raw.size() / 16) + 2);
    for (;;) {
        const qsizetype at = raw.indexOf(QChar::ParagraphSeparator);
        const QStringView run = at < 0 ? raw : raw.first(at);
        out.append(reinterpret_cast<const char16_t*>(run.utf16()), std::size_t(run.size()));
        if (at < 0) return out;
        out.append(u"\r\n");
        raw = raw.sliced(at + 1);
    }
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
    if (batchDepth_ > 0) selection_.endEditBlock();
}

QTextDocument* PlainTextEditControl::Document() const {
    return editor_->document();
}

Position PlainTextEditControl::LineStart(int line) const {
    return Position(Document()->findBlockByNumber(line).position()) + line;
}

Position PlainTextEditControl::FromDocument(int documentPosition) const {
    return Position(documentPosition) + Document()->findBlock(documentPosition).blockNumber();
}

Position PlainTextEditControl::EndPosition() const {
    const QTextDocument* doc = Document();
    // characterCount() includes the separator after the last block.
    return Position(doc->characterCount() - 1) + (doc->blockCount() - 1);
}

// Document position where the Text read form ends: one final break is left out when the last
// line is empty.
int PlainTextEditControl::EndOfReadForm() const {
    const QTextDocument* doc = Document();
    const int end = doc->characterCount() - 1;
    return doc->blockCount() > 1 && doc->lastBlock().length() == 1 ? end - 1 : end;
}

// The caret rule: the last line whose start is at or before p; a column past the line's end
// (inside its break, or past the end of the text) is the line's end.
PlainTextEditControl::Location PlainTextEditControl::CaretLocation(Position p) const {
    const QTextDocument* doc = Document();
    if (p <= 0) return {doc->firstBlock(), 0, 0};
    const int lastDocumentPosition = doc->characterCount() - 1;
    const auto lineAt = [&](Position documentPosition) {
        const int at = int(std::min<Position>(documentPosition, lastDocumentPosition));
        return doc->findBlock(at).blockNumber();
    };
    // Our start of line k is its document start plus k, and each of the k lines before it takes
    // at least one document position, so the line holding document position p/2 starts at or
    // before p, and no line after the one holding document position p does.
    int lo = lineAt(p / 2);
    int hi = lineAt(p);
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (LineStart(mid) <= p) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    const QTextBlock block = doc->findBlockByNumber(lo);
    const Position start = Position(block.position()) + lo;
    const Position column = std::min<Position>(p - start, block.length() - 1);
    return {block, lo, int(column)};
}

// The selection-end rule: the first line whose start + length + 2 reaches e, which is the line
// the caret rule gives for e - 1; an end inside the break after it or on the next line start is
// pulled back to the line's end.
PlainTextEditControl::Location PlainTextEditControl::EndLocation(Position e) const {
    Location at = CaretLocation(e - 1);
    const Position start = Position(at.block.position()) + at.line;
    at.column = int(std::min<Position>(e - start, at.block.length() - 1));
    return at;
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

std::u16string PlainTextEditControl::Text() const {
    return ReadForm(QStringView(Document()->toRawText()).first(EndOfReadForm()));
}

void PlainTextEditControl::SetText(std::u16string_view text) {
    // Like the platform's own memo, replacing the whole text also forgets the undo history.
    DocumentChanged();
    editor_->setPlainText(ToDocumentText(text));
    Select(0, 0);
}

bool PlainTextEditControl::IsEmpty() const {
    return Document()->isEmpty();
}

Position PlainTextEditControl::TextLength() const {
    const QTextDocument* doc = Document();
    const bool finalBreakLeftOut = doc->blockCount() > 1 && doc->lastBlock().length() == 1;
    return EndPosition() - (finalBreakLeftOut ? 2 : 0);
}

Position PlainTextEditControl::SelStart() const {
    return FromDocument(Cursor().selectionStart());
}

void PlainTextEditControl::SetSelStart(Position pos) {
    const int at = CaretLocation(pos).DocumentPosition();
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
    Select(start, std::max(start, EndLocation(e).DocumentPosition()));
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
    if (documentCopied_) return ReadForm(QStringView(documentCopy_).sliced(from, to - from));
    return ReadForm(cursor.selectedText());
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
        if (separator >= from && separator < to) out.append(u"\r\n");
    }
    return out;
}

void PlainTextEditControl::DocumentChanged() {
    documentCopy_.clear();
    documentCopied_ = false;
}

void PlainTextEditControl::SetSelText(std::u16string_view text) {
    DocumentChanged();
    QTextCursor cursor = Cursor();
    const int start = cursor.selectionStart();
    cursor.beginEditBlock();
    cursor.insertText(DocumentTextFor(text));  // replaces the selection
    cursor.endEditBlock();
    Select(start, cursor.position());
}

void PlainTextEditControl::InsertAtCaret(std::u16string_view text) {
    DocumentChanged();
    QTextCursor cursor = Cursor();
    cursor.beginEditBlock();
    cursor.insertText(DocumentTextFor(text));
    cursor.endEditBlock();
    SetCursor(cursor);
}

void PlainTextEditControl::AppendLine(std::u16string_view text) {
    // A cursor of our own at the end: the widget's caret is left alone, so nothing scrolls.  The
    // edit block opens before the cursor moves: outside one, placing a cursor lays out its line.
    DocumentChanged();
    QTextCursor cursor(Document());
    cursor.beginEditBlock();
    cursor.setPosition(Document()->characterCount() - 1);
    cursor.insertText(ToDocumentText(text, QStringLiteral("\n")));
    cursor.endEditBlock();
}

void PlainTextEditControl::SelectAll() {
    QTextCursor cursor(Document());
    cursor.select(QTextCursor::Document);
    SetCursor(cursor);
}

CaretLineCol PlainTextEditControl::CaretPosition() const {
    const QTextCursor cursor = Cursor();
    const QTextBlock block = cursor.block();
    return {block.blockNumber(), cursor.position() - block.position()};
}

// Read from the document alone: the widget's cursor stays put, so nothing scrolls or lays out.
std::optional<char16_t> PlainTextEditControl::CharBeforeCaret() const {
    const QTextDocument* doc = Document();
    const int at = Cursor().selectionStart();
    const QTextBlock block = doc->findBlock(at);
    if (at > block.position()) return doc->characterAt(at - 1).unicode();
    if (block.blockNumber() == 0 && block.length() > 1) return doc->characterAt(at).unicode();
    return std::nullopt;
}

std::u16string PlainTextEditControl::TextBeforeCaret(Position maxUnits) const {
    const QTextDocument* doc = Document();
    const int at = Cursor().selectionStart();
    const int lineStart = doc->findBlock(at).position();
    const int from = int(std::max<Position>(lineStart, at - std::max<Position>(0, maxUnits)));
    std::u16string units;
    units.reserve(std::size_t(at - from));
    for (int pos = from; pos < at; ++pos) units.push_back(doc->characterAt(pos).unicode());
    return units;
}

// One document position back from the caret is either one unit of the line or, at a line start,
// the block separator: removing it joins the lines as the keyboard's Backspace does.
bool PlainTextEditControl::DeleteBeforeCaret() {
    if (IsEmpty()) return false;
    QTextCursor cursor = Cursor();
    const int end = cursor.selectionEnd();
    if (end == 0) return false;
    DocumentChanged();
    cursor.beginEditBlock();
    cursor.setPosition(end);
    cursor.setPosition(end - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    SetCursor(cursor);
    return true;
}

void PlainTextEditControl::BeginEditBatch() {
    if (batchDepth_++ == 0) {
        // The user may have typed since the last batch.
        DocumentChanged();
        readInBatch_ = 0;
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
        editor_->setTextCursor(selection);
    }
}

}  // namespace quenra

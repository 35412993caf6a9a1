// The main editing surface as a text control: the contract over a QPlainTextEdit.
//
// Each line is one block of the widget's document, or several for a long line (see LinePieces.h).
// Our positions count a line break as two units where the document counts its block separator as
// one, and a separator inside a long line as none, so our position of a point is its document
// position plus its block number less twice the continuation blocks up to it.  Blocks are found through the document's block map,
// never by walking the text, so that a 100 MB file of a million and more lines stays quick:
//   IsEmpty, TextLength                          O(1) / O(log n)
//   SelStart, SelLength, CaretPosition           O(log n)
//   CharBeforeCaret, DeleteBeforeCaret           O(log n)
//   SetSelStart, SetSelLength                    O(log^2 n) (binary search over block numbers)
//   SelText                                      O(log n + length of the selection); inside a
//                                                batch that has read much, from a copy made once
//   SetSelText, InsertAtCaret, AppendLine        O(log n + length of the text written)
//   Text, SetText                                O(size of the document)
// where n is the number of lines; a document holding long lines adds a factor log m for its m
// pieces.  Edits go to the document through a text cursor, never through
// the widget's key handling; each is one undo step.
//
// Commands that run many operations (loading, saving, the exports, search) should hold an
// EditBatch: inside it the document holds back its change signals and the selection is kept here
// and handed to the widget once at the end, so the widget neither lays out nor scrolls per call.
// No event loop may run inside a batch (no dialogs): the user's own caret moves would be lost.
// Loading a file: hide the widget, SetText(""), switch the document's undo off
// (document()->setUndoRedoEnabled(false), which also forgets the history), InsertAtCaret of many
// lines at a time inside an EditBatch, and switch undo on again.
#pragma once

#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>

#include "adapters/LinePieces.h"
#include "editing/TextControl.h"

class QPlainTextEdit;
class QTextDocument;

namespace quenra {

class PlainTextEditControl final : public TextControl {
  public:
    // The editor is not owned and must outlive the control.
    explicit PlainTextEditControl(QPlainTextEdit* editor);
    ~PlainTextEditControl() override;
    PlainTextEditControl(const PlainTextEditControl&) = delete;
    PlainTextEditControl& operator=(const PlainTextEditControl&) = delete;

    // Text in the form the document takes it: LF line breaks, CR left out, and the units the
    // document keeps for itself replaced.
    static QString DocumentText(std::u16string_view text);

    std::u16string Text() const override;
    void SetText(std::u16string_view text) override;
    bool IsEmpty() const override;
    Position TextLength() const override;

    Position SelStart() const override;
    void SetSelStart(Position pos) override;
    Position SelLength() const override;
    void SetSelLength(Position n) override;
    std::u16string SelText() const override;
    void SetSelText(std::u16string_view text) override;

    void InsertAtCaret(std::u16string_view text) override;
    void AppendLine(std::u16string_view text) override;
    void SelectAll() override;

    CaretLineCol CaretPosition() const override;
    std::optional<char16_t> CharBeforeCaret() const override;
    std::u16string TextBeforeCaret(Position maxUnits) const override;
    bool DeleteBeforeCaret() override;

    void BeginEditBatch() override;
    void EndEditBatch() override;

    // Lines of the text (a long line's pieces are one line) and where line `line` starts.
    int LineCount() const;
    Position LineStart(int line) const;

  private:
    QTextDocument* Document() const;
    LinePieceIndex& Pieces() const;
    Position FromDocument(int documentPosition) const;
    Position EndPosition() const;
    bool FinalBreakLeftOut() const;
    int EndOfReadForm() const;
    int LineOf(Position p) const;
    int DocumentPositionInLine(int line, Position offset) const;
    int CaretDocumentPosition(Position p) const;
    int EndDocumentPosition(Position e) const;
    QTextCursor Cursor() const;
    void SetCursor(const QTextCursor& cursor);
    void Select(int anchor, int position);
    // Inside a batch the document signals its changes only at the end: edits made here tell the
    // piece index themselves.
    void Edited(int from, int removed, int added, bool mayHoldPieces = true);
    std::u16string ReadForm(QStringView raw, int from) const;

    QPlainTextEdit* editor_;
    // Inside a batch the selection lives here (the document moves it along with every edit) and
    // reaches the widget when the batch ends.
    QTextCursor selection_;
    int batchDepth_ = 0;
    // A batch that reads much of the text reads it from one copy of the document (see SelText);
    // every edit made here drops the copy, and so does the end of the batch.
    void DocumentChanged();
    std::u16string ReadBlocks(int from, int to) const;
    mutable QString documentCopy_;
    mutable bool documentCopied_ = false;
    mutable qint64 readInBatch_ = 0;
    // The piece index of the document last asked about: the widget may be given another one.
    mutable const QTextDocument* piecesOf_ = nullptr;
    mutable QPointer<LinePieceIndex> pieces_;
};

}  // namespace quenra

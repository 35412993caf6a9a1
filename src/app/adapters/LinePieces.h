// Long lines held as pieces.
//
// Qt lays a block of its document out whole after every change to it, so a key typed in a line of
// millions of characters costs seconds.  A line longer than kLongLineUnits is therefore held as
// several blocks of about kPieceUnits each: every block after the first of such a line carries
// the "continues the line" mark in its block format, and the separator in front of it is no line
// break of the text.  The text control reads such a separator as nothing, the window draws a mark
// where a piece ends, and an edit lays out one piece.
//
// The mark lives in the block format because the document keeps a block's format together with
// the separator in front of it: deleting that separator and undoing the deletion bring the mark
// back with it.  A new block takes the format of the block it was split from, so every break the
// user makes goes in through InsertDocumentText or InsertLineBreak, which give it a plain format.
#pragma once

#include <QObject>
#include <QStringView>
#include <QTextBlock>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace quenra {

// Lines longer than this are cut into pieces when they are written into the document.
inline constexpr int kLongLineUnits = 8192;
// The length a long line's pieces are cut to (a cut is moved back a little so that it never
// parts a character from its marks, nor the two halves of a surrogate pair).
inline constexpr int kPieceUnits = 4096;

// Whether the block continues the line of the block before it.
bool ContinuesLine(const QTextBlock& block);

// Writes document text (LF line breaks, nothing the document would turn into a break by itself)
// at the cursor, which must have no selection: every LF becomes a line break, and a line that
// would grow past kLongLineUnits goes in as pieces.  Returns whether it made any piece.
bool InsertDocumentText(QTextCursor& cursor, const QString& text);

// How a recovery record writes the separator after a piece of a long line: a unit the document
// never holds as text, so that the record's positions stay the document's own.
inline constexpr char16_t kRecordedPieceEnd = u'\uFDD1';

// Writes recorded text at the cursor: U+2029 is a line break, kRecordedPieceEnd a piece's end,
// every other unit stays what it is.
void InsertRecordedText(QTextCursor& cursor, const QString& text);

// Whether document text holds a line longer than kLongLineUnits.
bool HasLongLine(QStringView text);

// Removes the cursor's selection, leaving the separator in front of the place it was what it was
// (see LinePieceIndex::RepairAt).  Call it inside an edit block.
void RemoveSelectedText(QTextCursor& cursor);

// Marks or unmarks the cursor's block as continuing the line before it.
void SetContinues(QTextCursor& cursor, bool continues);

// A line break at the cursor (its selection replaced), as the Return key makes one.
void InsertLineBreak(QTextCursor& cursor);

// The continuation blocks of one document, kept in order of position.  One index belongs to each
// document (Of); it follows the document's own change signals.  Edits made inside an open edit
// block signal only when the block closes, so whoever edits inside one reports each edit itself
// with Changed and holds the signal back (Hold/Release) until the block has closed.
class LinePieceIndex final : public QObject {
  public:
    static LinePieceIndex& Of(QTextDocument* document);

    // Continuation blocks in the document.
    int Count() const { return int(pieces_.size()); }
    // Continuation blocks whose number is at most `block` / that start at or before `position`.
    int UpToBlock(int block) const;
    int UpToPosition(int position) const;
    // The number of the first block of line `line`, lines counting only real breaks.
    int FirstBlockOfLine(int line) const;
    // Document position of the first soft separator at or after `position`, or -1.
    int NextSoftSeparator(int position) const;
    bool IsSoftSeparator(int position) const;

    // A change of the document: `removed` positions from `from` on gave way to `added` ones.
    // `mayHoldPieces` false says that the added text holds no continuation block (it was written
    // as plain lines), which spares reading the blocks it added.
    void Changed(int from, int removed, int added, bool mayHoldPieces = true);
    void Hold() { ++held_; }
    void Release() { --held_; }

  private:
    explicit LinePieceIndex(QTextDocument* document);
    void RepairAt(int position);

    struct Piece {
        int position;  // where the continuation block starts
        int block;     // its number
    };
    void Scan(int from, int to, std::vector<Piece>& out) const;

    QTextDocument* document_;
    std::vector<Piece> pieces_;
    int blockCount_ = 1;
    int held_ = 0;
};

}  // namespace quenra

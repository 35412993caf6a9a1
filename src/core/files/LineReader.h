// The two line readers of text files: one for the 8-bit encodings (UTF-8, Shift_JIS, EUC-JP,
// TIS-620) and one for UTF-16.  Each hands out a line in pieces of at most LineLimit bytes or
// units, so a reader's buffer never grows with the file; a longer line simply arrives in
// several pieces of which only the last ends the line.
//
// Line ends: CR LF, LF, a lone CR and a zero byte (unit) each end a line.  A file that ends with
// one of them ends with an empty line, so that saving writes the same breaks back.  The 0x1A
// byte (unit) of DOS text files also ends a line, but at the very end of the file it is only an
// end-of-file mark: no empty line follows it.  A CR followed by 0x1A counts as one break.
// 8-bit files read CR CR LF as a line and an empty line; UTF-16 files, where Windows programs
// writing in text mode leave CR CR LF behind, read it as one break.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "encoding/ByteStream.h"
#include "encoding/Utf.h"

namespace quenra {

// The most bytes (8-bit files) or units (UTF-16 files) in one piece of a line.
inline constexpr std::size_t LineLimit = 70000;

// What ended a line.
enum class LineEnd : unsigned char {
    None,     // the piece was cut and the line goes on, or the file ended without a break
    CrLf,
    Lf,
    Cr,
    Zero,     // a zero byte (unit)
    EofMark,  // 0x1A, alone or after a CR
    CrCrLf,   // UTF-16 files only: CR CR LF read as one break
};

// One piece of a line; the view stays valid until the next read.
template <typename Char>
struct LinePiece {
    std::basic_string_view<Char> text;
    bool endsLine = false;  // false: the same line goes on with the next piece
    LineEnd end = LineEnd::None;
};
using BytePiece = LinePiece<char>;
using UnitPiece = LinePiece<char16_t>;

class ByteLineReader {
  public:
    // `in` is positioned where the text starts (after any byte-order mark) and must outlive the
    // reader.  `limit` exists for tests; it is at least 1.
    explicit ByteLineReader(ByteStream& in, std::size_t limit = LineLimit);

    // The next piece, without the line end.  False once the file holds no more lines.
    bool ReadByteLine(BytePiece& piece);

  private:
    ByteStream& in_;
    std::string buffer_;
    std::size_t limit_;
    bool lineOwed_ = false;  // the data so far ended a line with a break, or cut one
    bool done_ = false;
};

class Utf16LineReader {
  public:
    // Units are put together in `order`; the line ends are units (CR is 0x000D in either order
    // of the file, and a character such as U+0D00 stays a character).
    Utf16LineReader(ByteStream& in, ByteOrder order, std::size_t limit = LineLimit);

    // The next piece, without the line end.  False once the file holds no more lines.  An odd
    // last byte of the file is no unit: it is read as U+FFFD, and OddLastByte() holds.
    bool ReadUtf16Line(UnitPiece& piece);
    bool OddLastByte() const { return oddLastByte_; }

  private:
    // Reads one unit; false (with the bytes already read given back) at the end of the data.
    // An odd last byte gives false too, or U+FFFD with `oddByteAsReplacement`.
    bool ReadUnit(char16_t& unit, bool oddByteAsReplacement = false);
    void GiveBackUnit(char16_t unit);

    ByteStream& in_;
    ByteOrder order_;
    std::u16string buffer_;
    std::size_t limit_;
    bool lineOwed_ = false;
    bool done_ = false;
    bool oddLastByte_ = false;
};

}  // namespace quenra

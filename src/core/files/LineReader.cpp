// The 8-bit and UTF-16 line readers.
#include "files/LineReader.h"

#include <algorithm>
#include <array>

#include "encoding/Unicode.h"

namespace quenra {

namespace {

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;
constexpr unsigned char kEofMark = 0x1A;

// Zero counts as a line end here beside CR, LF and 0x1A; the table lets ReadByteLine test each
// byte with one lookup.
constexpr std::array<bool, 256> MakeLineEndBytes() {
    std::array<bool, 256> ends{};
    ends[kCr] = ends[kLf] = ends[kEofMark] = ends[0] = true;
    return ends;
}
constexpr std::array<bool, 256> kLineEndByte = MakeLineEndBytes();

}  // namespace

// A limit of 0 is raised to 1: with no room at all, ReadByteLine would consume nothing and hand
// out empty unfinished pieces without end.
ByteLineReader::ByteLineReader(ByteStream& in, std::size_t limit)
    : in_(in), limit_(std::max<std::size_t>(limit, 1)) {
    buffer_.reserve(std::min(limit_, ByteStream::kDefaultChunk));
}

// Gathers bytes until a line end, a full buffer or the end of the stream. lineOwed_ remembers
// between calls that a last line is still due: "a" LF gives "a" with Lf, then an empty piece with
// None, then false.
bool ByteLineReader::ReadByteLine(BytePiece& piece) {
    if (done_) return false;
    buffer_.clear();
    for (;;) {
        const std::span<const unsigned char> data = in_.Peek();
        if (data.empty()) {
            done_ = true;
            if (buffer_.empty() && !lineOwed_) return false;
            piece = {buffer_, true, LineEnd::None};
            return true;
        }
        const std::size_t room = limit_ - buffer_.size();
        const std::size_t n = std::min(data.size(), room);
        std::size_t i = 0;
        while (i < n && !kLineEndByte[data[i]]) ++i;
        buffer_.append(reinterpret_cast<const char*>(data.data()), i);
        if (i < n) {
            const unsigned char end = data[i];
            in_.Skip(i + 1);
            LineEnd kind = LineEnd::EofMark;
            if (end == kEofMark) {
                // A mark owes no line after it, so one at the very end adds no empty line. done_
                // stays unset, and bytes behind the mark are still read.
                lineOwed_ = false;
            } else {
                lineOwed_ = true;
                kind = end == kLf ? LineEnd::Lf : end == 0 ? LineEnd::Zero : LineEnd::Cr;
                unsigned char next = 0;
                // The CR may be the last byte of the peeked span, so its follower is read through
                // the stream and given back if it starts the next line.
                if (end == kCr && in_.Read(next)) {
                    if (next == kLf) {
                        kind = LineEnd::CrLf;
                    } else if (next == kEofMark) {
                        kind = LineEnd::EofMark;
                    } else {
                        in_.GiveBack(next);
                    }
                }
            }
            piece = {buffer_, true, kind};
            return true;
        }
        in_.Skip(n);
        // The line stays open even if its end comes next: with a limit of 4, "abcd" LF gives
        // "abcd" unfinished, then an empty finished piece with Lf.
        if (buffer_.size() == limit_) {
            lineOwed_ = true;
            piece = {buffer_, false};
            return true;
        }
    }
}

Utf16LineReader::Utf16LineReader(ByteStream& in, ByteOrder order, std::size_t limit)
    : in_(in), order_(order), limit_(std::max<std::size_t>(limit, 1)) {
    buffer_.reserve(std::min(limit_, ByteStream::kDefaultChunk));
}

// On false no byte is lost: a lone last byte goes back to the stream. Look-ahead after a CR relies
// on this, so the odd byte becomes U+FFFD only when the next line reads it as text.
bool Utf16LineReader::ReadUnit(char16_t& unit, bool oddByteAsReplacement) {
    unsigned char b1 = 0, b2 = 0;
    if (!in_.Read(b1)) return false;
    if (!in_.Read(b2)) {
        if (!oddByteAsReplacement || in_.Failed()) {
            in_.GiveBack(b1);
            return false;
        }
        // An odd last byte: no unit of the text, but not dropped in silence.
        oddLastByte_ = true;
        unit = kReplacementCharacter;
        return true;
    }
    // The bytes 0D 00 give 0x000D in little-endian order and 0x0D00 in big-endian order.
    unit = order_ == ByteOrder::LittleEndian ? char16_t(b2 << 8 | b1) : char16_t(b1 << 8 | b2);
    return true;
}

void Utf16LineReader::GiveBackUnit(char16_t unit) {
    const auto high = static_cast<unsigned char>(unit >> 8);
    const auto low = static_cast<unsigned char>(unit & 0xFF);
    // The byte read last goes back first.
    if (order_ == ByteOrder::LittleEndian) {
        in_.GiveBack(high);
        in_.GiveBack(low);
    } else {
        in_.GiveBack(low);
        in_.GiveBack(high);
    }
}

bool Utf16LineReader::ReadUtf16Line(UnitPiece& piece) {
    if (done_) return false;
    buffer_.clear();
    for (;;) {
        // Checked before a unit is read, so none is taken that the piece cannot hold. A surrogate
        // pair may be split between two pieces.
        if (buffer_.size() == limit_) {
            lineOwed_ = true;
            piece = {buffer_, false};
            return true;
        }
        char16_t unit = 0;
        if (!ReadUnit(unit, true)) {
            done_ = true;
            if (buffer_.empty() && !lineOwed_) return false;
            piece = {buffer_, true, LineEnd::None};
            return true;
        }
        // Whole units are compared, so U+0A0D is text although both its bytes look like line ends.
        switch (unit) {
            case kEofMark:
                lineOwed_ = false;
                piece = {buffer_, true, LineEnd::EofMark};
                return true;
            case kCr: {
                LineEnd kind = LineEnd::Cr;
                char16_t next = 0;
                if (ReadUnit(next)) {
                    char16_t third = 0;
                    if (next == kLf) {
                        kind = LineEnd::CrLf;
                    } else if (next != kCr) {
                        GiveBackUnit(next);
                    } else if (!ReadUnit(third)) {
                        GiveBackUnit(next);  // CR CR at the end: two breaks
                    } else if (third != kLf) {
                        // Last read goes back first here too: CR CR "x" ends this line with Cr,
                        // and the next call starts at the second CR.
                        GiveBackUnit(third);
                        GiveBackUnit(next);
                    } else {
                        kind = LineEnd::CrCrLf;
                    }
                }
                lineOwed_ = true;
                piece = {buffer_, true, kind};
                return true;
            }
            case kLf:
            case 0:
                lineOwed_ = true;
                piece = {buffer_, true, unit == kLf ? LineEnd::Lf : LineEnd::Zero};
                return true;
            default:
                buffer_.push_back(unit);
        }
    }
}

}  // namespace quenra

// Counting a file's lines and units over its raw bytes, and judging the result.
//
// The byte encodings are counted eight bytes at a time (a word's bytes compared at once, the
// matches counted by popcount), so a file of gigabytes is measured in about a second: a file too
// long for a document is refused before anything is decoded.  This file is built optimized even
// in debug builds (see core/CMakeLists.txt) for the same reason.
#include "files/TextSize.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <cstring>
#include <vector>

#include "editing/WrittenText.h"
#include "encoding/Codecs.h"

namespace quenra {

std::int64_t EstimatedMemory(const TextSize& size) {
    return size.lines * kMemoryPerLine + size.units * kMemoryPerUnit + kMemoryFixed;
}

SizeJudgement JudgeTextSize(const TextSize& added, const TextSize& already, std::int64_t available,
                            std::int64_t maxUnits) {
    SizeJudgement judgement;
    judgement.units = added.units + already.units;
    // The fixed part is the window's, which is there already.
    judgement.memory = EstimatedMemory(added) - kMemoryFixed;
    if (judgement.units > maxUnits) {
        judgement.verdict = SizeVerdict::TooLong;
    } else if (available >= 0 && judgement.memory > available) {
        judgement.verdict = SizeVerdict::TooMuchMemory;
    } else if (available >= 0 && judgement.memory > available / 2) {
        judgement.verdict = SizeVerdict::AskFirst;
    }
    return judgement;
}

TextSize MeasureText(std::u16string_view text) {
    TextSize size;
    size.units = std::int64_t(text.size());
    for (const char16_t unit : text) {
        switch (ClassifyWrittenUnit(unit)) {
            case WrittenUnit::LineBreak:
                ++size.lines;
                break;
            case WrittenUnit::Drop:
                --size.units;
                break;
            default:
                break;
        }
    }
    return size;
}

namespace {

constexpr std::size_t kBlock = std::size_t(1) << 20;
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kHigh = 0x8080808080808080ULL;

// The high bit of every byte of v that is zero, and no other bit.
std::uint64_t ZeroBytes(std::uint64_t v) {
    return ~(((v & kLow7) + kLow7) | v | kLow7);
}
std::uint64_t BytesEqual(std::uint64_t w, unsigned char b) {
    return ZeroBytes(w ^ (kOnes * b));
}
// Counts the matches of many words: each word's mask adds one to its byte's lane, and the lanes
// (at most 255 each) are summed before they could overflow.  Without a popcount instruction
// (the x86-64 baseline has none) this is several times faster than counting the bits.
struct LaneCount {
    std::uint64_t lanes = 0;
    std::int64_t total = 0;
    void Add(std::uint64_t mask) { lanes += mask >> 7; }
    void Flush() {
        constexpr std::uint64_t kEven = 0x00FF00FF00FF00FFULL;
        const std::uint64_t pairs = (lanes & kEven) + ((lanes >> 8) & kEven);
        total += std::int64_t((pairs * 0x0001000100010001ULL) >> 48);
        lanes = 0;
    }
};

std::uint64_t Load(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Tallies of a byte-encoded text.
struct ByteTally {
    std::int64_t lf = 0, cr = 0, crlf = 0, zero = 0;
    std::int64_t continuation = 0;  // UTF-8 10xxxxxx
    std::int64_t fourByteLead = 0;  // UTF-8 11110xxx: two units
    std::int64_t high = 0;          // bytes >= 0x80
    bool lastCr = false;

    void Byte(unsigned char b, unsigned char next, bool haveNext) {
        lf += b == '\n';
        cr += b == '\r';
        crlf += b == '\r' && haveNext && next == '\n';
        zero += b == 0;
        continuation += (b & 0xC0) == 0x80;
        fourByteLead += (b & 0xF8) == 0xF0;
        high += b >= 0x80;
    }

    void Block(const unsigned char* p, std::size_t n) {
        if (n == 0) return;
        if (lastCr && p[0] == '\n') ++crlf;
        std::size_t i = 0;
        if constexpr (std::endian::native == std::endian::little) {
            // Bytes i .. i+7 and, shifted by one, i+1 .. i+8 for the LF after a CR.
            LaneCount lfs, crs, crlfs, zeros, continuations, fours, highs;
            int words = 0;
            const auto flush = [&] {
                for (LaneCount* c : {&lfs, &crs, &crlfs, &zeros, &continuations, &fours, &highs})
                    c->Flush();
            };
            for (; i + 9 <= n; i += 8) {
                const std::uint64_t w = Load(p + i);
                if (w == 0) {
                    // A run of zero bytes, as in a sparse file: eight breaks and nothing else.
                    zero += 8;
                    continue;
                }
                const std::uint64_t crMask = BytesEqual(w, '\r');
                lfs.Add(BytesEqual(w, '\n'));
                crs.Add(crMask);
                if (crMask != 0) crlfs.Add(crMask & BytesEqual(Load(p + i + 1), '\n'));
                zeros.Add(ZeroBytes(w));
                if ((w & kHigh) != 0) {
                    continuations.Add(ZeroBytes((w & (kOnes * 0xC0)) ^ (kOnes * 0x80)));
                    fours.Add(ZeroBytes((w & (kOnes * 0xF8)) ^ (kOnes * 0xF0)));
                    highs.Add(w & kHigh);
                }
                if (++words == 255) {
                    flush();
                    words = 0;
                }
            }
            flush();
            lf += lfs.total;
            cr += crs.total;
            crlf += crlfs.total;
            zero += zeros.total;
            continuation += continuations.total;
            fourByteLead += fours.total;
            high += highs.total;
        }
        for (; i < n; ++i) Byte(p[i], i + 1 < n ? p[i + 1] : 0, i + 1 < n);
        lastCr = p[n - 1] == '\r';
    }

    TextSize Size(std::int64_t bytes, UnitCount count) const {
        TextSize size;
        size.bytes = bytes;
        size.lines = lf + (cr - crlf) + zero + 1;
        size.units = bytes - crlf;
        if (count == UnitCount::Utf8Sequences) size.units += fourByteLead - continuation;
        // Most characters beyond ASCII take two bytes for one unit.
        if (count == UnitCount::PairsAboveAscii) size.units -= high / 2;
        return size;
    }
};

// Tallies of a UTF-16 text, over whole units; an odd byte carries to the next block.
struct UnitTally {
    bool littleEndian = true;
    std::int64_t lf = 0, cr = 0, crlf = 0, zero = 0, paragraph = 0;
    bool lastCr = false;
    bool haveOdd = false;
    unsigned char odd = 0;

    void Unit(char16_t u) {
        if (lastCr && u == u'\n') ++crlf;
        lf += u == u'\n';
        cr += u == u'\r';
        zero += u == 0;
        paragraph += u == u'\u2029';
        lastCr = u == u'\r';
    }
    char16_t Of(unsigned char a, unsigned char b) const {
        return littleEndian ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    }
    void Block(const unsigned char* p, std::size_t n) {
        std::size_t i = 0;
        if (haveOdd && n > 0) {
            Unit(Of(odd, p[0]));
            haveOdd = false;
            i = 1;
        }
        for (; i + 2 <= n; i += 2) Unit(Of(p[i], p[i + 1]));
        if (i < n) {
            haveOdd = true;
            odd = p[i];
        }
    }
    TextSize Size(std::int64_t bytes) const {
        TextSize size;
        size.bytes = bytes;
        size.lines = lf + (cr - crlf) + zero + paragraph + 1;
        size.units = (bytes + 1) / 2 - crlf;
        return size;
    }
};

}  // namespace

std::optional<TextSize> MeasureTextStream(std::istream& in, std::int64_t total,
                                          SaveEncoding encoding, WorkProgress* progress,
                                          std::int64_t stopAfterUnits) {
    const Codec& codec = CodecOf(encoding);
    const bool units = codec.unitCount == UnitCount::Utf16Units;
    ByteTally bytes;
    UnitTally unitTally;
    unitTally.littleEndian = codec.byteOrder == ByteOrder::LittleEndian;
    std::vector<char> block(kBlock);
    std::int64_t read = 0;
    const auto sizeSoFar = [&] {
        return units ? unitTally.Size(read) : bytes.Size(read, codec.unitCount);
    };
    while (in) {
        in.read(block.data(), std::streamsize(block.size()));
        const std::size_t n = std::size_t(in.gcount());
        if (n == 0) break;
        const auto* p = reinterpret_cast<const unsigned char*>(block.data());
        if (units) {
            unitTally.Block(p, n);
        } else {
            bytes.Block(p, n);
        }
        read += std::int64_t(n);
        if (!GoOn(progress, read, total)) return std::nullopt;
        if (sizeSoFar().units > stopAfterUnits) break;
    }
    if (in.bad()) return std::nullopt;
    return sizeSoFar();
}

}  // namespace quenra

/*
 * Converts text between UTF-16 and UTF-8, lays UTF-16 out as bytes, finds where a piece of text
 * may be cut, and skips a byte order mark. Undecodable bytes and lone surrogates become U+FFFD
 * instead of stopping a conversion, while decoding UTF-8 also drops carriage returns. The span
 * forms check the worst-case size before their first write and rely on it afterwards; the string
 * forms allocate that size and call them. Runs of ASCII are tested a machine word at a time ahead
 * of the general cases.
 */
#include "encoding/Utf.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "encoding/ByteClasses.h"
#include "encoding/Unicode.h"

namespace quenra {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
// Multiplying this by a byte value repeats the value in all eight bytes, as kOnes * 0x0D does
// below.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;

// Copying through memcpy allows any alignment of p. The byte order of the result is of no matter,
// since the tests treat all bytes alike.
std::uint64_t Load8(const unsigned char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

std::uint64_t Load4Units(const char16_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Zero when none of eight bytes has the high bit set or is CR.
std::uint64_t NotAsciiOrCr(std::uint64_t w) {
    // The XOR turns a CR into a zero byte, and subtracting one from a zero byte sets its high bit.
    // The borrow can also mark the byte above a CR, so the result tells only whether something was
    // found, not where.
    const std::uint64_t cr = w ^ (kOnes * 0x0D);
    return (w | ((cr - kOnes) & ~cr)) & kHighBits;
}

// Allowed range of the second byte after a lead, which rules out overlong forms, surrogates
// and code points above U+10FFFF (Unicode table 3-7).
bool SecondByteFits(unsigned char lead, unsigned char b) {
    // E0 80 would begin an overlong form, ED A0 a surrogate and F4 90 a value above U+10FFFF. The
    // default accepts any continuation byte, so callers must have ruled out impossible leads
    // beforehand.
    switch (lead) {
        case 0xE0:
            return b >= 0xA0 && b <= 0xBF;
        case 0xED:
            return b >= 0x80 && b <= 0x9F;
        case 0xF0:
            return b >= 0x90 && b <= 0xBF;
        case 0xF4:
            return b >= 0x80 && b <= 0x8F;
        default:
            return IsUtf8Continuation(b);
    }
}

// Length of the sequence a lead byte starts, or 0 for a byte that never starts one.
std::size_t SequenceLength(unsigned char lead) {
    // Continuation bytes, 0xC0 and 0xC1 (which could only begin overlong forms) and everything
    // from 0xF5 up fall through to 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t Utf16ToUtf8(std::u16string_view in, std::span<char> out) {
    // The worst case is three bytes for one unit; a surrogate pair needs four, but for two units.
    if (out.size() / kUtf8BytesPerUnit < in.size())
        throw std::length_error("Utf16ToUtf8: output buffer too small");
    const char16_t* p = in.data();
    const char16_t* const end = p + in.size();
    unsigned char* o = reinterpret_cast<unsigned char*>(out.data());
    while (p < end) {
        const char32_t u = *p;
        if (u < 0x80) {
            // ASCII runs, eight units at a time.
            while (end - p >= 8 &&
                   ((Load4Units(p) | Load4Units(p + 4)) & 0xFF80FF80FF80FF80ULL) == 0) {
                for (int k = 0; k < 8; ++k) o[k] = static_cast<unsigned char>(p[k]);
                o += 8;
                p += 8;
            }
            // The run loop may have stopped at the end or before a non-ASCII unit, which has to be
            // classified again from the top.
            if (p == end || *p >= 0x80) continue;
            *o++ = static_cast<unsigned char>(*p++);
        } else if (u < 0x800) {
            o[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
            o[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            o += 2;
            ++p;
        } else if (!IsSurrogate(u)) {
            o[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
            o[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            o[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            o += 3;
            ++p;
        } else if (IsHighSurrogate(u) && end - p >= 2 && IsLowSurrogate(p[1])) {
            // D83D DE00 combines to U+1F600 and is written as F0 9F 98 80.
            const char32_t c = CombineSurrogates(p[0], p[1]);
            o[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
            o[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
            o[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            o[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            o += 4;
            p += 2;
        } else {
            // Only one unit is consumed, so whatever follows a lone high surrogate is still
            // converted in its own right.
            o[0] = 0xEF;  // U+FFFD for an unpaired surrogate
            o[1] = 0xBF;
            o[2] = 0xBD;
            o += 3;
            ++p;
        }
    }
    return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.data()));
}

std::string Utf16ToUtf8(std::u16string_view in) {
    std::string out(in.size() * kUtf8BytesPerUnit, '\0');
    out.resize(Utf16ToUtf8(in, out));
    return out;
}

namespace {

// The decoder, with and without the count of replacements, so that the plain form pays nothing
// for it.
template <bool kReport>
std::size_t DecodeUtf8(std::string_view in, char16_t* const out, DecodeReport* report) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(in.data());
    const unsigned char* const end = p + in.size();
    char16_t* o = out;
    // One U+FFFD for a malformed subpart of `length` bytes.
    const auto replace = [&](std::ptrdiff_t length) {
        // Noted before the write, so that the position is the index of the U+FFFD about to be
        // stored.
        if constexpr (kReport) report->Note(static_cast<std::size_t>(o - out));
        *o++ = kReplacementCharacter;
        p += length;
    };
    while (p < end) {
        const unsigned b = *p;
        // Computed before the ASCII loops move p, so it holds only for the multi-byte branches,
        // which are reached with p unchanged.
        const std::ptrdiff_t left = end - p;
        if (b < 0x80) {
            // ASCII runs without CR, sixteen bytes at a time, then eight.
            while (end - p >= 16 && ((NotAsciiOrCr(Load8(p)) | NotAsciiOrCr(Load8(p + 8))) == 0)) {
                for (int k = 0; k < 16; ++k) o[k] = p[k];
                o += 16;
                p += 16;
            }
            while (end - p >= 8 && NotAsciiOrCr(Load8(p)) == 0) {
                for (int k = 0; k < 8; ++k) o[k] = p[k];
                o += 8;
                p += 8;
            }
            // The loops above stop at the end, at a CR, at a non-ASCII byte or when too few bytes
            // are left, so the byte at p must be looked at anew.
            if (p == end || *p >= 0x80) continue;
            // CR LF comes out as LF and a lone CR disappears, so even pure ASCII can give fewer
            // units than bytes.
            if (*p != 0x0D) *o++ = *p;
            ++p;
            continue;
        }
        if (left >= 3 && (b & 0xF0) == 0xE0 && IsUtf8Continuation(p[1]) &&
            IsUtf8Continuation(p[2])) {
            // The common case of Thai and Japanese text: one test for overlong forms and
            // surrogates after decoding.
            const char32_t c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            // E0 80 80 decodes to 0 and fails here. The branch below then replaces E0 alone, and
            // the two continuation bytes follow singly, giving three U+FFFD.
            if (c >= 0x800 && !IsSurrogate(c)) {
                *o++ = static_cast<char16_t>(c);
                p += 3;
                continue;
            }
        }
        if (b >= 0xC2 && b <= 0xDF) {
            if (left >= 2 && IsUtf8Continuation(p[1])) {
                *o++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
                p += 2;
            } else {
                // The byte after the lead is not consumed: C3 41 gives U+FFFD and then A.
                replace(1);
            }
        } else if (b >= 0xE0 && b <= 0xEF) {
            // Only malformed or cut sequences get here.
            replace((left >= 2 && SecondByteFits(static_cast<unsigned char>(b), p[1])) ? 2 : 1);
        } else if (b >= 0xF0 && b <= 0xF4) {
            // Each test extends the part that is valid so far, and that whole part becomes one
            // U+FFFD. F0 9F 98 41 gives a single U+FFFD for three bytes, then A.
            if (left < 2 || !SecondByteFits(static_cast<unsigned char>(b), p[1])) {
                replace(1);
            } else if (left < 3 || !IsUtf8Continuation(p[2])) {
                replace(2);
            } else if (left < 4 || !IsUtf8Continuation(p[3])) {
                replace(3);
            } else {
                // No range test is needed, because the check of the second byte has already kept
                // the value within U+10000 to U+10FFFF, as the surrogate helpers require.
                const char32_t c = ((b & 0x07) << 18) | ((p[1] & 0x3F) << 12) |
                                   ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
                o[0] = HighSurrogateOf(c);
                o[1] = LowSurrogateOf(c);
                o += 2;
                p += 4;
            }
        } else {
            // 0x80-0xC1 and 0xF5-0xFF never start a sequence.
            replace(1);
        }
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace

std::size_t Utf8ToUtf16(std::string_view in, std::span<char16_t> out, DecodeReport* report) {
    // No sequence gives more units than it has bytes: four bytes make two units, and a replacement
    // takes at least one byte.
    if (out.size() / kUtf16UnitsPerByte < in.size())
        throw std::length_error("Utf8ToUtf16: output buffer too small");
    return report != nullptr ? DecodeUtf8<true>(in, out.data(), report)
                             : DecodeUtf8<false>(in, out.data(), nullptr);
}

std::u16string Utf8ToUtf16(std::string_view in) {
    std::u16string out(in.size(), u'\0');
    out.resize(Utf8ToUtf16(in, out));
    return out;
}

// Cutting between the halves of a pair would make Utf16ToUtf8 write U+FFFD for each. A final high
// surrogate is therefore held back, and at the true end of the text the caller still has that unit
// to convert.
std::size_t CompleteUtf16Prefix(std::u16string_view in) {
    if (!in.empty() && IsHighSurrogate(in.back())) return in.size() - 1;
    return in.size();
}

std::size_t Utf16ToUtf16Bytes(std::u16string_view in, ByteOrder order, std::span<char> out) {
    if (out.size() / kUtf16BytesPerUnit < in.size())
        throw std::length_error("Utf16ToUtf16Bytes: output buffer too small");
    const bool little = order == ByteOrder::LittleEndian;
    // When the wanted order is the machine's own, the units already lie in memory as the bytes to
    // be written and one block copy does.
    if (little == (std::endian::native == std::endian::little)) {
        // An empty view may have a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!in.empty()) std::memcpy(out.data(), in.data(), in.size() * kUtf16BytesPerUnit);
    } else {
        char* o = out.data();
        for (const char16_t u : in) {
            *o++ = static_cast<char>(u >> 8);
            *o++ = static_cast<char>(u & 0xFF);
        }
    }
    return in.size() * kUtf16BytesPerUnit;
}

// The byte count is exact here, so the string needs no shrinking.
std::string Utf16ToUtf16Bytes(std::u16string_view in, ByteOrder order) {
    std::string out(in.size() * kUtf16BytesPerUnit, '\0');
    Utf16ToUtf16Bytes(in, order, out);
    return out;
}

std::size_t CompleteUtf8Prefix(std::string_view in) {
    const std::size_t n = in.size();
    // Three bytes back are enough, because an unfinished sequence has at most three of its four
    // bytes.
    for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
        const auto b = static_cast<unsigned char>(in[n - back]);
        if (IsUtf8Continuation(b)) continue;
        const std::size_t need = SequenceLength(b);
        // For a text ending in E3 81 the lead is found at back = 2 and needs 3, so both bytes are
        // held back; after C3 A9 the need of 2 is met and nothing is.
        if (need <= back) return n;  // complete, ASCII, or a byte that starts nothing
        // Incomplete: hold it back only if what is there so far can still become valid.
        if (back >= 2 && !SecondByteFits(b, static_cast<unsigned char>(in[n - back + 1]))) return n;
        return n - back;
    }
    // Reached for empty input, or when the last bytes looked at are all continuation bytes, so
    // that no unfinished sequence can be among them.
    return n;
}

// BigEndian is also the answer for a UTF-8 mark, for no mark and for a stream too short to tell,
// so the result alone does not show that a mark was found.
ByteOrder SkipBom(ByteStream& in) {
    unsigned char b1 = 0, b2 = 0, b3 = 0;
    if (!in.Read(b1)) return ByteOrder::BigEndian;
    if (!in.Read(b2)) {
        in.GiveBack(b1);
        return ByteOrder::BigEndian;
    }
    // A recognised mark stays consumed, because nothing is given back on these paths.
    if (b1 == 0xFF && b2 == 0xFE) return ByteOrder::LittleEndian;
    if (b1 == 0xFE && b2 == 0xFF) return ByteOrder::BigEndian;
    if (b1 == 0xEF && b2 == 0xBB) {
        if (in.Read(b3)) {
            if (b3 == 0xBF) return ByteOrder::BigEndian;
            in.GiveBack(b3);
        }
    }
    // Bytes go back in the reverse of the order they were read, b3 before b2 before b1, so that
    // the next reads deliver them in their original order.
    in.GiveBack(b2);
    in.GiveBack(b1);
    return ByteOrder::BigEndian;
}

}  // namespace quenra

/*
 * Converts text between UTF-16, Shift_JIS and EUC-JP, and straight from Shift_JIS to EUC-JP by
 * arithmetic. Each converter that writes into a span first checks the room for the worst case,
 * then walks the input once with raw pointers, so the loops need no further output checks. The
 * string overloads allocate that worst case, call the span form and shrink to the count it
 * returns. Nothing is remembered between calls: a longer line fed in pieces has to be cut with the
 * prefix functions, or a character split at the cut is decoded wrongly.
 */
#include "encoding/ShiftJisEucJp.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "encoding/AsciiRuns.h"
#include "encoding/ByteClasses.h"
#include "encoding/CodeTables.h"

namespace quenra {

namespace {

using detail::EightAsciiBytes;

// The only bounds check on the output. It runs before the first write, so a throw leaves the
// caller's buffer untouched.
void Check(bool fits, const char* what) {
    if (!fits) throw std::length_error(what);
}

// Shift_JIS cells of the characters that only the EUC-JP table holds, so that EUC-JP files
// save back as they were.
std::uint16_t JisCellOfEucOnlyChar(char16_t unit) {
    // Reached only after the direct table gave no entry. The default also takes surrogates and
    // every other unknown unit, so a caller always gets a code it can write.
    switch (unit) {
        case 0x203E:
            return 0x8150;  // OVERLINE
        case 0x2014:
            return 0x815C;  // EM DASH
        case 0x301C:
            return 0x8160;  // WAVE DASH
        case 0x2016:
            return 0x8161;  // DOUBLE VERTICAL LINE
        case 0x2212:
            // Row 1, cell 61 (0x7C - 0x3F), which the arithmetic in ShiftJisToEucJp turns into
            // EUC-JP 0xA1 0xDD.
            return 0x817C;  // MINUS SIGN
        case 0x00A5:
            return 0x818F;  // YEN SIGN
        case 0x00A2:
            return 0x8191;  // CENT SIGN
        case 0x00A3:
            return 0x8192;  // POUND SIGN
        case 0x00AC:
            return 0x81CA;  // NOT SIGN
        default:
            return kShiftJisWhiteSquare;
    }
}

// ShiftJisArithmeticToEucJp as two table reads, without the branches on the byte values that
// random kanji make unpredictable.  kLeadRow[s1]: EUC-JP first byte of the odd row of s1;
// kTrail[s2]: 1 << 8 when s2 selects the even row, or-ed with the EUC-JP second byte.
constexpr std::array<std::uint8_t, 256> kLeadRow = [] {
    // Both tables have 256 entries, so any byte can index them without a range check; entries for
    // bytes that are not valid in that place mean nothing.
    std::array<std::uint8_t, 256> t{};
    for (unsigned s1 = 0; s1 < 256; ++s1)
        t[s1] = static_cast<std::uint8_t>(
            ShiftJisArithmeticToEucJp(static_cast<std::uint16_t>(s1 << 8 | 0x40)) >> 8);
    return t;
}();
constexpr std::array<std::uint16_t, 256> kTrail = [] {
    std::array<std::uint16_t, 256> t{};
    // The second EUC-JP byte does not depend on the lead, so one fixed lead, 0x81, is enough to
    // fill the table; the static_assert below checks this for the other leads.
    for (unsigned s2 = 0; s2 < 256; ++s2)
        t[s2] = static_cast<std::uint16_t>(
            (s2 >= 0x9F ? 0x100 : 0) |
            (ShiftJisArithmeticToEucJp(static_cast<std::uint16_t>(0x8100 | s2)) & 0xFF));
    return t;
}();

// For 0x88 0x9F, kLeadRow[0x88] is 0xAF and kTrail[0x9F] is 0x1A1: the bit above the low byte
// moves the row on to 0xB0, and the result is 0xB0A1.
constexpr std::uint16_t ArithmeticByTables(unsigned s1, unsigned s2) {
    const unsigned trail = kTrail[s2];
    return static_cast<std::uint16_t>((((kLeadRow[s1] + (trail >> 8)) & 0xFF) << 8) |
                                      (trail & 0xFF));
}

// Compares the tables with the plain arithmetic at compile time for leads 0x81-0xEF, the range
// ShiftJisToEucJp uses them for. Leads from 0xF0 up are not covered and must not be sent through
// ArithmeticByTables.
static_assert([] {
    for (unsigned s1 = 0x81; s1 < 0xF0; ++s1)
        for (unsigned s2 = 0x40; s2 <= 0xFC; ++s2)
            if (ArithmeticByTables(s1, s2) !=
                ShiftJisArithmeticToEucJp(static_cast<std::uint16_t>(s1 << 8 | s2)))
                return false;
    return true;
}());

// The code Utf16ToShiftJis writes for a unit from 0x80 up.
std::uint16_t PreferredShiftJisCode(char16_t unit) {
    // The direct table is indexed by the whole unit. The fallback has to match the one in
    // Utf16ToShiftJis, because DecodeShiftJis compares this result with the code it read to tell
    // whether a save would change the bytes.
    const std::uint16_t code = detail::kUnicodeToShiftJisDirect[unit];
    return code == kNoEntry ? JisCellOfEucOnlyChar(unit) : code;
}

// The lead bytes of the areas that repeat characters of other areas: NEC row 13, the
// NEC-selected IBM extensions and the IBM extensions.  JIS X 0208 is always preferred.
constexpr bool MayBeDuplicateShiftJisLead(unsigned b) {
    // A cheap filter on the lead alone. It may let through codes that are themselves preferred;
    // the caller's comparison with the preferred code decides.
    return b == 0x87 || b == 0xED || b == 0xEE || (b >= 0xFA && b <= 0xFC);
}

// Writes the high byte first and returns the position after the pair. It checks no bounds and
// relies on the room the caller has already verified.
unsigned char* PutPair(unsigned char* o, std::uint16_t code) {
    o[0] = static_cast<unsigned char>(code >> 8);
    o[1] = static_cast<unsigned char>(code);
    return o + 2;
}

// The decoders, with and without the count of replacements, so that the plain form pays
// nothing for it.
template <bool kReport>
std::size_t DecodeShiftJis(std::string_view in, char16_t* const out, DecodeReport* report) {
    // Bytes are read as unsigned so that values from 0x80 up stay positive in the comparisons and
    // as table indexes.
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = p + in.size();
    const std::uint16_t* const table = detail::kShiftJisToUnicodeDirect.data();
    char16_t* o = out;
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            // The length test must come first, since EightAsciiBytes looks at eight bytes. Every
            // step of this loop writes at most one unit per byte read, which is why in.size()
            // units of output are enough.
            if (end - p >= 8 && EightAsciiBytes(p)) {
                for (int k = 0; k < 8; ++k) o[k] = p[k];
                o += 8;
                p += 8;
            } else {
                *o++ = static_cast<char16_t>(b);
                ++p;
            }
            continue;
        }
        if (IsShiftJisLead(b) && end - p >= 2 && IsShiftJisTrail(p[1])) {
            const unsigned code = (b << 8) | p[1];
            if constexpr (kReport) {
                // The real white square decodes to the same unit as a missing entry, so its code
                // is excluded from the count. The position is taken before the write and is
                // therefore the index of the unit about to be stored.
                if (table[code] == kNoEntry && code != kShiftJisWhiteSquare)
                    report->Note(static_cast<std::size_t>(o - out));
                // Keeps the original code where encoding the character again would give a
                // different one. The lead test comes first to spare ordinary characters the
                // lookup.
                if (MayBeDuplicateShiftJisLead(b) && report->codes != nullptr &&
                    table[code] != kNoEntry && PreferredShiftJisCode(table[code]) != code)
                    report->codes->push_back({static_cast<std::size_t>(o - out), code});
            }
            *o++ = table[code];
            p += 2;
        } else {
            // Single bytes share the table with pairs: they index below 0x100, while pairs start
            // at 0x8140. Half-width katakana are found here, and an invalid lead takes only
            // itself, leaving the next byte to start afresh.
            if constexpr (kReport) {
                if (table[b] == kNoEntry) report->Note(static_cast<std::size_t>(o - out));
            }
            *o++ = table[b];
            ++p;
        }
    }
    return static_cast<std::size_t>(o - out);
}

template <bool kReport>
std::size_t DecodeEucJp(std::string_view in, char16_t* const out, DecodeReport* report) {
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = p + in.size();
    const std::uint16_t* const table = detail::kEucJpToUnicodeDirect.data();
    char16_t* o = out;
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            if (end - p >= 8 && EightAsciiBytes(p)) {
                for (int k = 0; k < 8; ++k) o[k] = p[k];
                o += 8;
                p += 8;
            } else {
                *o++ = static_cast<char16_t>(b);
                ++p;
            }
            continue;
        }
        // This test must precede the pair branch, which reads p[1] without checking. The position
        // noted is the number of units written so far, as no unit is stored for this byte.
        if (end - p < 2) {
            // A lead as the last byte gives nothing.
            if constexpr (kReport) report->Note(static_cast<std::size_t>(o - out));
            break;
        }
        char16_t u;
        bool replaced;
        std::uint32_t code;
        // Needs all three bytes; otherwise 0x8F falls into the pair branch and takes two. The code
        // is kept as 24 bits, for example 0x8FB0A1, so that it cannot be confused with a two-byte
        // code.
        if (b == kEucJpSs3 && end - p >= 3 && IsEucJpByte(p[1]) && IsEucJpByte(p[2])) {
            u = EucJpX0212CodeToUnicode(p[1], p[2]);
            replaced = u == kNoEntry;
            code = std::uint32_t(b) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            p += 3;
        } else {
            code = (b << 8) | p[1];
            u = table[code];
            replaced = u == kNoEntry && code != kEucJpWhiteSquare;
            p += 2;
        }
        if constexpr (kReport) {
            if (replaced) report->Note(static_cast<std::size_t>(o - out));
            // JIS X 0208 is always preferred: only NEC row 13, the NEC-selected IBM rows and
            // JIS X 0212 can repeat a character.
            if (report->codes != nullptr && !replaced &&
                (b == 0xAD || b >= 0xF9 || b == kEucJpSs3) && EucJpCodeOfUnit(u) != code)
                report->codes->push_back({static_cast<std::size_t>(o - out), code});
        }
        *o++ = u;
    }
    return static_cast<std::size_t>(o - out);
}

}  // namespace

std::size_t ShiftJisToUtf16(std::string_view in, std::span<char16_t> out, DecodeReport* report) {
    Check(out.size() >= in.size(), "ShiftJisToUtf16: output buffer too small");
    return report != nullptr ? DecodeShiftJis<true>(in, out.data(), report)
                             : DecodeShiftJis<false>(in, out.data(), nullptr);
}

std::u16string ShiftJisToUtf16(std::string_view in) {
    std::u16string out(in.size(), u'\0');
    // The count is worked out before resize runs, so the buffer still has its full size while it
    // is being filled. The result is shorter than the input whenever pairs were read.
    out.resize(ShiftJisToUtf16(in, out));
    return out;
}

std::size_t EucJpToUtf16(std::string_view in, std::span<char16_t> out, DecodeReport* report) {
    Check(out.size() >= in.size(), "EucJpToUtf16: output buffer too small");
    return report != nullptr ? DecodeEucJp<true>(in, out.data(), report)
                             : DecodeEucJp<false>(in, out.data(), nullptr);
}

std::u16string EucJpToUtf16(std::string_view in) {
    std::u16string out(in.size(), u'\0');
    out.resize(EucJpToUtf16(in, out));
    return out;
}

// Has to walk from the start, and `in` must begin on a character boundary, because a second byte
// can look like a lead: 83 83 is complete and gives 2, while 83 83 83 also gives 2, with the last
// byte held back.
std::size_t CompleteShiftJisPrefix(std::string_view in) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = begin + in.size();
    const auto* p = begin;
    while (p < end) {
        if (end - p >= 8 && EightAsciiBytes(p)) {
            p += 8;
        } else if (!IsShiftJisLead(*p)) {
            ++p;
        } else if (end - p == 1) {
            break;
        } else {
            // Steps exactly as DecodeShiftJis does; if the two disagreed, a cut could fall inside
            // a character.
            p += IsShiftJisTrail(p[1]) ? 2 : 1;
        }
    }
    return static_cast<std::size_t>(p - begin);
}

std::size_t CompleteEucJpPrefix(std::string_view in) {
    const auto* const begin = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = begin + in.size();
    const auto* p = begin;
    while (p < end) {
        if (*p < 0x80) {
            p += end - p >= 8 && EightAsciiBytes(p) ? 8 : 1;
        } else if (end - p == 1) {
            break;
        } else if (*p == kEucJpSs3 && IsEucJpByte(p[1])) {
            // For A4 A2 8F A1 the result is 2: a following byte of 0xA1-0xFE would join the last
            // two, and any other would start a new character.
            if (end - p == 2) break;  // the third byte decides between two and three
            p += IsEucJpByte(p[2]) ? 3 : 2;
        } else {
            p += 2;
        }
    }
    return static_cast<std::size_t>(p - begin);
}

std::size_t Utf16ToShiftJis(std::u16string_view in, std::span<char> out) {
    // Dividing the buffer size instead of multiplying the input length keeps the check free of
    // overflow.
    Check(out.size() / kShiftJisBytesPerUnit >= in.size(),
          "Utf16ToShiftJis: output buffer too small");
    const char16_t* p = in.data();
    const char16_t* const end = p + in.size();
    const std::uint16_t* const table = detail::kUnicodeToShiftJisDirect.data();
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    while (p < end) {
        const char16_t u = *p;
        if (u < 0x80) {
            // The loop relies on CopyAscii to move both p and o past the run, since nothing else
            // advances them before the continue.
            detail::CopyAscii(p, end, o);
            continue;
        }
        std::uint16_t code = table[u];
        if (code == kNoEntry) code = JisCellOfEucOnlyChar(u);  // 0x25A1 is never a code
        // Codes below 0x100 are single bytes, such as half-width katakana; writing them as pairs
        // would put a zero byte in front.
        if (code < 0x100) {
            *o++ = static_cast<unsigned char>(code);
        } else {
            o = PutPair(o, code);
        }
        ++p;
    }
    return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.data()));
}

std::string Utf16ToShiftJis(std::u16string_view in) {
    std::string out(in.size() * kShiftJisBytesPerUnit, '\0');
    out.resize(Utf16ToShiftJis(in, out));
    return out;
}

std::size_t Utf16ToEucJp(std::u16string_view in, std::span<char> out) {
    Check(out.size() / kEucJpBytesPerUnit >= in.size(), "Utf16ToEucJp: output buffer too small");
    const char16_t* p = in.data();
    const char16_t* const end = p + in.size();
    const std::uint16_t* const table = detail::kUnicodeToEucJpPacked.data();
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    while (p < end) {
        const char16_t u = *p;
        if (u < 0x80) {
            detail::CopyAscii(p, end, o);
            continue;
        }
        // From 0x80 up the packed form is a two-byte code, or JIS X 0212 with the high bit of
        // its last byte taken off (CodeTables.h).
        const unsigned packed = table[u];
        // A two-byte EUC-JP code has its low byte's high bit set, so a clear bit marks JIS X 0212.
        // A packed 0xB021 is written as 8F B0 A1.
        if ((packed & 0x80) != 0) {
            o = PutPair(o, static_cast<std::uint16_t>(packed));
        } else {
            o[0] = static_cast<unsigned char>(kEucJpSs3);
            o = PutPair(o + 1, static_cast<std::uint16_t>(packed | 0x80));
        }
        ++p;
    }
    return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.data()));
}

std::string Utf16ToEucJp(std::u16string_view in) {
    std::string out(in.size() * kEucJpBytesPerUnit, '\0');
    out.resize(Utf16ToEucJp(in, out));
    return out;
}

std::size_t ShiftJisToEucJp(std::string_view in, std::span<char> out) {
    Check(out.size() / kEucJpBytesPerShiftJisByte >= in.size(),
          "ShiftJisToEucJp: output buffer too small");
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const auto* const end = p + in.size();
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    while (p < end) {
        const unsigned b = *p;
        if (b < 0x80) {
            if (end - p >= 8 && EightAsciiBytes(p)) {
                std::memcpy(o, p, 8);
                o += 8;
                p += 8;
            } else {
                *o++ = static_cast<unsigned char>(b);
                ++p;
            }
        } else if (IsShiftJisKatakana(b)) {
            // Katakana are handled before the length test below, so one that ends the input is
            // kept. One byte becomes two, 0xB1 giving 8E B1, which sets the output bound of twice
            // the input.
            o[0] = static_cast<unsigned char>(kEucJpSs2);
            o[1] = static_cast<unsigned char>(b);
            o += 2;
            ++p;
        } else if (end - p < 2) {
            break;  // a lone last byte is dropped
        } else if (IsShiftJisLead(b) && IsShiftJisTrail(p[1])) {
            const auto code = static_cast<std::uint16_t>((b << 8) | p[1]);
            std::uint16_t euc;
            // The leads checked by the static_assert go through the tables. For the rest, the
            // range test must come before the subtraction that indexes kIbmToEucJp, where 0 means
            // that the cell has no counterpart.
            if (b < 0xF0) {
                euc = ArithmeticByTables(b, p[1]);
            } else if (code >= detail::kIbmFirst && code <= detail::kIbmLast &&
                       detail::kIbmToEucJp[code - detail::kIbmFirst] != 0) {
                euc = detail::kIbmToEucJp[code - detail::kIbmFirst];
            } else {
                euc = kEucJpWhiteSquare;  // user-defined area and unassigned IBM cells
            }
            o = PutPair(o, euc);
            p += 2;
        } else {
            // Only the bad byte is replaced, and the next is read afresh: 81 20 becomes A2 A2 20,
            // so a space or line end after a broken lead survives.
            o = PutPair(o, kEucJpWhiteSquare);
            ++p;
        }
    }
    return static_cast<std::size_t>(o - reinterpret_cast<unsigned char*>(out.data()));
}

std::string ShiftJisToEucJp(std::string_view in) {
    std::string out(in.size() * kEucJpBytesPerShiftJisByte, '\0');
    out.resize(ShiftJisToEucJp(in, out));
    return out;
}

}  // namespace quenra

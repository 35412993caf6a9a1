#include "encoding/Detection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "encoding/ByteClasses.h"
#include "encoding/Codecs.h"
#include "encoding/Iso2022Jp.h"
#include "encoding/JapaneseModel.h"
#include "encoding/ThaiBlock.h"
#include "encoding/ThaiModel.h"
#include "encoding/Unicode.h"
#include "encoding/Utf.h"

namespace quenra {

namespace {

unsigned char At(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool InRange(unsigned b, unsigned lo, unsigned hi) {
    return b - lo <= hi - lo;
}

// A sample that also fits a Japanese structure reads as TIS-620 only with this many Thai bytes.
constexpr std::size_t kFewestThaiBytesOverJapanese = 12;

// --- Plain ASCII (0x01-0x7F), 64 bytes at a time ---

// The first byte in [p, p + n) that is 0x00 or 0x80-0xFF, or n.  Blocks of 64 bytes are tested
// at once (SSE2 where the compiler has it, else eight-byte words), the rest byte by byte.
std::size_t FirstNonPlainAscii(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 64 <= n; i += 64) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 32));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 48));
        // A byte from 0x80 sets its top bit in the OR; a zero byte is the minimum of its lane.
        const __m128i high = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d));
        const __m128i least = _mm_min_epu8(_mm_min_epu8(a, b), _mm_min_epu8(c, d));
        if ((_mm_movemask_epi8(high) | _mm_movemask_epi8(_mm_cmpeq_epi8(least, zero))) != 0) break;
    }
#else
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    constexpr std::uint64_t kLowBits = 0x0101010101010101ULL;
    for (; i + 64 <= n; i += 64) {
        std::uint64_t w[8];
        std::memcpy(w, p + i, sizeof w);
        std::uint64_t any = 0;
        for (std::uint64_t x : w) any |= (x | ((x - kLowBits) & ~x)) & kHighBits;
        if (any != 0) break;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == 0 || p[i] >= 0x80) return i;
    return n;
}

bool IsPlainAscii(std::string_view s) {
    return FirstNonPlainAscii(reinterpret_cast<const unsigned char*>(s.data()), s.size()) ==
           s.size();
}

// At most kDetectionSampleLimit bytes from where the stream stands.
std::string ReadSample(ByteStream& in) {
    std::string sample;
    while (sample.size() < kDetectionSampleLimit) {
        const auto chunk = in.Peek();
        if (chunk.empty()) break;
        const std::size_t take = std::min(chunk.size(), kDetectionSampleLimit - sample.size());
        sample.append(reinterpret_cast<const char*>(chunk.data()), take);
        in.Skip(take);
    }
    return sample;
}

// The window the detectors examine, from where the stream stands (after any mark): the first
// kDetectionSampleLimit bytes, unless they are all plain ASCII and the file goes on.  Then the
// rest is skipped up to the first byte that is not (an ASCII byte is a character boundary in
// every 8-bit encoding detected here) and the window is taken from there.  A zero byte that
// stops the scan at an odd distance from the start takes the byte before it along, so that
// UTF-16 units stay paired as in the file.  A file of nothing but ASCII keeps its first bytes.
std::string ReadWindow(ByteStream& in) {
    std::string sample = ReadSample(in);
    if (sample.size() < kDetectionSampleLimit || !IsPlainAscii(sample)) return sample;
    std::uint64_t skipped = sample.size();
    unsigned char previous = static_cast<unsigned char>(sample.back());
    for (;;) {
        const auto chunk = in.Peek();
        if (chunk.empty()) return sample;
        const std::size_t k = FirstNonPlainAscii(chunk.data(), chunk.size());
        if (k == chunk.size()) {
            previous = chunk.back();
            skipped += k;
            in.Skip(k);
            continue;
        }
        if (k > 0) previous = chunk[k - 1];
        skipped += k;
        const bool oddZero = chunk[k] == 0 && skipped % 2 == 1;
        in.Skip(k);
        if (oddZero) in.GiveBack(previous);
        break;
    }
    return ReadSample(in);
}

// DetectBom's answer from the first (up to) three bytes of a file.
BomKind BomOfHead(const unsigned char* head, std::size_t n) {
    if (n < 2) return BomKind::NoBom;
    if (head[0] == 0xFF && head[1] == 0xFE) return BomKind::BomUtf16Le;
    if (head[0] == 0xFE && head[1] == 0xFF) return BomKind::BomUtf16Be;
    if (n == 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF) return BomKind::BomUtf8;
    return BomKind::NoBom;
}

// --- UTF-16 without a mark ---

// The zero-byte rule: a zero in the first byte of a pair means big-endian; two pairs with a zero
// second byte mean little-endian; 1A 00 (the DOS end-of-file mark) decides at once, undecided
// when it comes before any such pair (then `mark` is set).
Utf16Guess ZeroByteRule(std::string_view sample, bool* mark = nullptr) {
    const std::size_t n = sample.size();
    int counter = 0;
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        const unsigned char p = At(sample, i), q = At(sample, i + 1);
        if (p == 0 && q != 0) return Utf16Guess::BigEndian;
        if (p == 0x1A && q == 0) {
            if (counter > 0) return Utf16Guess::LittleEndian;
            if (mark != nullptr) *mark = true;
            return Utf16Guess::Undecided;
        }
        if (p != 0 && q == 0 && ++counter == 2) return Utf16Guess::LittleEndian;
    }
    return Utf16Guess::Undecided;
}

// How the units of a sample fall into Unicode blocks when it is read in one byte order.
struct UnitPattern {
    std::size_t units = 0;
    std::size_t blocks = 0;  // Thai, kana, CJK punctuation, full-width forms, general punctuation
    std::size_t ideographs = 0;  // CJK U+4E00-9FFF, surrogate pairs, ASCII (with zero bytes)
    std::size_t bad = 0;         // unpaired surrogates, U+FFFE, U+FFFF, C0 controls but TAB CR LF
    std::size_t other = 0;       // the rest
};

// Stops early once the sample cannot look like UTF-16 text (see LooksLikeUtf16): at a bad unit,
// or when more than a tenth of all its units fall outside the blocks and ideographs.
UnitPattern PatternOf(std::string_view sample, bool bigEndian) {
    UnitPattern p;
    bool highSurrogate = false;
    const std::size_t mostUnits = sample.size() / 2;
    for (std::size_t i = 0; i + 1 < sample.size() && p.bad == 0 && p.other * 10 <= mostUnits;
         i += 2) {
        const unsigned a = At(sample, i), b = At(sample, i + 1);
        const unsigned u = bigEndian ? (a << 8 | b) : (b << 8 | a);
        // A unit with a zero low byte alone (U+3000, U+2000, 一 U+4E00) is what ASCII in the
        // other byte order looks like: it counts for neither order.
        if ((u & 0xFF) == 0 && u != 0) {
            if (highSurrogate) ++p.bad;
            highSurrogate = false;
            continue;
        }
        ++p.units;
        const bool low = IsLowSurrogate(u);
        if (highSurrogate != low) ++p.bad;
        highSurrogate = IsHighSurrogate(u);
        if (highSurrogate || low) {
            ++p.ideographs;  // a pair, as emoji and rare ideographs come
        } else if (IsInThaiCharacterSpan(u) || InRange(u, 0x3000, 0x30FF) ||
                   InRange(u, 0xFF01, 0xFFEF) || InRange(u, 0x2000, 0x206F)) {
            ++p.blocks;
        } else if (InRange(u, 0x4E00, 0x9FFF) || InRange(u, 0x20, 0x7E) || u == 0x09 || u == 0x0A ||
                   u == 0x0D) {
            ++p.ideographs;
        } else if (u < 0x20 || u == 0xFFFE || u == 0xFFFF) {
            ++p.bad;
        } else {
            ++p.other;
        }
    }
    // A high surrogate cut by the end of the sample is no fault.
    return p;
}

// UTF-16 text of these scripts: no bad unit, at least a quarter of the units in the blocks and
// nine in ten in the blocks or among ideographs and ASCII.
bool LooksLikeUtf16(const UnitPattern& p) {
    return p.units >= 2 && p.bad == 0 && p.blocks * 4 >= p.units && p.other * 10 <= p.units;
}

// The byte order whose reading looks like UTF-16 text when the other one's does not.
Utf16Guess PatternGuess(std::string_view sample) {
    const UnitPattern le = PatternOf(sample, false);
    const UnitPattern be = PatternOf(sample, true);
    const bool l = LooksLikeUtf16(le), b = LooksLikeUtf16(be);
    if (l && (!b || le.blocks > be.blocks)) return Utf16Guess::LittleEndian;
    if (b && (!l || be.blocks > le.blocks)) return Utf16Guess::BigEndian;
    return Utf16Guess::Undecided;
}

// The units a clean reading needs to decide a sample with one zero byte (see ZeroByteGuess): a
// unit of random bytes reads cleanly about one time in three.
constexpr std::size_t kFewestUnitsOfLoneZeroByte = 8;

// A reading whose units all lie among the blocks, ideographs and ASCII, but for a tenth at most.
bool ReadsCleanly(const UnitPattern& p) {
    return p.units >= 2 && p.bad == 0 && p.other * 10 <= p.units;
}

// The byte order that reads cleanly when the other one does not: text of ideographs and ASCII
// alone, which has too few units in the blocks for PatternGuess.
Utf16Guess CleanReadingGuess(std::string_view sample) {
    const bool l = ReadsCleanly(PatternOf(sample, false));
    const bool b = ReadsCleanly(PatternOf(sample, true));
    if (l != b) return l ? Utf16Guess::LittleEndian : Utf16Guess::BigEndian;
    return Utf16Guess::Undecided;
}

// The zero bytes of the whole sample by place: a zero second byte of a pair is what ASCII in
// little-endian looks like, a zero first byte what it looks like in big-endian, and the few
// characters U+xx00 (U+3000, 一 U+4E00, 最 U+6700, 言 U+8A00) give the other order's pattern.
Utf16Guess ZeroByteVote(std::string_view sample) {
    std::size_t little = 0, big = 0;
    for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
        const bool first = At(sample, i) == 0, second = At(sample, i + 1) == 0;
        if (first != second) ++(second ? little : big);
    }
    if (little == big) return Utf16Guess::Undecided;
    return little > big ? Utf16Guess::LittleEndian : Utf16Guess::BigEndian;
}

// The zero-byte rule, which looks at the first zero bytes only, corrected by the whole sample:
// first the block pattern, then a reading that is clean where the other is not, then the vote
// of all the zero bytes.  So a text that starts with a U+xx00 character (00 30 is U+3000 in
// little-endian) keeps its order, whether Japanese, ASCII or ideographs follow.  `mark` as in
// ZeroByteRule.
Utf16Guess ZeroByteGuess(std::string_view sample, bool* mark = nullptr) {
    bool endMark = false;
    const Utf16Guess zero = ZeroByteRule(sample, &endMark);
    if (mark != nullptr) *mark = endMark;
    if (zero == Utf16Guess::Undecided) {
        // A single pair with a zero second byte is too little for the rule, and it is what 一
        // U+4E00 looks like in big-endian: a long reading that is clean where the other is not
        // decides.
        if (endMark || ZeroByteVote(sample) != Utf16Guess::LittleEndian) return zero;
        const UnitPattern l = PatternOf(sample, false), b = PatternOf(sample, true);
        if (ReadsCleanly(l) == ReadsCleanly(b)) return zero;
        const UnitPattern& clean = ReadsCleanly(l) ? l : b;
        if (clean.units < kFewestUnitsOfLoneZeroByte) return zero;
        return ReadsCleanly(l) ? Utf16Guess::LittleEndian : Utf16Guess::BigEndian;
    }
    for (const auto guess : {PatternGuess, CleanReadingGuess, ZeroByteVote}) {
        const Utf16Guess g = guess(sample);
        if (g != Utf16Guess::Undecided) return g;
    }
    return zero;
}

// A sample that is text in an 8-bit reading: one of the structure checks passes and no control
// byte appears but TAB, LF, VT, FF, CR and ESC (and SUB as the last byte, the DOS end mark).
bool IsEightBitText(std::string_view sample) {
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const unsigned b = At(sample, i);
        if (b < 0x20 && !InRange(b, 0x09, 0x0D) && b != 0x1B &&
            !(b == 0x1A && i + 1 == sample.size()))
            return false;
    }
    return CheckUtf8Sample(sample) || CheckShiftJisSample(sample) || CheckEucJpSample(sample);
}

// UTF-16 that the zero bytes leave undecided, from the block pattern alone.  A sample that reads
// as 8-bit text keeps that reading unless every unit of one order lies in the blocks and a byte
// 0x80-0xFF shows it is no ASCII.
Utf16Guess PatternOnlyGuess(std::string_view sample) {
    const Utf16Guess guess = PatternGuess(sample);
    if (guess == Utf16Guess::Undecided || !IsEightBitText(sample)) return guess;
    const UnitPattern p = PatternOf(sample, guess == Utf16Guess::BigEndian);
    return p.blocks == p.units && !IsPlainAscii(sample) ? guess : Utf16Guess::Undecided;
}

// Strict UTF-8: the second byte's range after each lead, 0 for a byte that cannot lead.
// (OnlyPhoneticMarks below reads a sample that CheckUtf8Sample passed.)
struct Utf8Lead {
    unsigned length, lo, hi;
};
Utf8Lead LeadOf(unsigned b) {
    if (InRange(b, 0xC2, 0xDF)) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (InRange(b, 0xE1, 0xEF)) return {3, 0x80, 0xBF};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (InRange(b, 0xF1, 0xF3)) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// A UTF-8 sample whose characters beyond ASCII, one at least, are all IPA letters, spacing
// modifier letters or combining marks (U+0250-036F): no text stands on these alone, while
// Shift_JIS and EUC-JP kanji often fall on their bytes (EUC-JP 0xCBA1 is U+02E1 in UTF-8).
bool OnlyPhoneticMarks(std::string_view sample) {
    bool any = false;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const unsigned b = At(sample, i);
        if (b < 0x80) continue;
        if (!InRange(b, 0xC9, 0xCD) || i + 1 == sample.size()) return false;
        const unsigned cp = (b & 0x1F) << 6 | (At(sample, i + 1) & 0x3F);
        if (!InRange(cp, 0x250, 0x36F)) return false;
        any = true;
        i += 1;
    }
    return any;
}

}  // namespace

std::string_view StatusText(Detection detection) {
    const Codec& codec = CodecOf(SaveEncodingAfterOpening(detection));
    // The zero-byte rule's little-endian verdict is named as a file without a mark, whatever
    // its first bytes.
    const bool withMark = detection.encoding != DetectedEncoding::Utf16LeNoBom &&
                          codec.markKind != BomKind::NoBom && codec.markKind == detection.bom;
    return codec.StatusText(withMark);
}

SaveEncoding SaveEncodingAfterOpening(Detection detection) {
    switch (detection.encoding) {
        case DetectedEncoding::ShiftJis:
            return SJIS;
        case DetectedEncoding::EucJp:
            return EUC;
        case DetectedEncoding::Tis620:
            return TIS620;
        case DetectedEncoding::Iso2022Jp:
            return ISO2022JP;
        case DetectedEncoding::Utf16LeNoBom:
            return UTF16LE;
        case DetectedEncoding::Utf16:
            // Only an FF FE mark reads the file little-endian.
            return detection.bom == BomKind::BomUtf16Le ? UTF16LE : UTF16BE;
        default:
            return UTF8;
    }
}

BomKind DetectBom(ByteStream& in) {
    unsigned char head[3];
    std::size_t n = 0;
    while (n < 2 && in.Read(head[n])) ++n;
    // A third byte matters only after EF BB.
    if (n == 2 && head[0] == 0xEF && head[1] == 0xBB && in.Read(head[2])) ++n;
    return BomOfHead(head, n);
}

Utf16Guess DetectUtf16NoBomInSample(std::string_view sample) {
    bool mark = false;
    const Utf16Guess zero = ZeroByteGuess(sample, &mark);
    return zero != Utf16Guess::Undecided || mark ? zero : PatternOnlyGuess(sample);
}

bool CheckUtf8Sample(std::string_view sample) {
    const std::size_t n = sample.size();
    if (n == 0) return false;
    for (std::size_t i = 0; i < n;) {
        const unsigned b = At(sample, i);
        if (b < 0x80) {
            i += 1;
            continue;
        }
        const Utf8Lead lead = LeadOf(b);
        if (lead.length == 0) return false;
        for (std::size_t k = 1; k < lead.length; ++k) {
            if (i + k == n) return true;  // cut by the end of the sample
            const unsigned c = At(sample, i + k);
            if (k == 1 ? !InRange(c, lead.lo, lead.hi) : !IsUtf8Continuation(c)) return false;
        }
        i += lead.length;
    }
    return true;
}

bool CheckShiftJisSample(std::string_view sample) {
    const std::size_t n = sample.size();
    if (n == 0) return false;
    std::size_t i = 0;
    while (i + 1 < n) {
        const unsigned b = At(sample, i);
        if (IsShiftJisLead(b)) {
            if (!IsShiftJisTrail(At(sample, i + 1))) return false;
            i += 2;
        } else if (b < 0x80 || IsShiftJisKatakana(b)) {
            i += 1;
        } else {
            return false;  // 0x80, 0xA0, 0xFD-0xFF
        }
    }
    return true;
}

bool CheckEucJpSample(std::string_view sample) {
    const std::size_t n = sample.size();
    if (n == 0) return false;
    std::size_t i = 0;
    while (i + 1 < n) {
        const unsigned b = At(sample, i);
        if (IsEucJpByte(b)) {
            if (!IsEucJpByte(At(sample, i + 1))) return false;
            i += 2;
        } else if (b == kEucJpSs2) {
            if (!IsEucJpKatakanaTrail(At(sample, i + 1))) return false;
            i += 2;
        } else if (b == kEucJpSs3) {
            if (!IsEucJpByte(At(sample, i + 1))) return false;
            if (i + 2 >= n) return true;
            if (!IsEucJpByte(At(sample, i + 2))) return false;
            i += 3;
        } else if (b < 0x80) {
            i += 1;
        } else {
            return false;  // 0x80-0x8D, 0x90-0xA0, 0xFF
        }
    }
    return true;
}

bool PreferEucJpReading(std::string_view sample) {
    return EucJpReadingCost(sample) < ShiftJisReadingCost(sample);
}

bool PreferTis620Reading(std::string_view sample, bool shiftJis, bool eucJp) {
    const ThaiReading thai = ReadAsThai(sample);
    if (!ReadsAsThai(thai)) return false;
    if (!shiftJis && !eucJp) return true;
    // Two to ten bytes of Thai letters are as often a few kanji of either Japanese encoding (the
    // EUC-JP 変更 is the Thai สันน), which keep their Japanese reading.
    if (thai.thaiBytes < kFewestThaiBytesOverJapanese) return false;
    if (shiftJis && ShiftJisReadingCost(sample) <= thai.cost) return false;
    if (eucJp && EucJpReadingCost(sample) <= thai.cost) return false;
    return true;
}

// ISO-2022-JP is seven-bit, so the UTF-8 and Shift_JIS checks pass it as ASCII: its escapes
// into the Japanese sets decide before they are asked.
bool IsIso2022JpSample(std::string_view sample) {
    return LooksLikeIso2022Jp(sample);
}

DetectedEncoding DetectEncodingOfSample(BomKind bom, std::string_view sample) {
    // A byte-order mark decides.  Its bytes are valid in none of the 8-bit encodings, so a file
    // that starts with one was written as Unicode, whatever the bytes after it also fit; read
    // otherwise, the mark would turn into two wrong characters and a save would drop it.
    switch (bom) {
        case BomKind::BomUtf16Le:
        case BomKind::BomUtf16Be:
            return DetectedEncoding::Utf16;
        case BomKind::BomUtf8:
            return DetectedEncoding::Utf8;
        default:
            break;
    }
    switch (DetectUtf16NoBomInSample(sample)) {
        case Utf16Guess::LittleEndian:
            return DetectedEncoding::Utf16LeNoBom;
        case Utf16Guess::BigEndian:
            return DetectedEncoding::Utf16;
        default:
            break;
    }
    if (IsIso2022JpSample(sample)) return DetectedEncoding::Iso2022Jp;
    const bool s = CheckShiftJisSample(sample);
    const bool e = CheckEucJpSample(sample);
    // Where all three pass, a UTF-8 reading of nothing but phonetic marks is no UTF-8 text.
    const bool u = CheckUtf8Sample(sample) && !(s && e && OnlyPhoneticMarks(sample));
    if (!u && PreferTis620Reading(sample, s, e)) return DetectedEncoding::Tis620;
    if (!u && s && e)
        return PreferEucJpReading(sample) ? DetectedEncoding::EucJp : DetectedEncoding::ShiftJis;
    if (s && !u && !e) return DetectedEncoding::ShiftJis;
    if (e && !u && !s) return DetectedEncoding::EucJp;
    return DetectedEncoding::Utf8;
}

std::string ReadDetectionSample(ByteStream& in) {
    SkipBom(in);
    return ReadWindow(in);
}

std::optional<std::string> ReadDetectionSample(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return std::nullopt;
    ByteStream in(stream);
    return ReadDetectionSample(in);
}

bool SampleReadsAs(BomKind bom, std::string_view sample, SaveEncoding encoding) {
    if (!IsSaveEncoding(encoding) || bom == BomKind::Unreadable) return false;
    const Codec& codec = CodecOf(encoding);
    if (bom != BomKind::NoBom && bom != codec.markKind) return false;
    if (encoding == TIS620) return !ReadAsThai(sample).impossible;
    if (codec.readsUnits) {
        // Plain ASCII and other 8-bit text make UTF-16 units without a fault: that file was
        // written in another encoding since.
        if (IsEightBitText(sample)) return false;
        bool high = false;
        for (std::size_t i = 0; i + 1 < sample.size(); i += 2) {
            const unsigned a = At(sample, i), b = At(sample, i + 1);
            const unsigned u =
                codec.byteOrder == ByteOrder::BigEndian ? (a << 8 | b) : (b << 8 | a);
            if (high != IsLowSurrogate(u)) return false;
            high = IsHighSurrogate(u);
        }
        return true;
    }
    const std::string_view whole = sample.substr(0, codec.completePrefix(sample));
    std::u16string units(whole.size(), u'\0');
    DecodeReport report;
    codec.decode(whole, units, &report);
    return report.count == 0;
}

BomKind DetectBom(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return BomKind::Unreadable;
    ByteStream in(stream);
    return DetectBom(in);
}

Utf16Guess DetectUtf16NoBom(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample ? DetectUtf16NoBomInSample(*sample) : Utf16Guess::Unreadable;
}

bool CheckUtf8(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample && CheckUtf8Sample(*sample);
}

bool CheckShiftJis(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample && CheckShiftJisSample(*sample);
}

bool CheckEucJp(const std::filesystem::path& file) {
    const auto sample = ReadDetectionSample(file);
    return sample && CheckEucJpSample(*sample);
}

Detection DetectEncoding(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream.is_open()) return {DetectedEncoding::Utf8, BomKind::Unreadable};
    ByteStream in(stream);
    return DetectEncoding(in);
}

Detection DetectEncoding(ByteStream& in) {
    // One reading serves all five detectors: the head is read for DetectBom and given back,
    // then the sample is taken after SkipBom as each detector would take it.
    unsigned char head[3];
    std::size_t n = 0;
    while (n < 3 && in.Read(head[n])) ++n;
    const BomKind bom = BomOfHead(head, n);
    while (n > 0) in.GiveBack(head[--n]);
    SkipBom(in);
    const std::string sample = ReadWindow(in);
    return {DetectEncodingOfSample(bom, sample), bom};
}

}  // namespace quenra

/*
 * Converts ISO-2022-JP text to UTF-16 and back, piece by piece, and tests whether a byte sample
 * looks like that encoding. The caller's Iso2022JpState holds the character set in force between
 * calls and the dialect, meaning which escapes the text used. Decoding fills in the dialect as
 * escapes pass, and encoding reads it to write the same kinds of escape again. Pieces must go
 * through one state in order, and the last one must be marked final so that cut characters are
 * reported and the closing escape is written.
 */
#include "encoding/Iso2022Jp.h"

#include <stdexcept>

#include "encoding/CodeTables.h"
#include "encoding/Unicode.h"

namespace quenra {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr char16_t kReplacement = 0xFFFD;
constexpr std::uint16_t kJisWhiteSquare = 0x2222;

bool IsOneByteText(JisSet set) {
    return set == JisSet::Ascii || set == JisSet::Roman;
}
bool IsJisByte(unsigned b) {
    return b >= 0x21 && b <= 0x7E;
}

struct Escape {
    std::string_view bytes;
    JisSet set;
};
// The ASCII entry must stay first, because EscapeOf falls back on it. No escape here is a prefix
// of another, so the rest may stand in any order.
constexpr Escape kEscapes[] = {
    {"\x1B(B", JisSet::Ascii},     {"\x1B(J", JisSet::Roman},     {"\x1B(I", JisSet::Katakana},
    {"\x1B$@", JisSet::Kanji1978}, {"\x1B$B", JisSet::Kanji1983}, {"\x1B$(D", JisSet::Supplement},
};

std::string_view EscapeOf(JisSet set) {
    for (const Escape& e : kEscapes)
        if (e.set == set) return e.bytes;
    return kEscapes[0].bytes;
}

// The escape at the start of `in`: its length and set; 0 when none is; -1 when `in` ends
// before it can tell.
int MatchEscape(std::string_view in, JisSet& set) {
    for (const Escape& e : kEscapes) {
        if (in.size() < e.bytes.size()) {
            // A cut escape such as ESC $ or ESC $ ( is still the beginning of a longer entry.
            if (e.bytes.starts_with(in)) return -1;
            continue;
        }
        if (in.starts_with(e.bytes)) {
            set = e.set;
            return int(e.bytes.size());
        }
    }
    return 0;
}

// The first kanji escape fixes the dialect's kanji set, and the first return from Katakana or a
// two-byte set fixes its one-byte set. Later escapes change neither, so a mixed text is written in
// the style it began with.
void Switched(Iso2022JpState& state, JisSet to) {
    if (to == JisSet::Kanji1978 || to == JisSet::Kanji1983) {
        if (!state.kanjiSeen) state.dialect.kanji = to;
        state.kanjiSeen = true;
    } else if (IsOneByteText(to) && !IsOneByteText(state.set)) {
        if (!state.oneByteSeen) state.dialect.oneByte = to;
        state.oneByteSeen = true;
    }
    if (to == JisSet::Roman) state.dialect.roman = true;
    state.set = to;
}

}  // namespace

std::size_t Iso2022JpToUtf16(std::string_view in, std::span<char16_t> out, DecodeReport* report,
                             Iso2022JpState& state, bool final, std::size_t& consumed) {
    // No input byte yields more than one unit, so this one check covers every write below.
    if (out.size() < in.size())
        throw std::length_error("Iso2022JpToUtf16: output buffer too small");
    std::size_t i = 0;
    std::size_t o = 0;
    const auto bad = [&] {
        // Noted before the write, so the position is that of the replacement character itself.
        if (report != nullptr) report->Note(o);
        out[o++] = kReplacement;
    };
    while (i < in.size()) {
        const unsigned b = static_cast<unsigned char>(in[i]);
        if (b == kEsc) {
            JisSet set = state.set;
            const int length = MatchEscape(in.substr(i), set);
            // An undecided escape stays unconsumed until more bytes come. In the final piece it is
            // bad: ESC alone becomes U+FFFD and the bytes after it are read in the current set.
            if (length < 0 && !final) break;
            if (length > 0) {
                Switched(state, set);
                i += std::size_t(length);
            } else {
                bad();
                ++i;
            }
            continue;
        }
        if (b >= 0x80) {
            bad();
            ++i;
            continue;
        }
        switch (state.set) {
            case JisSet::Ascii:
                out[o++] = char16_t(b);
                ++i;
                continue;
            case JisSet::Roman:
                out[o++] = b == 0x5C ? u'\u00A5' : b == 0x7E ? u'\u203E' : char16_t(b);
                ++i;
                continue;
            case JisSet::Katakana:
                // Byte 0x31 gives 0xFF61 + 0x10 = U+FF71.
                out[o++] = b >= 0x21 && b <= 0x5F ? char16_t(0xFF61 + (b - 0x21)) : char16_t(b);
                ++i;
                continue;
            default:
                break;
        }
        // A two-byte set: spaces and controls pass as they are.
        if (!IsJisByte(b)) {
            // The set stays in force across a line break, so kanji may follow without a new
            // escape.
            out[o++] = char16_t(b);
            ++i;
            continue;
        }
        if (i + 1 == in.size()) {
            if (!final) break;
            bad();
            ++i;
            continue;
        }
        const unsigned c = static_cast<unsigned char>(in[i + 1]);
        if (!IsJisByte(c)) {
            // Only the lead byte is dropped. The second is looked at again, so an escape or a line
            // break after a stray lead byte still works.
            bad();
            ++i;
            continue;
        }
        char16_t u;
        if (state.set == JisSet::Supplement) {
            u = EucJpX0212CodeToUnicode(b | 0x80, c | 0x80);
        } else {
            // Both kanji sets read through the EUC-JP table, whose codes are the JIS bytes with
            // the high bits set: 24 22 is looked up at 0xA4A2.
            u = detail::kEucJpToUnicodeDirect[((b | 0x80) << 8) | (c | 0x80)];
        }
        // A result equal to kNoEntry counts as unmapped, except for cell 2222, which is that
        // character in its own right.
        if (u == kNoEntry && !(state.set != JisSet::Supplement && (b << 8 | c) == kJisWhiteSquare))
            if (report != nullptr) report->Note(o);
        out[o++] = u;
        i += 2;
    }
    // When not final, up to three bytes may be left over; the caller must put them before the next
    // piece.
    consumed = i;
    return o;
}

std::u16string Iso2022JpToUtf16(std::string_view in) {
    std::u16string out(in.size(), u'\0');
    Iso2022JpState state;
    std::size_t consumed = 0;
    out.resize(Iso2022JpToUtf16(in, out, nullptr, state, true, consumed));
    return out;
}

std::size_t Utf16ToIso2022Jp(std::u16string_view in, std::span<char> out, Iso2022JpState& state,
                             bool final) {
    // Dividing avoids the overflow a multiplication could have. An empty final call may still
    // write a three-byte escape.
    if (out.size() / kIso2022JpBytesPerUnit < in.size() || (in.empty() && final && out.size() < 3))
        throw std::length_error("Utf16ToIso2022Jp: output buffer too small");
    std::size_t o = 0;
    const auto put = [&](unsigned b) { out[o++] = static_cast<char>(b); };
    const auto to = [&](JisSet set) {
        if (set == state.set) return;
        for (const char e : EscapeOf(set)) out[o++] = e;
        state.set = set;
    };
    const JisSet kanji =
        state.dialect.kanji == JisSet::Kanji1978 ? JisSet::Kanji1978 : JisSet::Kanji1983;
    const JisSet oneByte = state.dialect.oneByte == JisSet::Roman ? JisSet::Roman : JisSet::Ascii;
    for (const char16_t u : in) {
        if (u < 0x80) {
            // Two-byte and Katakana sets are left before a line break, while Roman may stay in
            // force across it.
            if (u == u'\r' || u == u'\n') {
                if (!IsOneByteText(state.set)) to(oneByte);
            } else if (u == 0x5C || u == 0x7E) {
                // In Roman these two bytes would read back as the yen sign and the overline.
                if (state.set != JisSet::Ascii) to(JisSet::Ascii);
            } else if (!IsOneByteText(state.set) ||
                       (state.set == JisSet::Roman && oneByte == JisSet::Ascii)) {
                // Roman is left as soon as it is not needed, unless the text returns to it.
                to(oneByte);
            }
            put(u);
            continue;
        }
        // The yen sign and the overline are JIS X 0201 Roman's in a text that uses that set, and
        // else the JIS X 0208 cells they read from too.
        if ((u == 0x00A5 || u == 0x203E) && (state.set == JisSet::Roman || state.dialect.roman)) {
            to(JisSet::Roman);
            put(u == 0x00A5 ? 0x5C : 0x7E);
            continue;
        }
        if (u >= 0xFF61 && u <= 0xFF9F) {
            to(JisSet::Katakana);
            put(u - 0xFF61 + 0x21);
            continue;
        }
        // Each half of a surrogate pair is written as its own white square.
        std::uint32_t euc = IsSurrogate(u) ? kEucJpWhiteSquare : EucJpCodeOfUnit(u);
        if (euc < 0x80) {  // a JIS X 0212 twin of an ASCII character: its ASCII self
            if (!IsOneByteText(state.set)) to(oneByte);
            put(euc);
            continue;
        }
        if ((euc >> 8) == 0x8E) {
            to(JisSet::Katakana);
            put((euc & 0xFF) - 0x80);
            continue;
        }
        // Codes above 0xFFFF have three bytes, and the masks below drop the first: 0x8FB0A1 is
        // written as 30 21.
        to(euc > 0xFFFF ? JisSet::Supplement : kanji);
        put((euc >> 8) & 0x7F);
        put(euc & 0x7F);
    }
    if (final) {
        if (!IsOneByteText(state.set)) to(oneByte);
        if (state.set == JisSet::Roman && oneByte == JisSet::Ascii) to(JisSet::Ascii);
    }
    return o;
}

std::string Utf16ToIso2022Jp(std::u16string_view in) {
    // The extra three bytes let empty input pass the size check.
    std::string out(in.size() * kIso2022JpBytesPerUnit + 3, '\0');
    Iso2022JpState state;
    out.resize(Utf16ToIso2022Jp(in, out, state, true));
    return out;
}

bool LooksLikeIso2022Jp(std::string_view sample) {
    bool escaped = false;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const unsigned b = static_cast<unsigned char>(sample[i]);
        if (b >= 0x80) return false;
        // After an escape is found the loop still runs on, since a later byte of 0x80 or above
        // rejects the sample.
        if (b != kEsc || escaped) continue;
        JisSet set = JisSet::Ascii;
        // A return to ASCII alone proves nothing, and an escape cut by the end of the sample does
        // not count.
        escaped = MatchEscape(sample.substr(i), set) > 0 && set != JisSet::Ascii;
    }
    return escaped;
}

}  // namespace quenra

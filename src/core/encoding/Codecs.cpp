#include "encoding/Codecs.h"

#include <array>
#include <stdexcept>
#include <string>

#include "encoding/ShiftJisEucJp.h"
#include "encoding/Tis620.h"
#include "encoding/Utf.h"

namespace quenra {

namespace {

std::size_t DecodeUtf8(std::string_view in, std::span<char16_t> out, DecodeReport*) {
    return Utf8ToUtf16(in, out);
}
std::size_t DecodeShiftJis(std::string_view in, std::span<char16_t> out, DecodeReport*) {
    return ShiftJisToUtf16(in, out);
}
std::size_t DecodeEucJp(std::string_view in, std::span<char16_t> out, DecodeReport*) {
    return EucJpToUtf16(in, out);
}
std::size_t DecodeTis620(std::string_view in, std::span<char16_t> out, DecodeReport*) {
    return Tis620ToUtf16(in, out);
}

std::size_t WholePrefix(std::string_view in) {
    return in.size();
}

std::size_t EncodeUtf8(std::u16string_view in, std::span<char> out) {
    return Utf16ToUtf8(in, out);
}
std::size_t EncodeShiftJis(std::u16string_view in, std::span<char> out) {
    return Utf16ToShiftJis(in, out);
}
std::size_t EncodeEucJp(std::u16string_view in, std::span<char> out) {
    const std::string sjis = Utf16ToShiftJis(in);
    return ShiftJisToEucJp(sjis, out);
}
template <bool kLittle>
std::size_t EncodeUtf16(std::u16string_view in, std::span<char> out) {
    if (out.size() < 2 * in.size()) throw std::length_error("EncodeUtf16");
    std::size_t n = 0;
    for (const char16_t u : in) {
        const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
        out[n++] = kLittle ? lo : hi;
        out[n++] = kLittle ? hi : lo;
    }
    return n;
}
std::size_t EncodeTis620(std::u16string_view in, std::span<char> out) {
    if (out.size() < in.size()) throw std::length_error("EncodeTis620");
    std::size_t n = 0;
    for (const char16_t u : in) {
        char b = '?';
        if (u < 0x80) {
            b = static_cast<char>(u);
        } else {
            for (unsigned c = 0x80; c < 0x100; ++c)
                if (Tis620Unit(static_cast<unsigned char>(c)) == u) b = static_cast<char>(c);
        }
        out[n++] = b;
    }
    return n;
}

constexpr std::array<Codec, kSaveEncodingCount> kCodecs = {{
    {UTF8, "utf8", "UTF-8", "\xEF\xBB\xBF", false, DecodeUtf8, CompleteUtf8Prefix, EncodeUtf8,
     kUtf8BytesPerUnit, "\xEF\xBF\xBD"},
    {SJIS, "sjis", "Shift_JIS", "", false, DecodeShiftJis, WholePrefix, EncodeShiftJis, 2,
     "\x81\xA0"},
    {EUC, "euc", "EUC-JP", "", false, DecodeEucJp, WholePrefix, EncodeEucJp, 4, "\xA2\xA2"},
    {UTF16LE, "utf16le", "UTF-16 LE", "\xFF\xFE", true, nullptr, nullptr, EncodeUtf16<true>, 2,
     ""},
    {UTF16BE, "utf16be", "UTF-16 BE", "\xFE\xFF", true, nullptr, nullptr, EncodeUtf16<false>, 2,
     ""},
    {TIS620, "tis620", "TIS-620", "", false, DecodeTis620, WholePrefix, EncodeTis620, 1, "?"},
}};

}  // namespace

const Codec& CodecOf(SaveEncoding encoding) {
    return IsSaveEncoding(encoding) ? kCodecs[static_cast<std::size_t>(encoding)] : kCodecs[0];
}

std::span<const Codec> AllCodecs() {
    return kCodecs;
}

std::optional<SaveEncoding> CodecByOptionName(std::string_view name) {
    for (const Codec& codec : kCodecs)
        if (codec.optionName == name) return codec.encoding;
    return std::nullopt;
}

}  // namespace quenra

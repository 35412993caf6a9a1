/*
 * Puts the converters of all save encodings behind one constant table, so that callers pick a row
 * and call through its function pointers. The small wrappers give converters with differing
 * parameters one common signature. Rows are found by encoding value in CodecOf or by option name
 * in CodecByOptionName, and both hand out data from the same table.
 */
#include "encoding/Codecs.h"

#include <array>

#include "encoding/ShiftJisEucJp.h"
#include "encoding/Tis620.h"
#include "encoding/Utf.h"

namespace quenra {

namespace {

std::size_t DecodeUtf8(std::string_view in, std::span<char16_t> out, DecodeReport* report) {
    return Utf8ToUtf16(in, out, report);
}
std::size_t DecodeShiftJis(std::string_view in, std::span<char16_t> out, DecodeReport* report) {
    return ShiftJisToUtf16(in, out, report);
}
std::size_t DecodeEucJp(std::string_view in, std::span<char16_t> out, DecodeReport* report) {
    return EucJpToUtf16(in, out, report);
}
// The report is left untouched, since the TIS-620 converter takes none.
std::size_t DecodeTis620(std::string_view in, std::span<char16_t> out, DecodeReport*) {
    return Tis620ToUtf16(in, out);
}

// Every byte is a character of its own.
std::size_t WholePrefix(std::string_view in) {
    // A piece may therefore be cut after any byte, with nothing to carry over to the next one.
    return in.size();
}

std::size_t EncodeUtf8(std::u16string_view in, std::span<char> out) {
    return Utf16ToUtf8(in, out);
}
std::size_t EncodeShiftJis(std::u16string_view in, std::span<char> out) {
    return Utf16ToShiftJis(in, out);
}
std::size_t EncodeEucJp(std::u16string_view in, std::span<char> out) {
    return Utf16ToEucJp(in, out);
}
// The byte order is a template argument because the table's function pointer has no parameter to
// carry it.
template <ByteOrder kOrder>
std::size_t EncodeUtf16(std::u16string_view in, std::span<char> out) {
    return Utf16ToUtf16Bytes(in, kOrder, out);
}
std::size_t EncodeTis620(std::u16string_view in, std::span<char> out) {
    return Utf16ToTis620(in, out);
}

// The UTF-16 rows hold null for both the decoder and the prefix function, so test these before
// calling them.
constexpr std::array<Codec, kSaveEncodingCount> kCodecs = {{
    {UTF8, "utf8", "UTF-8", "UTF8", "UTF-8 nonBOM", "UTF-8 BOM", "U+FFFD", "\xEF\xBB\xBF", false,
     DecodeUtf8, CompleteUtf8Prefix, EncodeUtf8, kUtf8BytesPerUnit, "\xEF\xBF\xBD"},
    {SJIS, "sjis", "Shift_JIS", "SJIS", "SJIS", "SJIS", "\u25A1", "", false, DecodeShiftJis,
     CompleteShiftJisPrefix, EncodeShiftJis, kShiftJisBytesPerUnit, "\x81\xA0"},
    {EUC, "euc", "EUC-JP", "EUC", "EUC", "EUC", "\u25A1", "", false, DecodeEucJp,
     CompleteEucJpPrefix, EncodeEucJp, kEucJpBytesPerUnit, "\xA2\xA2"},
    {UTF16LE, "utf16le", "UTF-16 LE", "UTF16 LE", "UTF16 nonBOM LE", "UTF16 BOM LE", "U+FFFD",
     "\xFF\xFE", true, nullptr, nullptr, EncodeUtf16<ByteOrder::LittleEndian>, kUtf16BytesPerUnit,
     ""},
    {UTF16BE, "utf16be", "UTF-16 BE", "UTF16 BE", "UTF16 nonBOM BE", "UTF16 BOM BE", "U+FFFD",
     "\xFE\xFF", true, nullptr, nullptr, EncodeUtf16<ByteOrder::BigEndian>, kUtf16BytesPerUnit, ""},
    {TIS620, "tis620", "TIS-620", "TIS-620", "TIS-620", "TIS-620", "\"?\"", "", false, DecodeTis620,
     WholePrefix, EncodeTis620, 1, "?"},
}};

// Rows are indexed by their encoding.
static_assert([] {
    // CodecOf indexes by the enum value, so a row out of place would silently pick another
    // encoding's converters. A missing row fails too, as its zeroed encoding differs from its
    // index.
    for (std::size_t i = 0; i < kCodecs.size(); ++i)
        if (static_cast<std::size_t>(kCodecs[i].encoding) != i) return false;
    return true;
}());

}  // namespace

const Codec& CodecOf(SaveEncoding encoding) {
    // A value outside the enum's range gets row 0, UTF-8, so the reference is valid for any
    // argument.
    return IsSaveEncoding(encoding) ? kCodecs[static_cast<std::size_t>(encoding)] : kCodecs[0];
}

std::span<const Codec> AllCodecs() {
    return kCodecs;
}

std::optional<SaveEncoding> CodecByOptionName(std::string_view name) {
    // The match is exact and case-sensitive: "sjis" finds a row, "SJIS" gives nullopt.
    for (const Codec& codec : kCodecs)
        if (codec.optionName == name) return codec.encoding;
    return std::nullopt;
}

}  // namespace quenra

/*
 * Ties the conversions, names, byte-order mark and fallback bytes of each encoding into one
 * constant table and looks rows up by enum value, option name or mark. The thin functions at the
 * top fit the conversion routines to the function pointers of a row and fix what those signatures
 * cannot carry, such as a byte order or a shift state. A compile-time check holds the row order
 * and the marks to what the lookups rely on. The table never changes at run time, so references
 * and views into it stay valid.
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
// The report is left untouched, so a count of zero proves nothing for this encoding; SampleReadsAs
// asks ReadAsThai instead.
std::size_t DecodeTis620(std::string_view in, std::span<char16_t> out, DecodeReport*) {
    return Tis620ToUtf16(in, out);
}

// Starts from a fresh state, passes true for `final` and discards `consumed`, so each call must
// get a whole text. Feeding it a line in pieces would forget the character set in force at each
// cut; decodeShifting carries the state for that.
std::size_t DecodeIso2022Jp(std::string_view in, std::span<char16_t> out, DecodeReport* report) {
    Iso2022JpState state;
    std::size_t consumed = 0;
    return Iso2022JpToUtf16(in, out, report, state, true, consumed);
}
// The state lives for this call only, as in DecodeIso2022Jp, so the output of two calls is two
// separate texts and not one continued.
std::size_t EncodeIso2022Jp(std::u16string_view in, std::span<char> out) {
    Iso2022JpState state;
    return Utf16ToIso2022Jp(in, out, state, true);
}

// Every byte is a character of its own.
std::size_t WholePrefix(std::string_view in) {
    // The ISO-2022-JP row uses this too, though its characters can span several bytes: its
    // piecewise readers go through decodeShifting, which reports how much it consumed.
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
// The `encode` pointer has no parameter for the byte order, so the order is a template argument
// and each UTF-16 row takes its own instantiation.
template <ByteOrder kOrder>
std::size_t EncodeUtf16(std::u16string_view in, std::span<char> out) {
    return Utf16ToUtf16Bytes(in, kOrder, out);
}
std::size_t EncodeTis620(std::u16string_view in, std::span<char> out) {
    return Utf16ToTis620(in, out);
}

// Rows must stand in SaveEncoding order. The UTF-16 rows have null `decode` and `completePrefix`,
// so test readsUnits before calling either; decodeShifting and encodeShifting stay null except in
// the last row. A string literal becomes a view that ends at its first zero byte, so a mark or
// fallback containing one would need an explicit length. The ISO-2022-JP fallback brings its own
// escapes: ESC $ B, the pair 22 22 (the EUC-JP row's A2 A2 without the high bits), then ESC ( B
// back to ASCII.
constexpr std::array<Codec, kSaveEncodingCount> kCodecs = {{
    {.encoding = UTF8,
     .optionName = "utf8",
     .displayName = "UTF-8",
     .saveCaption = "UTF8",
     .statusText = "UTF-8 nonBOM",
     .statusTextWithMark = "UTF-8 BOM",
     .fallbackShown = "U+FFFD",
     .mark = "\xEF\xBB\xBF",
     .markKind = BomKind::BomUtf8,
     .readsUnits = false,
     .byteOrder = ByteOrder::BigEndian,
     .holdsEveryCharacter = true,
     .unitCount = UnitCount::Utf8Sequences,
     .paragraphSeparator = "\xE2\x80\xA9",
     .decode = DecodeUtf8,
     .completePrefix = CompleteUtf8Prefix,
     .encode = EncodeUtf8,
     .bytesPerUnit = kUtf8BytesPerUnit,
     .fallback = "\xEF\xBF\xBD"},
    {.encoding = SJIS,
     .optionName = "sjis",
     .displayName = "Shift_JIS",
     .saveCaption = "SJIS",
     .statusText = "SJIS",
     .statusTextWithMark = "SJIS",
     .fallbackShown = "\u25A1",
     .mark = "",
     .markKind = BomKind::NoBom,
     .readsUnits = false,
     .byteOrder = ByteOrder::BigEndian,
     .holdsEveryCharacter = false,
     .unitCount = UnitCount::PairsAboveAscii,
     .paragraphSeparator = "",
     .decode = DecodeShiftJis,
     .completePrefix = CompleteShiftJisPrefix,
     .encode = EncodeShiftJis,
     .bytesPerUnit = kShiftJisBytesPerUnit,
     .fallback = "\x81\xA0"},
    {.encoding = EUC,
     .optionName = "euc",
     .displayName = "EUC-JP",
     .saveCaption = "EUC",
     .statusText = "EUC",
     .statusTextWithMark = "EUC",
     .fallbackShown = "\u25A1",
     .mark = "",
     .markKind = BomKind::NoBom,
     .readsUnits = false,
     .byteOrder = ByteOrder::BigEndian,
     .holdsEveryCharacter = false,
     .unitCount = UnitCount::PairsAboveAscii,
     .paragraphSeparator = "",
     .decode = DecodeEucJp,
     .completePrefix = CompleteEucJpPrefix,
     .encode = EncodeEucJp,
     .bytesPerUnit = kEucJpBytesPerUnit,
     .fallback = "\xA2\xA2"},
    {.encoding = UTF16LE,
     .optionName = "utf16le",
     .displayName = "UTF-16 LE",
     .saveCaption = "UTF16 LE",
     .statusText = "UTF16 nonBOM LE",
     .statusTextWithMark = "UTF16 BOM LE",
     .fallbackShown = "U+FFFD",
     .mark = "\xFF\xFE",
     .markKind = BomKind::BomUtf16Le,
     .readsUnits = true,
     .byteOrder = ByteOrder::LittleEndian,
     .holdsEveryCharacter = true,
     .unitCount = UnitCount::Utf16Units,
     .paragraphSeparator = "",
     .decode = nullptr,
     .completePrefix = nullptr,
     .encode = EncodeUtf16<ByteOrder::LittleEndian>,
     .bytesPerUnit = kUtf16BytesPerUnit,
     .fallback = ""},
    {.encoding = UTF16BE,
     .optionName = "utf16be",
     .displayName = "UTF-16 BE",
     .saveCaption = "UTF16 BE",
     .statusText = "UTF16 nonBOM BE",
     .statusTextWithMark = "UTF16 BOM BE",
     .fallbackShown = "U+FFFD",
     .mark = "\xFE\xFF",
     .markKind = BomKind::BomUtf16Be,
     .readsUnits = true,
     .byteOrder = ByteOrder::BigEndian,
     .holdsEveryCharacter = true,
     .unitCount = UnitCount::Utf16Units,
     .paragraphSeparator = "",
     .decode = nullptr,
     .completePrefix = nullptr,
     .encode = EncodeUtf16<ByteOrder::BigEndian>,
     .bytesPerUnit = kUtf16BytesPerUnit,
     .fallback = ""},
    {.encoding = TIS620,
     .optionName = "tis620",
     .displayName = "TIS-620",
     .saveCaption = "TIS-620",
     .statusText = "TIS-620",
     .statusTextWithMark = "TIS-620",
     .fallbackShown = "\"?\"",
     .mark = "",
     .markKind = BomKind::NoBom,
     .readsUnits = false,
     .byteOrder = ByteOrder::BigEndian,
     .holdsEveryCharacter = false,
     .unitCount = UnitCount::OnePerByte,
     .paragraphSeparator = "",
     .decode = DecodeTis620,
     .completePrefix = WholePrefix,
     .encode = EncodeTis620,
     .bytesPerUnit = 1,
     .fallback = "?"},
    {.encoding = ISO2022JP,
     .optionName = "iso2022jp",
     .displayName = "ISO-2022-JP",
     .saveCaption = "JIS",
     .statusText = "JIS",
     .statusTextWithMark = "JIS",
     .fallbackShown = "\u25A1",
     .mark = "",
     .markKind = BomKind::NoBom,
     .readsUnits = false,
     .byteOrder = ByteOrder::BigEndian,
     .holdsEveryCharacter = false,
     .unitCount = UnitCount::BytesAtMost,
     .paragraphSeparator = "",
     .decode = DecodeIso2022Jp,
     .completePrefix = WholePrefix,
     .encode = EncodeIso2022Jp,
     .bytesPerUnit = kIso2022JpBytesPerUnit,
     .fallback = "\x1B$B\x22\x22\x1B(B",
     .decodeShifting = Iso2022JpToUtf16,
     .encodeShifting = Utf16ToIso2022Jp},
}};

// Rows are indexed by their encoding, and each mark belongs to one row.
static_assert([] {
    for (std::size_t i = 0; i < kCodecs.size(); ++i) {
        // CodecOf uses the enum value as the index, so a misplaced row would hand out another
        // encoding's conversions. A forgotten last row fails here as well, because its encoding
        // would be value-initialised to 0.
        if (static_cast<std::size_t>(kCodecs[i].encoding) != i) return false;
        // A mark without a kind could not be found by MarkOf, and a kind without a mark would make
        // it return nothing for a mark that detection had seen.
        if (kCodecs[i].mark.empty() != (kCodecs[i].markKind == BomKind::NoBom)) return false;
        // Comparing with the earlier rows alone covers every pair. MarkOf stops at the first
        // match, so a second row with the same kind would be hidden.
        for (std::size_t k = 0; k < i; ++k)
            if (!kCodecs[i].mark.empty() && kCodecs[k].markKind == kCodecs[i].markKind)
                return false;
    }
    return true;
}());

}  // namespace

const Codec& CodecOf(SaveEncoding encoding) {
    // A value outside the enum gets the UTF-8 row, so the caller always holds a valid reference
    // but cannot tell that the value was bad.
    return IsSaveEncoding(encoding) ? kCodecs[static_cast<std::size_t>(encoding)] : kCodecs[0];
}

std::span<const Codec> AllCodecs() {
    return kCodecs;
}

std::optional<SaveEncoding> CodecByOptionName(std::string_view name) {
    // The match is exact and case-sensitive: "sjis" finds its row, while "SJIS" gives nullopt.
    for (const Codec& codec : kCodecs)
        if (codec.optionName == name) return codec.encoding;
    return std::nullopt;
}

std::string_view MarkOf(BomKind kind) {
    if (kind == BomKind::NoBom) return {};
    for (const Codec& codec : kCodecs)
        if (codec.markKind == kind) return codec.mark;
    // Reached for BomKind::Unreadable, which no row carries.
    return {};
}

}  // namespace quenra

// UTF-8 decoding of outside bytes, and the UTF-16 -> UTF-8 writer on what it produced: the
// decoder must stay inside its buffer, never leave an unpaired surrogate or a CR, report every
// U+FFFD it made, and a text it produced must survive being written out and read again
// unchanged.  The UTF-16 writers keep every unit.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "encoding/Unicode.h"
#include "encoding/Utf.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Exact-size buffers, so that ASan sees any write past the promised capacity.
    std::vector<char16_t> units(bytes.size() * kUtf16UnitsPerByte);
    DecodeReport report;
    const std::size_t n = Utf8ToUtf16(bytes, std::span(units), &report);
    FUZZ_CHECK(n <= units.size());
    const std::u16string_view decoded(units.data(), n);
    FUZZ_CHECK(decoded == Utf8ToUtf16(bytes));

    // Each U+FFFD is a replacement, or the bytes EF BF BD (which no malformed subpart can take
    // a byte of).
    std::size_t spelled = 0;
    for (std::size_t at = bytes.find("\xEF\xBF\xBD"); at != std::string_view::npos;
         at = bytes.find("\xEF\xBF\xBD", at + 3))
        ++spelled;
    const auto replacements =
        static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), kReplacementCharacter));
    FUZZ_CHECK(replacements == report.count + spelled);
    if (report.count > 0) FUZZ_CHECK(decoded[report.firstUnit] == kReplacementCharacter);

    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = decoded[i];
        FUZZ_CHECK(u != u'\r');
        if (u >= 0xD800 && u <= 0xDBFF) {
            FUZZ_CHECK(i + 1 < n && decoded[i + 1] >= 0xDC00 && decoded[i + 1] <= 0xDFFF);
            ++i;
        } else {
            FUZZ_CHECK(!(u >= 0xDC00 && u <= 0xDFFF));
        }
    }

    std::vector<char> written(n * kUtf8BytesPerUnit);
    const std::size_t m = Utf16ToUtf8(decoded, std::span(written));
    FUZZ_CHECK(m <= written.size());
    const std::string_view rewritten(written.data(), m);
    FUZZ_CHECK(Utf8ToUtf16(rewritten) == decoded);

    // Well-formed input without CR comes back byte for byte.
    if (bytes.find('\r') == std::string_view::npos &&
        decoded.find(kReplacementCharacter) == std::u16string_view::npos)
        FUZZ_CHECK(rewritten == bytes);

    // The cut points for pieces never split a character and never lose more than one; the
    // pieces decode like the whole, with the same replacements.
    const std::size_t cut8 = CompleteUtf8Prefix(bytes);
    FUZZ_CHECK(cut8 <= bytes.size() && bytes.size() - cut8 <= 3);
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    const std::size_t keep = CompleteUtf8Prefix(bytes.substr(0, cut));
    FUZZ_CHECK(keep <= cut && cut - keep <= 3);
    DecodeReport pieces;
    std::u16string joined(keep, u'\0');
    joined.resize(Utf8ToUtf16(bytes.substr(0, keep), joined, &pieces));
    std::u16string rest(size - keep, u'\0');
    rest.resize(Utf8ToUtf16(bytes.substr(keep), rest, &pieces));
    FUZZ_CHECK(joined + rest == decoded);
    FUZZ_CHECK(pieces.count == report.count);
    const std::size_t cut16 = CompleteUtf16Prefix(decoded);
    FUZZ_CHECK(cut16 == n);

    // Arbitrary units (lone surrogates included) through the writer.
    std::u16string arbitrary(size / 2, u'\0');
    for (std::size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    std::vector<char> out(arbitrary.size() * kUtf8BytesPerUnit);
    const std::size_t k = Utf16ToUtf8(arbitrary, std::span(out));
    FUZZ_CHECK(k <= out.size());
    const std::size_t cutRaw = CompleteUtf16Prefix(arbitrary);
    FUZZ_CHECK(cutRaw <= arbitrary.size() && arbitrary.size() - cutRaw <= 1);
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        std::vector<char> pairs(arbitrary.size() * kUtf16BytesPerUnit);
        FUZZ_CHECK(Utf16ToUtf16Bytes(arbitrary, order, std::span(pairs)) == pairs.size());
        if (order == ByteOrder::LittleEndian)
            FUZZ_CHECK(std::string_view(pairs.data(), pairs.size()) ==
                       bytes.substr(0, pairs.size()));
    }
    return 0;
}

// Shift_JIS decoding of outside bytes, and the encode -> decode round trip of what decoding
// gives (every character a Shift_JIS file can yield is one the encoder can write back).  The
// conversion on to EUC-JP (ShiftJisToEucJp) runs on the encoder's output.  A cut at the
// complete prefix decodes like the whole.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "encoding/ShiftJisEucJp.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::vector<char16_t> units(bytes.size());
    DecodeReport report;
    const std::size_t n = ShiftJisToUtf16(bytes, std::span(units), &report);
    FUZZ_CHECK(n <= units.size());
    const std::u16string_view decoded(units.data(), n);
    // Every replacement is a white square in the output.
    FUZZ_CHECK(report.count <=
               static_cast<std::size_t>(std::count(decoded.begin(), decoded.end(), u'\u25A1')));

    std::vector<char> encoded(n * kShiftJisBytesPerUnit);
    const std::size_t m = Utf16ToShiftJis(decoded, std::span(encoded));
    FUZZ_CHECK(m <= encoded.size());
    const std::string_view sjis(encoded.data(), m);
    FUZZ_CHECK(ShiftJisToUtf16(sjis) == decoded);

    std::vector<char> euc(sjis.size() * kEucJpBytesPerShiftJisByte);
    const std::size_t k = ShiftJisToEucJp(sjis, std::span(euc));
    FUZZ_CHECK(k <= euc.size());

    // The same conversion on arbitrary bytes, which need not be what the encoder writes.
    std::vector<char> eucRaw(bytes.size() * kEucJpBytesPerShiftJisByte);
    FUZZ_CHECK(ShiftJisToEucJp(bytes, std::span(eucRaw)) <= eucRaw.size());

    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    const std::size_t keep = CompleteShiftJisPrefix(bytes.substr(0, cut));
    FUZZ_CHECK(keep <= cut && cut - keep <= 1);
    DecodeReport pieces;
    std::u16string joined(keep, u'\0');
    joined.resize(ShiftJisToUtf16(bytes.substr(0, keep), joined, &pieces));
    std::u16string rest(size - keep, u'\0');
    rest.resize(ShiftJisToUtf16(bytes.substr(keep), rest, &pieces));
    FUZZ_CHECK(joined + rest == decoded);
    FUZZ_CHECK(pieces.count == report.count);
    return 0;
}

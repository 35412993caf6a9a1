// Shift_JIS decoding of outside bytes, and the encode -> decode round trip of what decoding
// gives (every character a Shift_JIS file can yield is one the encoder can write back).  The
// conversion on to EUC-JP runs on the encoder's output as saving does.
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
    const std::size_t n = ShiftJisToUtf16(bytes, std::span(units));
    FUZZ_CHECK(n <= units.size());
    const std::u16string_view decoded(units.data(), n);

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
    return 0;
}

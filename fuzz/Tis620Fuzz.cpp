// TIS-620 reading of outside bytes: one unit per byte, each the documented unit of its byte, and
// written back byte for byte.  The writer on arbitrary units: each unit is written as the byte
// that reads back as it, or as '?' where no byte does.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "encoding/Tis620.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<char16_t> units(bytes.size());
    const std::size_t n = Tis620ToUtf16(bytes, std::span(units));
    FUZZ_CHECK(n == bytes.size());
    for (std::size_t i = 0; i < n; ++i) FUZZ_CHECK(units[i] == Tis620Unit(data[i]));
    const std::u16string_view decoded(units.data(), n);
    FUZZ_CHECK(Tis620ToUtf16(bytes) == decoded);

    std::vector<char> written(n);
    FUZZ_CHECK(Utf16ToTis620(decoded, std::span(written)) == n);
    FUZZ_CHECK(std::string_view(written.data(), n) == bytes);

    std::u16string arbitrary(size / 2, u'\0');
    for (std::size_t i = 0; i < arbitrary.size(); ++i)
        arbitrary[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    const std::string out = Utf16ToTis620(arbitrary);
    FUZZ_CHECK(out.size() == arbitrary.size());
    const std::u16string back = Tis620ToUtf16(out);
    for (std::size_t i = 0; i < arbitrary.size(); ++i)
        FUZZ_CHECK(back[i] == arbitrary[i] || (out[i] == '?' && arbitrary[i] != u'?'));
    return 0;
}

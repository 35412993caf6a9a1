// TIS-620 decoding of outside bytes: one unit per byte, each the documented unit of its byte.
#include <cstdint>
#include <span>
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
    FUZZ_CHECK(Tis620ToUtf16(bytes) == std::u16string_view(units.data(), n));
    return 0;
}

// EUC-JP decoding of outside bytes, and saving what it gave back as EUC-JP (through Shift_JIS,
// as the save command does): decoding that again must give the same text.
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
    const std::size_t n = EucJpToUtf16(bytes, std::span(units));
    FUZZ_CHECK(n <= units.size());
    const std::u16string_view decoded(units.data(), n);

    const std::string sjis = Utf16ToShiftJis(decoded);
    const std::string euc = ShiftJisToEucJp(sjis);
    FUZZ_CHECK(EucJpToUtf16(euc) == decoded);
    return 0;
}

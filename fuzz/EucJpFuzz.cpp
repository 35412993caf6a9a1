// EUC-JP decoding of outside bytes, and saving what it gave back as EUC-JP: decoding that again
// must give the same text, and bytes that decoded without a replacement must come back as they
// were (JIS X 0212 too), but for 8F A2 B7, the JIS X 0212 TILDE, which is written as ASCII.  A
// cut at the complete prefix decodes like the whole.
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
    const std::size_t n = EucJpToUtf16(bytes, std::span(units), &report);
    FUZZ_CHECK(n <= units.size());
    const std::u16string_view decoded(units.data(), n);
    FUZZ_CHECK(report.count <= bytes.size());

    std::vector<char> written(n * kEucJpBytesPerUnit);
    const std::size_t m = Utf16ToEucJp(decoded, std::span(written));
    FUZZ_CHECK(m <= written.size());
    const std::string_view euc(written.data(), m);
    FUZZ_CHECK(EucJpToUtf16(euc) == decoded);
    if (report.count == 0 && bytes.find("\x8F\xA2\xB7") == std::string_view::npos)
        FUZZ_CHECK(euc == bytes);

    // Writing it by way of Shift_JIS (ShiftJisToEucJp) stays within its bounds.
    const std::string sjis = Utf16ToShiftJis(decoded);
    std::vector<char> viaSjis(sjis.size() * kEucJpBytesPerShiftJisByte);
    FUZZ_CHECK(ShiftJisToEucJp(sjis, std::span(viaSjis)) <= viaSjis.size());

    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    const std::size_t keep = CompleteEucJpPrefix(bytes.substr(0, cut));
    FUZZ_CHECK(keep <= cut && cut - keep <= 2);
    DecodeReport pieces;
    std::u16string joined(keep, u'\0');
    joined.resize(EucJpToUtf16(bytes.substr(0, keep), joined, &pieces));
    std::u16string rest(size - keep, u'\0');
    rest.resize(EucJpToUtf16(bytes.substr(keep), rest, &pieces));
    FUZZ_CHECK(joined + rest == decoded);
    FUZZ_CHECK(pieces.count == report.count);
    return 0;
}

// ISO-2022-JP decoding of outside bytes, in two pieces cut anywhere as the line reader cuts a long
// line, must give what decoding the whole gives; what it gave, written back in the escapes the
// reading found and decoded again, is the same text.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "encoding/Iso2022Jp.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::vector<char16_t> units(bytes.size());
    DecodeReport report;
    Iso2022JpState whole;
    std::size_t consumed = 0;
    const std::size_t n = Iso2022JpToUtf16(bytes, std::span(units), &report, whole, true, consumed);
    FUZZ_CHECK(n <= units.size() && consumed == bytes.size());
    FUZZ_CHECK(report.count <= bytes.size());
    const std::u16string_view decoded(units.data(), n);

    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    Iso2022JpState state;
    DecodeReport pieces;
    std::u16string joined(cut, u'\0');
    std::size_t keep = 0;
    joined.resize(Iso2022JpToUtf16(bytes.substr(0, cut), joined, &pieces, state, false, keep));
    FUZZ_CHECK(keep <= cut && cut - keep <= 3);
    std::u16string rest(size - keep, u'\0');
    std::size_t end = 0;
    rest.resize(Iso2022JpToUtf16(bytes.substr(keep), rest, &pieces, state, true, end));
    FUZZ_CHECK(joined + rest == decoded);
    FUZZ_CHECK(pieces.count == report.count);

    // Written in the escapes found and read again.  The replacement character has no JIS code,
    // and a control character inside a two-byte run is written after the escape back: both
    // only where the bytes held them.
    Iso2022JpState writing;
    writing.dialect = whole.dialect;
    std::vector<char> written(decoded.size() * kIso2022JpBytesPerUnit + 3);
    const std::size_t m = Utf16ToIso2022Jp(decoded, std::span(written), writing, true);
    FUZZ_CHECK(m <= written.size());
    const std::u16string again = Iso2022JpToUtf16(std::string_view(written.data(), m));
    if (report.count == 0) FUZZ_CHECK(again == decoded);
    return 0;
}

// The two line readers over a stream of outside bytes.  A line cut into pieces (a small piece
// limit) and a stream refilled in small chunks must give exactly the lines that one large piece
// and the default chunk give; no piece is longer than the limit, and the lines never hold more
// than the file did.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "encoding/ByteStream.h"
#include "files/LineReader.h"

using namespace quenra;

namespace {

template <typename Char, typename Reader, typename Read>
std::vector<std::basic_string<Char>> Lines(Reader& reader, Read read, std::size_t limit) {
    std::vector<std::basic_string<Char>> lines;
    std::basic_string<Char> current;
    LinePiece<Char> piece;
    while ((reader.*read)(piece)) {
        FUZZ_CHECK(piece.text.size() <= limit);
        current += piece.text;
        if (piece.endsLine) {
            lines.push_back(std::move(current));
            current.clear();
        }
    }
    // Only a piece that ends a line may come last.
    FUZZ_CHECK(current.empty());
    return lines;
}

std::vector<std::string> ByteLines(const std::string& bytes, std::size_t chunk, std::size_t limit) {
    std::istringstream in(bytes);
    ByteStream stream(in, chunk);
    ByteLineReader reader(stream, limit);
    return Lines<char>(reader, &ByteLineReader::ReadByteLine, limit);
}

std::vector<std::u16string> UnitLines(const std::string& bytes, ByteOrder order, std::size_t chunk,
                                      std::size_t limit) {
    std::istringstream in(bytes);
    ByteStream stream(in, chunk);
    Utf16LineReader reader(stream, order, limit);
    return Lines<char16_t>(reader, &Utf16LineReader::ReadUtf16Line, limit);
}

template <typename String>
std::size_t TotalLength(const std::vector<String>& lines) {
    std::size_t total = 0;
    for (const String& line : lines) total += line.size();
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::size_t chunk = 1 + input.Byte() % 32;
    const std::size_t limit = 1 + input.Byte() % 16;
    const ByteOrder order = input.Byte() & 1 ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    const std::string bytes(input.Rest());

    const auto bytesWhole = ByteLines(bytes, ByteStream::kDefaultChunk, LineLimit);
    FUZZ_CHECK(ByteLines(bytes, chunk, limit) == bytesWhole);
    FUZZ_CHECK(TotalLength(bytesWhole) <= bytes.size());

    const auto unitsWhole = UnitLines(bytes, order, ByteStream::kDefaultChunk, LineLimit);
    FUZZ_CHECK(UnitLines(bytes, order, chunk, limit) == unitsWhole);
    // An odd last byte reads as one more unit, U+FFFD.
    FUZZ_CHECK(TotalLength(unitsWhole) <= (bytes.size() + 1) / 2);
    return 0;
}

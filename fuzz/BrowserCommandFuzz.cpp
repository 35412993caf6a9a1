// The browser command line from a registered handler and an address, both outside text: a line
// is built only from a usable handler and a safe address, always fits the buffer, starts with
// the handler's quoted program and ends with the address as given.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/BrowserCommand.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::string_view handler = input.Until('\n');
    const std::string_view address = input.Rest();

    const std::optional<std::string> line = platform::BrowserCommandLine(handler, address);
    if (!line) return 0;
    FUZZ_CHECK(line->size() < platform::kBrowserCommandCapacity);
    FUZZ_CHECK(!address.empty());
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        FUZZ_CHECK(c != '"' && c != ' ' && u >= 0x20 && u != 0x7F);
    }
    FUZZ_CHECK(line->size() > address.size() &&
               line->compare(line->size() - address.size(), address.size(), address) == 0);
    const std::string_view program =
        std::string_view(*line).substr(0, line->size() - address.size() - 1);
    FUZZ_CHECK((*line)[program.size()] == ' ');
    FUZZ_CHECK(program.size() >= 2 && program.back() == '"');
    FUZZ_CHECK(program.find('"', 1) == program.size() - 1);
    FUZZ_CHECK(handler.substr(0, program.size()) == program);
    FUZZ_CHECK(program.find('\0') == std::string_view::npos);
    return 0;
}

// Preferences parsing of outside bytes: any file reads, and what is written back reads the same.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "settings/Preferences.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Preferences prefs = Preferences::Parse(bytes);
    for (const auto& [key, value] : prefs.Entries()) {
        FUZZ_CHECK(!key.empty());
        FUZZ_CHECK(key.find_first_of(std::string_view("=\n\r\0", 4)) == std::string::npos);
        FUZZ_CHECK(value.find_first_of(std::string_view("\n\r\0", 3)) == std::string::npos);
    }
    FUZZ_CHECK(Preferences::Parse(prefs.Format()) == prefs);
    return 0;
}

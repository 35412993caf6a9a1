// setteiedit.dat parsing of outside bytes: any file gives settings inside the corrected ranges,
// and writing them out and reading that back gives the same settings.
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "settings/SettingsFile.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const EditorSettings s = ParseEditorSettings(bytes);
    FUZZ_CHECK(s.top >= 0 && s.top <= 700);
    FUZZ_CHECK(s.left >= 0 && s.left <= 1000);
    FUZZ_CHECK(s.width >= 100 && s.width <= 2000);
    FUZZ_CHECK(s.height >= 100 && s.height <= 3000);
    FUZZ_CHECK(s.inputMode >= 0 && s.inputMode <= 2);

    const std::string written = FormatEditorSettings(s);
    FUZZ_CHECK(ParseEditorSettings(written) == s);
    return 0;
}

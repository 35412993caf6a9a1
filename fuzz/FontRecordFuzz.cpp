// fontedit.dat's record from outside bytes: the fields read from any record are stored and read
// back unchanged, and storing them leaves the bytes no field covers as they were.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "settings/FontRecord.h"

using namespace quenra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<FontRecord> record = FontRecordFromFile(bytes);
    FUZZ_CHECK(record.has_value() == (size >= kFontRecordSize));

    // Without a file, the bytes stand for the fields themselves.
    FontRecord base = record.value_or(FontRecord{});
    FontFields fields = LoadFontFields(base);
    FUZZ_CHECK(fields.name.size() <= kFontNameField);
    FUZZ_CHECK(fields.name.find('\0') == std::string::npos);
    if (!record) fields.name.assign(bytes.substr(0, std::min(bytes.size(), kFontNameField + 40)));

    FontRecord stored = base;
    StoreFontFields(stored, fields);
    FontFields expected = fields;
    // A stored name is cut at the capacity, and a zero byte inside it ends it early.
    expected.name = expected.name.substr(0, std::min(expected.name.size(), kFontNameCapacity));
    expected.name = expected.name.substr(0, expected.name.find('\0'));
    FUZZ_CHECK(LoadFontFields(stored) == expected);
    // The reserved bytes are never touched.
    FUZZ_CHECK(std::equal(stored.begin() + 209, stored.begin() + 212, base.begin() + 209));

    // Fitting a name of characters never splits one and never exceeds the capacity.
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = 1 + static_cast<unsigned char>(bytes[i]) % 4;
        characters.emplace_back(bytes.substr(i, len));
        i += len;
    }
    const std::size_t capacity = size % (kFontNameCapacity + 1);
    const std::string fitted = FitFontName(characters, capacity);
    FUZZ_CHECK(fitted.size() <= capacity);
    std::size_t covered = 0, whole = 0;
    while (whole < characters.size() && covered + characters[whole].size() <= fitted.size())
        covered += characters[whole++].size();
    FUZZ_CHECK(covered == fitted.size());
    return 0;
}

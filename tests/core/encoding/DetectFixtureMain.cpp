// One detection fixture per run: the file's name states the expected verdict and status text,
// as <Verdict>__<status text with spaces as _>__<what it is>.<ext>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "encoding/Detection.h"

namespace {

// The strings are compared with the start of the fixture's file name, so changing one means
// renaming its fixtures.
const char* Name(quenra::DetectedEncoding e) {
    switch (e) {
        case quenra::DetectedEncoding::ShiftJis:
            return "ShiftJis";
        case quenra::DetectedEncoding::Utf16:
            return "Utf16";
        case quenra::DetectedEncoding::Utf16LeNoBom:
            return "Utf16LeNoBom";
        case quenra::DetectedEncoding::Utf8:
            return "Utf8";
        case quenra::DetectedEncoding::EucJp:
            return "EucJp";
        case quenra::DetectedEncoding::Tis620:
            return "Tis620";
        case quenra::DetectedEncoding::Iso2022Jp:
            return "Iso2022Jp";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means a wrong call or file name, 1 a verdict or status that differs, 0 a match.
    if (argc != 2) {
        std::fprintf(stderr, "usage: detect_fixture FILE\n");
        return 2;
    }
    const std::filesystem::path file = argv[1];
    const std::string name = file.filename().string();
    const auto first = name.find("__");
    // A missing first separator is passed on as npos, so the one check below covers both; npos + 2
    // would wrap round to 1 and search again.
    const auto second = first == std::string::npos ? first : name.find("__", first + 2);
    if (second == std::string::npos) {
        std::fprintf(stderr, "%s: name is not <Verdict>__<status>__<what>\n", name.c_str());
        return 2;
    }
    const std::string verdict = name.substr(0, first);
    // For "Utf8__UTF-8_BOM__x.txt" first is 4 and second is 15, so this takes 9 characters from
    // position 6, "UTF-8_BOM", and the loop makes it "UTF-8 BOM".
    std::string status = name.substr(first + 2, second - first - 2);
    for (char& c : status)
        if (c == '_') c = ' ';
    const quenra::Detection d = quenra::DetectEncoding(file);
    const std::string gotStatus(quenra::StatusText(d));
    // Printed before the comparison, so a passing run shows its result too.
    std::printf("%s: %s \"%s\" (expected %s \"%s\")\n", name.c_str(), Name(d.encoding),
                gotStatus.c_str(), verdict.c_str(), status.c_str());
    return verdict == Name(d.encoding) && status == gotStatus ? 0 : 1;
}

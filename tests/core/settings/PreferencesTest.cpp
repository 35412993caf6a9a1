// The preferences file: lenient reading of any bytes, and writing back what was read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "settings/Preferences.h"

namespace quenra {
namespace {

using namespace std::string_view_literals;

TEST(PreferencesTest, ReadsKeyValueLinesAndPassesOverTheRest) {
    // The sv suffix keeps the whole text: it holds a zero byte, and a plain literal turned into a
    // string_view would end there, before the lines that follow.
    const Preferences prefs = Preferences::Parse(
        "\xEF\xBB\xBF"
        "InputSequenceCheck = strict\r\n"
        "# a comment=not a key\n"
        "; another=comment\n"
        "no equals sign here\n"
        "=value without key\n"
        "Empty=\n"
        "With=equals=inside\n"
        "bad\0line=1\n"
        "InputSequenceCheck=basic\n"
        "\xEF\xBB\xBF=a mark where files were joined, no key\n"
        "\xEF\xBB\r\xBF=a mark split by a CR, no key either\n"
        "Last=no newline"sv);
    EXPECT_EQ(prefs.Get("InputSequenceCheck"), "basic");  // the later line wins
    EXPECT_EQ(prefs.Get("Empty"), "");
    EXPECT_EQ(prefs.Get("With"), "equals=inside");
    EXPECT_EQ(prefs.Get("Last"), "no newline");
    EXPECT_EQ(prefs.Get("bad"), std::nullopt);
    EXPECT_EQ(prefs.Get("# a comment"), std::nullopt);
    // The four are InputSequenceCheck, Empty, With and Last. A byte order mark or the space before
    // "=" kept in the first line's key would leave a fifth entry.
    EXPECT_EQ(prefs.Entries().size(), 4u);
}

TEST(PreferencesTest, UnknownKeysSurviveAndSetValuesStayOneLine) {
    Preferences prefs = Preferences::Parse("FromANewerVersion=x\nInputSequenceCheck=off\n");
    prefs.Set("InputSequenceCheck", "strict");
    // Line breaks are dropped from key and value alike, so "Injected=1" stays part of the value of
    // Recent1 and cannot become an entry when the text is parsed again.
    prefs.Set("Recent\n1", "/tmp/a\r\nInjected=1");
    prefs.Set("a=b", "c");
    EXPECT_EQ(prefs.Format(),
              "FromANewerVersion=x\nInputSequenceCheck=strict\nRecent1=/tmp/aInjected=1\nab=c\n");
    EXPECT_EQ(Preferences::Parse(prefs.Format()), prefs);
    prefs.Remove("FromANewerVersion");
    EXPECT_EQ(prefs.Get("FromANewerVersion"), std::nullopt);
}

TEST(PreferencesTest, FilesThatAreNotPreferencesGiveDefaults) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / "quenra_prefs_test";
    // The folder's name is fixed, so an aborted earlier run may have left files in it.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.ini");
    EXPECT_TRUE(ReadPreferences(dir / "missing.ini").Entries().empty());
    EXPECT_TRUE(ReadPreferences(dir / "folder.ini").Entries().empty());
    // A file longer than the limit: the line cut by the limit is left out, the rest is read.
    {
        // Binary mode keeps the byte count exact, and the enclosing block closes the stream before
        // the file is read.
        std::ofstream out(dir / "big.ini", std::ios::binary);
        out << "First=1\n" << std::string(kPreferencesReadLimit, 'x') << "\nAfter=2\n";
    }
    const Preferences big = ReadPreferences(dir / "big.ini");
    EXPECT_EQ(big.Get("First"), "1");
    // "After" starts 9 bytes past the limit: 8 for the first line, then the run of x and its line
    // break.
    EXPECT_EQ(big.Get("After"), std::nullopt);
    EXPECT_EQ(big.Entries().size(), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quenra

// setteiedit.dat: every reading and correction rule, the written form, damaged files, and where
// the settings files live.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "SpecialFiles.h"
#include "TimeLimit.h"
#include "settings/Preferences.h"
#include "settings/SettingsFile.h"

namespace quenra {
namespace {

using namespace std::literals;

// One row of the table. The expected settings are the values after correction, and a value out of
// range does not go to the nearest limit in every case: width 99 becomes 100, but width 5000
// becomes 1024 and top 701 becomes 0. Fields without a line of their own keep their defaults.
struct ParseCase {
    const char* name;
    // A view with its own length, so that a row built with the sv suffix can hold zero bytes. A
    // plain pointer would end at the first one.
    std::string_view bytes;
    EditorSettings expected;
};

// Fields in order: top, left, width, height, input mode, word wrap, layout flag.
// clang-format off
const ParseCase kParseCases[] = {
    {"no file", "", {86, 357, 416, 480, 1, false, true}},
    {"written form", "10\r\n20\r\n300\r\n400\r\n2\r\n1\r\n0\r\n", {10, 20, 300, 400, 2, true, false}},
    {"lf line ends", "10\n20\n300\n400\n2\n1\n0\n", {10, 20, 300, 400, 2, true, false}},
    {"last line without break", "10\r\n20\r\n300\r\n400\r\n2\r\n1\r\n0", {10, 20, 300, 400, 2, true, false}},
    {"three lines", "10\r\n20\r\n300\r\n", {10, 20, 300, 480, 1, false, true}},
    {"empty fourth line ends the reading", "10\r\n20\r\n300\r\n\r\n400\r\n2\r\n", {10, 20, 300, 480, 1, false, true}},
    {"empty first line", "\r\n20\r\n", {86, 357, 416, 480, 1, false, true}},
    {"lines after the seventh ignored", "1\n2\n300\n400\n0\n0\n0\n99\n", {1, 2, 300, 400, 0, false, false}},
    // Corrections of the bounds.
    {"top below 0", "-5\n", {0, 357, 416, 480, 1, false, true}},
    {"top above 700", "701\n", {0, 357, 416, 480, 1, false, true}},
    {"top at its limits", "700\n0\n", {700, 0, 416, 480, 1, false, true}},
    {"left below 0", "1\n-1\n", {1, 0, 416, 480, 1, false, true}},
    {"left above 1000", "1\n1001\n", {1, 0, 416, 480, 1, false, true}},
    {"left at 1000", "1\n1000\n", {1, 1000, 416, 480, 1, false, true}},
    {"width below 100", "1\n1\n99\n", {1, 1, 100, 480, 1, false, true}},
    {"width above 2000", "1\n1\n5000\n", {1, 1, 1024, 480, 1, false, true}},
    {"width at its limits", "1\n1\n2000\n100\n", {1, 1, 2000, 100, 1, false, true}},
    {"height below 100", "1\n1\n100\n-7\n", {1, 1, 100, 100, 1, false, true}},
    {"height above 3000", "1\n1\n100\n5000\n", {1, 1, 100, 700, 1, false, true}},
    {"height at 3000", "1\n1\n100\n3000\n", {1, 1, 100, 3000, 1, false, true}},
    // Input mode, wrap and layout flag.
    {"input mode 7", "1\n1\n100\n100\n7\n", {1, 1, 100, 100, 0, false, true}},
    {"input mode -1", "1\n1\n100\n100\n-1\n", {1, 1, 100, 100, 0, false, true}},
    {"input mode 0", "1\n1\n100\n100\n0\n", {1, 1, 100, 100, 0, false, true}},
    {"wrap 2", "1\n1\n100\n100\n1\n2\n", {1, 1, 100, 100, 1, true, true}},
    {"wrap -1", "1\n1\n100\n100\n1\n-1\n", {1, 1, 100, 100, 1, true, true}},
    {"wrap x reads 0", "1\n1\n100\n100\n1\nx\n", {1, 1, 100, 100, 1, false, true}},
    {"layout 0", "1\n1\n100\n100\n1\n0\n0\n", {1, 1, 100, 100, 1, false, false}},
    {"layout 5", "1\n1\n100\n100\n1\n0\n5\n", {1, 1, 100, 100, 1, false, true}},
    // Number syntax of the C library's conversion.
    {"leading white space and plus", " \t+12\n", {12, 357, 416, 480, 1, false, true}},
    {"trailing text", "12px\n34 left\n", {12, 34, 416, 480, 1, false, true}},
    {"no digits", "abc\n", {0, 357, 416, 480, 1, false, true}},
    {"sign alone", "-\n", {0, 357, 416, 480, 1, false, true}},
    {"only spaces", "   \n20\n", {0, 20, 416, 480, 1, false, true}},
    {"beyond 32 bits", "1\n1\n99999999999999999999\n-99999999999999999999\n", {1, 1, 1024, 100, 1, false, true}},
    {"int max", "1\n1\n100\n100\n1\n2147483647\n", {1, 1, 100, 100, 1, true, true}},
    // Text mode: a CR not before LF stays in the line; 0x1A ends the data.
    {"lone cr is no line end", "10\r20\r\n30\r\n", {10, 30, 416, 480, 1, false, true}},
    {"eof mark", "10\r\n20\x1A\r\n300\r\n", {10, 20, 416, 480, 1, false, true}},
    {"zero byte ends a line's text", "10\0" "99\n\0\n30\n"sv, {10, 357, 416, 480, 1, false, true}},
};
// clang-format on

TEST(SettingsFileTest, ParsesAndCorrects) {
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE(c.name);
        const EditorSettings s = ParseEditorSettings(c.bytes);
        // Field by field rather than as a whole, so that a failure names the field. EXPECT lets
        // the remaining fields and rows still run.
        EXPECT_EQ(s.top, c.expected.top);
        EXPECT_EQ(s.left, c.expected.left);
        EXPECT_EQ(s.width, c.expected.width);
        EXPECT_EQ(s.height, c.expected.height);
        EXPECT_EQ(s.inputMode, c.expected.inputMode);
        EXPECT_EQ(s.wordWrap, c.expected.wordWrap);
        EXPECT_EQ(s.japaneseLayout, c.expected.japaneseLayout);
    }
}

// A line of 499 characters or more is cut to 499, its value used, and the reading stops.
TEST(SettingsFileTest, LongLineIsCutAndEndsTheReading) {
    // 496 spaces and 3 digits make exactly 499 characters. The number conversion skips the spaces,
    // so the value sits at the very end of what is kept.
    const std::string digits499 = std::string(496, ' ') + "123";
    EXPECT_EQ(ParseEditorSettings(digits499 + "\n20\n").top, 123);
    EXPECT_EQ(ParseEditorSettings(digits499 + "\n20\n").left, 357);
    // The line has 502 characters and loses its last three. Uncut it would read 123456, which is
    // above 700 and would give 0.
    EXPECT_EQ(ParseEditorSettings(digits499 + "456\n20\n").top, 123);  // digits past 499 go
    // 498 spaces and one digit reach 499, so the second line is not read and left keeps its
    // default. One space fewer, in the next check, makes 498, and the 20 is read.
    EXPECT_EQ(ParseEditorSettings(std::string(498, ' ') + "7\n20\n").left, 357);
    EXPECT_EQ(ParseEditorSettings(std::string(497, ' ') + "7\n20\n").left, 20);
}

TEST(SettingsFileTest, WrittenForm) {
    EXPECT_EQ(FormatEditorSettings({}), "86\r\n357\r\n416\r\n480\r\n1\r\n0\r\n1\r\n");
    // Writing does not correct: the -3 goes out as it is. The range rules are applied on reading,
    // where a top of -3 would become 0.
    EXPECT_EQ(FormatEditorSettings({-3, 0, 1024, 700, 2, true, false}),
              "-3\r\n0\r\n1024\r\n700\r\n2\r\n1\r\n0\r\n");
}

TEST(SettingsFileTest, AnyBytesReadWithoutHarmAndWithinRange) {
    // The fixed seed gives the same bytes in every run, so the round number printed by a failure
    // is enough to find the input again.
    std::mt19937 random(42);
    // The s suffix keeps the zero byte and the 0xFF after it. Without it the string would end at
    // the zero.
    const std::string alphabet = "0123456789-+ \t\r\n\x1Ax\0\xFF"s;
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 63, so empty input is among the rounds.
        std::string bytes(random() % 64, '\0');
        // Odd rounds take any byte. Even rounds draw from the alphabet, which makes digits, signs,
        // line ends and the 0x1A mark frequent enough to reach the number and line rules.
        for (char& b : bytes) b = round % 2 ? char(random()) : alphabet[random() % alphabet.size()];
        const EditorSettings s = ParseEditorSettings(bytes);
        ASSERT_TRUE(s.top >= 0 && s.top <= 700) << round;
        ASSERT_TRUE(s.left >= 0 && s.left <= 1000) << round;
        ASSERT_TRUE(s.width >= 100 && s.width <= 2000) << round;
        ASSERT_TRUE(s.height >= 100 && s.height <= 3000) << round;
        ASSERT_TRUE(s.inputMode >= 0 && s.inputMode <= 2) << round;
        // What was read and corrected reads back the same once written.
        ASSERT_EQ(ParseEditorSettings(FormatEditorSettings(s)), s) << round;
    }
}

// Gives each test a new folder under the system's temporary one and removes it afterwards.
// GoogleTest builds a new fixture object for each test, so no files pass from one test to the
// next.
class SettingsFolderTest : public ::testing::Test {
  protected:
    SettingsFolderTest() {
        std::random_device seed;
        // The random numbers in the name keep test processes running at the same time out of each
        // other's folders.
        root_ = std::filesystem::temp_directory_path() /
                ("quenra-settings-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(root_);
    }
    ~SettingsFolderTest() override {
        std::error_code error;
        // The overload with an error code does not throw on a failed removal. An exception leaving
        // a destructor would end the whole test program.
        std::filesystem::remove_all(root_, error);
    }
    std::filesystem::path root_;
};

TEST_F(SettingsFolderTest, MissingFilesGiveDefaults) {
    EXPECT_EQ(ReadEditorSettings(root_ / "missing.dat"), EditorSettings{});
    EXPECT_EQ(ReadEditorSettings(root_), EditorSettings{});  // a folder
    // Unlike the editor settings, missing font settings are reported as no value, so a caller can
    // tell them from stored ones.
    EXPECT_EQ(ReadFontSettings(root_ / "missing.dat"), std::nullopt);
    EXPECT_EQ(ReadFontSettings(root_), std::nullopt);
}

#ifdef __unix__
// Start-up reads all three settings files: one that is no regular file gives the defaults at
// once, as a missing one does.
TEST_F(SettingsFolderTest, SettingsFilesThatAreNoRegularFilesGiveDefaultsAtOnce) {
    const std::filesystem::path setting = root_ / "setting";
    for (const char* kind : {"FIFO", "link to /dev/zero", "folder"}) {
        SCOPED_TRACE(kind);
        // The three kinds use the same path in turn, so the one before must go first. On the first
        // pass there is nothing to remove, which is no error. A link is removed itself, not its
        // target.
        std::filesystem::remove_all(setting);
        // Comparing with a string_view compares the text; two plain pointers would compare
        // addresses.
        if (kind == std::string_view("FIFO")) {
            ASSERT_TRUE(test::MakeFifo(setting));
        }
        if (kind == std::string_view("folder")) std::filesystem::create_directory(setting);
        if (kind == std::string_view("link to /dev/zero"))
            std::filesystem::create_symlink("/dev/zero", setting);
        // Opening a FIFO for reading can wait for a writer, and /dev/zero has no end. The limit is
        // set before the first read and lives to the end of the loop body, so it covers all three.
        const test::TimeLimit limit(std::string("reading settings from a ") + kind);
        EXPECT_EQ(ReadEditorSettings(setting), EditorSettings{});
        EXPECT_EQ(ReadFontSettings(setting), std::nullopt);
        EXPECT_TRUE(ReadPreferences(setting).Entries().empty());
    }
}
#endif

// Whether the folder takes new files is the caller's to find out; files already there decide
// without asking.  An installer's marker makes the copy an installed one, whatever else is there.
TEST_F(SettingsFolderTest, ProgramFolderWhenWritableOrAlreadyHoldingTheFiles) {
    const auto program = root_ / "program";
    const auto user = root_ / "user";
    // The user folder is never created: the test only compares the path returned.
    std::filesystem::create_directories(program);
    struct Case {
        std::vector<std::string_view> files;  // already in the program's folder
        bool writable;
        // True when the program's folder is the expected answer, false for the user's.
        bool program;
        // Whether the writability test is expected to be called at all.
        bool asked;
    };
    const Case cases[] = {
        {{}, true, true, true},
        {{}, false, false, true},
        {{kEditorSettingsFileName}, false, true, false},
        {{kFontSettingsFileName}, false, true, false},
        {{kInstalledCopyMarkerName}, true, false, false},
        {{kInstalledCopyMarkerName, kEditorSettingsFileName, kFontSettingsFileName}, true, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.empty() ? std::string_view("no file") : c.files.front());
        // Files left from the row before would decide this one, so each row starts with an empty
        // folder.
        std::filesystem::remove_all(program);
        std::filesystem::create_directories(program);
        // The temporary stream closes at the end of its statement, so each file exists before the
        // folder is chosen.
        for (const std::string_view file : c.files) std::ofstream(program / file) << "x";
        std::vector<std::filesystem::path> asked;
        // Stands in for the real writability test: it answers as the row says and records each
        // folder it is asked about.
        const auto test = [&](const std::filesystem::path& folder) {
            asked.push_back(folder);
            return c.writable;
        };
        EXPECT_EQ(SettingsDirectory(program, user, test), c.program ? program : user);
        // Compares the whole list, so a second call, or a question about the user folder, fails as
        // well.
        EXPECT_EQ(asked, c.asked ? std::vector{program} : std::vector<std::filesystem::path>{});
    }
}

}  // namespace
}  // namespace quenra

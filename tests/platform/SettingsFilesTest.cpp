// Both settings files written as the editor writes them, their formatted bytes through the one
// file writer, and read back by the core.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileTestSupport.h"
#include "platform/AtomicFile.h"
#include "settings/FontRecord.h"
#include "settings/Preferences.h"
#include "settings/SettingsFile.h"
#include "platform/ReadFile.h"
#include "SpecialFiles.h"
#include "TimeLimit.h"

namespace quenra::platform {
namespace {

using test::ReadBytes;
using test::ScratchDir;

TEST(SettingsFilesTest, EditorSettingsWrittenThenReadGiveTheValues) {
    ScratchDir dir;
    const auto file = dir / std::string(kEditorSettingsFileName);
    const EditorSettings written{5, 6, 700, 800, 2, true, false};
    ASSERT_TRUE(WriteFileAtomically(file, FormatEditorSettings(written)));
    EXPECT_EQ(ReadEditorSettings(file), written);
    EXPECT_EQ(ReadBytes(file), "5\r\n6\r\n700\r\n800\r\n2\r\n1\r\n0\r\n");
}

TEST(SettingsFilesTest, FontRecordWrittenThenReadIsTheSameRecord) {
    ScratchDir dir;
    const auto file = dir / std::string(kFontSettingsFileName);
    FontRecord record;
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<unsigned char>(i * 7);
    ASSERT_TRUE(WriteFileAtomically(file, FontRecordFileBytes(record)));
    EXPECT_EQ(ReadBytes(file).size(), kFontRecordSize);
    EXPECT_EQ(ReadFontSettings(file), record);
}

TEST(SettingsFilesTest, AFolderInTheFilesPlaceIsAFailure) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "taken");
    WriteError error = WriteError::None;
    EXPECT_FALSE(WriteFileAtomically(dir / "taken", FormatEditorSettings({}), &error));
    EXPECT_EQ(error, WriteError::IsDirectory);
}

#ifdef __unix__
// A FIFO (or a device) in the place of a settings file is neither read nor written, and nothing
// waits on it: the defaults are read, the write fails without opening it.
TEST(SettingsFilesTest, SettingsFilesThatAreFifosAreNeitherReadNorWritten) {
    UseRegularFileOpener();
    ScratchDir dir;
    for (const std::string_view name :
         {kEditorSettingsFileName, kFontSettingsFileName, std::string_view("preferences.ini")}) {
        SCOPED_TRACE(name);
        const auto file = dir / std::string(name);
        ASSERT_TRUE(test::MakeFifo(file));
        const test::TimeLimit limit("a FIFO as " + std::string(name));
        EXPECT_EQ(ReadEditorSettings(file), EditorSettings{});
        EXPECT_FALSE(ReadFontSettings(file));
        EXPECT_TRUE(ReadPreferences(file).Format().empty());
        WriteError error = WriteError::None;
        EXPECT_FALSE(WriteFileAtomically(file, FormatEditorSettings({}), &error));
        EXPECT_EQ(error, WriteError::NotRegularFile);
        EXPECT_EQ(std::filesystem::status(file).type(), std::filesystem::file_type::fifo);
    }
    EXPECT_FALSE(WriteFileAtomically("/dev/zero", "x"));
}
#endif

// The program's folder is used when a file can be made in it; the probe leaves nothing behind.
TEST(SettingsFilesTest, ProgramFolderWhenFilesCanBeMadeInIt) {
    ScratchDir dir;
    const auto program = dir / "program";
    const auto thai = dir / "\xE0\xB8\x81\xE0\xB8\xB2\xE0\xB8\xA3";
    const auto user = dir / "user";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(thai);
    std::ofstream(dir / "plain") << "x";  // a file where the folder would be
    struct Case {
        std::filesystem::path folder;
        bool used;
    };
    const Case cases[] = {
        {program, true},
        {dir / "no-such-folder", false},
        {dir / "plain", false},
        {thai, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        EXPECT_EQ(CanCreateFileIn(c.folder), c.used);
        EXPECT_EQ(SettingsDirectory(c.folder, user, CanCreateFileIn), c.used ? c.folder : user);
    }
    EXPECT_TRUE(std::filesystem::is_empty(program));
    EXPECT_TRUE(std::filesystem::is_empty(thai));
}

}  // namespace
}  // namespace quenra::platform

// Both settings files written as the editor writes them, their formatted bytes through the one
// file writer, and read back by the core.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FileTestSupport.h"
#include "platform/AtomicFile.h"
#include "settings/FontRecord.h"
#include "settings/SettingsFile.h"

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

}  // namespace
}  // namespace quenra::platform

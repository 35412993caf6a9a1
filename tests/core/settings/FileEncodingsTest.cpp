// The encodings chosen for files: newest first, one entry per file, the newest hundred kept, and
// written to and read from the preferences as they were.
#include <gtest/gtest.h>

#include <string>

#include "settings/FileEncodings.h"
#include "settings/Preferences.h"

namespace quenra {
namespace {

TEST(FileEncodings, NewestFirstOncePerFileAndTheNewestHundredKept) {
    FileEncodings chosen;
    EXPECT_FALSE(chosen.Find("/a.txt"));
    EXPECT_TRUE(chosen.Remember("/a.txt", TIS620));
    EXPECT_TRUE(chosen.Remember("/b.txt", EUC));
    EXPECT_FALSE(chosen.Remember("/b.txt", EUC)) << "nothing changed";
    EXPECT_TRUE(chosen.Remember("/a.txt", UTF16LE)) << "a new choice replaces the old one";
    EXPECT_EQ(chosen.Find("/a.txt"), UTF16LE);
    EXPECT_EQ(chosen.Find("/b.txt"), EUC);
    ASSERT_EQ(chosen.Entries().size(), 2u);
    EXPECT_EQ(chosen.Entries().front().first, "/a.txt");

    EXPECT_FALSE(chosen.Remember("/line\nbreak.txt", SJIS)) << "cannot be kept on one line";
    EXPECT_FALSE(chosen.Remember("", SJIS));
    EXPECT_FALSE(chosen.Remember("/c.txt", static_cast<SaveEncoding>(kSaveEncodingCount)));

    for (std::size_t i = 0; i < FileEncodings::kMax; ++i)
        chosen.Remember("/f" + std::to_string(i) + ".txt", SJIS);
    EXPECT_EQ(chosen.Entries().size(), FileEncodings::kMax);
    EXPECT_FALSE(chosen.Find("/a.txt")) << "the oldest goes";
    EXPECT_EQ(chosen.Find("/f0.txt"), SJIS);
}

TEST(FileEncodings, KeptInThePreferencesAsTheyWere) {
    FileEncodings chosen;
    chosen.Remember("/home/a/b c.txt", EUC);
    chosen.Remember("C:\\Users\\a\\thai.txt", TIS620);
    Preferences prefs;
    prefs.Set("FileEncoding3", "sjis /stale.txt");  // beyond the entries: taken away
    chosen.Store(prefs);
    EXPECT_EQ(prefs.Get("FileEncoding1"), "tis620 C:\\Users\\a\\thai.txt");
    EXPECT_EQ(prefs.Get("FileEncoding2"), "euc /home/a/b c.txt");
    EXPECT_FALSE(prefs.Get("FileEncoding3"));

    FileEncodings again;
    again.Load(Preferences::Parse(prefs.Format()));
    EXPECT_EQ(again.Entries(), chosen.Entries());

    // Entries that do not parse are passed over; the first of two for one file holds.
    const Preferences odd = Preferences::Parse(
        "FileEncoding1=latin1 /x.txt\nFileEncoding2=utf8\nFileEncoding3=euc /y.txt\n"
        "FileEncoding4=sjis /y.txt\nFileEncoding5=utf16be /with  two spaces.txt\n");
    FileEncodings loaded;
    loaded.Load(odd);
    ASSERT_EQ(loaded.Entries().size(), 2u);
    EXPECT_EQ(loaded.Find("/y.txt"), EUC);
    EXPECT_EQ(loaded.Find("/with  two spaces.txt"), UTF16BE);
}

}  // namespace
}  // namespace quenra

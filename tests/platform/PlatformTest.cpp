// The platform layer's pure parts, the same on every system: the desktop launcher's text, the
// browser command line, the program folder and the conversion of file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/BrowserCommand.h"
#include "platform/DesktopEntry.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

namespace quenra::platform {
namespace {

// The desktop-entry rules read backwards: string escapes first, then the quoting of the Exec key.
std::string ExecArgument(const std::string& value) {
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '%') {
            EXPECT_EQ(value.at(i + 1), '%');
            unescaped += '%';
            ++i;
        } else if (value[i] == '\\') {
            const char next = value.at(++i);
            unescaped += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
            EXPECT_TRUE(next == '\\' || next == 'n' || next == 't' || next == 'r')
                << "escape \\" << next;
        } else {
            unescaped += value[i];
        }
    }
    EXPECT_TRUE(unescaped.size() >= 2 && unescaped.front() == '"' && unescaped.back() == '"');
    std::string argument;
    for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
        char c = unescaped[i];
        if (c == '\\') {
            c = unescaped.at(++i);
            EXPECT_TRUE(c == '"' || c == '`' || c == '$' || c == '\\') << "quoted \\" << c;
        } else {
            EXPECT_TRUE(c != '"' && c != '`' && c != '$') << "unescaped " << c;
        }
        argument += c;
    }
    return argument;
}

TEST(DesktopEntry, LauncherStartsTheExecutableWithNoArguments) {
    const std::string text = DesktopEntryText("/opt/quenra/bin/quenraeditth");
    EXPECT_EQ(text,
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Quenra Thai Editor\n"
              "GenericName=Text Editor\n"
              "Comment=Write Thai with the built-in romanized and direct input methods\n"
              "Exec=\"/opt/quenra/bin/quenraeditth\"\n"
              "Icon=quenraeditth\n"
              "Terminal=false\n"
              "Categories=Utility;TextEditor;\n");
}

TEST(DesktopEntry, ExecPathIsQuotedWhateverItHolds) {
    struct Case {
        const char* path;
        const char* value;
    };
    const Case cases[] = {
        {"/home/a user/My Apps/quenraeditth", "\"/home/a user/My Apps/quenraeditth\""},
        {"/p/$HOME/`id`/\"q\"", "\"/p/\\\\$HOME/\\\\`id\\\\`/\\\\\"q\\\\\"\""},
        {"/p/back\\slash", "\"/p/back\\\\\\\\slash\""},
        {"/p/100%/%f", "\"/p/100%%/%%f\""},
        {"/p/line\nbreak\ttab", "\"/p/line\\nbreak\\ttab\""},
        {"/p/'single';&|<>~*?#()", "\"/p/'single';&|<>~*?#()\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string value = QuoteDesktopExecArgument(c.path);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(ExecArgument(value), c.path);
        EXPECT_EQ(value.find('\n'), std::string::npos);
    }
}

// In double quotes, built by appending (GCC 12 misjudges a literal + string at -O3).
std::string Quoted(const std::string& text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

TEST(BrowserCommand, HandlerCommandGivesTheProgramAndTheAddress) {
    const std::string address = "https://example.invalid/";
    struct Case {
        const char* what;
        std::string handler;
        std::optional<std::string> line;
    };
    const std::string quotedPath = "\"C:\\Program Files\\Browser\\browser.exe\"";
    const Case cases[] = {
        {"quoted path, options, placeholder", quotedPath + " -osint -url \"%1\"",
         quotedPath + " " + address},
        {"quoted path alone", quotedPath, quotedPath + " " + address},
        {"unquoted path, quote in the options", "C:\\Browser\\browser.exe -url \"%1\"",
         "C:\\Browser\\browser.exe -url \" " + address},
        {"empty", "", std::nullopt},
        {"no quote", "C:\\Browser\\browser.exe -url %1", std::nullopt},
        {"a quote only at the first byte", "\"C:\\Browser\\browser.exe", std::nullopt},
        {"stops at a zero byte", std::string("\"a.exe\0\" -x", 11), std::nullopt},
        {"zero byte after the quote", std::string("\"a.exe\"\0junk", 12),
         std::string("\"a.exe\" ") + address},
        {"largest that fits", Quoted(std::string(510 - 1 - address.size() - 1, 'p')),
         Quoted(std::string(510 - 1 - address.size() - 1, 'p')) + " " + address},
        {"one byte too long with the address", Quoted(std::string(510 - address.size() - 1, 'p')),
         std::nullopt},
        {"handler itself too long for the buffer", quotedPath + std::string(600, ' '),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto line = BrowserCommandLine(c.handler, address);
        EXPECT_EQ(line, c.line);
        if (line) {
            EXPECT_LT(line->size(), kBrowserCommandCapacity);
        }
    }
    // An address that could end early or smuggle an argument is never launched.
    for (const char* bad : {"", "https://a b/", "https://a\"b/", "https://a\tb/"})
        EXPECT_FALSE(BrowserCommandLine(quotedPath, bad)) << bad;
}

TEST(ProgramDir, AlwaysEndsInASeparator) {
    EXPECT_EQ(ProgramDirFromExecutable("/opt/quenra/bin/quenraeditth"), "/opt/quenra/bin/");
    EXPECT_EQ(ProgramDirFromExecutable("C:\\Quenra\\quenraeditth.exe"), "C:\\Quenra\\");
    EXPECT_EQ(ProgramDirFromExecutable("/quenraeditth"), "/");
    EXPECT_EQ(ProgramDirFromExecutable("quenraeditth").back(),
              char(std::filesystem::path::preferred_separator));
}

// Names from the toolkit reach the system unchanged and come back the same, whatever they hold.
TEST(Paths, NamesSurviveTheWayToTheSystemAndBack) {
    for (const std::u16string name :
         {u"/tmp/plain.txt", u"/home/\u0E2A\u0E27\u0E31\u0E2A/\u65E5\u672C.txt",
          u"/tmp/emoji-\U0001F600", u"/tmp/line\rbreak\nand tab\t", u"relative/name"}) {
        const std::filesystem::path path = PathFromUtf16(name);
        EXPECT_EQ(Utf16FromPath(path), name);
        EXPECT_EQ(path.filename(), PathFromUtf16(name.substr(name.rfind(u'/') + 1)));
    }
}

// The interface's narrow names and the system's paths: Thai, Japanese and a character past the
// BMP come back as the same UTF-8.
TEST(Paths, Utf8NamesSurviveTheWayToTheSystemAndBack) {
    for (const std::string name :
         {"plain.txt", "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2_\xE6\x97\xA5.txt",
          "emoji-\xF0\x9F\x98\x80", "folder/file"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = PathFromUtf8(name);
        EXPECT_EQ(Utf8FromPath(path), name);
        EXPECT_EQ(Utf16FromPath(path), Utf16FromPath(PathFromUtf16(Utf16FromPath(path))));
    }
    // The UTF-16 and the UTF-8 way to the system meet in the same path.
    EXPECT_EQ(PathFromUtf8("\xE0\xB8\x81\xE6\x97\xA5"), PathFromUtf16(u"\u0E01\u65E5"));
}

TEST(OsVersion, FlagsFromThePlatformIdAndTheMajorVersion) {
    struct Case {
        unsigned long platformId, major;
        bool win9x, nt6;
    };
    const Case cases[] = {
        {1, 4, true, false},    // Windows 95, 98, Me
        {2, 5, false, false},   // Windows 2000, XP
        {2, 6, false, true},    // Vista, 7, 8
        {2, 10, false, true},   // 10, 11
        {0, 6, false, false},   // Win32s
        {3, 10, false, false},  // an id that is neither family
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platformId) + "." + std::to_string(c.major));
        const OsVersion version = OsVersionFromNumbers(c.platformId, c.major);
        EXPECT_EQ(version.isWin9x, c.win9x);
        EXPECT_EQ(version.isNT6OrLater, c.nt6);
    }
#ifndef _WIN32
    // Qt 6 runs on no 9x system, and Linux is neither family.
    EXPECT_FALSE(QueryOsVersion().isWin9x);
    EXPECT_FALSE(QueryOsVersion().isNT6OrLater);
#endif
}

}  // namespace
}  // namespace quenra::platform

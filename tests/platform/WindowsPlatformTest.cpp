// The Windows platform layer on a real Win32 API (Windows, or Wine in the cross build's tests):
// the version query, the executable's path, the shell folders, .lnk links read back through the
// shell's own link object, the browser started from the registry's http command, the file
// opener's refusals, the memory query, the recovery record's replacement, and Thai and Japanese
// names from opening to the atomic write and the settings folder.
#ifdef _WIN32

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The shell headers rely on windows.h.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <chrono>
#include <cwchar>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "FileTestSupport.h"
#include "ScopedRegistryValue.h"
#include "TimeLimit.h"
#include "editing/TextModel.h"
#include "files/FileOpening.h"
#include "files/Loading.h"
#include "files/Saving.h"
#include "platform/AtomicFile.h"
#include "platform/Memory.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PrivateFile.h"
#include "platform/ReadFile.h"
#include "settings/SettingsFile.h"

namespace quenra::platform {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

// ภาษาไทย_日本語.txt in a folder named ทดสอบ ("test"): neither fits the ANSI code page of a
// Japanese (932) or a Western (1252) system.
const std::wstring kThaiFolder = L"\u0E17\u0E14\u0E2A\u0E2D\u0E1A";
const std::wstring kThaiJapaneseFile =
    L"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22_\u65E5\u672C\u8A9E.txt";

// Whether this runs under Wine, whose ntdll exports its own version.
bool UnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

TEST(WindowsPlatform, VersionIsNtSixOrLaterAndNever9x) {
    const OsVersion version = QueryOsVersion();
    EXPECT_FALSE(version.isWin9x);
    EXPECT_TRUE(version.isNT6OrLater);
}

TEST(WindowsPlatform, ExecutablePathIsThisProgramsFullPath) {
    const std::string path = ExecutablePath();
    const fs::path native = PathFromUtf8(path);
    EXPECT_TRUE(native.is_absolute()) << path;
    EXPECT_EQ(native.filename(), L"platform_tests.exe");
    EXPECT_TRUE(fs::is_regular_file(native)) << path;
    EXPECT_EQ(ProgramDirFromExecutable(path), Utf8FromPath(native.parent_path()) + "\\");
}

TEST(WindowsPlatform, ShellFoldersAreTheUsersProgramsAndDesktop) {
    for (const ShellFolder folder : {ShellFolder::Programs, ShellFolder::Desktop}) {
        const std::string path = ShellFolderPath(folder);
        SCOPED_TRACE(path);
        ASSERT_FALSE(path.empty());
        EXPECT_NE(path.back(), '\\');
        EXPECT_TRUE(PathFromUtf8(path).is_absolute());
    }
    EXPECT_NE(ShellFolderPath(ShellFolder::Programs), ShellFolderPath(ShellFolder::Desktop));
}

// The target a .lnk file names, read through the shell's link object: the item list that the
// shell follows when the link is started (Wine's GetPath gives the ANSI copy of the path the
// file also holds, which has no Thai), and the arguments, which must be none.
struct LinkContents {
    std::wstring target;
    std::wstring arguments;
    bool operator==(const LinkContents&) const = default;
};

std::optional<LinkContents> ReadLink(const fs::path& link) {
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<LinkContents> contents;
    IShellLinkW* shellLink = nullptr;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shellLink))) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(link.c_str(), STGM_READ))) {
        PIDLIST_ABSOLUTE list = nullptr;
        std::wstring target(32768, L'\0');
        std::wstring arguments(32768, L'\0');
        if (SUCCEEDED(shellLink->GetIDList(&list)) && list != nullptr &&
            SHGetPathFromIDListEx(list, target.data(), DWORD(target.size()), GPFIDL_DEFAULT) &&
            SUCCEEDED(shellLink->GetArguments(arguments.data(), int(arguments.size())))) {
            target.resize(wcslen(target.c_str()));
            arguments.resize(wcslen(arguments.c_str()));
            contents = LinkContents{target, arguments};
        }
        CoTaskMemFree(list);
    }
    if (file) file->Release();
    if (shellLink) shellLink->Release();
    if (SUCCEEDED(init)) CoUninitialize();
    return contents;
}

TEST(WindowsPlatform, ShellLinkIsWrittenAndReadsBackWithItsTarget) {
    const ScratchDir dir;
    const fs::path folder = dir.Path() / kThaiFolder;
    fs::create_directories(folder);
    const fs::path target = folder / L"\u0E42\u0E1B\u0E23\u0E41\u0E01\u0E23\u0E21.exe";
    test::WriteBytes(target, "MZ");
    const fs::path other = dir.Path() / L"\u65E5\u672C\u8A9E.exe";
    test::WriteBytes(other, "MZ");
    // As the editor's menu commands build it: the folder, then the link's name.
    const std::string link = Utf8FromPath(folder) + kShellLinkName;
    const fs::path linkPath = PathFromUtf8(link);
    EXPECT_EQ(linkPath.filename(), L"quenraeditth.lnk");

    ASSERT_TRUE(WriteShellLink(link, Utf8FromPath(target)));
    ASSERT_TRUE(fs::is_regular_file(linkPath));
    EXPECT_EQ(ReadLink(linkPath), (LinkContents{target.native(), L""}));
    // A second run replaces the link without asking.
    ASSERT_TRUE(WriteShellLink(link, Utf8FromPath(other)));
    EXPECT_EQ(ReadLink(linkPath), (LinkContents{other.native(), L""}));

    EXPECT_FALSE(
        WriteShellLink(Utf8FromPath(dir.Path() / L"missing" / L"x.lnk"), Utf8FromPath(target)))
        << "a link in a folder that is not there";
    EXPECT_FALSE(WriteShellLink("", Utf8FromPath(target)));
}

// `"program"` then `rest`, built piece by piece (GCC 12 gives a false overlap warning for a
// literal + a string when optimising).
std::wstring QuotedProgram(const fs::path& program, std::wstring_view rest = {}) {
    std::wstring command = L"\"";
    command += program.native();
    command += L'"';
    command += rest;
    return command;
}

// The registry's http command for the length of a test, put back afterwards.
class HttpHandler : public test::ScopedRegistryValue {
  public:
    explicit HttpHandler(const std::wstring& command)
        : ScopedRegistryValue(HKEY_LOCAL_MACHINE, test::kHttpCommandKey, nullptr, command) {}
};

// The stand-in browser, built beside the tests, writes the command line it was started with to
// its own path with ".args" added.
TEST(WindowsPlatform, WebPageOpensWithTheRegisteredHttpCommand) {
    const fs::path browser = PathFromUtf8(ExecutablePath()).parent_path() / L"record_arguments.exe";
    ASSERT_TRUE(fs::is_regular_file(browser)) << Utf8FromPath(browser);
    fs::path record = browser;
    record += L".args";
    std::error_code error;
    fs::remove(record, error);

    // The usual form: the quoted program, options, the quoted placeholder.
    const HttpHandler handler(QuotedProgram(browser, L" -osint -url \"%1\""));
    ASSERT_TRUE(handler.IsSet());
    const std::string address = "http://example.invalid/\xE0\xB8\x81?q=1";
    OpenWebPage(address);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(record) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(record)) << "the browser was not started";
    // The program in quotes, one space, the address: the options and the placeholder are gone.
    std::string expected = "\"";
    expected += Utf8FromPath(browser);
    expected += "\" ";
    expected += address;
    expected += '\n';
    EXPECT_EQ(test::ReadBytes(record), expected);
    fs::remove(record, error);
}

TEST(WindowsPlatform, WebPageWithoutAUsableHandlerStartsNothing) {
    const fs::path browser = PathFromUtf8(ExecutablePath()).parent_path() / L"record_arguments.exe";
    fs::path record = browser;
    record += L".args";
    std::error_code error;
    fs::remove(record, error);
    std::wstring unquoted = L"no quote at all ";
    unquoted += browser.native();
    std::wstring unclosed = L"\"";
    unclosed += browser.native();
    for (const std::wstring& command : {std::wstring(), unquoted, unclosed}) {
        const HttpHandler handler(command);
        ASSERT_TRUE(handler.IsSet());
        OpenWebPage("http://example.invalid/");
    }
    {
        // A quoted program that does not exist.
        fs::path missing = browser;
        missing += L".missing.exe";
        const HttpHandler handler(QuotedProgram(missing, L" \"%1\""));
        OpenWebPage("http://example.invalid/");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(fs::exists(record));
}

TEST(WindowsPlatform, OpenerRefusesFoldersDevicesAndPipesAtOnce) {
    const ScratchDir dir;
    fs::create_directory(dir.Path() / kThaiFolder);
    // A named pipe whose server never writes: reading it would wait for ever.
    std::wstring pipeName = L"\\\\.\\pipe\\quenra-test-";
    pipeName += std::to_wstring(GetCurrentProcessId());
    const HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    struct Case {
        const char* what;
        fs::path path;
        std::string reason;
    } cases[] = {
        {"folder with a Thai name", dir.Path() / kThaiFolder, "not a regular file (a folder)"},
        {"NUL", L"NUL", "not a regular file (a character device)"},
        {"\\\\.\\NUL", L"\\\\.\\NUL", "not a regular file (a character device)"},
        {"named pipe", pipeName, "not a regular file (a FIFO)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TimeLimit limit(std::string("opening ") + c.what);
        std::string reason;
        EXPECT_EQ(OpenRegularFile(c.path, &reason), nullptr);
        EXPECT_EQ(reason, c.reason);
    }
    CloseHandle(pipe);
    {
        // The console: refused, whether or not the process has one (then it cannot be opened).
        const test::TimeLimit limit("opening CON");
        std::string reason;
        EXPECT_EQ(OpenRegularFile(L"CON", &reason), nullptr);
        EXPECT_TRUE(reason.empty() || reason == "not a regular file (a character device)")
            << reason;
    }
    std::string reason;
    EXPECT_EQ(OpenRegularFile(dir.Path() / L"missing.txt", &reason), nullptr);
    EXPECT_EQ(reason, "") << "a missing file needs no reason";
}

TEST(WindowsPlatform, AvailableMemoryIsKnown) {
    const std::int64_t available = AvailableMemory();
    EXPECT_GT(available, 16 * 1024 * 1024);
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(GlobalMemoryStatusEx(&status));
    EXPECT_LE(std::uint64_t(available), status.ullTotalPhys);
}

// A Shift_JIS file with a Thai and Japanese name in a Thai folder: opened through the platform's
// opener, converted to UTF-8 and written atomically over a file of its own name and to a new one.
TEST(WindowsPlatform, ThaiAndJapaneseNamesFromOpeningToTheAtomicWrite) {
    const ScratchDir dir;
    const fs::path folder = dir.Path() / kThaiFolder;
    fs::create_directories(folder);
    const fs::path source = folder / kThaiJapaneseFile;
    // 日本語 CR LF テスト in Shift_JIS.
    test::WriteBytes(source, "\x93\xFA\x96\x7B\x8C\xEA\r\n\x83\x65\x83\x58\x83\x67");
    // The same name as the narrow interface gives it.
    ASSERT_EQ(PathFromUtf8(Utf8FromPath(source)), source);

    UseRegularFileOpener();
    std::string reason;
    std::optional<OpenedTextFile> file = OpenTextFile(source, &reason);
    ASSERT_TRUE(file) << reason;
    EXPECT_EQ(file->StatusText(), "SJIS");
    TextModel model;
    ReadFacts facts;
    ASSERT_EQ(LoadFile(model, *file, &facts), ReadOutcome::Complete);
    TextFormat utf8 = file->Format(facts);
    EXPECT_EQ(utf8.lineEnds, LineEnds::CrLf);
    file.reset();  // the source is replaced below, which an open handle would prevent
    SetFileOpener(nullptr);
    EXPECT_EQ(model.Line(0), u"\u65E5\u672C\u8A9E");
    EXPECT_EQ(model.Line(1), u"\u30C6\u30B9\u30C8");

    utf8.encoding = UTF8;
    utf8.mark = false;
    const std::string expected =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88";
    std::wstring freshName = L"\u0E43\u0E2B\u0E21\u0E48_";  // "new_"
    freshName += kThaiJapaneseFile;
    const fs::path fresh = folder / freshName;
    for (const fs::path& target : {fresh, source}) {
        SCOPED_TRACE(Utf8FromPath(target.filename()));
        AtomicFile out(target);
        ASSERT_TRUE(out.Open()) << out.ErrorText();
        ASSERT_EQ(SaveText(model, utf8, out), WriteOutcome::Written);
        ASSERT_TRUE(out.Commit()) << out.ErrorText();
        EXPECT_EQ(test::ReadBytes(target), expected);
    }
    // Nothing but the two files: no temporary or backup file is left behind.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ++entries;
        EXPECT_TRUE(entry.path() == source || entry.path() == fresh) << Utf8FromPath(entry.path());
    }
    EXPECT_EQ(entries, 2);
}

TEST(WindowsPlatform, AtomicWriteFailuresSayWhy) {
    const ScratchDir dir;
    fs::create_directory(dir.Path() / kThaiFolder);
    WriteError error = WriteError::None;
    EXPECT_FALSE(WriteFileAtomically(dir.Path() / L"missing" / kThaiJapaneseFile, "x", &error));
    EXPECT_EQ(error, WriteError::NotFound);
    EXPECT_FALSE(WriteFileAtomically(dir.Path() / kThaiFolder, "x", &error));
    EXPECT_EQ(error, WriteError::IsDirectory);
}

// The recovery record's replacement: the record in use closed, its successor, still open, renamed
// over it and appended to under the record's name; then replaced again the same way.
TEST(WindowsPlatform, AnOpenRecordKeepsAppendingAfterItIsRenamedOverTheClosedOne) {
    const ScratchDir dir;
    const fs::path record = dir.Path() / (kThaiFolder + L".qrec");
    const fs::path next = dir.Path() / (kThaiFolder + L".qrec.new");
    auto current = std::make_unique<PrivateAppendFile>();
    ASSERT_TRUE(current->Create(record));
    ASSERT_TRUE(current->Append("first record"));
    for (const char* base : {"second ", "third "}) {
        SCOPED_TRACE(base);
        auto successor = std::make_unique<PrivateAppendFile>();
        ASSERT_TRUE(successor->Create(next));
        ASSERT_TRUE(successor->Append(base));
        ASSERT_TRUE(successor->Sync());
        current->Close();
        ASSERT_TRUE(ReplaceByRename(next, record)) << GetLastError();
        EXPECT_FALSE(fs::exists(next));
        current = std::move(successor);
        ASSERT_TRUE(current->Append("edit"));
        ASSERT_TRUE(current->Sync());
        EXPECT_EQ(test::ReadBytes(record), std::string(base) + "edit");
    }
    current->Close();
    EXPECT_FALSE(ReplaceByRename(dir.Path() / L"missing", record));
    EXPECT_EQ(test::ReadBytes(record), "third edit");
}

// A portable copy (a Thai-named folder the user can write, or one that holds the settings
// already) keeps its settings beside the executable; an installed one, whose folder takes no
// new file, in the user's folder.
TEST(WindowsPlatform, SettingsFolderForPortableAndInstalledCopies) {
    const ScratchDir dir;
    const fs::path portable = dir.Path() / kThaiFolder;
    const fs::path user = dir.Path() / L"AppData" / L"quenraeditth";
    fs::create_directories(portable);
    EXPECT_TRUE(CanCreateFileIn(portable));
    EXPECT_EQ(SettingsDirectory(portable, user, CanCreateFileIn), portable);
    EXPECT_TRUE(fs::is_empty(portable)) << "the probe leaves nothing behind";

    // A folder in which no file can be made: on Wine, the Linux /proc seen through drive Z:
    // (root may write anywhere else); on Windows, the system folder of a user without rights.
    fs::path installed;
    if (UnderWine()) {
        installed = L"Z:\\proc";
    } else {
        wchar_t system[MAX_PATH] = {};
        ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
        installed = system;
        if (CanCreateFileIn(installed)) GTEST_SKIP() << "this user may write the system folder";
    }
    ASSERT_TRUE(fs::is_directory(installed));
    EXPECT_FALSE(CanCreateFileIn(installed));
    EXPECT_EQ(SettingsDirectory(installed, user, CanCreateFileIn), user);

    // Settings already beside the executable keep a copy portable even where it cannot write.
    test::WriteBytes(portable / "setteiedit.dat", "0\r\n");
    EXPECT_EQ(SettingsDirectory(portable, user, [](const fs::path&) { return false; }), portable);
}

}  // namespace
}  // namespace quenra::platform

#endif

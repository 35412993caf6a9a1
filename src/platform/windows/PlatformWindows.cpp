// Windows implementation of the version query, the executable's path and the program's
// arguments, all through wide-character calls.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "WideStrings.h"
#include "platform/Platform.h"

namespace quenra::platform {

OsVersion QueryOsVersion() {
    // GetVersionExW reports 6.2 to programs without a compatibility manifest whatever the real
    // version is; ntdll's RtlGetVersion tells the truth.  Both are enough for the two flags.
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto rtlGetVersion =
        ntdll ? reinterpret_cast<RtlGetVersionFunction>(
                    reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
              : nullptr;
    if (rtlGetVersion == nullptr || rtlGetVersion(&info) != 0) {
        // GetVersionExW is deprecated but still the one query every Windows answers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        if (!GetVersionExW(&info)) return {};
#pragma GCC diagnostic pop
    }
    return OsVersionFromNumbers(info.dwPlatformId, info.dwMajorVersion);
}

std::string ExecutablePath() {
    // The path may pass MAX_PATH; the buffer grows until the name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

std::vector<FontStandIns> FontSubstitutes() {
    // Tahoma and Leelawadee UI draw Thai (Tahoma is on every Windows, Leelawadee UI from
    // Windows 8 on), Yu Gothic UI, Meiryo UI and MS UI Gothic Japanese; Segoe UI is the
    // system's own face for menus and dialogs.
    return {
        {"MS UI Gothic", {"Yu Gothic UI", "Meiryo UI", "Tahoma", "Leelawadee UI"}},
        {"Tahoma", {"Leelawadee UI", "Segoe UI", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"}},
        // The dialog faces that Qt asks for when it takes the system's font.
        {"MS Shell Dlg 2", {"Tahoma", "Segoe UI", "Leelawadee UI", "Meiryo UI", "MS UI Gothic"}},
        {"MS Shell Dlg", {"Tahoma", "Segoe UI", "Leelawadee UI", "Meiryo UI", "MS UI Gothic"}},
        {"Segoe UI", {"Tahoma", "Leelawadee UI", "Yu Gothic UI", "Meiryo UI", "MS UI Gothic"}},
    };
}

void UseThaiDictionaryBesideExecutable() {
    if (_wgetenv(L"LIBTHAI_DICTDIR") != nullptr) return;
    std::wstring folder = WideFromUtf8(ExecutablePath());
    const std::size_t slash = folder.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return;
    folder.resize(slash);
    if (GetFileAttributesW((folder + L"\\thbrk.tri").c_str()) == INVALID_FILE_ATTRIBUTES) return;
    // libthai reads the variable with the C runtime's narrow getenv, in the ANSI code page,
    // which cannot spell every folder name (Thai on a Japanese system); the folder's short name
    // is plain ASCII where the volume has short names.
    std::wstring name = folder;
    const DWORD length = GetShortPathNameW(folder.c_str(), nullptr, 0);
    if (length > 0) {
        std::wstring shortName(length, L'\0');
        const DWORD written = GetShortPathNameW(folder.c_str(), shortName.data(), length);
        if (written > 0 && written < length) {
            shortName.resize(written);
            name = shortName;
        }
    }
    _wputenv_s(L"LIBTHAI_DICTDIR", name.c_str());
}

std::vector<std::string> ProgramArguments(int argc, wchar_t** argv) {
    // The bytes written are the bytes that arrive, a line ending in LF alone as on Linux; a
    // console shows them as UTF-8.
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromWide(argv[i]));
    return arguments;
}

}  // namespace quenra::platform

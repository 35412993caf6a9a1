// Windows shell integration: .lnk shell links through COM, and web pages started with the
// command that the registry names for http addresses.
// windows.h comes first: the shell headers rely on its definitions.
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "platform/BrowserCommand.h"
#include "platform/Platform.h"

namespace quenra::platform {

const char kShellLinkName[] = "\\quenraeditth.lnk";

std::string ShellFolderPath(ShellFolder folder) {
    char path[MAX_PATH] = {};
    const int csidl = folder == ShellFolder::Programs ? CSIDL_PROGRAMS : CSIDL_DESKTOPDIRECTORY;
    if (!SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return {};
    return path;
}

bool WriteShellLink(const std::string& linkPath, const std::string& target) {
    wchar_t widePath[MAX_PATH] = {};
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, linkPath.c_str(), -1, widePath, MAX_PATH) == 0)
        return false;
    const HRESULT init = CoInitialize(nullptr);
    IShellLinkA* link = nullptr;
    IPersistFile* file = nullptr;
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                         IID_IShellLinkA, reinterpret_cast<void**>(&link)));
    if (ok) {
        link->SetPath(target.c_str());
        ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    }
    if (ok) ok = SUCCEEDED(file->Save(widePath, TRUE));
    if (file) file->Release();
    if (link) link->Release();
    if (SUCCEEDED(init)) CoUninitialize();
    return ok;
}

namespace {

// The default value of the http handler's command key, "" when it is missing or not a string.
std::string HttpHandlerCommand() {
    constexpr const char* kKey = "SOFTWARE\\Classes\\http\\shell\\open\\command";
    DWORD size = 0;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, kKey, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0)
        return {};
    std::string value(size, '\0');
    if (RegGetValueA(HKEY_LOCAL_MACHINE, kKey, nullptr, RRF_RT_REG_SZ, nullptr, value.data(),
                     &size) != ERROR_SUCCESS)
        return {};
    return value;  // BrowserCommandLine stops at the first zero byte
}

}  // namespace

void OpenWebPage(const std::string& address) {
    const std::optional<std::string> line = BrowserCommandLine(HttpHandlerCommand(), address);
    // Only a quoted program path is started, and it is named to CreateProcess on its own: an
    // unquoted path with spaces would let the system guess where the program name ends.
    if (!line || line->front() != '"') return;
    const std::string application = line->substr(1, line->find('"', 1) - 1);
    std::vector<char> commandLine(line->begin(), line->end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    if (CreateProcessA(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_SEPARATE_WOW_VDM | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

}  // namespace quenra::platform

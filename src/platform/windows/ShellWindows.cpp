// Windows shell integration: .lnk shell links through COM, and web pages started with the
// command that the registry names for http addresses.  Every call takes wide characters, so
// folders and targets with Thai (or any) names reach the shell unchanged.
#include "WideStrings.h"
// windows.h (through WideStrings.h) comes first: the shell headers rely on its definitions.
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/BrowserCommand.h"
#include "platform/Platform.h"

namespace quenra::platform {

const char kShellLinkName[] = "\\quenraeditth.lnk";

std::string ShellFolderPath(ShellFolder folder) {
    const KNOWNFOLDERID& id =
        folder == ShellFolder::Programs ? FOLDERID_Programs : FOLDERID_Desktop;
    wchar_t* path = nullptr;
    // Without creating the folder: a missing one gives "", and the link then fails.
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &path);
    std::string utf8;
    if (SUCCEEDED(result) && path != nullptr) utf8 = Utf8FromWide(path);
    CoTaskMemFree(path);
    return utf8;
}

namespace {

// COM for this thread for as long as the object lives; a thread that had it already keeps it.
class ComScope {
  public:
    ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

  private:
    HRESULT result_;
};

template <typename Interface>
class ComPointer {
  public:
    ComPointer() = default;
    ~ComPointer() {
        if (pointer_) pointer_->Release();
    }
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    void** Out() { return reinterpret_cast<void**>(&pointer_); }

  private:
    Interface* pointer_ = nullptr;
};

}  // namespace

bool WriteShellLink(const std::string& linkPath, const std::string& target) {
    const std::wstring wideLink = WideFromUtf8(linkPath);
    const std::wstring wideTarget = WideFromUtf8(target);
    if (wideLink.empty() || wideTarget.empty()) return false;
    const ComScope com;
    ComPointer<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.Out())))
        return false;
    // The target alone: no arguments, so the link starts the editor with none.
    if (FAILED(link->SetPath(wideTarget.c_str()))) return false;
    ComPointer<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.Out()))) return false;
    // Saving replaces a link of that name.
    return SUCCEEDED(file->Save(wideLink.c_str(), TRUE));
}

namespace {

// The default value of the http handler's command key, "" when it is missing or not a string.
std::wstring HttpHandlerCommand() {
    constexpr const wchar_t* kKey = L"SOFTWARE\\Classes\\http\\shell\\open\\command";
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, nullptr, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
            ERROR_SUCCESS ||
        size == 0)
        return {};
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = DWORD(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kKey, nullptr, RRF_RT_REG_SZ, nullptr, value.data(),
                     &size) != ERROR_SUCCESS)
        return {};
    value.resize(size / sizeof(wchar_t));
    return value;  // its terminating zero included: BrowserCommandLine stops there
}

}  // namespace

void OpenWebPage(const std::string& address) {
    // The command is built on the UTF-8 form of the handler, whose quotes and spaces are the same
    // bytes; the limit of the command line then counts UTF-8 bytes.
    const std::optional<std::string> line =
        BrowserCommandLine(Utf8FromWide(HttpHandlerCommand()), address);
    // Only a quoted program path is started, and it is named to CreateProcessW on its own: an
    // unquoted path with spaces would let the system guess where the program name ends.
    if (!line || line->front() != '"') return;
    const std::wstring application = WideFromUtf8(line->substr(1, line->find('"', 1) - 1));
    std::wstring commandLine = WideFromUtf8(*line);  // CreateProcessW may write into it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_SEPARATE_WOW_VDM | NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

}  // namespace quenra::platform

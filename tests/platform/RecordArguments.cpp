// A stand-in web browser for the Windows platform tests: it writes the command line it was
// started with, in UTF-8 and ended by a line break, to its own path with ".args" added.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();  // the terminating zero
    return bytes;
}

}  // namespace

int main() {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), DWORD(self.size())));
    const std::string line = Utf8(GetCommandLineW()) + "\n";
    // Written under another name first and then renamed, so the test never reads half a line.
    const std::wstring partial = self + L".partial";
    const HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const bool ok = WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr) &&
                    written == line.size();
    CloseHandle(file);
    if (!ok) return 1;
    return MoveFileExW(partial.c_str(), (self + L".args").c_str(), MOVEFILE_REPLACE_EXISTING) ? 0
                                                                                              : 1;
}

// A registry value set for the length of a test and put back afterwards (Windows only): the
// http handler's command that the web commands follow, and the user's shell folders that the
// link commands write into, pointed at what the test owns.  Under Wine the registry is the test
// run's own prefix.
#pragma once

#ifdef _WIN32

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>

namespace quenra::test {

class ScopedRegistryValue {
  public:
    // `name` nullptr: the key's default value.
    ScopedRegistryValue(HKEY root, const wchar_t* key, const wchar_t* name,
                        const std::wstring& value, DWORD type = REG_SZ)
        : name_(name ? std::optional<std::wstring>(name) : std::nullopt) {
        if (RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_,
                            nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        DWORD savedType = 0;
        DWORD size = 0;
        if (RegQueryValueExW(key_, Name(), nullptr, &savedType, nullptr, &size) == ERROR_SUCCESS) {
            saved_.emplace(size / sizeof(wchar_t) + 1, L'\0');
            savedType_ = savedType;
            RegQueryValueExW(key_, Name(), nullptr, nullptr,
                             reinterpret_cast<BYTE*>(saved_->data()), &size);
            saved_->resize(size / sizeof(wchar_t));
        }
        set_ = Set(value, type);
    }
    ~ScopedRegistryValue() {
        if (key_ == nullptr) return;
        if (saved_)
            Set(*saved_, savedType_);
        else
            RegDeleteValueW(key_, Name());
        RegCloseKey(key_);
    }
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;
    bool IsSet() const { return set_; }

  private:
    const wchar_t* Name() const { return name_ ? name_->c_str() : nullptr; }
    // `value` may hold its terminating zero already; one more does no harm.
    bool Set(const std::wstring& value, DWORD type) {
        return RegSetValueExW(key_, Name(), 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                              DWORD((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    }

    std::optional<std::wstring> name_;
    HKEY key_ = nullptr;
    std::optional<std::wstring> saved_;
    DWORD savedType_ = REG_SZ;
    bool set_ = false;
};

// The http handler's command, which the editor's web commands start.
inline constexpr const wchar_t* kHttpCommandKey = L"SOFTWARE\\Classes\\http\\shell\\open\\command";
// The user's shell folders by name ("Programs", "Desktop").
inline constexpr const wchar_t* kUserShellFoldersKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

}  // namespace quenra::test

#endif

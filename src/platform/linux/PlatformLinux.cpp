// Linux implementation of the operating-system services.
#include <unistd.h>

#include <array>

#include "platform/Platform.h"

namespace quenra::platform {

OsVersion QueryOsVersion() {
    return {};
}  // neither Windows family

void UseThaiDictionaryBesideExecutable() {}

std::vector<FontStandIns> FontSubstitutes() {
    return {};
}

std::string ExecutablePath() {
    std::array<char, 4096> buf{};
    // readlink adds no terminating zero, so the count it returns is what sets the length of the
    // string below.
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    return std::string(buf.data(), std::size_t(n));
}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // With argc 0, argv + 1 would lie past argv + argc; with argc 3, the result holds argv[1] and
    // argv[2].
    if (argc <= 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace quenra::platform

// Browser command line from the registered http handler.
#include "platform/BrowserCommand.h"

namespace quenra::platform {

std::optional<std::string> BrowserCommandLine(std::string_view handlerCommand,
                                              std::string_view address) {
    if (const std::size_t zero = handlerCommand.find('\0'); zero != std::string_view::npos)
        handlerCommand = handlerCommand.substr(0, zero);
    // The handler is copied into the buffer whole or not at all.
    if (handlerCommand.empty() || handlerCommand.size() >= kBrowserCommandCapacity)
        return std::nullopt;
    if (address.empty()) return std::nullopt;
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == ' ' || u < 0x20 || u == 0x7F) return std::nullopt;
    }
    const std::size_t quote = handlerCommand.find('"', 1);
    if (quote == std::string_view::npos) return std::nullopt;
    std::string line(handlerCommand.substr(0, quote + 1));
    line += ' ';
    line += address;
    if (line.size() >= kBrowserCommandCapacity) return std::nullopt;
    return line;
}

}  // namespace quenra::platform

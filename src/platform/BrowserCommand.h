// The command line that opens a web page with the system's http handler, built from the
// handler's registered command.  Pure and bounds-checked, so that it is tested on every platform.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quenra::platform {

// Room for the command line, its terminating zero included.
inline constexpr std::size_t kBrowserCommandCapacity = 512;

// Keeps the handler command up to and including its first double quote after the first byte
// (for the usual `"C:\path\browser.exe" -options "%1"` that is the quoted program path), then a
// space and the address.  Nothing is built when the handler is empty, holds no such quote, or
// does not fit the buffer with the address, or when the address is empty or holds a character
// that could end it early (a quote, a space or a control character).  The handler counts up to
// its first zero byte, as the registry's string does.
std::optional<std::string> BrowserCommandLine(std::string_view handlerCommand,
                                              std::string_view address);

}  // namespace quenra::platform

/*
 * Parses a line and optional column by moving one index left to right through the text, each step
 * starting where the last stopped. Zero is accepted here and left to ClampLineRequest.
 */
#include "editing/LineRequest.h"

#include <limits>

namespace quenra {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A whole number at `at`, which moves past it; none when no digit is there.
std::optional<std::int64_t> Number(std::string_view text, std::size_t& at) {
    // Below this bound, value * 10 + 9 still fits in 64 bits. From it on, further digits are
    // consumed but no longer change the value.
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    std::size_t digits = 0;
    std::int64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (value < kLargest) value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
}

}  // namespace

std::optional<LineRequest> ParseLineRequest(std::string_view text) {
    std::size_t at = 0;
    SkipBlanks(text, at);
    const std::optional<std::int64_t> line = Number(text, at);
    if (!line) return std::nullopt;
    LineRequest request{*line, std::nullopt};
    SkipBlanks(text, at);
    if (at < text.size() && (text[at] == ':' || text[at] == ',')) {
        ++at;
        SkipBlanks(text, at);
    }
    // A separator with nothing after it, as in "300:", still gives the line alone.
    if (at < text.size()) {
        request.column = Number(text, at);
        if (!request.column) return std::nullopt;
        SkipBlanks(text, at);
    }
    // Leftover text such as the 7 in "300:5 7" rejects the whole request.
    if (at != text.size()) return std::nullopt;
    return request;
}

}  // namespace quenra

// What the go-to-line command was asked for: a line, and perhaps a column, both counted from 1
// as the status bar shows them ("300", "300:5", "300,5" or "300 5").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quenra {

struct LineRequest {
    std::int64_t line = 1;
    std::optional<std::int64_t> column;
    bool operator==(const LineRequest&) const = default;
};

// None for anything but one or two whole numbers (blanks around them allowed).  Numbers too
// large to hold are taken as the largest, so that they clamp like any other number past the end.
std::optional<LineRequest> ParseLineRequest(std::string_view text);

// The request brought within a text of `lines` lines (at least 1), the column within a line of
// `columns(line)` characters: line and column zero-based, and whether anything had to be moved.
struct LineTarget {
    std::int64_t line = 0;
    std::int64_t column = 0;
    bool clamped = false;
    bool operator==(const LineTarget&) const = default;
};
template <typename Columns>
LineTarget ClampLineRequest(const LineRequest& request, std::int64_t lines, Columns columns) {
    LineTarget target;
    const std::int64_t last = lines < 1 ? 0 : lines - 1;
    target.line = request.line - 1;
    if (target.line < 0 || target.line > last) {
        target.line = target.line < 0 ? 0 : last;
        target.clamped = true;
    }
    if (request.column) {
        const std::int64_t width = columns(target.line);
        target.column = *request.column - 1;
        if (target.column < 0 || target.column > width) {
            target.column = target.column < 0 ? 0 : width;
            target.clamped = true;
        }
    }
    return target;
}

}  // namespace quenra

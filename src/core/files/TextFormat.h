// How a text is laid out in its file: the encoding, whether a byte-order mark starts it, and
// which line ends it uses.  Opening records it, and a save over the same file writes it back.
#pragma once

#include <string_view>

#include "encoding/SaveEncoding.h"

namespace quenra {

// Values are stable: they are stored as plain integers.
enum class LineEnds : int { CrLf = 0, Lf = 1, Cr = 2 };

inline constexpr int kLineEndsCount = 3;

struct TextFormat {
    SaveEncoding encoding = UTF8;
    bool mark = false;  // only for encodings that have one (UTF-8, UTF-16)
    LineEnds lineEnds = LineEnds::CrLf;
    bool operator==(const TextFormat&) const = default;
};

// The status-bar name of a file in `encoding`, with or without its mark: "UTF-8 nonBOM",
// "UTF-8 BOM", "SJIS", "EUC", "UTF16 BOM LE", "UTF16 nonBOM LE", "UTF16 BOM BE",
// "UTF16 nonBOM BE" or "TIS-620".
std::string_view StatusTextOf(SaveEncoding encoding, bool mark);

}  // namespace quenra

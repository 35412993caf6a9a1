// How big a file's text becomes in the editor, known before the text is read: its lines and its
// UTF-16 units, counted over the raw bytes far faster than decoding, and what the editor would
// make of them: whether a document may hold them at all, and the memory it would take.
//
//     std::optional<TextSize> size = MeasureTextFile(openedFile, &progress);  // files/Loading.h
//     if (!size) { /* cancelled */ }
//     switch (JudgeTextSize(*size, {}, AvailableMemory())) { ... }
//
// The counts are what decoding would give for well-formed text; malformed bytes move them a
// little (a broken sequence may become more or fewer replacement characters), which the
// estimate can bear.  The loaders themselves stop at the position limit as well, so a count
// that came out low still never lets a document pass it.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string_view>

#include "editing/WorkProgress.h"
#include "encoding/SaveEncoding.h"

namespace quenra {

// A text as a document holds it: every line break is one unit, and a text of n breaks has
// n + 1 lines (an empty text has one).
struct TextSize {
    std::int64_t bytes = 0;
    std::int64_t units = 0;
    std::int64_t lines = 1;
};

// A document position is an int; the text stays a megabyte-wide margin below where it would
// overflow, since every edit and the layout add positions of their own.
inline constexpr std::int64_t kMaxDocumentUnits = (std::int64_t(1) << 31) - (std::int64_t(1) << 20);

// What a plain-text document costs in memory, measured by bench/LoadingBench.cpp
// (BM_LoadPeakMemory_*: the peak resident size of a fresh process that opened a file with the
// open command): per line (a block with its layout and format entries, some 445 bytes for empty
// lines), per UTF-16 unit (2.1 to 2.4 bytes for 1000-character lines and for Thai text, rounded
// up), and the windows themselves (35 MB for the process with no file).
inline constexpr std::int64_t kMemoryPerLine = 445;
inline constexpr std::int64_t kMemoryPerUnit = 3;
inline constexpr std::int64_t kMemoryFixed = std::int64_t(35) << 20;

// The memory a document of `size` is expected to take.
std::int64_t EstimatedMemory(const TextSize& size);

enum class SizeVerdict {
    Fine,
    AskFirst,     // would take more than half of the memory the machine has free
    TooLong,      // more units than a document may hold
    TooMuchMemory,  // would take more memory than the machine has free
};

struct SizeJudgement {
    SizeVerdict verdict = SizeVerdict::Fine;
    std::int64_t units = 0;   // of the text there would be, `already` included
    std::int64_t memory = 0;  // what the added text would take
};

// Judges adding `added` to a text of `already` (nothing, for opening) on a machine with
// `available` bytes of memory free (negative when unknown: the memory is then not judged), for a
// document that holds at most `maxUnits`.
SizeJudgement JudgeTextSize(const TextSize& added, const TextSize& already, std::int64_t available,
                            std::int64_t maxUnits = kMaxDocumentUnits);

// What `text` becomes when written into a document (by the rule of editing/WrittenText.h): CR
// units are left out, and LF and U+2029 each start a new line.  `bytes` is left 0.
TextSize MeasureText(std::u16string_view text);

// Counts the lines and units of the bytes from where `in` stands to its end, as read in
// `encoding`; `total` is how many there are, for `progress` (0 when unknown).  Stops early once
// the units pass `stopAfterUnits`; nullopt on a read error or when `progress` asked to stop.
// An opened file is measured with MeasureTextFile (files/Loading.h), which puts it back after.
std::optional<TextSize> MeasureTextStream(std::istream& in, std::int64_t total,
                                          SaveEncoding encoding, WorkProgress* progress = nullptr,
                                          std::int64_t stopAfterUnits = INT64_MAX);

}  // namespace quenra

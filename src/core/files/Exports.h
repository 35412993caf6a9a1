// The two Unicode-number exports of the whole text, in pure ASCII with CR LF line ends:
//   - an HTML page in which every character from U+0020 up is a decimal character reference
//     (a character outside the Basic Multilingual Plane is one reference to its code point, an
//     unpaired surrogate the reference to U+FFFD), while tab and the CR LF of line breaks pass
//     through as control bytes;
//   - a C array initialiser with one hexadecimal value per UTF-16 unit.
// Both read the text piece by piece as saving does and write exactly the text's own breaks.
#pragma once

#include <string_view>

#include "editing/TextControl.h"
#include "files/ByteSink.h"
#include "files/Saving.h"

namespace quenra {

// The name of the encoding an export is written in.
inline constexpr std::string_view kExportStatusText = "UTF-8 nonBOM";

// `progress` is told and may stop the export as it does a save (SaveText): the outcome is then
// Cancelled and the sink holds an incomplete export.
WriteOutcome ExportHtmlReferences(TextControl& control, ByteSink& sink,
                                  WorkProgress* progress = nullptr);
WriteOutcome ExportCArray(TextControl& control, ByteSink& sink, WorkProgress* progress = nullptr);

}  // namespace quenra

// The one program-wide record of the encoding in which the text is saved.
#pragma once

namespace quenra {

// Values are the indices of the save window's "Output Character Code" items "UTF8", "SJIS",
// "EUC", and the stored integer of the process-wide `TextEncoding` variable.
enum TextEncoding : int { UTF8 = 0, SJIS = 1, EUC = 2 };

}  // namespace quenra

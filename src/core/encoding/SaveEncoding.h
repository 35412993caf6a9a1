// The encodings a text is saved in.
#pragma once

namespace quenra {

// Values are the indices of the save window's "Output Character Code" items "UTF8", "SJIS",
// "EUC", which the window stores as plain integers.
enum SaveEncoding : int { UTF8 = 0, SJIS = 1, EUC = 2 };

}  // namespace quenra

// The encodings a text is saved in.
#pragma once

namespace quenra {

// Values are stable: they are stored as plain integers and index the encodings offered for a
// save in this order.
enum SaveEncoding : int { UTF8 = 0, SJIS = 1, EUC = 2 };

}  // namespace quenra

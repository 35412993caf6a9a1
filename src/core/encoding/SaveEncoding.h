// The encodings a text is read and saved in.
#pragma once

namespace quenra {

// Values are stable: they are stored as plain integers and index the encodings offered for a
// save in this order (the save window lists UTF8, SJIS and EUC first).
enum SaveEncoding : int {
    UTF8 = 0,
    SJIS = 1,
    EUC = 2,
    UTF16LE = 3,
    UTF16BE = 4,
    TIS620 = 5,
    ISO2022JP = 6,
};

inline constexpr int kSaveEncodingCount = 7;

constexpr bool IsSaveEncoding(int value) {
    return value >= 0 && value < kSaveEncodingCount;
}

}  // namespace quenra

// The byte classes of the multi-byte encodings, in one place for the detectors, the decoders
// and the scanners that cut pieces at character boundaries.
#pragma once

namespace quenra {

// UTF-8 continuation byte 0x80-0xBF.
constexpr bool IsUtf8Continuation(unsigned b) {
    return (b & 0xC0) == 0x80;
}

// Shift_JIS lead byte 0x81-0x9F or 0xE0-0xFC (flipping bit 5 maps both onto 0xA1-0xDC).
constexpr bool IsShiftJisLead(unsigned b) {
    return ((b ^ 0x20) - 0xA1) < 0x3C;
}
// Shift_JIS second byte 0x40-0xFC except 0x7F.
constexpr bool IsShiftJisTrail(unsigned b) {
    return b - 0x40 < 0xBD && b != 0x7F;
}
// Shift_JIS single-byte half-width katakana 0xA1-0xDF.
constexpr bool IsShiftJisKatakana(unsigned b) {
    return b - 0xA1 < 0x3F;
}

// EUC-JP byte of a JIS X 0208 or JIS X 0212 cell, 0xA1-0xFE.
constexpr bool IsEucJpByte(unsigned b) {
    return b - 0xA1 < 0x5E;
}
// EUC-JP single shift 2 (half-width katakana 0x8E 0xA1-0xDF) and 3 (JIS X 0212, 0x8F a b).
inline constexpr unsigned kEucJpSs2 = 0x8E;
inline constexpr unsigned kEucJpSs3 = 0x8F;
constexpr bool IsEucJpKatakanaTrail(unsigned b) {
    return b - 0xA1 < 0x3F;
}

}  // namespace quenra

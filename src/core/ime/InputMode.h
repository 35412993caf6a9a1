// The built-in input method's mode, shared by the main window and the find window.
#pragma once

namespace quenra {

enum InputModeKind : int { nonIME = 0, RomaIME = 1, DirectIME = 2 };

// Keyboard variant that direct input reads: the characters a Japanese (JIS) or a US keyboard
// delivers for the keys of the Thai Kedmanee layout.
enum DirectLayout : int { JapaneseLayout = 0, UsLayout = 1 };

// A stored mode outside 0..2 is taken as nonIME.
constexpr InputModeKind ClampInputMode(long long stored) {
    return (stored < nonIME || stored > DirectIME) ? nonIME : static_cast<InputModeKind>(stored);
}

// Key characters that the key handlers see.  A key is one 8-bit character; 0 means the control
// does nothing with it.
inline constexpr char kKeyNone = 0;
inline constexpr char kKeyBackspace = 0x08;
inline constexpr char kKeyLineFeed = 0x0A;
inline constexpr char kKeyEnter = 0x0D;
inline constexpr char kKeySpace = 0x20;
// Stands for a typed character outside ASCII: it matches no table entry.
inline constexpr char kKeyOther = static_cast<char>(0x80);

}  // namespace quenra

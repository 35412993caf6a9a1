// The system clipboard as Unicode text, shared by the main window and the find window.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quenra {

// Puts `text` (CR LF or LF breaks) on the clipboard.
void CopyToClipboard(std::u16string_view text);

// The clipboard's text as a paste inserts it: CR units left out, cut at the first NUL; nothing
// when it holds no text or only an empty one.
std::optional<std::u16string> ClipboardTextForPaste();

}  // namespace quenra

// Commands that rewrite a text control's selection as HTML in place.  Each
// reads the selection, builds the new text and writes it back selected.  Nothing is escaped:
// the user selects text that is meant to become markup.
#pragma once

#include <string>
#include <string_view>

#include "editing/TextControl.h"
#include "editing/TextRoom.h"

namespace quenra {

// Scheme of the companion dictionary's links; the selected word follows it as the target.
inline constexpr std::u16string_view kOstrelinLinkScheme = u"link://";

// <a href="link://s">s</a>, the selection used twice as it reads.
std::u16string OstrelinLink(std::u16string_view selected);

// Every line break (CR LF or lone LF) becomes "<br>" and one LF; lone CR units go.
std::u16string BreaksToBr(std::u16string_view text);

// "<html>" + the text with its breaks converted + LF + "</html>".
std::u16string TextToHtml(std::u16string_view selected);

// "SelectedArea to OstrelinLink", "SelectedArea CR to <BR>", "SelectedArea TEXT to HTML" on the
// main surface.  A rewrite that gives back the selection as it was writes nothing, so that the
// text's edit history, and with it whether it counts as changed, stays as it was.  The longer
// text is written only when `room` (if any) has room for it.
void SelectedAreaToOstrelinLink(TextControl& control, TextRoom* room = nullptr);
void SelectedAreaCrToBr(TextControl& control, TextRoom* room = nullptr);
void SelectedAreaTextToHtml(TextControl& control, TextRoom* room = nullptr);

}  // namespace quenra

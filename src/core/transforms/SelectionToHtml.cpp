// Selection to HTML.  The line-break conversion is done in one left-to-right pass: a replacement
// that contains the text it replaces ("\n" -> "<br>\n") is never searched again, so no stand-in
// marker is needed, and a selection can hold any text, marker-like or not, and keep it.
#include "transforms/SelectionToHtml.h"

#include "search/ReplaceText.h"

namespace quenra {

std::u16string OstrelinLink(std::u16string_view selected) {
    std::u16string out;
    out.reserve(2 * selected.size() + 32);
    out += u"<a href=\"";
    out += kOstrelinLinkScheme;
    out += selected;
    out += u"\">";
    out += selected;
    out += u"</a>";
    return out;
}

std::u16string BreaksToBr(std::u16string_view text) {
    std::u16string w(text);
    std::erase(w, u'\r');
    return ReplaceEvery(w, u"\n", u"<br>\n").text;
}

std::u16string TextToHtml(std::u16string_view selected) {
    std::u16string w = u"<html>";
    w += selected;
    w = BreaksToBr(w);
    w += u"\n</html>";  // this last break stays as it is
    return w;
}

namespace {

// Writes the new text over the selection, leaving it selected.  Only "CR to <BR>" on a selection
// without breaks can give back the same text; the selection then stays as it is, unwritten.
void Rewrite(TextControl& control, const std::u16string& selected, const std::u16string& rewritten,
             TextRoom* room) {
    if (rewritten == selected) return;
    if (room &&
        !room->MayAdd(TextAddition::Rewrite, MeasureText(rewritten), MeasureText(selected).units))
        return;
    control.SetSelText(rewritten);
}

}  // namespace

void SelectedAreaToOstrelinLink(TextControl& control, TextRoom* room) {
    const std::u16string selected = control.SelText();
    Rewrite(control, selected, OstrelinLink(selected), room);
}

void SelectedAreaCrToBr(TextControl& control, TextRoom* room) {
    const std::u16string selected = control.SelText();
    Rewrite(control, selected, BreaksToBr(selected), room);
}

void SelectedAreaTextToHtml(TextControl& control, TextRoom* room) {
    const std::u16string selected = control.SelText();
    Rewrite(control, selected, TextToHtml(selected), room);
}

}  // namespace quenra

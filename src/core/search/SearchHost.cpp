// Texts the search engine writes into the main window's displays.
#include "search/SearchHost.h"

#include <string>

namespace quenra {

namespace {

void AppendDecimal(std::u16string& out, Position value) {
    const std::string digits = std::to_string(value);
    out.append(digits.begin(), digits.end());
}

}  // namespace

std::u16string LineColText(CaretLineCol caret) {
    std::u16string text = u"Line:";
    AppendDecimal(text, caret.line + 1);
    text += u"  Col:";
    AppendDecimal(text, caret.column + 1);
    return text;
}

}  // namespace quenra

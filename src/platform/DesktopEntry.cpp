// Desktop entry text of the editor's launcher.
#include "platform/DesktopEntry.h"

namespace quenra::platform {

std::string QuoteDesktopExecArgument(std::string_view argument) {
    // First the quoting rule of the Exec key...
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // ...then the escapes of a string value, which a reader undoes before the quoting rule.
    std::string out;
    for (const char c : quoted) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '%':
                out += "%%";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string DesktopEntryText(std::string_view executablePath) {
    std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Version=1.0\n"
        "Name=Quenra Thai Editor\n"
        "GenericName=Text Editor\n"
        "Comment=Write Thai with the built-in romanized and direct input methods\n"
        "Exec=";
    text += QuoteDesktopExecArgument(executablePath);
    text +=
        "\n"
        "Icon=quenraeditth\n"
        "Terminal=false\n"
        "Categories=Utility;TextEditor;\n";
    return text;
}

}  // namespace quenra::platform

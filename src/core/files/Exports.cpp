// The HTML and C exports.  Every line break they write is CR LF, in their own fixed text and
// for a line feed of the text alike; the literals here are the bytes that reach the file.
#include "files/Exports.h"

#include <charconv>
#include <string>

#include "encoding/Unicode.h"
#include "files/TextPieces.h"

namespace quenra {

namespace {

constexpr std::string_view kHtmlHeader = "<html>\r\n<body>\r\n";
constexpr std::string_view kHtmlTrailer = "\r\n</body>\r\n</html>";
constexpr std::string_view kCHeader = "  wchar_t unicodestr[]={\r\n    ";
constexpr std::string_view kCLineWrap = "\r\n    ";
constexpr std::string_view kCTrailer = "0\r\n  };";
constexpr int kCValuesPerLine = 10;

void AppendNumber(std::string& out, std::uint32_t value, int base) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    out.append(digits, end);
}

void AppendHtmlUnit(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x20) {
        // A control unit passes as it is, except that LF is written as CR LF.
        if (codePoint == '\n') out += '\r';
        out += static_cast<char>(codePoint);
        return;
    }
    out += "&#";
    AppendNumber(out, codePoint, 10);
    out += ';';
}

}  // namespace

WriteOutcome ExportHtmlReferences(TextControl& control, ByteSink& sink, WorkProgress* progress) {
    if (!sink.Write(kHtmlHeader)) return WriteOutcome::WriteFailed;
    std::string out;
    PieceProgress pieces(control, progress);
    const bool written = ReadTextInPieces(control, [&](std::u16string_view piece) {
        if (!pieces.GoOn(piece)) return false;
        out.clear();
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char16_t u = piece[i];
            std::uint32_t codePoint = u;
            if (IsHighSurrogate(u) && i + 1 < piece.size() && IsLowSurrogate(piece[i + 1])) {
                codePoint = CombineSurrogates(u, piece[i + 1]);
                ++i;
            } else if (IsSurrogate(u)) {
                codePoint = kReplacementCharacter;
            }
            AppendHtmlUnit(out, codePoint);
        }
        return sink.Write(out);
    });
    if (pieces.Stopped()) return WriteOutcome::Cancelled;
    if (!written || !sink.Write(kHtmlTrailer)) return WriteOutcome::WriteFailed;
    return WriteOutcome::Written;
}

WriteOutcome ExportCArray(TextControl& control, ByteSink& sink, WorkProgress* progress) {
    if (!sink.Write(kCHeader)) return WriteOutcome::WriteFailed;
    std::string out;
    PieceProgress pieces(control, progress);
    const bool written = ReadTextInPieces(control, [&](std::u16string_view piece) {
        if (!pieces.GoOn(piece)) return false;
        out.clear();
        // The count of values on an output line starts again with every piece read from the
        // text, so a line at a seam may hold fewer than ten values.
        int onLine = 0;
        for (const char16_t u : piece) {
            out += "0x";
            AppendNumber(out, u, 16);
            out += ',';
            if (++onLine == kCValuesPerLine) {
                out += kCLineWrap;
                onLine = 0;
            }
        }
        return sink.Write(out);
    });
    if (pieces.Stopped()) return WriteOutcome::Cancelled;
    if (!written || !sink.Write(kCTrailer)) return WriteOutcome::WriteFailed;
    return WriteOutcome::Written;
}

}  // namespace quenra

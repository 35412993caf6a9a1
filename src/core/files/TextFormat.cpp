#include "files/TextFormat.h"

#include "encoding/Codecs.h"

namespace quenra {

std::string_view StatusTextOf(SaveEncoding encoding, bool mark) {
    mark = mark && !CodecOf(encoding).mark.empty();
    switch (encoding) {
        case SJIS:
            return "SJIS";
        case EUC:
            return "EUC";
        case UTF16LE:
            return mark ? "UTF16 BOM LE" : "UTF16 nonBOM LE";
        case UTF16BE:
            return mark ? "UTF16 BOM BE" : "UTF16 nonBOM BE";
        case TIS620:
            return "TIS-620";
        default:
            return mark ? "UTF-8 BOM" : "UTF-8 nonBOM";
    }
}

std::u16string_view LineBreakUnits(LineEnds ends) {
    switch (ends) {
        case LineEnds::Lf:
            return u"\n";
        case LineEnds::Cr:
            return u"\r";
        default:
            return u"\r\n";
    }
}

}  // namespace quenra

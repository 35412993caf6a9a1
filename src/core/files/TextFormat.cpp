/*
 * Maps the parts of a text format to the status name and line-break characters they stand for.
 */
#include "files/TextFormat.h"

#include "encoding/Codecs.h"

namespace quenra {

std::string_view StatusTextOf(SaveEncoding encoding, bool mark) {
    const Codec& codec = CodecOf(encoding);
    return mark ? codec.statusTextWithMark : codec.statusText;
}

std::u16string_view LineBreakUnits(LineEnds ends) {
    switch (ends) {
        case LineEnds::Lf:
            return u"\n";
        case LineEnds::Cr:
            return u"\r";
        // Out-of-range stored values also end up as CR LF.
        default:
            return u"\r\n";
    }
}

}  // namespace quenra

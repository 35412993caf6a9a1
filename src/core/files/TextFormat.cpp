/*
 * Takes status-bar names from the encoding's codec; none are spelled here.
 */
#include "files/TextFormat.h"

#include "encoding/Codecs.h"

namespace quenra {

std::string_view StatusTextOf(SaveEncoding encoding, bool mark) {
    return CodecOf(encoding).StatusText(mark);
}

}  // namespace quenra

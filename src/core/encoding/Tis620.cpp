#include "encoding/Tis620.h"

#include <stdexcept>

namespace quenra {

std::size_t Tis620ToUtf16(std::string_view in, std::span<char16_t> out) {
    if (out.size() < in.size()) throw std::length_error("Tis620ToUtf16: output buffer too small");
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = Tis620Unit(static_cast<unsigned char>(in[i]));
    return in.size();
}

std::u16string Tis620ToUtf16(std::string_view in) {
    std::u16string out(in.size(), u'\0');
    Tis620ToUtf16(in, out);
    return out;
}

}  // namespace quenra

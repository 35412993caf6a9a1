// Finding a string of UTF-16 units in a long text, the search under Replace All and the
// selection transforms.
#pragma once

#include <cstddef>
#include <string_view>

namespace quenra {

// The first occurrence of `needle` in `text` at or after `from`, or npos; an empty needle is
// never found.  What std::u16string_view::find gives, several times faster on long texts.
std::size_t FindUnits(std::u16string_view text, std::u16string_view needle, std::size_t from);

}  // namespace quenra

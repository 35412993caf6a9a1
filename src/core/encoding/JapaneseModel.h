// A model of Japanese text that tells a Shift_JIS sample from an EUC-JP one when both byte
// structures fit.  Each reading of the sample is priced character by character: the cost of a
// character is -log2 of its share among the non-ASCII characters of ordinary Japanese text (in
// quarter bits), so hiragana, katakana, common punctuation and frequent kanji are cheap, rare
// kanji, symbols, the NEC and IBM rows, JIS X 0212 and undefined cells dear.  Half-width
// katakana cost little inside a run of them and much when a run starts, more again where one
// touches a full-width character.  ASCII costs nothing in either reading.
#pragma once

#include <cstdint>
#include <string_view>

namespace quenra {

// The cost of the sample read as Shift_JIS and as EUC-JP.  A multi-byte character cut off by the
// end of the sample costs as the cheapest character it could be; a byte that cannot start a
// character costs as an undefined cell and is passed over.
std::int64_t ShiftJisReadingCost(std::string_view sample);
std::int64_t EucJpReadingCost(std::string_view sample);

// The cost of one JIS X 0208 cell (row and cell from 1 to 94).
int JisCellCost(int row, int cell);

}  // namespace quenra

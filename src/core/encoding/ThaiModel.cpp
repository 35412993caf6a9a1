/*
 * Judges whether a byte sample is Thai text in TIS-620. ReadAsThai turns each byte into a symbol
 * through SymbolOf, looks up the cost of each symbol after the one before it in the generated
 * table, and gathers the figures in a ThaiReading. ReadsAsThai then holds that reading against
 * fixed limits. No state is kept between calls.
 */
#include "encoding/ThaiModel.h"

#include "encoding/Tis620.h"
#include "ime/SequenceCheck.h"

namespace quenra {

namespace {

#include "encoding/ThaiModelData.inc"

constexpr int kImpossible = -1;

bool IsThaiDigit(unsigned b) {
    return b >= 0xF0 && b <= 0xF9;
}

// The model's symbol of a byte, as the generator numbers them; kImpossible for a byte no Thai
// text holds.  `last` tells whether the byte ends the sample.
int SymbolOf(unsigned b, bool last) {
    // Must come before the IsTis620Thai branch, which also accepts these digits: 0xF0 would there
    // get -10 + 58 + 17 = 65, the symbol of 0xE6.
    if (IsThaiDigit(b)) return kThaiSymbolDigit;
    if (IsTis620Thai(static_cast<unsigned char>(b))) {
        if (b <= 0xDA) return static_cast<int>(b - 0xA1);
        if (b <= 0xEF) return static_cast<int>(b - 0xDF) + (0xDA - 0xA1 + 1);
        return static_cast<int>(b - 0xFA) + (0xDA - 0xA1 + 1) + (0xEF - 0xDF + 1);
    }
    switch (b) {
        case 0x80:
        case 0x85:
        case 0x91:
        case 0x92:
        case 0x93:
        case 0x94:
        case 0x95:
        case 0x96:
        case 0x97:
            return kThaiSymbolCp874Extra;
        case 0x0A:
        case 0x0D:
            return kThaiSymbolLineStart;
        case 0x09:
        case 0x20:
        case 0xA0:
            return kThaiSymbolBlank;
        case 0x0B:
        case 0x0C:
        case 0x1B:
            return kThaiSymbolPunctuation;
        case 0x1A:
            return last ? kThaiSymbolLineStart : kImpossible;
        default:
            break;
    }
    if (b >= 0x30 && b <= 0x39) return kThaiSymbolDigit;
    if ((b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A)) return kThaiSymbolLatin;
    if (b >= 0x21 && b <= 0x7E) return kThaiSymbolPunctuation;
    return kImpossible;
}

// ReadAsThai tells Thai by symbol < kThaiSymbolLatin, which needs 58 + 17 + 2 = 77 symbols, 0 to
// 76, below it.
static_assert(0xDA - 0xA1 + 1 + 0xEF - 0xDF + 1 + 2 == kThaiSymbolLatin,
              "the Thai symbols come first, in byte order");

// Above this average cost per Thai byte (quarter bits) a sample is no Thai text.
constexpr std::int64_t kMostCostPerThaiByte = 40;

}  // namespace

ThaiReading ReadAsThai(std::string_view sample) {
    ThaiReading reading;
    int previous = kThaiSymbolLineStart;
    char16_t previousUnit = 0;
    std::size_t run = 0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const unsigned b = static_cast<unsigned char>(sample[i]);
        const int symbol = SymbolOf(b, i + 1 == sample.size());
        if (symbol == kImpossible) {
            // Leaves before -1 can index the cost table.
            reading.impossible = true;
            return reading;
        }
        const bool thai = symbol < kThaiSymbolLatin;
        // The byte that follows a Thai one is charged too, though thaiBytes does not count it.
        if (thai || previous < kThaiSymbolLatin) reading.cost += kThaiPairCost[previous][symbol];
        const char16_t unit = Tis620Unit(static_cast<unsigned char>(b));
        run = thai ? run + 1 : 0;
        if (run > reading.longestRun) reading.longestRun = run;
        if (thai) {
            ++reading.thaiBytes;
            if (i > 0 && !SequenceAccepts(previousUnit, unit, SequenceCheckLevel::Basic))
                ++reading.misplaced;
        }
        previous = symbol;
        previousUnit = symbol == kThaiSymbolLineStart ? char16_t{0} : unit;
    }
    return reading;
}

bool ReadsAsThai(std::string_view sample) {
    return ReadsAsThai(ReadAsThai(sample));
}

bool ReadsAsThai(const ThaiReading& r) {
    // Requiring a run of three also refuses an empty sample, whose cost of 0 would pass below.
    // With 31 Thai bytes no misplaced one is allowed, with 32 one is.
    if (r.impossible || r.longestRun < 3 || r.misplaced * 32 > r.thaiBytes) return false;
    // Multiplying avoids a division: 10 Thai bytes may cost up to 400 quarter bits.
    return r.cost <= kMostCostPerThaiByte * static_cast<std::int64_t>(r.thaiBytes);
}

}  // namespace quenra

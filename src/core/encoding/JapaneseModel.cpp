#include "encoding/JapaneseModel.h"

#include <algorithm>

#include "encoding/ByteClasses.h"

namespace quenra {

namespace {

#include "encoding/JapaneseModelData.inc"

// The cost of a cell that no table holds (the generator's figure for rows 9-12, 14, 15).
const int kUndefinedCost = kJisCellCost[(9 - 1) * 94];

unsigned char At(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Prices the characters of one reading in order, with the half-width katakana runs.
class Pricer {
  public:
    void Ascii() { asciiSince_ = true; }
    void FullWidth(int cost) {
        total_ += cost;
        if (last_ == Kind::HalfWidth && !asciiSince_) total_ += kHalfWidthBesideFullWidthCost;
        Set(Kind::FullWidth);
    }
    // `b` is the Shift_JIS byte 0xA1-0xDF (the second byte of an EUC-JP pair).
    void HalfWidth(unsigned b) {
        total_ += last_ == Kind::HalfWidth ? kHalfWidthNextCost : kHalfWidthStartCost;
        total_ += kHalfWidthExtraCost[b - 0xA1];
        if (last_ == Kind::FullWidth && !asciiSince_) total_ += kHalfWidthBesideFullWidthCost;
        Set(Kind::HalfWidth);
    }
    void Invalid() {
        total_ += kUndefinedCost;
        Set(Kind::None);
    }
    std::int64_t Total() const { return total_; }

  private:
    enum class Kind { None, FullWidth, HalfWidth };
    void Set(Kind kind) {
        last_ = kind;
        asciiSince_ = false;
    }
    std::int64_t total_ = 0;
    Kind last_ = Kind::None;
    bool asciiSince_ = false;
};

// What a character cut off by the end of the sample costs: the cheapest character it could be.
int CheapestOfRow(int row) {
    int least = kUndefinedCost;
    for (int cell = 1; cell <= 94; ++cell) least = std::min(least, JisCellCost(row, cell));
    return least;
}

// The cost of a Shift_JIS double-byte code with a valid second byte.
int ShiftJisCodeCost(unsigned lead, unsigned trail) {
    if (lead >= 0xFA) return lead < 0xFC || trail <= 0x4B ? kIbmExtensionCost : kUndefinedCost;
    if (lead >= 0xF0) return kShiftJisUserDefinedCost;
    // Two JIS rows per lead byte: odd rows take 0x40-0x9E (skipping 0x7F), even rows 0x9F-0xFC.
    const int pair = static_cast<int>(lead) - (lead <= 0x9F ? 0x81 : 0xC1);
    const bool evenRow = trail >= 0x9F;
    const int row = 2 * pair + 1 + (evenRow ? 1 : 0);
    const int cell = evenRow ? static_cast<int>(trail) - 0x9E
                             : static_cast<int>(trail) - 0x3F - (trail > 0x7F ? 1 : 0);
    return JisCellCost(row, cell);
}

}  // namespace

int JisCellCost(int row, int cell) {
    if (row < 1 || row > 94 || cell < 1 || cell > 94) return kUndefinedCost;
    return kJisCellCost[(row - 1) * 94 + (cell - 1)];
}

std::int64_t ShiftJisReadingCost(std::string_view sample) {
    Pricer price;
    const std::size_t n = sample.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b = At(sample, i);
        if (b < 0x80) {
            price.Ascii();
            i += 1;
        } else if (IsShiftJisKatakana(b)) {
            price.HalfWidth(b);
            i += 1;
        } else if (IsShiftJisLead(b) && i + 1 == n) {
            // Cut by the end of the sample: the cheapest code of its two rows.
            if (b >= 0xF0) {
                price.FullWidth(b >= 0xFA ? kIbmExtensionCost : kShiftJisUserDefinedCost);
            } else {
                const int row = 2 * (static_cast<int>(b) - (b <= 0x9F ? 0x81 : 0xC1)) + 1;
                price.FullWidth(std::min(CheapestOfRow(row), CheapestOfRow(row + 1)));
            }
            i += 1;
        } else if (IsShiftJisLead(b) && IsShiftJisTrail(At(sample, i + 1))) {
            price.FullWidth(ShiftJisCodeCost(b, At(sample, i + 1)));
            i += 2;
        } else {
            price.Invalid();
            i += 1;
        }
    }
    return price.Total();
}

std::int64_t EucJpReadingCost(std::string_view sample) {
    Pricer price;
    const std::size_t n = sample.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b = At(sample, i);
        if (b < 0x80) {
            price.Ascii();
            i += 1;
            continue;
        }
        if (i + 1 == n || (b == kEucJpSs3 && i + 2 == n && IsEucJpByte(At(sample, i + 1)))) {
            // Cut by the end of the sample: the cheapest character it could be.
            if (b == kEucJpSs2) {
                price.HalfWidth(0xB1);  // the cheapest
            } else if (b == kEucJpSs3) {
                price.FullWidth(kJisX0212Cost);
            } else if (IsEucJpByte(b)) {
                price.FullWidth(CheapestOfRow(static_cast<int>(b) - 0xA0));
            } else {
                price.Invalid();
            }
            break;
        }
        if (IsEucJpByte(b) && i + 1 < n && IsEucJpByte(At(sample, i + 1))) {
            price.FullWidth(JisCellCost(static_cast<int>(b) - 0xA0,
                                        static_cast<int>(At(sample, i + 1)) - 0xA0));
            i += 2;
        } else if (b == kEucJpSs2 && i + 1 < n && IsEucJpKatakanaTrail(At(sample, i + 1))) {
            price.HalfWidth(At(sample, i + 1));
            i += 2;
        } else if (b == kEucJpSs3 && i + 2 < n && IsEucJpByte(At(sample, i + 1)) &&
                   IsEucJpByte(At(sample, i + 2))) {
            price.FullWidth(kJisX0212Cost);
            i += 3;
        } else {
            price.Invalid();
            i += 1;
        }
    }
    return price.Total();
}

}  // namespace quenra

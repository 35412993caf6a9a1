// Saving in pieces, and the check for characters an encoding would lose.
#include "files/Saving.h"

#include <algorithm>
#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "encoding/ShiftJisEucJp.h"
#include "encoding/Unicode.h"
#include "encoding/Utf.h"
#include "files/TextPieces.h"

namespace quenra {

namespace {

constexpr char16_t kWhiteSquare = 0x25A1;

// Units of the Basic Multilingual Plane that the encoding loses: saved and read back, they show
// the white square.  Built once by running every unit through the same conversions.
using UnitSet = std::bitset<0x10000>;

std::unique_ptr<UnitSet> BuildLostUnits(SaveEncoding encoding) {
    auto lost = std::make_unique<UnitSet>();
    char sjis[kShiftJisBytesPerUnit];
    char euc[kShiftJisBytesPerUnit * kEucJpBytesPerShiftJisByte];
    char16_t back[sizeof euc];
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (IsSurrogate(c)) {
            lost->set(c);
            continue;
        }
        const char16_t unit = static_cast<char16_t>(c);
        if (encoding == UTF8 || unit == kWhiteSquare) continue;
        const std::size_t n = Utf16ToShiftJis(std::u16string_view(&unit, 1), sjis);
        std::size_t units = 0;
        if (encoding == SJIS) {
            units = ShiftJisToUtf16(std::string_view(sjis, n), back);
        } else {
            const std::size_t m = ShiftJisToEucJp(std::string_view(sjis, n), euc);
            units = EucJpToUtf16(std::string_view(euc, m), back);
        }
        if (units == 1 && back[0] == kWhiteSquare) lost->set(c);
    }
    return lost;
}

const UnitSet& LostUnits(SaveEncoding encoding) {
    static const std::unique_ptr<UnitSet> utf8 = BuildLostUnits(UTF8);
    static const std::unique_ptr<UnitSet> sjis = BuildLostUnits(SJIS);
    static const std::unique_ptr<UnitSet> euc = BuildLostUnits(EUC);
    switch (encoding) {
        case SJIS:
            return *sjis;
        case EUC:
            return *euc;
        default:
            return *utf8;
    }
}

}  // namespace

bool IsEncodable(SaveEncoding encoding, char32_t character) {
    if (character > 0x10FFFF) return false;
    if (character >= 0x10000) return encoding == UTF8;
    return !LostUnits(encoding).test(character);
}

namespace {

// Counts what an encoding loses, piece after piece of the read form.
class UnencodableCounter {
  public:
    explicit UnencodableCounter(SaveEncoding encoding)
        : encoding_(encoding), lost_(LostUnits(encoding)) {}

    void Add(std::u16string_view piece) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const char16_t u = piece[i];
            if (u == u'\n') {
                ++line_;
                lineStart_ = position_ + Position(i) + 1;
                continue;
            }
            bool bad = false;
            std::size_t width = 1;
            if (IsHighSurrogate(u) && i + 1 < piece.size() && IsLowSurrogate(piece[i + 1])) {
                bad = encoding_ != UTF8;
                width = 2;
            } else {
                bad = lost_.test(u);
            }
            if (bad) {
                if (result_.count++ == 0) {
                    result_.firstPosition = position_ + Position(i);
                    result_.first = {line_, result_.firstPosition - lineStart_};
                }
            }
            i += width - 1;
        }
        position_ += Position(piece.size());
    }

    // A piece known to hold nothing lost: only its line breaks count.
    void Skip(std::u16string_view piece) {
        const std::size_t last = piece.rfind(u'\n');
        if (last != std::u16string_view::npos) {
            line_ += Position(std::count(piece.begin(), piece.end(), u'\n'));
            lineStart_ = position_ + Position(last) + 1;
        }
        position_ += Position(piece.size());
    }

    const UnencodableCharacters& Result() const { return result_; }

  private:
    SaveEncoding encoding_;
    const UnitSet& lost_;
    UnencodableCharacters result_;
    Position position_ = 0;  // of the start of the next piece
    Position line_ = 0;
    Position lineStart_ = 0;
};

// The bytes a character lost in Shift_JIS or UTF-8 is written as.
std::string_view FallbackBytes(SaveEncoding encoding) {
    return encoding == SJIS ? "\x81\xA0" : "\xEF\xBF\xBD";
}

}  // namespace

WriteOutcome SaveText(TextControl& control, SaveEncoding encoding, ByteSink& sink,
                      UnencodableCharacters* lost) {
    std::optional<UnencodableCounter> counter;
    if (lost != nullptr) counter.emplace(encoding);
    std::string bytes;
    std::string euc;
    const bool written = ReadTextInPieces(control, [&](std::u16string_view piece) {
        std::string_view out;
        switch (encoding) {
            case SJIS:
                bytes.resize(piece.size() * kShiftJisBytesPerUnit);
                out = std::string_view(bytes.data(), Utf16ToShiftJis(piece, bytes));
                break;
            case EUC: {
                bytes.resize(piece.size() * kShiftJisBytesPerUnit);
                const std::string_view sjis(bytes.data(), Utf16ToShiftJis(piece, bytes));
                euc.resize(sjis.size() * kEucJpBytesPerShiftJisByte);
                out = std::string_view(euc.data(), ShiftJisToEucJp(sjis, euc));
                break;
            }
            default:
                bytes.resize(piece.size() * kUtf8BytesPerUnit);
                out = std::string_view(bytes.data(), Utf16ToUtf8(piece, bytes));
                break;
        }
        if (counter) {
            // Whatever Shift_JIS loses comes out as its white square, and whatever UTF-8 loses
            // as the replacement character, so a piece whose bytes hold neither has lost
            // nothing and needs no look at each unit.  A white square that was in the text, or
            // bytes that only look like one, just cost that look.  EUC-JP also loses codes that
            // it writes but reads back as the square, so its pieces always get the look.
            if (encoding == EUC || out.find(FallbackBytes(encoding)) != std::string_view::npos) {
                counter->Add(piece);
            } else {
                counter->Skip(piece);
            }
        }
        return out.empty() || sink.Write(out);
    });
    if (lost != nullptr) *lost = counter->Result();
    return written ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}

std::string_view SavedStatusText(SaveEncoding encoding) {
    switch (encoding) {
        case SJIS:
            return "SJIS";
        case EUC:
            return "EUC";
        default:
            return "UTF-8 nonBOM";
    }
}

UnencodableCharacters CountUnencodable(TextControl& control, SaveEncoding encoding) {
    UnencodableCounter counter(encoding);
    ReadTextInPieces(control, [&](std::u16string_view piece) {
        counter.Add(piece);
        return true;
    });
    return counter.Result();
}

}  // namespace quenra

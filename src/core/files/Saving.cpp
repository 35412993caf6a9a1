// Saving in pieces, and the check for characters an encoding would lose.
#include "files/Saving.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "encoding/Codecs.h"
#include "encoding/Unicode.h"
#include "files/TextPieces.h"

namespace quenra {

namespace {

// Units of the Basic Multilingual Plane that the encoding loses: saved and read back, they show
// the white square.  Built once by running every unit through the same conversions.
using UnitSet = std::bitset<0x10000>;

// A unit is lost when writing it and reading it back gives what the encoding writes for a
// character it cannot hold (the white square, the replacement character, '?') although the unit
// is not that character itself.
std::unique_ptr<UnitSet> BuildLostUnits(SaveEncoding encoding) {
    const Codec& codec = CodecOf(encoding);
    auto lost = std::make_unique<UnitSet>();
    std::u16string fallback;
    std::string bytes(codec.bytesPerUnit, '\0');
    std::u16string back(codec.bytesPerUnit + codec.fallback.size() + 1, u'\0');
    const auto decode = [&](std::string_view in) -> std::u16string_view {
        if (codec.readsUnits) return {};  // UTF-16 holds every unit
        return std::u16string_view(back.data(), codec.decode(in, back, nullptr));
    };
    fallback = decode(codec.fallback);
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (IsSurrogate(c)) {
            lost->set(c);
            continue;
        }
        if (codec.readsUnits || c == u'\r' || c == u'\n') continue;
        const char16_t unit = static_cast<char16_t>(c);
        const std::u16string_view one(&unit, 1);
        if (one == fallback) continue;
        const std::size_t n = codec.encode(one, bytes);
        if (decode(std::string_view(bytes.data(), n)) == fallback) lost->set(c);
    }
    return lost;
}

const UnitSet& LostUnits(SaveEncoding encoding) {
    static const std::array<std::unique_ptr<UnitSet>, kSaveEncodingCount> sets = [] {
        std::array<std::unique_ptr<UnitSet>, kSaveEncodingCount> all;
        for (int e = 0; e < kSaveEncodingCount; ++e)
            all[std::size_t(e)] = BuildLostUnits(static_cast<SaveEncoding>(e));
        return all;
    }();
    return *sets[IsSaveEncoding(encoding) ? std::size_t(encoding) : 0];
}

}  // namespace

bool IsEncodable(SaveEncoding encoding, char32_t character) {
    if (character > 0x10FFFF) return false;
    if (character >= 0x10000) return CodecOf(encoding).holdsEveryCharacter;
    return !LostUnits(encoding).test(character);
}

namespace {

// Counts what an encoding loses, piece after piece of the read form.
class UnencodableCounter {
  public:
    explicit UnencodableCounter(SaveEncoding encoding)
        : holdsEveryCharacter_(CodecOf(encoding).holdsEveryCharacter),
          lost_(LostUnits(encoding)) {}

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
                bad = !holdsEveryCharacter_;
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
    bool holdsEveryCharacter_;
    const UnitSet& lost_;
    UnencodableCharacters result_;
    Position position_ = 0;  // of the start of the next piece
    Position line_ = 0;
    Position lineStart_ = 0;
};

}  // namespace

WriteOutcome SaveText(TextControl& control, const TextFormat& format, ByteSink& sink,
                      UnencodableCharacters* lost, WorkProgress* progress) {
    const SaveEncoding encoding = IsSaveEncoding(format.encoding) ? format.encoding : UTF8;
    const Codec& codec = CodecOf(encoding);
    std::optional<UnencodableCounter> counter;
    if (lost != nullptr) counter.emplace(encoding);
    // The text reads its breaks as CR LF, and holds no CR or LF otherwise: other line ends
    // leave out the one or the other.
    const char16_t dropped = format.lineEnds == LineEnds::Lf   ? u'\r'
                             : format.lineEnds == LineEnds::Cr ? u'\n'
                                                               : u'\0';
    std::u16string units;
    std::string bytes;
    PieceProgress pieces(control, progress);
    bool written = format.mark && !codec.mark.empty() ? sink.Write(codec.mark) : true;
    // Whatever the encoding loses comes out as its fallback bytes, so a piece whose bytes do
    // not hold them has lost nothing and needs no look at each unit.  A fallback that was in
    // the text, or bytes that only look like one, just cost that look.
    written =
        written && ReadTextInPieces(control, [&](std::u16string_view piece) {
            if (!pieces.GoOn(piece)) return false;
            std::u16string_view text = piece;
            if (dropped != u'\0' && piece.find(dropped) != std::u16string_view::npos) {
                units.assign(piece);
                std::erase(units, dropped);
                text = units;
            }
            bytes.resize(text.size() * codec.bytesPerUnit);
            const std::string_view out(bytes.data(), codec.encode(text, bytes));
            if (counter) {
                if (!codec.fallback.empty() && out.find(codec.fallback) != std::string_view::npos) {
                    counter->Add(piece);
                } else {
                    counter->Skip(piece);
                }
            }
            return out.empty() || sink.Write(out);
        });
    if (lost != nullptr) *lost = counter->Result();
    if (pieces.Stopped()) return WriteOutcome::Cancelled;
    return written ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}

WriteOutcome SaveText(TextControl& control, SaveEncoding encoding, ByteSink& sink,
                      UnencodableCharacters* lost, WorkProgress* progress) {
    return SaveText(control, TextFormat{encoding, false, LineEnds::CrLf}, sink, lost, progress);
}

std::string_view SavedStatusText(SaveEncoding encoding) {
    return StatusTextOf(encoding, false);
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

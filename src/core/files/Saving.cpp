// Saving in pieces, and the check for characters an encoding would lose.
#include "files/Saving.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "encoding/Codecs.h"
#include "encoding/Unicode.h"
#include "files/KeptForm.h"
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

namespace {

// Writes the pieces of a text in one encoding: the line breaks (CR LF in the read form) as the
// format or each line's own end, the characters a kept form holds as the codes they were read
// from, and an encoding that shifts between sets with its set carried from piece to piece.
class PieceEncoder {
  public:
    PieceEncoder(const Codec& codec, const TextFormat& format, const SaveChoices& choices)
        : codec_(codec), format_(format) {
        if (choices.lostAsReferences) lost_ = &LostUnits(codec.encoding);
        const KeptForm* kept = choices.kept;
        if (kept == nullptr) return;
        // Each line keeps its end unless the save asks for another one than the file's main.
        if (kept->MixedLineEnds() && format.lineEnds == kept->MainLineEnds()) ownEnds_ = kept;
        if (kept->Encoding() == codec.encoding) {
            codes_ = kept->Codes();
            shift_.dialect = kept->Dialect();
        }
    }

    // The bytes of the next piece; a view into the encoder, valid until the next call.
    std::string_view Encode(std::u16string_view piece) {
        out_.clear();
        if (ownEnds_ == nullptr && codes_.empty() && lost_ == nullptr) {
            Append(UniformEnds(piece));
            return out_;
        }
        if (ownEnds_ == nullptr && lost_ == nullptr && !CodeWithin(piece)) {
            // No kept code on the lines of this piece: only the line and column move on.
            const std::size_t last = piece.rfind(u'\n');
            if (last == std::u16string_view::npos) {
                column_ += Position(piece.size());
            } else {
                line_ += Position(std::count(piece.begin(), piece.end(), u'\n'));
                column_ = Position(piece.size() - last - 1);
            }
            Append(UniformEnds(piece));
            return out_;
        }
        // Line by line: each break as its line's end, each kept code where its character
        // still is.
        units_.clear();
        std::size_t i = 0;
        while (i < piece.size()) {
            const char16_t u = piece[i];
            if (u == u'\r') {  // half of a CR LF break: the LF that follows decides
                ++i;
                continue;
            }
            if (u == u'\n') {
                switch (ownEnds_ != nullptr ? ownEnds_->EndAfterLine(line_) : format_.lineEnds) {
                    case LineEnds::CrLf:
                        units_.append(u"\r\n");
                        break;
                    case LineEnds::Lf:
                        units_.push_back(u'\n');
                        break;
                    case LineEnds::Cr:
                        units_.push_back(u'\r');
                        break;
                }
                ++line_;
                column_ = 0;
                ++i;
                continue;
            }
            while (next_ < codes_.size() &&
                   (codes_[next_].line < line_ ||
                    (codes_[next_].line == line_ && codes_[next_].column < column_)))
                ++next_;
            if (next_ < codes_.size() && codes_[next_].line == line_ &&
                codes_[next_].column == column_ && codes_[next_].unit == u) {
                Append(units_);
                units_.clear();
                AppendCode(codes_[next_].code);
                ++next_;
            } else if (lost_ != nullptr &&
                       (IsHighSurrogate(u) ? !codec_.holdsEveryCharacter && i + 1 < piece.size() &&
                                                 IsLowSurrogate(piece[i + 1])
                                           : lost_->test(u))) {
                const bool pair = IsHighSurrogate(u);
                const char32_t c = pair ? CombineSurrogates(u, piece[i + 1]) : u;
                for (const char a : "&#" + std::to_string(std::uint32_t(c)) + ";")
                    units_.push_back(char16_t(a));
                if (pair) {
                    ++column_;
                    ++i;
                }
            } else {
                units_.push_back(u);
            }
            ++column_;
            ++i;
        }
        Append(units_);
        return out_;
    }

    // What ends the text: the way back to the first set of a shifting encoding.
    std::string_view Finish() {
        out_.clear();
        if (codec_.encodeShifting != nullptr) {
            bytes_.assign(3 + codec_.bytesPerUnit, '\0');
            out_.assign(bytes_.data(), codec_.encodeShifting({}, bytes_, shift_, true));
        }
        return out_;
    }

  private:
    // Whether a kept code may stand on a line of the piece.
    bool CodeWithin(std::u16string_view piece) const {
        if (next_ >= codes_.size()) return false;
        const Position lines = Position(std::count(piece.begin(), piece.end(), u'\n'));
        return codes_.back().line >= line_ && codes_[next_].line <= line_ + lines;
    }

    // The piece with its CR LF breaks as the format's line ends.
    std::u16string_view UniformEnds(std::u16string_view piece) {
        // The text reads its breaks as CR LF, and holds no CR or LF otherwise: other line ends
        // leave out the one or the other.
        const char16_t dropped = format_.lineEnds == LineEnds::Lf   ? u'\r'
                                 : format_.lineEnds == LineEnds::Cr ? u'\n'
                                                                    : u'\0';
        if (dropped == u'\0' || piece.find(dropped) == std::u16string_view::npos) return piece;
        units_.assign(piece);
        std::erase(units_, dropped);
        return units_;
    }

    void Append(std::u16string_view text) {
        if (text.empty()) return;
        bytes_.resize(text.size() * codec_.bytesPerUnit);
        const std::size_t n = codec_.encodeShifting != nullptr
                                  ? codec_.encodeShifting(text, bytes_, shift_, false)
                                  : codec_.encode(text, bytes_);
        out_.append(bytes_.data(), n);
    }

    void AppendCode(std::uint32_t code) {
        if (code > 0xFFFF) out_.push_back(static_cast<char>(code >> 16));
        if (code > 0xFF) out_.push_back(static_cast<char>(code >> 8));
        out_.push_back(static_cast<char>(code));
    }

    const Codec& codec_;
    const TextFormat& format_;
    const UnitSet* lost_ = nullptr;  // written as references
    const KeptForm* ownEnds_ = nullptr;
    std::span<const KeptCode> codes_;
    std::size_t next_ = 0;
    Iso2022JpState shift_;
    Position line_ = 0;
    Position column_ = 0;
    std::u16string units_;
    std::string bytes_;
    std::string out_;
};

}  // namespace

WriteOutcome SaveText(TextControl& control, const TextFormat& format, ByteSink& sink,
                      UnencodableCharacters* lost, WorkProgress* progress,
                      const SaveChoices& choices) {
    const SaveEncoding encoding = IsSaveEncoding(format.encoding) ? format.encoding : UTF8;
    const Codec& codec = CodecOf(encoding);
    std::optional<UnencodableCounter> counter;
    if (lost != nullptr) counter.emplace(encoding);
    PieceEncoder encoder(codec, format, choices);
    PieceProgress pieces(control, progress);
    bool written = format.mark && !codec.mark.empty() ? sink.Write(codec.mark) : true;
    // Whatever the encoding loses comes out as its fallback bytes, so a piece whose bytes do
    // not hold them has lost nothing and needs no look at each unit.  A fallback that was in
    // the text, or bytes that only look like one, just cost that look.  A shifting encoding
    // writes its fallback in whatever set is in force, and references leave no fallback, so
    // then every piece is looked at.
    const bool lookAtEveryPiece = codec.encodeShifting != nullptr || choices.lostAsReferences;
    written =
        written && ReadTextInPieces(control, [&](std::u16string_view piece) {
            if (!pieces.GoOn(piece)) return false;
            const std::string_view out = encoder.Encode(piece);
            if (counter) {
                if (lookAtEveryPiece || (!codec.fallback.empty() &&
                                         out.find(codec.fallback) != std::string_view::npos)) {
                    counter->Add(piece);
                } else {
                    counter->Skip(piece);
                }
            }
            return out.empty() || sink.Write(out);
        });
    if (written && !pieces.Stopped()) {
        const std::string_view end = encoder.Finish();
        written = end.empty() || sink.Write(end);
    }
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

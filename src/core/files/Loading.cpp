// Opening, decoding and inserting text files.
#include "files/Loading.h"

#include <functional>
#include <span>
#include <string>
#include <system_error>

#include "editing/Idioms.h"
#include "encoding/ShiftJisEucJp.h"
#include "encoding/Tis620.h"
#include "encoding/Utf.h"
#include "files/LineReader.h"

namespace quenra {

namespace {

// Loading and inserting collect this many units before they hand them to the control: one edit
// per line would cost a widget far more, and make a large insert into the middle of a large text
// quadratic.
constexpr std::size_t kInsertChunk = 1 << 18;

bool IsShiftJisLead(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsShiftJisTrail(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}
bool IsEucJpByte(unsigned char b) {
    return b >= 0xA1 && b <= 0xFE;
}

// How many leading bytes of a piece cut out of a longer line decode the same whether or not the
// rest of the line follows: the piece without a character that the cut left incomplete.  The
// scans step through the bytes exactly as the decoders do.
std::size_t CompleteShiftJisPrefix(std::string_view in) {
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (!IsShiftJisLead(b)) {
            ++i;
        } else if (i + 1 == in.size()) {
            return i;
        } else {
            i += IsShiftJisTrail(static_cast<unsigned char>(in[i + 1])) ? 2 : 1;
        }
    }
    return in.size();
}

std::size_t CompleteEucJpPrefix(std::string_view in) {
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 >= in.size()) return i;
        // A JIS X 0212 sequence 0x8F a b takes three bytes when a and b fit.
        if (b == 0x8F && IsEucJpByte(static_cast<unsigned char>(in[i + 1]))) {
            if (i + 2 >= in.size()) return i;
            if (IsEucJpByte(static_cast<unsigned char>(in[i + 2]))) {
                i += 3;
                continue;
            }
        }
        i += 2;
    }
    return in.size();
}

std::size_t CompletePrefix(FileReading reading, std::string_view in) {
    switch (reading) {
        case FileReading::Utf8:
            return CompleteUtf8Prefix(in);
        case FileReading::ShiftJis:
            return CompleteShiftJisPrefix(in);
        case FileReading::EucJp:
            return CompleteEucJpPrefix(in);
        default:
            return in.size();
    }
}

std::size_t Decode(FileReading reading, std::string_view in, std::span<char16_t> out) {
    switch (reading) {
        case FileReading::ShiftJis:
            return ShiftJisToUtf16(in, out);
        case FileReading::EucJp:
            return EucJpToUtf16(in, out);
        case FileReading::Tis620:
            return Tis620ToUtf16(in, out);
        default:
            return Utf8ToUtf16(in, out);
    }
}

bool IsUtf16(FileReading reading) {
    return reading == FileReading::Utf16LittleEndian || reading == FileReading::Utf16BigEndian;
}

}  // namespace

// Lines of an opened file as UTF-16 pieces.  A piece that does not end its line holds back a
// character the cut left incomplete and puts it before the next piece.
class TextFileDecoder {
  public:
    explicit TextFileDecoder(OpenedTextFile& file) : reading_(file.reading_), in_(*file.in_) {
        if (IsUtf16(reading_)) {
            const ByteOrder order = reading_ == FileReading::Utf16LittleEndian
                                        ? ByteOrder::LittleEndian
                                        : ByteOrder::BigEndian;
            units_.emplace(in_, order);
        } else {
            bytes_.emplace(in_);
        }
    }

    bool Next(UnitPiece& piece) { return units_ ? NextFromUnits(piece) : NextFromBytes(piece); }

    bool Failed() const { return in_.Failed(); }

  private:
    bool NextFromBytes(UnitPiece& piece) {
        BytePiece raw;
        if (!bytes_->ReadByteLine(raw)) return false;
        std::string_view in = raw.text;
        if (!carry_.empty()) {
            joined_.assign(carry_);
            joined_.append(raw.text);
            in = joined_;
        }
        const std::size_t whole = raw.endsLine ? in.size() : CompletePrefix(reading_, in);
        decoded_.resize(whole);
        decoded_.resize(Decode(reading_, in.substr(0, whole), decoded_));
        carry_.assign(in.substr(whole));
        piece = {decoded_, raw.endsLine};
        return true;
    }

    bool NextFromUnits(UnitPiece& piece) {
        UnitPiece raw;
        if (!units_->ReadUtf16Line(raw)) return false;
        std::u16string_view in = raw.text;
        if (carried_ != 0) {
            joinedUnits_.assign(1, carried_);
            joinedUnits_.append(raw.text);
            in = joinedUnits_;
            carried_ = 0;
        }
        const std::size_t whole = raw.endsLine ? in.size() : CompleteUtf16Prefix(in);
        if (whole < in.size()) carried_ = in.back();
        piece = {in.substr(0, whole), raw.endsLine};
        return true;
    }

    FileReading reading_;
    ByteStream& in_;
    std::optional<ByteLineReader> bytes_;
    std::optional<Utf16LineReader> units_;
    std::string carry_;
    std::string joined_;
    std::u16string decoded_;
    char16_t carried_ = 0;
    std::u16string joinedUnits_;
};

OpenedTextFile::OpenedTextFile(OpenedTextFile&&) noexcept = default;
OpenedTextFile& OpenedTextFile::operator=(OpenedTextFile&&) noexcept = default;
OpenedTextFile::~OpenedTextFile() = default;

namespace {

std::unique_ptr<std::ifstream> OpenForReading(const std::filesystem::path& path) {
    std::error_code error;
    // A directory opens as a stream on some systems and then fails on the first read.
    if (path.empty() || std::filesystem::is_directory(path, error)) return nullptr;
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!file->is_open()) return nullptr;
    return file;
}

}  // namespace

std::optional<OpenedTextFile> OpenTextFile(const std::filesystem::path& path) {
    std::unique_ptr<std::ifstream> stream = OpenForReading(path);
    if (!stream) return std::nullopt;
    Detection detection;
    {
        ByteStream probe(*stream);
        detection = DetectEncoding(probe);
        if (probe.Failed()) return std::nullopt;
    }
    stream->clear();
    stream->seekg(0);
    if (!*stream) return std::nullopt;

    OpenedTextFile file;
    file.path_ = path;
    file.file_ = std::move(stream);
    file.in_ = std::make_unique<ByteStream>(*file.file_);
    const ByteOrder order = SkipBom(*file.in_);
    switch (detection.encoding) {
        case DetectedEncoding::ShiftJis:
            file.reading_ = FileReading::ShiftJis;
            break;
        case DetectedEncoding::EucJp:
            file.reading_ = FileReading::EucJp;
            break;
        case DetectedEncoding::Utf8:
            file.reading_ = FileReading::Utf8;
            break;
        case DetectedEncoding::Utf16LeNoBom:
            file.reading_ = FileReading::Utf16LittleEndian;
            break;
        case DetectedEncoding::Utf16:
            file.reading_ = order == ByteOrder::LittleEndian ? FileReading::Utf16LittleEndian
                                                             : FileReading::Utf16BigEndian;
            break;
    }
    file.statusText_ = StatusText(detection);
    file.encodingAfterOpening_ = SaveEncodingAfterOpening(detection.encoding);
    return file;
}

std::optional<OpenedTextFile> OpenTis620File(const std::filesystem::path& path) {
    std::unique_ptr<std::ifstream> stream = OpenForReading(path);
    if (!stream) return std::nullopt;
    OpenedTextFile file;
    file.path_ = path;
    file.file_ = std::move(stream);
    file.in_ = std::make_unique<ByteStream>(*file.file_);
    file.reading_ = FileReading::Tis620;
    file.statusText_ = kTis620StatusText;
    file.encodingAfterOpening_ = UTF8;
    return file;
}

namespace {

// Types the decoded lines at the caret, one break between lines, a chunk of many lines per
// insertion: the control takes one insertion of many lines far faster than one per line.
// `beforeFirst` runs once, when the first piece is there.
void InsertDecoded(TextControl& control, TextFileDecoder& decoder,
                   const std::function<void()>& beforeFirst) {
    std::u16string pending;
    bool first = true;
    bool lineOpen = false;  // the last piece did not end its line
    UnitPiece piece;
    while (decoder.Next(piece)) {
        if (first) beforeFirst();
        if (!first && !lineOpen) pending.push_back(u'\n');
        pending.append(piece.text);
        first = false;
        lineOpen = !piece.endsLine;
        if (pending.size() >= kInsertChunk) {
            control.InsertAtCaret(pending);
            pending.clear();
        }
    }
    if (!pending.empty()) control.InsertAtCaret(pending);
}

}  // namespace

ReadOutcome LoadFile(TextControl& control, OpenedTextFile& file) {
    TextFileDecoder decoder(file);
    {
        EditBatch batch(control);
        control.SetText(u"");  // the caret is at 0, where the file goes
        InsertDecoded(control, decoder, [] {});
        control.SetSelStart(0);  // a file opens at its start, nothing selected
    }
    return decoder.Failed() ? ReadOutcome::ReadFailed : ReadOutcome::Complete;
}

ReadOutcome InsertFile(TextControl& control, OpenedTextFile& file) {
    TextFileDecoder decoder(file);
    {
        EditBatch batch(control);
        // The selection stays; the file goes after it.
        InsertDecoded(control, decoder, [&control] { CollapseToEnd(control); });
    }
    return decoder.Failed() ? ReadOutcome::ReadFailed : ReadOutcome::Complete;
}

}  // namespace quenra

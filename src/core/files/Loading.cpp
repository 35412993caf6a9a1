// Opening, decoding and inserting text files.
#include "files/Loading.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editing/Idioms.h"
#include "encoding/Codecs.h"
#include "encoding/Utf.h"
#include "files/FileOpening.h"
#include "files/LineReader.h"
#include "files/TextSize.h"

namespace quenra {

namespace {

// Loading and inserting collect this many units before they hand them to the control: one edit
// per line would cost a widget far more, and make a large insert into the middle of a large text
// quadratic.
constexpr std::size_t kInsertChunk = 1 << 18;
// Progress is told at every chunk, and at least every this many pieces (a file of empty lines
// fills a chunk slowly).
constexpr int kPiecesBetweenReports = 4096;

bool IsBreakLike(char16_t u) {
    return u == u'\u2029';
}

}  // namespace

// Lines of an opened file as UTF-16 pieces.  A piece that does not end its line holds back a
// character the cut left incomplete and puts it before the next piece.  Tallies the ReadFacts on
// the way.
class TextFileDecoder {
  public:
    explicit TextFileDecoder(OpenedTextFile& file)
        : codec_(CodecOf(file.encoding_)),
          in_(*file.in_),
          raw_(*file.file_),
          fileSize_(file.size_) {
        if (codec_.readsUnits) {
            units_.emplace(in_, codec_.byteOrder);
        } else {
            bytes_.emplace(in_);
        }
    }

    bool Next(UnitPiece& piece) {
        if (!(units_ ? NextFromUnits(piece) : NextFromBytes(piece))) return false;
        Tally(piece);
        return true;
    }

    bool Failed() const { return in_.Failed(); }
    const ReadFacts& Facts() const { return facts_; }
    // The facts once the reading is over, what the file held beyond its text completed.
    ReadFacts TakeFacts() {
        facts_.kept.Finish(codec_.encoding, facts_.MostCommonLineEnds(), shift_.dialect);
        return std::move(facts_);
    }
    // Bytes read so far (ahead of the pieces handed out by what the stream buffers), and the
    // file's size, 0 when it has none (a device).
    std::int64_t BytesRead() const { return std::max<std::int64_t>(0, std::int64_t(raw_.tellg())); }
    std::int64_t FileSize() const { return fileSize_; }
    // Tells `progress` how far the reading is; false when it is to stop.
    bool Report(WorkProgress* progress) const {
        return progress == nullptr || progress->Report(BytesRead(), fileSize_);
    }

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
        DecodeReport report;
        readCodes_.clear();
        report.codes = &readCodes_;
        std::size_t whole = in.size();
        if (codec_.decodeShifting != nullptr) {
            decoded_.resize(in.size());
            decoded_.resize(
                codec_.decodeShifting(in, decoded_, &report, shift_, raw.endsLine, whole));
            mayHoldBreakLike_ = false;
        } else {
            if (!raw.endsLine) whole = codec_.completePrefix(in);
            const std::string_view separator = codec_.paragraphSeparator;
            mayHoldBreakLike_ =
                !separator.empty() && in.substr(0, whole).find(separator) != std::string_view::npos;
            decoded_.resize(whole);
            decoded_.resize(codec_.decode(in.substr(0, whole), decoded_, &report));
        }
        if (report.count > 0) Replaced(report.count, report.firstUnit);
        for (const ReadCode& read : readCodes_)
            facts_.kept.NoteCode(
                {line_, column_ + Position(read.unit), decoded_[read.unit], read.code});
        carry_.assign(in.substr(whole));
        piece = {decoded_, raw.endsLine, raw.end};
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
        piece = {in.substr(0, whole), raw.endsLine, raw.end};
        if (units_->OddLastByte() && !oddCounted_) {
            oddCounted_ = true;
            Replaced(1, whole - 1);  // the odd byte is the last unit read
        }
        return true;
    }

    void Replaced(std::size_t count, std::size_t unitInPiece) {
        if (facts_.replaced == 0) facts_.firstReplaced = {line_, column_ + Position(unitInPiece)};
        facts_.replaced += std::int64_t(count);
    }

    void Changed(Position column) {
        if (facts_.changed++ == 0) facts_.firstChanged = {line_, column};
    }

    // Counts what the piece holds and ends with, and moves the line and column on.
    void Tally(const UnitPiece& piece) {
        // A piece after one that ended its line starts a new line of the document.
        if (lineEnded_) {
            ++facts_.units;
            ++facts_.lines;
            switch (endBefore_) {
                case LineEnd::CrLf:
                    facts_.kept.NoteLineEnd(LineEnds::CrLf);
                    break;
                case LineEnd::Lf:
                    facts_.kept.NoteLineEnd(LineEnds::Lf);
                    break;
                case LineEnd::Cr:
                    facts_.kept.NoteLineEnd(LineEnds::Cr);
                    break;
                default:
                    facts_.kept.NoteOtherBreak();
                    break;
            }
        }
        endBefore_ = piece.end;
        lineEnded_ = piece.endsLine;
        facts_.units += std::int64_t(piece.text.size());
        if (eofMarkBefore_) {
            // A 0x1A that something follows was inside the text, not the end mark.
            eofMarkBefore_ = false;
            ++facts_.changed;
            if (facts_.changed == 1) facts_.firstChanged = eofMarkAt_;
        }
        if (mayHoldBreakLike_) {
            for (std::size_t i = 0; i < piece.text.size(); ++i) {
                if (IsBreakLike(piece.text[i])) {
                    Changed(column_ + Position(i));
                    ++facts_.lines;  // the document breaks its line there too
                    facts_.kept.NoteOtherBreak();
                }
            }
        }
        column_ += Position(piece.text.size());
        if (!piece.endsLine) return;
        switch (piece.end) {
            case LineEnd::CrLf:
                ++facts_.crlf;
                break;
            case LineEnd::Lf:
                ++facts_.lf;
                break;
            case LineEnd::Cr:
                ++facts_.cr;
                break;
            case LineEnd::Zero:
            case LineEnd::CrCrLf:
                Changed(column_);
                break;
            case LineEnd::EofMark:
                eofMarkBefore_ = true;
                eofMarkAt_ = {line_, column_};
                break;
            case LineEnd::None:
                break;
        }
        ++line_;
        column_ = 0;
    }

    const Codec& codec_;
    ByteStream& in_;
    std::istream& raw_;
    std::int64_t fileSize_ = 0;
    bool lineEnded_ = false;
    std::optional<ByteLineReader> bytes_;
    std::optional<Utf16LineReader> units_;
    std::string carry_;
    std::string joined_;
    std::u16string decoded_;
    char16_t carried_ = 0;
    std::u16string joinedUnits_;
    ReadFacts facts_;
    Iso2022JpState shift_;
    std::vector<ReadCode> readCodes_;
    LineEnd endBefore_ = LineEnd::None;
    Position line_ = 0;
    Position column_ = 0;
    bool oddCounted_ = false;
    bool mayHoldBreakLike_ = true;  // UTF-16 pieces are always looked at
    bool eofMarkBefore_ = false;
    CaretLineCol eofMarkAt_;
};

LineEnds ReadFacts::MostCommonLineEnds() const {
    if (lf > crlf && lf >= cr) return LineEnds::Lf;
    if (cr > crlf && cr > lf) return LineEnds::Cr;
    return LineEnds::CrLf;
}

OpenedTextFile::OpenedTextFile(OpenedTextFile&&) noexcept = default;
OpenedTextFile& OpenedTextFile::operator=(OpenedTextFile&&) noexcept = default;
OpenedTextFile::~OpenedTextFile() = default;

namespace {

// The size of a stream standing at its start, which it is left at; 0 when it has none.
std::int64_t SizeFromStart(std::istream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.clear();
    in.seekg(0);
    return end > 0 ? std::int64_t(end) : 0;
}

}  // namespace

// A byte-order mark is skipped (and remembered) only when it is the encoding's own.
std::optional<OpenedTextFile> OpenedTextFile::InEncoding(const std::filesystem::path& path,
                                                         std::unique_ptr<std::istream> stream,
                                                         SaveEncoding encoding) {
    OpenedTextFile file;
    file.path_ = path;
    file.size_ = SizeFromStart(*stream);
    file.file_ = std::move(stream);
    file.in_ = std::make_unique<ByteStream>(*file.file_);
    file.encoding_ = IsSaveEncoding(encoding) ? encoding : UTF8;
    const std::string_view mark = CodecOf(file.encoding_).mark;
    std::string head;
    unsigned char b = 0;
    while (head.size() < mark.size() && file.in_->Read(b)) {
        head.push_back(static_cast<char>(b));
        if (mark.substr(0, head.size()) != head) break;
    }
    file.mark_ = !mark.empty() && head == mark;
    if (file.in_->Failed()) return std::nullopt;
    if (!file.mark_) {
        while (!head.empty()) {
            file.in_->GiveBack(static_cast<unsigned char>(head.back()));
            head.pop_back();
        }
    }
    file.statusText_ = CodecOf(file.encoding_).StatusText(file.mark_);
    return file;
}

std::optional<OpenedTextFile> OpenedTextFile::Detected(const std::filesystem::path& path,
                                                       std::optional<SaveEncoding> preferred,
                                                       std::string* reason) {
    std::unique_ptr<std::istream> stream = OpenFileForReading(path, reason);
    if (!stream) return std::nullopt;
    const std::int64_t size = SizeFromStart(*stream);
    Detection detection;
    {
        ByteStream probe(*stream);
        detection = DetectEncoding(probe);
        if (probe.Failed()) return std::nullopt;
    }
    stream->clear();
    stream->seekg(0);
    if (!*stream) return std::nullopt;
    if (preferred && *preferred != SaveEncodingAfterOpening(detection)) {
        bool readsAsPreferred = false;
        {
            ByteStream probe(*stream);
            readsAsPreferred = SampleReadsAs(detection.bom, ReadDetectionSample(probe), *preferred);
            if (probe.Failed()) return std::nullopt;
        }
        stream->clear();
        stream->seekg(0);
        if (!*stream) return std::nullopt;
        if (readsAsPreferred) return InEncoding(path, std::move(stream), *preferred);
    }

    OpenedTextFile file;
    file.path_ = path;
    file.file_ = std::move(stream);
    file.size_ = size;
    file.in_ = std::make_unique<ByteStream>(*file.file_);
    SkipBom(*file.in_);
    file.encoding_ = SaveEncodingAfterOpening(detection);
    // SkipBom skips any of the three marks; the file keeps the one of the encoding it is read in.
    const std::string_view mark = CodecOf(file.encoding_).mark;
    file.mark_ = !mark.empty() && CodecOf(file.encoding_).markKind == detection.bom;
    file.statusText_ = quenra::StatusText(detection);
    return file;
}

std::optional<OpenedTextFile> OpenTextFile(const std::filesystem::path& path, std::string* reason) {
    return OpenedTextFile::Detected(path, std::nullopt, reason);
}

std::optional<OpenedTextFile> OpenTextFilePreferring(const std::filesystem::path& path,
                                                     SaveEncoding preferred, std::string* reason) {
    return OpenedTextFile::Detected(path, preferred, reason);
}

std::optional<OpenedTextFile> OpenTextFileAs(const std::filesystem::path& path,
                                             SaveEncoding encoding, std::string* reason) {
    std::unique_ptr<std::istream> stream = OpenFileForReading(path, reason);
    if (!stream) return std::nullopt;
    return OpenedTextFile::InEncoding(path, std::move(stream), encoding);
}

std::optional<OpenedTextFile> OpenTis620File(const std::filesystem::path& path,
                                             std::string* reason) {
    return OpenTextFileAs(path, TIS620, reason);
}

std::optional<TextSize> MeasureTextFile(OpenedTextFile& file, WorkProgress* progress,
                                        std::int64_t stopAfterUnits) {
    // The reader of the text has taken bytes ahead of what it handed out: the stream goes back
    // to where it stood, with the state it had, once the whole file is counted.
    std::istream& raw = *file.file_;
    const std::ios::iostate state = raw.rdstate();
    raw.clear();
    const std::istream::pos_type resume = raw.tellg();
    std::optional<TextSize> size;
    if (resume != std::istream::pos_type(-1)) {
        raw.seekg(0);
        if (raw)
            size = MeasureTextStream(raw, file.size_, file.encoding_, progress, stopAfterUnits);
        raw.clear();
        raw.seekg(resume);
    }
    if (!raw || resume == std::istream::pos_type(-1)) {
        raw.setstate(std::ios::badbit);
        return std::nullopt;
    }
    raw.setstate(state);
    return size;
}

namespace {

// Types the decoded lines at the caret, one break between lines, a chunk of many lines per
// insertion: the control takes one insertion of many lines far faster than one per line.
// `beforeFirst` runs once, when the first piece is there.  Stops when `progress` says so, or
// before the units read pass `maxUnits`, leaving what was inserted until then.
ReadOutcome InsertDecoded(TextControl& control, TextFileDecoder& decoder,
                          const std::function<void()>& beforeFirst, WorkProgress* progress,
                          std::int64_t maxUnits) {
    std::u16string pending;
    bool first = true;
    bool lineOpen = false;  // the last piece did not end its line
    int sinceReport = 0;
    UnitPiece piece;
    while (decoder.Next(piece)) {
        if (decoder.Facts().units > maxUnits) return ReadOutcome::TooLong;
        if (first) beforeFirst();
        if (!first && !lineOpen) pending.push_back(u'\n');
        pending.append(piece.text);
        first = false;
        lineOpen = !piece.endsLine;
        if (pending.size() >= kInsertChunk) {
            control.InsertAtCaret(pending);
            pending.clear();
            sinceReport = kPiecesBetweenReports;
        }
        if (++sinceReport >= kPiecesBetweenReports) {
            sinceReport = 0;
            if (!decoder.Report(progress)) return ReadOutcome::Cancelled;
        }
    }
    if (!pending.empty()) control.InsertAtCaret(pending);
    return decoder.Failed() ? ReadOutcome::ReadFailed : ReadOutcome::Complete;
}

// Takes out the text from `start` to the caret, which InsertDecoded put there.  A selection that
// ends at a line start stops before the break, so breaks at the end go one at a time first.
void TakeOutInserted(TextControl& control, Position start) {
    const Position end = control.SelStart();
    if (end <= start) return;
    // A selection never ends at a line's start: when the text taken out ends with a break,
    // everything before that break goes first, and then the break by itself.
    const bool endsWithBreak = control.CaretPosition().column == 0;
    control.SetSelStart(start);
    control.SetSelLength(endsWithBreak ? end - 2 - start : end - start);
    control.SetSelText(u"");
    if (endsWithBreak) {
        control.SetSelStart(start + 2);
        control.DeleteBeforeCaret();
    }
}

}  // namespace

ReadOutcome LoadFile(TextControl& control, OpenedTextFile& file, ReadFacts* facts,
                     WorkProgress* progress) {
    TextFileDecoder decoder(file);
    ReadOutcome outcome;
    {
        EditBatch batch(control);
        control.SetText(u"");  // the caret is at 0, where the file goes
        outcome = InsertDecoded(
            control, decoder, [] {}, progress, kMaxDocumentUnits);
        control.SetSelStart(0);  // a file opens at its start, nothing selected
    }
    if (facts != nullptr) *facts = decoder.TakeFacts();
    return outcome;
}

ReadOutcome ScanFile(OpenedTextFile& file, ReadFacts& facts, WorkProgress* progress) {
    TextFileDecoder decoder(file);
    UnitPiece piece;
    int sinceReport = 0;
    ReadOutcome outcome = ReadOutcome::Complete;
    while (decoder.Next(piece)) {
        if (++sinceReport >= kPiecesBetweenReports) {
            sinceReport = 0;
            if (!decoder.Report(progress)) {
                outcome = ReadOutcome::Cancelled;
                break;
            }
        }
    }
    facts = decoder.TakeFacts();
    if (outcome == ReadOutcome::Complete && decoder.Failed()) outcome = ReadOutcome::ReadFailed;
    return outcome;
}

ReadOutcome InsertFile(TextControl& control, OpenedTextFile& file, ReadFacts* facts,
                       WorkProgress* progress) {
    TextFileDecoder decoder(file);
    const Position selStart = control.SelStart();
    const Position selLength = control.SelLength();
    ReadOutcome outcome;
    {
        EditBatch batch(control);
        // The selection stays; the file goes after it.
        Position start = -1;
        // TextLength counts two units for each break where a document holds one: the room is
        // kept on the safe side.
        const std::int64_t room = kMaxDocumentUnits - control.TextLength();
        outcome = InsertDecoded(
            control, decoder,
            [&control, &start] {
                CollapseToEnd(control);
                start = control.SelStart();
            },
            progress, room);
        if (outcome == ReadOutcome::Cancelled || outcome == ReadOutcome::TooLong) {
            if (start >= 0) TakeOutInserted(control, start);
            control.SetSelStart(selStart);
            control.SetSelLength(selLength);
        }
    }
    if (facts != nullptr) *facts = decoder.TakeFacts();
    return outcome;
}

}  // namespace quenra

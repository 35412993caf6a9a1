// Opening and inserting text files into a text control.
//
// Opening is split in two steps so that a file that cannot be read changes nothing: first
// OpenTextFile (or OpenTis620File) opens the file and decides its encoding, touching nothing
// else; only when that succeeded does the caller prepare the control (hide it, switch its undo
// off) and call LoadFile or InsertFile, which read the file to its end.
//
//     std::optional<OpenedTextFile> file = OpenTextFile(path);
//     if (!file) { /* "can't file open" */ return; }
//     std::optional<TextSize> size = MeasureTextFile(*file, &progress);  // when it matters
//     ...prepare the control...
//     ReadFacts facts;
//     const ReadOutcome outcome = LoadFile(control, *file, &facts);
//     // file->StatusText() names the encoding read; file->Format(facts) is the layout a save
//     // over the same file writes back; facts tells what the text could not keep of the bytes
//
// Lines are decoded by the file's encoding (UTF-8, UTF-16 in either byte order, Shift_JIS,
// EUC-JP, TIS-620) with the line ends of files/LineReader.h; a line longer than LineLimit
// arrives in pieces that join, and a character cut by a piece boundary is decoded whole.
//
// The file is opened once: detection, the measure and the read all go through the stream the
// opener gave, and nothing looks at the path again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editing/TextControl.h"
#include "editing/WorkProgress.h"
#include "encoding/ByteStream.h"
#include "encoding/Detection.h"
#include "encoding/SaveEncoding.h"
#include "files/KeptForm.h"
#include "files/TextFormat.h"
#include "files/TextSize.h"

namespace quenra {

// Messages for a file that cannot be opened, and for one whose reading failed part-way.
inline constexpr std::string_view kCantFileOpen = "can't file open";
inline constexpr std::string_view kCantFileRead = "can't file read";

// What reading a file found beyond its text.
struct ReadFacts {
    // Line ends by kind; the other breaks (a zero byte, 0x1A inside the text) count as changes.
    std::int64_t crlf = 0;
    std::int64_t lf = 0;
    std::int64_t cr = 0;
    // Bytes that are no character of the encoding and became U+FFFD or the white square (an
    // odd last byte of a UTF-16 file too), and where the first is in the text read.
    std::int64_t replaced = 0;
    CaretLineCol firstReplaced;
    // What the text holds differently from the file although every byte was a character: a zero
    // byte or 0x1A inside the text, U+2029, CR CR LF in UTF-16, each read as a line break.
    std::int64_t changed = 0;
    CaretLineCol firstChanged;
    // The text read as a document holds it: its UTF-16 units, one for each line break, and its
    // lines (one more than its breaks).
    std::int64_t units = 0;
    std::int64_t lines = 1;
    // Each line's own end where the file mixes them, the characters read from non-preferred
    // codes, the escapes of ISO-2022-JP: what a save in the same encoding writes back.
    KeptForm kept;

    // The line ends most used, CR LF where none are (or on a tie with it), then LF.
    LineEnds MostCommonLineEnds() const;
    // Whether saving the text back would not give the bytes that were read.
    bool TextDiffersFromFile() const { return replaced > 0 || changed > 0; }
};

// A file opened for reading, with its encoding decided.  It is read once, by LoadFile or
// InsertFile; it closes when it goes out of scope.
class OpenedTextFile {
  public:
    OpenedTextFile(OpenedTextFile&&) noexcept;
    OpenedTextFile& operator=(OpenedTextFile&&) noexcept;
    ~OpenedTextFile();

    // The name of the file's encoding: "UTF-8 nonBOM", "UTF-8 BOM", "UTF16 BOM LE",
    // "UTF16 BOM BE", "UTF16 nonBOM LE", "UTF16 nonBOM BE", "SJIS", "EUC", "TIS-620" or "JIS".
    std::string_view StatusText() const { return statusText_; }
    // The encoding the file is read in, and in which the opened text is saved unless the user
    // chooses another.
    SaveEncoding EncodingAfterOpening() const { return encoding_; }
    // Whether the file starts with the byte-order mark of its encoding (which is skipped).
    bool HasMark() const { return mark_; }
    // The layout a save over the file writes back: its encoding, its mark and the line ends
    // that reading it found most.
    TextFormat Format(const ReadFacts& facts) const {
        return {encoding_, mark_, facts.MostCommonLineEnds()};
    }
    const std::filesystem::path& Path() const { return path_; }
    // The file's size in bytes as it was opened.
    std::int64_t Size() const { return size_; }
    // The bytes read from the file so far (detection aside), from its first on, and their
    // CRC-32: after a Complete load, the whole file as it was read.
    std::uint64_t BytesRead() const { return in_->BytesTaken(); }
    std::uint32_t Checksum() const { return in_->ChecksumOfTaken(); }

  private:
    friend std::optional<OpenedTextFile> OpenTextFile(const std::filesystem::path&, std::string*);
    friend std::optional<OpenedTextFile> OpenTextFilePreferring(const std::filesystem::path&,
                                                                SaveEncoding, std::string*);
    friend std::optional<OpenedTextFile> OpenTextFileAs(const std::filesystem::path&, SaveEncoding,
                                                        std::string*);
    friend std::optional<TextSize> MeasureTextFile(OpenedTextFile&, WorkProgress*, std::int64_t);
    friend class TextFileDecoder;
    OpenedTextFile() = default;
    // The file in the encoding detection finds, or in `preferred` while its first bytes read so.
    static std::optional<OpenedTextFile> Detected(const std::filesystem::path& path,
                                                  std::optional<SaveEncoding> preferred,
                                                  std::string* reason);
    // The stream, standing at the start of the file, read in `encoding`.
    static std::optional<OpenedTextFile> InEncoding(const std::filesystem::path& path,
                                                    std::unique_ptr<std::istream> stream,
                                                    SaveEncoding encoding);

    std::filesystem::path path_;
    std::unique_ptr<std::istream> file_;
    std::int64_t size_ = 0;
    std::unique_ptr<ByteStream> in_;
    SaveEncoding encoding_ = UTF8;
    bool mark_ = false;
    std::string_view statusText_;
};

// Opens the file and detects its encoding; nothing is read beyond the detection sample.
// nullopt when the file cannot be opened for reading (missing, no permission), or when it is no
// regular file (a folder, a device, a FIFO, a socket: see files/FileOpening.h), which is never
// waited on; `reason`, when given, then receives why ("not a regular file (a FIFO)").
std::optional<OpenedTextFile> OpenTextFile(const std::filesystem::path& path,
                                           std::string* reason = nullptr);
// The same, for a file the user chose `preferred` for: the file is read in it as long as its
// first bytes still read that way (SampleReadsAs), and in what detection finds once they do not.
std::optional<OpenedTextFile> OpenTextFilePreferring(const std::filesystem::path& path,
                                                     SaveEncoding preferred,
                                                     std::string* reason = nullptr);
// Opens the file to be read in `encoding`, without detection.  A byte-order mark is skipped
// (and remembered) only when it is the encoding's own.
std::optional<OpenedTextFile> OpenTextFileAs(const std::filesystem::path& path,
                                             SaveEncoding encoding, std::string* reason = nullptr);
// OpenTextFileAs(path, TIS620, reason).
std::optional<OpenedTextFile> OpenTis620File(const std::filesystem::path& path,
                                             std::string* reason = nullptr);

// Counts the file's lines and units as it is read in its encoding (files/TextSize.h), over its
// bytes from the first (a byte-order mark included: one unit too many at most), and leaves the
// file where it stood, to be read as if it had not been measured.  Stops early once the units
// pass `stopAfterUnits`.  nullopt when the file cannot be read or `progress` asked to stop; a
// file that cannot be put back where it stood then reads as failed.
std::optional<TextSize> MeasureTextFile(OpenedTextFile& file, WorkProgress* progress = nullptr,
                                        std::int64_t stopAfterUnits = INT64_MAX);

enum class ReadOutcome {
    Complete,
    ReadFailed,  // a read error part-way: the text holds the lines before it, the rest is missing
    Cancelled,   // the progress asked to stop
    TooLong,     // the text would have passed the units a document may hold (files/TextSize.h)
};

// Replaces the whole text of `control` with the file's lines.  Afterwards the caret is at 0 with
// nothing selected.  A file that ends with a line break gives an empty last line.  `facts`, when
// given, receives what the reading found (lines and columns count from the start of the file).
// `progress` hears of the bytes read (of the file's size) every few hundred kilobytes.  When it
// asks to stop, or the text grows past kMaxDocumentUnits, the control is left holding part of
// the file: load into a control whose text may be thrown away, and keep the old one until the
// load is Complete.
ReadOutcome LoadFile(TextControl& control, OpenedTextFile& file, ReadFacts* facts = nullptr,
                     WorkProgress* progress = nullptr);

// Inserts the file's lines, joined by line breaks, after the selection (which stays in place
// and is not replaced).  Afterwards the caret is after the inserted text with nothing selected.
// An empty file inserts nothing.  Cancelled by `progress`, or stopped before the text would pass
// kMaxDocumentUnits, it takes out what it inserted and puts the selection back as it was.
ReadOutcome InsertFile(TextControl& control, OpenedTextFile& file, ReadFacts* facts = nullptr,
                       WorkProgress* progress = nullptr);

// Reads the file to its end as LoadFile would, keeping nothing but the facts: what a load would
// find, without a control to hold the text.
ReadOutcome ScanFile(OpenedTextFile& file, ReadFacts& facts, WorkProgress* progress = nullptr);

}  // namespace quenra

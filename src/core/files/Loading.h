// Opening and inserting text files into a text control.
//
// Opening is split in two steps so that a file that cannot be read changes nothing: first
// OpenTextFile (or OpenTis620File) opens the file and decides its encoding, touching nothing
// else; only when that succeeded does the caller prepare the control (hide it, switch its undo
// off) and call LoadFile or InsertFile, which read the file to its end.
//
//     std::optional<OpenedTextFile> file = OpenTextFile(path);
//     if (!file) { /* "can't file open" */ return; }
//     ...prepare the control...
//     const ReadOutcome outcome = LoadFile(control, *file);
//     // file->StatusText() names the encoding read;
//     // file->EncodingAfterOpening() is the one the next save uses
//
// Lines are decoded by the file's encoding (UTF-8, UTF-16 in either byte order, Shift_JIS,
// EUC-JP; or TIS-620 on request) with the line ends of files/LineReader.h; a line longer than
// LineLimit arrives in pieces that join, and a character cut by a piece boundary is decoded whole.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string_view>

#include "editing/TextControl.h"
#include "encoding/ByteStream.h"
#include "encoding/Detection.h"
#include "encoding/SaveEncoding.h"

namespace quenra {

// Messages for a file that cannot be opened, and for one whose reading failed part-way.
inline constexpr std::string_view kCantFileOpen = "can't file open";
inline constexpr std::string_view kCantFileRead = "can't file read";

// How the lines of a file are decoded.
enum class FileReading { Utf8, Utf16LittleEndian, Utf16BigEndian, ShiftJis, EucJp, Tis620 };

// A file opened for reading, with its encoding decided.  It is read once, by LoadFile or
// InsertFile; it closes when it goes out of scope.
class OpenedTextFile {
  public:
    OpenedTextFile(OpenedTextFile&&) noexcept;
    OpenedTextFile& operator=(OpenedTextFile&&) noexcept;
    ~OpenedTextFile();

    // The name of the file's encoding: "UTF-8 nonBOM", "UTF-8 BOM", "UTF16 BOM LE",
    // "UTF16 BOM BE", "UTF16 nonBOM LE", "UTF16 nonBOM BE", "SJIS", "EUC" or "TIS-620".
    std::string_view StatusText() const { return statusText_; }
    // The encoding in which the opened text is saved unless the user chooses another: SJIS and
    // EUC for those files, UTF8 for every other (UTF-16 and TIS-620 files too).
    SaveEncoding EncodingAfterOpening() const { return encodingAfterOpening_; }
    FileReading Reading() const { return reading_; }
    const std::filesystem::path& Path() const { return path_; }

  private:
    friend std::optional<OpenedTextFile> OpenTextFile(const std::filesystem::path&);
    friend std::optional<OpenedTextFile> OpenTis620File(const std::filesystem::path&);
    friend class TextFileDecoder;
    OpenedTextFile() = default;

    std::filesystem::path path_;
    std::unique_ptr<std::ifstream> file_;
    std::unique_ptr<ByteStream> in_;
    FileReading reading_ = FileReading::Utf8;
    std::string_view statusText_;
    SaveEncoding encodingAfterOpening_ = UTF8;
};

// Opens the file and detects its encoding; nothing is read beyond the detection sample.
// nullopt when the file cannot be opened for reading (missing, no permission, a directory).
std::optional<OpenedTextFile> OpenTextFile(const std::filesystem::path& path);
// Opens the file to be read as TIS-620, without detection and without looking for a mark.
std::optional<OpenedTextFile> OpenTis620File(const std::filesystem::path& path);

enum class ReadOutcome {
    Complete,
    ReadFailed,  // a read error part-way: the text holds the lines before it, the rest is missing
};

// Replaces the whole text of `control` with the file's lines.  Afterwards the caret is at 0 with
// nothing selected.  A file that ends with a line break gives an empty last line.
ReadOutcome LoadFile(TextControl& control, OpenedTextFile& file);

// Inserts the file's lines, joined by line breaks, after the selection (which stays in place
// and is not replaced).  Afterwards the caret is after the inserted text with nothing selected.
// An empty file inserts nothing.
ReadOutcome InsertFile(TextControl& control, OpenedTextFile& file);

}  // namespace quenra

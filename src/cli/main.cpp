// quenra-convert: the editor's open, save and export commands without a window, for users and
// scripts.  Each command runs the same pipelines as the editor over the in-memory text model,
// so a file converted here is byte for byte what the editor would have written.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "StandardInput.h"
#include "editing/TextModel.h"
#include "encoding/Codecs.h"
#include "encoding/SaveEncoding.h"
#include "files/Exports.h"
#include "files/KeptForm.h"
#include "files/Loading.h"
#include "files/Saving.h"
#include "files/TextSize.h"
#include "platform/AtomicFile.h"
#include "platform/Memory.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/ReadFile.h"
#include "platform/Termination.h"
#include "platform/WriteJournal.h"

#ifndef QUENRA_VERSION
// Turns a command line into one of three commands and an exit status. Main handles help and
// version, then hands the remaining arguments to Detect, Convert or Export. The last two load the
// whole input into a TextModel through ReadInput before WriteOutput opens the output, while Detect
// scans each file without a model. Helpers that fail print their own message and set the caller's
// `status` by reference, so a caller just returns it or goes on to the next file.
#define QUENRA_VERSION "unknown"
#endif

namespace {

using namespace quenra;

constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

// The encoding names here are plain text, while the error messages build their list from
// AllCodecs. A codec added there has to be added here by hand.
constexpr std::string_view kUsage =
    R"(Usage:
  quenra-convert detect FILE...
  quenra-convert convert [--from ENC] [--to ENC] [--line-ends crlf|lf|cr] IN OUT
  quenra-convert export --html|--c IN OUT
  quenra-convert --help | --version

Converts text files the way Quenra Thai Editor opens and saves them.

ENC is one of utf8, utf16le, utf16be, sjis, euc, tis620, iso2022jp.

detect    Prints, for each FILE, the encoding that the editor's open command would show
          on its status bar ("UTF-8 nonBOM", "UTF-8 BOM", "UTF16 BOM LE", "UTF16 BOM BE",
          "UTF16 nonBOM LE", "UTF16 nonBOM BE", "SJIS", "EUC" or "JIS"), a tab and the
          file name.
          Bytes that the encoding cannot read are reported on standard error.

convert   Opens IN as the open command does (its encoding detected), or in ENC with
          --from (--tis620 is --from tis620), and writes OUT as the save command does:
          in ENC with --to, else in the encoding IN was read in; with the line ends of
          --line-ends, else each line with its own; with a byte-order mark when IN had one
          and OUT is written in IN's own encoding, and in IN's own encoding each
          character with the code it was read from (Shift_JIS and EUC-JP have several
          for some) and ISO-2022-JP with IN's escapes.  So "convert IN OUT" reproduces IN
          byte for byte.  Characters the target cannot hold are written as the white square
          (as "?" in TIS-620); bytes of IN that its encoding cannot read become U+FFFD or
          the white square; a warning on standard error says how many and where the
          first one is.

export    Opens IN as the open command does and writes OUT as an HTML page of decimal
          character references (--html) or as a C array of UTF-16 values (--c).

IN (and each FILE) is a regular file, or "-" for standard input, which is read to its end
first (at most 4 GiB).  A folder, a device, a FIFO or a socket is refused at once.
As in the editor, an IN whose text would be longer than a document holds, or would need
more memory than the machine has free, is refused before it is read.

OUT is written to a temporary file beside it that replaces OUT only when everything was
written, so a failure never leaves a half-written OUT.  IN and OUT may be the same file.
An OUT with other names (hard links), or in a folder where no file can be made, is written
in place after a backup copy; a write of that kind cut short is undone by the next run.
A FIFO or a device as OUT is written where it is.

Errors go to standard error; an OUT that cannot be written is named with the reason
(the folder is missing, permission denied, it is a folder, disk full).  Exit status:
0 success, 1 a file could not be read or written, 2 wrong usage.
)";

// Gives back the exit status, so that a caller can report and leave in a single return statement.
int UsageError(std::string_view message) {
    std::cerr << "quenra-convert: " << message << "\nTry 'quenra-convert --help'.\n";
    return kExitUsage;
}

// The message and the file; a reason, when there is one, on a line of its own.
int FileError(std::string_view message, const std::string& file, const std::string& reason = {}) {
    std::cerr << message << ": " << file << '\n';
    if (!reason.empty()) std::cerr << file << ": " << reason << '\n';
    return kExitFileError;
}

// Standard input copied into `spool`; its path, or nothing (the error printed) when the copy
// failed.
std::optional<std::filesystem::path> SpoolStandardInput(cli::SpooledInput& spool, int& status) {
    // Messages name the input as the user typed it, not by the path of its temporary copy.
    const std::string name = "-";
    const std::unique_ptr<std::istream> in = platform::OpenStandardInput();
    if (!in) {
        status = FileError(kCantFileOpen, name, "there is no standard input");
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    // With no usable temporary folder the copy goes into the current one.
    if (error) folder = ".";
    switch (spool.Copy(*in, folder, cli::kStandardInputLimit)) {
        case cli::SpoolOutcome::Copied:
            // This is just a name: the file behind it goes when `spool` is destroyed, so the
            // caller has to keep `spool` alive for as long as it reads.
            return spool.Path();
        case cli::SpoolOutcome::TooLarge:
            status = FileError(kCantFileRead, name,
                               "standard input goes on past 4 GiB, more than a document holds");
            break;
        case cli::SpoolOutcome::ReadFailed:
            status = FileError(kCantFileRead, name);
            break;
        case cli::SpoolOutcome::WriteFailed:
            status =
                FileError(kCantFileRead, name,
                          "no room for its temporary copy in " + platform::Utf8FromPath(folder));
            break;
    }
    return std::nullopt;
}

// Opens IN as the open command does ("-": standard input, through `spool`), in `from` or as
// detected; prints the error and gives nothing when that fails.
std::optional<OpenedTextFile> OpenInput(const std::string& in, std::optional<SaveEncoding> from,
                                        cli::SpooledInput& spool, int& status) {
    std::filesystem::path path = platform::PathFromUtf8(in);
    // The argument is compared as typed, so "./-" opens a file of that name. Since the test is
    // made here and not in the option parsers, "-" means standard input after "--" as well.
    if (in == "-") {
        const std::optional<std::filesystem::path> copy = SpoolStandardInput(spool, status);
        if (!copy) return std::nullopt;
        path = *copy;
    }
    std::string reason;
    std::optional<OpenedTextFile> file =
        from ? OpenTextFileAs(path, *from, &reason) : OpenTextFile(path, &reason);
    // `in` and not `path` is reported, so a spooled input appears as "-". `status` is left alone
    // on success, which Detect relies on to remember an earlier failure.
    if (!file) status = FileError(kCantFileOpen, in, reason);
    return file;
}

// Tells on standard error what reading IN could not keep of its bytes.
void WarnAboutReading(const ReadFacts& facts, SaveEncoding encoding, const std::string& in) {
    const auto where = [](const CaretLineCol& at) {
        return "line " + std::to_string(at.line + 1) + ", column " + std::to_string(at.column + 1);
    };
    // Both counts lead to warnings alone; the exit status stays as it was, and a file can get both
    // messages.
    if (facts.replaced > 0) {
        std::cerr << "quenra-convert: warning: " << facts.replaced << " byte sequence"
                  << (facts.replaced == 1 ? " is" : "s are") << " not valid "
                  << CodecOf(encoding).displayName
                  << " and became U+FFFD or \u25A1; the first is on " << where(facts.firstReplaced)
                  << ": " << in << '\n';
    }
    if (facts.changed > 0) {
        std::cerr << "quenra-convert: warning: " << facts.changed << " control character"
                  << (facts.changed == 1 ? " (zero byte, 0x1A or U+2029) was"
                                         : "s (zero bytes, 0x1A or U+2029) were")
                  << " read as a line break; the first is on " << where(facts.firstChanged) << ": "
                  << in << '\n';
    }
}

std::string Megabytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// Measures IN before it is read and judges it as the editor's open command does: a text longer
// than a document holds, or one that would need more memory than the machine has free, is
// refused with the reason.  One that would take more than half of that memory is read: there is
// nobody to ask.  False (the error printed) when refused.
bool AcceptInputSize(OpenedTextFile& file, const std::string& in, int& status) {
    const std::optional<TextSize> size = MeasureTextFile(file, nullptr, kMaxDocumentUnits);
    if (!size) return true;  // unreadable: the reading itself tells
    const std::int64_t available = platform::AvailableMemory();
    const SizeJudgement judgement = JudgeTextSize(*size, {}, available);
    switch (judgement.verdict) {
        case SizeVerdict::TooLong:
            status = FileError(kCantFileOpen, in,
                               "too long for a document: the text would have at least " +
                                   std::to_string(judgement.units) +
                                   " characters (UTF-16 units), and a document holds at most " +
                                   std::to_string(kMaxDocumentUnits));
            return false;
        case SizeVerdict::TooMuchMemory:
            status = FileError(kCantFileOpen, in,
                               "it would need about " + Megabytes(judgement.memory) +
                                   " of memory, and the machine has " + Megabytes(available) +
                                   " free");
            return false;
        case SizeVerdict::Fine:
        case SizeVerdict::AskFirst:
            break;
    }
    return true;
}

// Opens and reads IN into the model, in `from` or as detected; prints the error and gives
// nothing when that fails or IN is refused for its size.  Warns about what the reading could
// not keep.
std::optional<TextFormat> ReadInput(const std::string& in, std::optional<SaveEncoding> from,
                                    TextModel& model, int& status, KeptForm* kept = nullptr) {
    cli::SpooledInput spool;
    std::optional<OpenedTextFile> file = OpenInput(in, from, spool, status);
    if (!file || !AcceptInputSize(*file, in, status)) return std::nullopt;
    ReadFacts facts;
    if (LoadFile(model, *file, &facts) != ReadOutcome::Complete) {
        status = FileError(kCantFileRead, in);
        return std::nullopt;
    }
    WarnAboutReading(facts, file->EncodingAfterOpening(), in);
    if (kept != nullptr) *kept = std::move(facts.kept);
    return file->Format(facts);
}

// Why OUT could not be written, in words a user can act on.
std::string Reason(const platform::AtomicFile& file) {
    switch (file.Error()) {
        case platform::WriteError::NotFound:
            return "the folder is missing";
        case platform::WriteError::PermissionDenied:
            return "permission denied";
        case platform::WriteError::IsDirectory:
            return "it is a folder";
        case platform::WriteError::DiskFull:
            return "disk full";
        case platform::WriteError::NameTooLong:
            return "the name is too long";
        default:
            // The callers put the result in parentheses after the file name, so an empty system
            // text is replaced to keep them from being empty.
            return file.ErrorText().empty() ? "unknown error" : file.ErrorText();
    }
}

// Writes OUT through a temporary file; prints the error and gives false when that fails.
template <typename Writer>
bool WriteOutput(const std::string& out, Writer write, int& status) {
    // A FIFO or a device named as OUT is written where it is, as a shell's redirection would.
    platform::AtomicFile file(platform::PathFromUtf8(out), platform::SpecialTargets::WriteInPlace);
    if (!file.Open()) {
        status = FileError(kCantFileOpen, out + " (" + Reason(file) + ")");
        return false;
    }
    if (write(file) != WriteOutcome::Written || !file.Commit()) {
        status = FileError(kCantFileWrite, out + " (" + Reason(file) + ")");
        return false;
    }
    return true;
}

int Detect(const std::vector<std::string>& files) {
    if (files.empty()) return UsageError("detect needs at least one FILE");
    // Set on failure and not reset by a later success: with a missing file followed by a good one,
    // the good one is still printed and the exit status is 1.
    int status = kExitOk;
    for (const std::string& name : files) {
        // One for each name, so a temporary copy is removed before the next name is handled.
        cli::SpooledInput spool;
        std::optional<OpenedTextFile> file = OpenInput(name, std::nullopt, spool, status);
        if (!file) continue;
        // Printed before the scan, because the encoding is known once the file is open. A file
        // whose scan then fails has both this line and an error. The flush puts the line out ahead
        // of any warning about the same file.
        std::cout << file->StatusText() << '\t' << name << '\n';
        std::cout.flush();
        ReadFacts facts;
        if (ScanFile(*file, facts) != ReadOutcome::Complete) {
            status = FileError(kCantFileRead, name);
            continue;
        }
        WarnAboutReading(facts, file->EncodingAfterOpening(), name);
    }
    std::cout.flush();
    return status;
}

// The names ENC may take, for messages.
std::string EncodingNames() {
    std::string names;
    for (const Codec& codec : AllCodecs()) {
        if (!names.empty()) names += ", ";
        names += codec.optionName;
    }
    return names;
}

std::optional<LineEnds> ParseLineEnds(std::string_view name) {
    // The match is exact, so "CRLF" in capitals gives nothing and Convert reports it as wrong
    // usage.
    if (name == "crlf") return LineEnds::CrLf;
    if (name == "lf") return LineEnds::Lf;
    if (name == "cr") return LineEnds::Cr;
    return std::nullopt;
}

int Convert(const std::vector<std::string>& args) {
    std::optional<SaveEncoding> from;
    std::optional<SaveEncoding> to;
    std::optional<LineEnds> lineEnds;
    std::vector<std::string> names;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnd || arg == "-" || !arg.starts_with("-")) {
            names.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        if (arg == "--tis620") {
            from = TIS620;
            continue;
        }
        // --from, --to and --line-ends, each as "--opt VALUE" or "--opt=VALUE".
        std::string option = arg;
        std::string value;
        const std::size_t equals = arg.find('=');
        if (equals != std::string::npos) {
            option = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        const bool known = option == "--from" || option == "--to" || option == "--line-ends";
        if (!known) return UsageError("unknown option '" + arg + "'");
        if (equals == std::string::npos) {
            if (i + 1 == args.size()) {
                return UsageError(
                    option + " needs " +
                    (option == "--line-ends" ? std::string("crlf, lf or cr") : EncodingNames()));
            }
            value = args[++i];
        }
        if (option == "--line-ends") {
            lineEnds = ParseLineEnds(value);
            if (!lineEnds) return UsageError("unknown line ends '" + value + "' (crlf, lf, cr)");
        } else {
            const std::optional<SaveEncoding> encoding = CodecByOptionName(value);
            if (!encoding)
                return UsageError("unknown encoding '" + value + "' (" + EncodingNames() + ")");
            (option == "--from" ? from : to) = encoding;
        }
    }
    if (names.size() != 2) return UsageError("convert needs IN and OUT");

    int status = kExitOk;
    TextModel model;
    KeptForm kept;
    const std::optional<TextFormat> read = ReadInput(names[0], from, model, status, &kept);
    if (!read) return status;
    // The source's own layout, changed only where the options say.
    TextFormat format = *read;
    if (to && *to != read->encoding) {
        format.encoding = *to;
        format.mark = false;
    }
    if (lineEnds) {
        format.lineEnds = *lineEnds;
        kept.ForgetLineEnds();  // every line as the option says
    }
    UnencodableCharacters lost;
    if (!WriteOutput(
            names[1],
            [&](ByteSink& sink) {
                return SaveText(model, format, sink, &lost, nullptr, {.kept = &kept});
            },
            status))
        return status;
    if (lost.count > 0) {
        std::cerr << "quenra-convert: warning: " << lost.count << " character"
                  << (lost.count == 1 ? "" : "s") << " could not be written in "
                  << SavedStatusText(format.encoding) << " and became "
                  << CodecOf(format.encoding).fallbackShown << "; the first is on line "
                  << lost.first.line + 1 << ", column " << lost.first.column + 1 << ": " << names[1]
                  << '\n';
    }
    return kExitOk;
}

int Export(const std::vector<std::string>& args) {
    // Empty until an option is seen, which tells "not chosen" apart from --c (false).
    std::optional<bool> html;
    std::vector<std::string> names;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        if (optionsEnd || arg == "-" || !arg.starts_with("-")) {
            names.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--html" || arg == "--c") {
            // Repeating the same option is accepted; only a contradiction such as "--html --c" is
            // refused.
            if (html && *html != (arg == "--html"))
                return UsageError("choose one of --html and --c");
            html = arg == "--html";
        } else {
            return UsageError("unknown option '" + arg + "'");
        }
    }
    if (!html) return UsageError("export needs --html or --c");
    if (names.size() != 2) return UsageError("export needs IN and OUT");

    int status = kExitOk;
    TextModel model;
    // Only success is tested, since the exports take the text from the model and need no encoding
    // or line ends of IN.
    if (!ReadInput(names[0], std::nullopt, model, status)) return status;
    const bool written = WriteOutput(
        names[1],
        [&](ByteSink& sink) {
            return *html ? ExportHtmlReferences(model, sink) : ExportCArray(model, sink);
        },
        status);
    return written ? kExitOk : status;
}

// Takes up the writes of converters that ended in the middle of one, and tells what became of
// the files written in place.
void RecoverInterruptedWrites() {
    platform::SetWriteJournalFolder(platform::DefaultWriteJournalFolder());
    for (const platform::InterruptedWrite& write : platform::RecoverInterruptedWrites()) {
        std::cerr << "quenra-convert: the write of " << platform::Utf8FromPath(write.target)
                  << " was cut short; "
                  << (write.restored ? "its earlier content has been put back"
                                     : "its earlier content is kept in " +
                                           platform::Utf8FromPath(write.kept))
                  << '\n';
    }
}

int Main(std::vector<std::string> args) {
    // Inputs are opened without waiting, and only when they are regular files.
    quenra::platform::UseRegularFileOpener();
    // No temporary file outlives a converter ended by a signal.
    quenra::platform::RemoveTemporaryFilesOnSignals();
    RecoverInterruptedWrites();
    if (args.empty()) return UsageError("no command given");
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return kExitOk;
    }
    if (command == "--version") {
        std::cout << "quenra-convert " << QUENRA_VERSION << '\n';
        return kExitOk;
    }
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return kExitOk;
        }
    }
    try {
        if (command == "detect") return Detect(args);
        if (command == "convert") return Convert(args);
        if (command == "export") return Export(args);
    } catch (const std::exception& error) {
        std::cerr << "quenra-convert: " << error.what() << '\n';
        return kExitFileError;
    }
    return UsageError("unknown command '" + command + "'");
}

}  // namespace

// Names as the system holds them (UTF-8 on Windows, whatever its code page), printed as such.
#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    return Main(quenra::platform::ProgramArguments(argc, argv));
}
#else
int main(int argc, char** argv) {
    return Main(quenra::platform::ProgramArguments(argc, argv));
}
#endif

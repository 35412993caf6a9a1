// quenra-convert: the editor's open, save and export commands without a window, for users and
// scripts.  Each command runs the same pipelines as the editor over the in-memory text model,
// so a file converted here is byte for byte what the editor would have written.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/TextModel.h"
#include "encoding/SaveEncoding.h"
#include "files/Exports.h"
#include "files/Loading.h"
#include "files/Saving.h"
#include "platform/AtomicFile.h"

#ifndef QUENRA_VERSION
#define QUENRA_VERSION "unknown"
#endif

namespace {

using namespace quenra;

constexpr int kExitOk = 0;
constexpr int kExitFileError = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    R"(Usage:
  quenra-convert detect FILE...
  quenra-convert convert [--tis620] --to utf8|sjis|euc IN OUT
  quenra-convert export --html|--c IN OUT
  quenra-convert --help | --version

Converts text files the way Quenra Thai Editor opens and saves them.

detect    Prints, for each FILE, the encoding that the editor's open command would show
          on its status bar ("UTF-8 nonBOM", "UTF-8 BOM", "UTF16 BOM LE", "UTF16 BOM BE",
          "UTF16 nonBOM LE", "UTF16 nonBOM BE", "SJIS" or "EUC"), a tab and the file name.

convert   Opens IN as the open command does (its encoding detected), or as TIS-620 with
          --tis620, and writes OUT as the save command does: UTF-8 without a byte-order
          mark, Shift_JIS or EUC-JP, with CR LF line ends.  A CR LF file saved in its own
          encoding comes out byte for byte.  Characters that Shift_JIS or EUC-JP cannot
          hold are written as the white square; a warning on standard error says how many
          and where the first one is.

export    Opens IN as the open command does and writes OUT as an HTML page of decimal
          character references (--html) or as a C array of UTF-16 values (--c).

OUT is written to a temporary file beside it that replaces OUT only when everything was
written, so a failure never leaves a half-written OUT.  IN and OUT may be the same file.

Errors go to standard error; an OUT that cannot be written is named with the reason
(the folder is missing, permission denied, it is a folder, disk full).  Exit status:
0 success, 1 a file could not be read or written, 2 wrong usage.
)";

int UsageError(std::string_view message) {
    std::cerr << "quenra-convert: " << message << "\nTry 'quenra-convert --help'.\n";
    return kExitUsage;
}

int FileError(std::string_view message, const std::string& file) {
    std::cerr << message << ": " << file << '\n';
    return kExitFileError;
}

// Opens and reads IN into the model; prints the error and gives false when that fails.
bool ReadInput(const std::string& in, bool tis620, TextModel& model, int& status) {
    std::optional<OpenedTextFile> file = tis620 ? OpenTis620File(in) : OpenTextFile(in);
    if (!file) {
        status = FileError(kCantFileOpen, in);
        return false;
    }
    if (LoadFile(model, *file) != ReadOutcome::Complete) {
        status = FileError(kCantFileRead, in);
        return false;
    }
    return true;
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
            return file.ErrorText().empty() ? "unknown error" : file.ErrorText();
    }
}

// Writes OUT through a temporary file; prints the error and gives false when that fails.
template <typename Writer>
bool WriteOutput(const std::string& out, Writer write, int& status) {
    platform::AtomicFile file(out);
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
    int status = kExitOk;
    for (const std::string& name : files) {
        const std::optional<OpenedTextFile> file = OpenTextFile(name);
        if (!file) {
            status = FileError(kCantFileOpen, name);
            continue;
        }
        std::cout << file->StatusText() << '\t' << name << '\n';
    }
    std::cout.flush();
    return status;
}

std::optional<SaveEncoding> ParseEncoding(std::string_view name) {
    if (name == "utf8") return UTF8;
    if (name == "sjis") return SJIS;
    if (name == "euc") return EUC;
    return std::nullopt;
}

int Convert(const std::vector<std::string>& args) {
    bool tis620 = false;
    std::optional<SaveEncoding> encoding;
    std::vector<std::string> names;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnd || arg == "-" || !arg.starts_with("-")) {
            names.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--tis620") {
            tis620 = true;
        } else if (arg == "--to" || arg.starts_with("--to=")) {
            std::string value;
            if (arg == "--to") {
                if (i + 1 == args.size()) return UsageError("--to needs utf8, sjis or euc");
                value = args[++i];
            } else {
                value = arg.substr(5);
            }
            encoding = ParseEncoding(value);
            if (!encoding) return UsageError("unknown encoding '" + value + "' (utf8, sjis, euc)");
        } else {
            return UsageError("unknown option '" + arg + "'");
        }
    }
    if (!encoding) return UsageError("convert needs --to utf8|sjis|euc");
    if (names.size() != 2) return UsageError("convert needs IN and OUT");

    int status = kExitOk;
    TextModel model;
    if (!ReadInput(names[0], tis620, model, status)) return status;
    const UnencodableCharacters lost = CountUnencodable(model, *encoding);
    if (!WriteOutput(
            names[1], [&](ByteSink& sink) { return SaveText(model, *encoding, sink); }, status))
        return status;
    if (lost.count > 0) {
        std::cerr << "quenra-convert: warning: " << lost.count << " character"
                  << (lost.count == 1 ? "" : "s") << " could not be written in "
                  << SavedStatusText(*encoding) << " and became "
                  << (*encoding == UTF8 ? "U+FFFD" : "\u25A1") << "; the first is on line "
                  << lost.first.line + 1 << ", column " << lost.first.column + 1 << ": " << names[1]
                  << '\n';
    }
    return kExitOk;
}

int Export(const std::vector<std::string>& args) {
    std::optional<bool> html;
    std::vector<std::string> names;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        if (optionsEnd || arg == "-" || !arg.starts_with("-")) {
            names.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--html" || arg == "--c") {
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
    if (!ReadInput(names[0], false, model, status)) return status;
    const bool written = WriteOutput(
        names[1],
        [&](ByteSink& sink) {
            return *html ? ExportHtmlReferences(model, sink) : ExportCArray(model, sink);
        },
        status);
    return written ? kExitOk : status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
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

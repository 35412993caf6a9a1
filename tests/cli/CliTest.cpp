// quenra-convert as users run it: the built program on small fixture files, with its output
// files, standard output, standard error and exit status.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "ByteFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace std::literals;

// Each test writes its inputs into a private scratch folder, runs the converter there through the
// shell and compares exact bytes. The fixture holds that folder: Write fills it, Convert runs one
// command line in it and returns an Outcome, and Read fetches what the program wrote. Files stay
// in the folder between runs of one test, so a later run can build on an earlier one or overwrite
// its output. The exit codes expected are 0 for success, warnings included, 1 for a file that
// cannot be used and 2 for wrong usage.
struct Outcome {
    // Real exit codes run from 0 to 255, so -1 cannot be mistaken for one.
    int status = -1;
    std::string out;
    std::string err;
};

using quenra::test::ReadBytes;
using quenra::test::WriteBytes;

class CliTest : public ::testing::Test {
  protected:
    CliTest() {
        // Two random numbers in the name keep test processes that run at the same time out of each
        // other's folders.
        std::random_device seed;
        dir_ = fs::temp_directory_path() /
               ("quenra-cli-test-" + std::to_string(seed()) + std::to_string(seed()));
        fs::create_directories(dir_);
    }
    ~CliTest() override {
        // With an error_code the removal reports a failure there instead of throwing, which a
        // destructor must not do; a failed cleanup does not fail the test.
        std::error_code error;
        fs::remove_all(dir_, error);
    }

    // Runs the program in the scratch folder; `args` is a shell word list of simple names.
    // `runAs`, when given, is a command that starts the program as another user.
    Outcome Convert(const std::string& args, const std::string& runAs = "") {
        // The macro is a string literal that joins its neighbours. Because cd comes first, names
        // in `args` and in the program's messages stay relative to the scratch folder, and a
        // failed cd keeps the program from running. `runAs` and `args` are unquoted on purpose:
        // the shell splits them, and a test can pass a variable assignment or a redirection such
        // as <in.txt.
        const std::string command = "cd '" + dir_.string() + "' && " + runAs +
                                    " '" QUENRA_CONVERT "' " + args + " >stdout.log 2>stderr.log";
        const int raw = std::system(command.c_str());
        Outcome run;
        // std::system returns a wait status, not an exit code, so it has to be unpacked. Anything
        // but a normal exit, including a failure of std::system itself, becomes -1 and matches no
        // expected code.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadBytes(dir_ / "stdout.log");
        run.err = ReadBytes(dir_ / "stderr.log");
        // The logs go once they have been read, so that a test that counts the entries of the
        // folder finds only its own files and the converter's.
        fs::remove(dir_ / "stdout.log");
        fs::remove(dir_ / "stderr.log");
        return run;
    }

    void Write(const std::string& name, std::string_view bytes) { WriteBytes(dir_ / name, bytes); }

    // One conversion of in.txt to out.txt that succeeds in silence.
    struct ConvertCase {
        const char* args;
        // Inputs and outputs are views so that they can hold zero bytes. A literal with a zero
        // byte needs the sv suffix, since a plain one would end at the first zero.
        std::string_view in;
        std::string_view out;
    };
    // in.txt is rewritten for each case but out.txt is left in place, so every case after the
    // first also replaces an earlier output. The trace names the failing case by its arguments.
    void ExpectConversions(std::initializer_list<ConvertCase> cases) {
        for (const ConvertCase& c : cases) {
            SCOPED_TRACE(c.args);
            Write("in.txt", c.in);
            const Outcome run = Convert(c.args);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(ReadBytes(dir_ / "out.txt"), c.out);
        }
    }
    std::string Read(const std::string& name) { return ReadBytes(dir_ / name); }

    // Made by the constructor and removed with all its contents by the destructor, so a test need
    // not clean up.
    fs::path dir_;
};

TEST_F(CliTest, HelpExplainsEveryCommand) {
    const Outcome run = Convert("--help");
    EXPECT_EQ(run.status, 0);
    // Each phrase only has to occur somewhere in the help, so the text around it may change
    // freely; the usage lines themselves must match to the letter.
    for (const char* word :
         {"detect FILE", "convert [--from ENC] [--to ENC] [--line-ends crlf|lf|cr] IN OUT",
          "utf8, utf16le, utf16be, sjis, euc, tis620", "export --html|--c IN OUT", "UTF16 BOM LE",
          "Exit status"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
    EXPECT_EQ(run.err, "");
    // The option is also accepted after a command, where the missing IN and OUT must not turn it
    // into a usage error.
    EXPECT_EQ(Convert("convert --help").status, 0);
}

TEST_F(CliTest, WrongUsageExitsWithTwo) {
    // The cases cover no command, an unknown one, missing operands, unknown encodings and line
    // ends, options without their value, an unknown option, and an export with neither or both of
    // its formats.
    const char* cases[] = {"",
                           "frobnicate",
                           "detect",
                           "convert a.txt",
                           "convert --to latin1 a.txt b.txt",
                           "convert --from latin1 a.txt b.txt",
                           "convert --line-ends dos a.txt b.txt",
                           "convert --from",
                           "convert --line-ends",
                           "convert --to utf8 a.txt",
                           "convert --to",
                           "convert --to utf8 --bogus a.txt b.txt",
                           "export a.txt b.txt",
                           "export --html --c a.txt b.txt"};
    // The input exists, so a status of 2 can only come from the command line and not from a
    // missing file, which would give 1.
    Write("a.txt", "a");
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const Outcome run = Convert(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("quenra-convert --help"), std::string::npos) << run.err;
        // Arguments are checked before any output is made: even the cases that name b.txt leave
        // none behind.
        EXPECT_FALSE(fs::exists(dir_ / "b.txt"));
    }
}

TEST_F(CliTest, DetectPrintsStatusTabName) {
    Write("plain.txt", "Hi\r\n");
    Write("marked.txt", "\xEF\xBB\xBFHi");
    // After the mark FF FE the low byte comes first, so 01 0E is U+0E01.
    Write("le.txt", "\xFF\xFE\x01\x0E\x02\x0E");
    // There is no mark here; the zero byte before each letter is what shows big-endian UTF-16.
    // Without sv this literal would be an empty string.
    Write("be.txt", "\0H\0i"sv);
    Write("sjis.txt", "\x93\xFA\x96\x7B");
    Write("euc.txt", "\xA4\xB3\xA4\xEC\xA4\xCF\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xC7\xA4\xB9");
    // All six files go through one run, so the test also fixes that the lines follow the order of
    // the arguments. Plain ASCII counts as UTF-8 without a mark.
    const Outcome run = Convert("detect plain.txt marked.txt le.txt be.txt sjis.txt euc.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "UTF-8 nonBOM\tplain.txt\n"
              "UTF-8 BOM\tmarked.txt\n"
              "UTF16 BOM LE\tle.txt\n"
              "UTF16 nonBOM BE\tbe.txt\n"
              "SJIS\tsjis.txt\n"
              "EUC\teuc.txt\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, DetectGoesOnPastAFileThatCannotBeOpened) {
    Write("plain.txt", "Hi");
    // The bad name comes first, so the line for plain.txt proves that the run continued. One
    // failure is still enough to make the status of the whole run 1.
    const Outcome run = Convert("detect missing.txt plain.txt");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "UTF-8 nonBOM\tplain.txt\n");
    EXPECT_EQ(run.err, "can't file open: missing.txt\n");
}

TEST_F(CliTest, ConvertWritesWhatTheSaveCommandWrites) {
    ExpectConversions({
        {"convert --to euc in.txt out.txt", "\x82\xA0\x93\xFA\r\nab\r\n",
         "\xA4\xA2\xC6\xFC\r\nab\r\n"},
        {"convert --to sjis in.txt out.txt", "\x82\xA0\x93\xFA\r\nab\r\n",
         "\x82\xA0\x93\xFA\r\nab\r\n"},
        // The source's own encoding keeps its mark; each line keeps its own end.
        {"convert --to=utf8 in.txt out.txt", "\xEF\xBB\xBF\x61\nb\nc\r\nd",
         "\xEF\xBB\xBF\x61\nb\nc\r\nd"},  // 0x61: a
        {"convert --line-ends lf in.txt out.txt", "a\nb\nc\r\nd", "a\nb\nc\nd"},
        {"convert --to sjis in.txt out.txt", "\xEF\xBB\xBF\x61", "a"},
        {"convert --line-ends crlf in.txt out.txt", "a\nb\rc", "a\r\nb\r\nc"},
        {"convert --to utf8 in.txt out.txt", "\xFF\xFE\x01\x0E\x0D\x00\x0A\x00"sv,
         "\xE0\xB8\x81\r\n"},
        {"convert --tis620 --to utf8 in.txt out.txt", "\xA1\r\n\xA2",
         "\xE0\xB8\x81\r\n\xE0\xB8\x82"},
        {"convert --to utf8 --tis620 in.txt out.txt", "\xDF", "\xE0\xB8\xBF"},
        {"convert --to utf8 in.txt out.txt", "", ""},
    });
}

// Without --to and --line-ends a file comes back as it was: every encoding, mark and line end.
TEST_F(CliTest, ConvertWithoutOptionsReproducesTheFile) {
    // No expected output is stored, as the input serves as both.
    struct Case {
        const char* args;
        std::string_view in;
    };
    // The UTF-16 cases hold their line ends as two-byte units, so a break written as a single byte
    // would show. The last case names its encoding outright and must still keep the mark FE FF.
    const Case cases[] = {
        {"convert in.txt out.txt", "\xEF\xBB\xBF\xE0\xB8\x81\n\xE0\xB8\x82\n"},
        {"convert in.txt out.txt", "a\rb\rc"},
        {"convert in.txt out.txt", "\xFF\xFE\x01\x0E\n\0"sv},
        {"convert in.txt out.txt", "\0a\0\r\0\n\0b"sv},
        {"convert in.txt out.txt", "\x93\xFA\x96\x7B\n"},
        {"convert in.txt out.txt",
         "\xA4\xB3\xA4\xEC\xA4\xCF\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xC7\xA4\xB9\r"},
        {"convert --tis620 in.txt out.txt", "\xA1\x80\x93\xDF\n\xFF"},
        {"convert --from tis620 --to tis620 in.txt out.txt", "\xA1\r\n"},
        {"convert --from=utf16be in.txt out.txt", "\xFE\xFF\x0E\x01"},
    };
    // Passing c.in twice makes the input its own expected output; each call gets a list of one
    // case.
    for (const Case& c : cases) ExpectConversions({{c.args, c.in, c.in}});
}

// Every detection fixture whose reading keeps all its bytes (the converter warns of nothing, and
// no 0x1A ends it as the end-of-file mark, which the text does not hold) comes back byte for byte:
// each encoding with and without its mark, mixed line ends in each of them, every kind of Shift_JIS
// duplicate code and ISO-2022-JP in each of its escape sets.  The fixtures this is about must be
// among them.
TEST_F(CliTest, EveryFixtureReadWholeIsWrittenBackByteForByte) {
    int kept = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(QUENRA_DETECT_FIXTURES)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        Write("in.txt", ReadBytes(entry.path()));
        const Outcome run = Convert("convert in.txt out.txt");
        EXPECT_EQ(run.status, 0);
        const bool mustKeep = name.find("mixed-line-ends") != std::string::npos ||
                              name.find("duplicate-code") != std::string::npos ||
                              name.starts_with("Iso2022Jp__") ||
                              name.find("tilde") != std::string::npos;
        if (mustKeep) {
            EXPECT_EQ(run.err, "");
        }
        if (!run.err.empty() || name.find("1a-00") != std::string::npos) continue;
        EXPECT_EQ(Read("out.txt"), ReadBytes(entry.path()));
        kept += mustKeep;
    }
    EXPECT_GE(kept, 17);
}

// What the fixtures cannot show: TIS-620, which detection leaves to the command, with mixed
// ends; ISO-2022-JP by name both ways; a chosen line end that makes every line alike.
TEST_F(CliTest, MixedLineEndsAndIso2022JpByName) {
    ExpectConversions({
        {"convert --tis620 in.txt out.txt", "\xA1\r\n\xA2\n\xA3\r\xA4", "\xA1\r\n\xA2\n\xA3\r\xA4"},
        {"convert --from sjis --to iso2022jp in.txt out.txt", "a\x93\xFA\x96\x7B\xB1\r\nb\n",
         "a\x1B$BF|K\\\x1B(I1\x1B(B\r\nb\n"},
        {"convert --from iso2022jp --to utf8 in.txt out.txt", "\x1B$BF|K\\\x1B(B\n",
         "\xE6\x97\xA5\xE6\x9C\xAC\n"},
        {"convert --line-ends cr --to utf16le in.txt out.txt", "a\r\nb\nc", "a\0\r\0b\0\r\0c\0"sv},
    });
    // Another encoding writes the preferred codes: the duplicates of one character become one.
    ExpectConversions(
        {{"convert --to euc in.txt out.txt", "\xED\x40\xFA\x5C", "\x8F\xD4\xE3\x8F\xD4\xE3"},
         {"convert --to sjis --from euc in.txt out.txt", "\x8F\xD4\xE3", "\xFA\x5C"}});
}

TEST_F(CliTest, ConvertChoosesEncodingAndLineEnds) {
    // Input without a mark yields UTF-16 without one. The bytes B0 A1 appear twice to show that
    // --from decides the reading: as sjis they are two one-byte characters, each of which becomes
    // a pair led by 8E in EUC, while as euc they are one character, which takes three bytes in
    // UTF-8.
    ExpectConversions({
        {"convert --to utf16le in.txt out.txt", "\xE0\xB8\x81\n", "\x01\x0E\n\0"sv},
        {"convert --to utf16be --line-ends crlf in.txt out.txt", "a\n", "\0a\0\r\0\n"sv},
        {"convert --to tis620 in.txt out.txt", "\xE0\xB8\x81\xE2\x80\x9C", "\xA1\x93"},
        {"convert --from sjis --to euc --line-ends=lf in.txt out.txt", "\xB0\xA1\r\n",
         "\x8E\xB0\x8E\xA1\n"},
        {"convert --from euc --to utf8 in.txt out.txt", "\xB0\xA1", "\xE4\xBA\x9C"},
    });
}

// Bytes the encoding cannot read are never passed over in silence.
TEST_F(CliTest, UndecodableBytesAreReportedOnStandardError) {
    // E9 opens a three-byte sequence in UTF-8, but a line feed follows, so that one byte is
    // invalid.
    Write("latin1.txt", "ok\ncaf\xE9\n");
    Outcome run = Convert("detect latin1.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "UTF-8 nonBOM\tlatin1.txt\n");
    EXPECT_NE(run.err.find("1 byte sequence is not valid UTF-8"), std::string::npos) << run.err;
    // Lines and columns count from 1: c, a and f take columns 1 to 3, which puts the bad byte at
    // 4.
    EXPECT_NE(run.err.find("line 2, column 4: latin1.txt"), std::string::npos) << run.err;
    run = Convert("convert latin1.txt out.txt");
    EXPECT_EQ(run.status, 0);
    // The bad byte becomes U+FFFD, written EF BF BD, and the conversion still counts as a success;
    // the message on standard error is the only sign of the loss.
    EXPECT_EQ(Read("out.txt"), "ok\ncaf\xEF\xBF\xBD\n");
    EXPECT_NE(run.err.find("1 byte sequence is not valid UTF-8"), std::string::npos) << run.err;
    // The literal is split so that the a does not become part of the \xFE escape. In little-endian
    // units the text is a, U+0000, b, which puts the zero character at column 2.
    Write("zero.txt",
          "\xFF\xFE"
          "a\0\0\0b\0"sv);
    run = Convert("detect zero.txt");
    EXPECT_NE(run.err.find("1 control character (zero byte, 0x1A or U+2029) was read as a line "
                           "break; the first is on line 1, column 2: zero.txt"),
              std::string::npos)
        << run.err;
}

TEST_F(CliTest, ConvertInPlaceAndOverAnExistingFile) {
    Write("doc.txt", "\x82\xA0\r\n");
    // Input and output are the same file, so the result is right only if the input has been read
    // before it is replaced.
    EXPECT_EQ(Convert("convert --to euc doc.txt doc.txt").status, 0);
    EXPECT_EQ(Read("doc.txt"), "\xA4\xA2\r\n");
    // The old text has 28 bytes and the new one 5, so an output that was not cut to length would
    // show a leftover tail.
    Write("out.txt", "old contents that are longer");
    // This run reads doc.txt as the first one left it, now in EUC, so the two conversions cannot
    // change places.
    EXPECT_EQ(Convert("convert --to utf8 doc.txt out.txt").status, 0);
    EXPECT_EQ(Read("out.txt"), "\xE3\x81\x82\r\n");
}

TEST_F(CliTest, LossyConvertWarnsWhereTheFirstLossIs) {
    Write("thai.txt", "ab\r\nc\xE0\xB8\x81\xE0\xB8\x82");
    const Outcome run = Convert("convert --to sjis thai.txt out.txt");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Read("out.txt"), "ab\r\nc\x81\xA0\x81\xA0");
    EXPECT_NE(run.err.find("2 characters"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 2, column 2"), std::string::npos) << run.err;
}

TEST_F(CliTest, FileErrors) {
    Write("in.txt", "a");
    fs::create_directory(dir_ / "folder");
    Write("folder/keep.txt", "kept");
    struct Case {
        const char* args;
        std::string_view err;
    };
    // An unusable input gets its reason on a second line, an unusable output in brackets on the
    // first. /dev/full is the Linux device that opens normally and fails every write for lack of
    // space, which tests the write error apart from the open error.
    const Case cases[] = {
        {"convert --to utf8 missing.txt out.txt", "can't file open: missing.txt\n"},
        {"convert --to utf8 folder out.txt",
         "can't file open: folder\nfolder: not a regular file (a folder)\n"},
        {"export --html missing.txt out.txt", "can't file open: missing.txt\n"},
        // An output that cannot be written says why.
        {"convert --to utf8 in.txt no/such/folder/out.txt",
         "can't file open: no/such/folder/out.txt (the folder is missing)\n"},
        {"convert --to utf8 in.txt in.txt/out.txt",
         "can't file open: in.txt/out.txt (the folder is missing)\n"},
        {"convert --to utf8 in.txt folder", "can't file open: folder (it is a folder)\n"},
        {"export --c in.txt folder", "can't file open: folder (it is a folder)\n"},
        {"convert --to utf8 in.txt /dev/full", "can't file write: /dev/full (disk full)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome run = Convert(c.args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        // Checked after every case, since the folder is shared and a stray output would otherwise
        // be blamed on a later one.
        EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
        EXPECT_EQ(Read("folder/keep.txt"), "kept");
    }
    // Nothing but the files made here: no temporary file was left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++entries;
    // The two are in.txt and folder. The iterator does not descend, so folder/keep.txt is not
    // counted, and Convert has already removed its logs.
    EXPECT_EQ(entries, 2u);
}

// An input that is no regular file is refused at once with the reason: a FIFO nobody writes to
// would make an open wait for ever, /dev/zero would fill memory.  `timeout` turns a wait into
// a failure.
TEST_F(CliTest, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
    // Without the FIFO its cases would only test a missing file, so the test stops here on
    // failure. Mode 0600 lets the owner read it, so permissions are not what gets it refused.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    struct Case {
        const char* args;
        std::string_view err;
    };
    // Every command is tried on the FIFO, and convert also with --from, so that naming the
    // encoding does not bypass the check.
    const Case cases[] = {
        {"convert fifo out.txt", "can't file open: fifo\nfifo: not a regular file (a FIFO)\n"},
        {"convert --from euc fifo out.txt",
         "can't file open: fifo\nfifo: not a regular file (a FIFO)\n"},
        {"export --c fifo out.txt", "can't file open: fifo\nfifo: not a regular file (a FIFO)\n"},
        {"detect fifo", "can't file open: fifo\nfifo: not a regular file (a FIFO)\n"},
        {"convert /dev/zero out.txt",
         "can't file open: /dev/zero\n/dev/zero: not a regular file (a character device)\n"},
        {"detect folder", "can't file open: folder\nfolder: not a regular file (a folder)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // If the program ends within ten seconds, timeout passes its exit status on unchanged, so
        // the expected 1 is the converter's own.
        const Outcome run = Convert(c.args, "timeout 10");
        EXPECT_EQ(run.status, 1) << "124 is the timeout's";
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
    }
}

// A text longer than a document holds is refused before it is read, as the editor refuses it:
// a sparse file of 2.2 GB of zero bytes, each of which is a line break.
TEST_F(CliTest, AnInputTooLongForADocumentIsRefused) {
    Write("sparse.txt", "");
    fs::resize_file(dir_ / "sparse.txt", std::uintmax_t(2200) << 20);
    for (const char* args : {"convert sparse.txt out.txt", "export --c sparse.txt out.txt"}) {
        SCOPED_TRACE(args);
        const Outcome run = Convert(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.rfind("can't file open: sparse.txt\nsparse.txt: too long for a "
                                "document: the text would have at least ",
                                0),
                  0u)
            << run.err;
        EXPECT_NE(run.err.find("), and a document holds at most 2146435072\n"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
    }
    fs::remove(dir_ / "sparse.txt");
}

// "-" reads standard input, through a temporary copy that is gone afterwards.
TEST_F(CliTest, DashReadsStandardInput) {
    fs::create_directory(dir_ / "tmp");
    // The shell hands TMPDIR to timeout and so to the converter. The relative path resolves inside
    // the scratch folder because Convert changes there first, which lets the last check look for
    // leftovers in a folder nothing else uses.
    const std::string runAs = "TMPDIR=tmp timeout 10";
    Write("in.txt", "\x82\xA0\x82\xA2\r\n\x82\xA4");
    // The redirection is part of the argument text and is carried out by the shell, so the program
    // itself sees only "-" and out.txt.
    Outcome run = Convert("convert - out.txt <in.txt", runAs);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Read("out.txt"), Read("in.txt"));
    run = Convert("detect - <in.txt", runAs);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "SJIS\t-\n");
    run = Convert("export --html - out.html <in.txt", runAs);
    EXPECT_EQ(run.status, 0);
    // 12354 is 0x3042 in decimal, the character that 82 A0 stands for in Shift-JIS, so the export
    // has decoded its input and not just copied bytes.
    EXPECT_EQ(Read("out.html").find("&#12354;") != std::string::npos, true) << Read("out.html");
    EXPECT_TRUE(fs::is_empty(dir_ / "tmp")) << "no copy of standard input is left behind";
}

// A converter ended by a signal while it copies its standard input leaves nothing in the
// temporary folder or beside OUT: the copy has no name from the start, and the signal still
// ends the converter as it would any program.  The test waits until the converter holds its copy
// open, then signals it.
TEST_F(CliTest, ASignalLeavesNoTemporaryFile) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signal);
        fs::create_directory(dir_ / "tmp");
        int input[2];
        ASSERT_EQ(::pipe(input), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(input[0], STDIN_FILENO);
            ::close(input[0]);
            ::close(input[1]);
            if (::chdir(dir_.c_str()) != 0) ::_exit(97);
            ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
            ::execl(QUENRA_CONVERT, QUENRA_CONVERT, "convert", "-", "out.txt", nullptr);
            ::_exit(98);
        }
        ::close(input[0]);
        ASSERT_EQ(::write(input[1], "some input", 10), 10);
        // The copy is open once a descriptor of the converter leads into the temporary folder.
        const fs::path fds = "/proc/" + std::to_string(child) + "/fd";
        const std::string tmp = (dir_ / "tmp").string() + "/";
        bool spooling = false;
        while (!spooling) {
            std::error_code error;
            for (fs::directory_iterator it(fds, error), end; !error && it != end;
                 it.increment(error)) {
                std::error_code unreadable;
                if (fs::read_symlink(it->path(), unreadable).string().starts_with(tmp))
                    spooling = true;
            }
            if (error) break;  // the converter is gone
            std::this_thread::yield();
        }
        EXPECT_TRUE(spooling);
        ::kill(child, signal);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(input[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(fs::is_empty(dir_ / "tmp"));
        EXPECT_FALSE(fs::exists(dir_ / "out.txt"));
        fs::remove(dir_ / "tmp");
        EXPECT_TRUE(fs::is_empty(dir_));
    }
}

// A file the user may not write is refused even in a folder that would let it be replaced.
// Root may write any file: as root the converter runs as user 65534.
TEST_F(CliTest, AReadOnlyOutputIsRefusedWithTheReason) {
    Write("in.txt", "a");
    Write("locked.txt", "kept");
    // The folder is opened to everyone so that the other user can enter it and could replace files
    // there; the refusal then has to come from the mode of locked.txt alone.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir_ / "locked.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string runAs;
    // Root passes permission checks whatever the mode bits say, so the refusal can only be seen
    // from an ordinary user. Any other user runs the converter directly, with `runAs` left empty.
    if (geteuid() == 0) {
        if (std::system("setpriv --version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "setpriv is needed to run as another user";
        runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    }
    const Outcome run = Convert("convert --to utf8 in.txt locked.txt", runAs);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "can't file open: locked.txt (permission denied)\n");
    EXPECT_EQ(Read("locked.txt"), "kept");
}

TEST_F(CliTest, ExportsExactBytes) {
    // F0 9F 98 80 is U+1F600, outside the 16-bit range. The HTML export writes it as one decimal
    // reference, 128512, while the C export splits it into the surrogates 0xd83d and 0xde00 and
    // ends the array with 0.
    Write("in.txt", "A\r\n\xE0\xB8\x81\xF0\x9F\x98\x80");
    ASSERT_EQ(Convert("export --html in.txt out.html").status, 0);
    EXPECT_EQ(Read("out.html"),
              "<html>\r\n<body>\r\n&#65;\r\r\n&#3585;&#128512;\r\n</body>\r\n</html>");
    ASSERT_EQ(Convert("export --c in.txt out.c").status, 0);
    EXPECT_EQ(Read("out.c"),
              "  wchar_t unicodestr[]={\r\n    0x41,0xd,0xa,0xe01,0xd83d,0xde00,0\r\n  };");
}

TEST_F(CliTest, OutputToStandardOutput) {
    Write("in.txt", "a\nb");
    // /dev/stdout leads to stdout.log here, so an exact match also shows that the program prints
    // nothing of its own among the converted bytes.
    const Outcome run = Convert("convert --line-ends crlf in.txt /dev/stdout");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "a\r\nb");
}

}  // namespace

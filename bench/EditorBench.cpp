// The main window's file commands and typing on a large document, each beside what a plain Qt
// editor would do with the same text in the same run:
//   open          the open command on a UTF-8 file      QPlainTextEdit::setPlainText of its text
//   open memory   peak memory of that open               peak memory of setPlainText
//   save          the save command, UTF-8/Shift_JIS/EUC  toPlainText + iconv + write
//   key           a romanized key at the end             the same key in a 1 KB document
//   word move     Ctrl+Left/Right at the end, and in     a romanized key at the same place
//                 the middle of a 10 MB line
//   HTML export   the &#99; export                       toPlainText + a formatting loop + write
//   recovery      the same key with a recovery record    the key without one
//                 kept
//   record base   the longest stall while a new base is   one copy of the whole document on the
//                 copied from the document                window's thread
//   line numbers  the key at the end with the gutter on   the key with it off
//   scrolling     to the end and back, gutter on          the same without the gutter
//   spelling      the key, the open, with the spell       the same with the check off; and a
//                 check on (and its marks made)           screenful of Thai checked afresh
// Documents are generated (see BenchData.h) at QUENRA_BENCH_MB megabytes of UTF-8.  Every run
// includes the widget's own work until the event loop is idle again, since that is how long the
// window stays frozen; times are wall-clock.  Files go to QUENRA_BENCH_DIR, else /dev/shm, so
// that the disk does not time itself into the figures.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "windows/AppState.h"
#include "BenchData.h"
#include "PeakMemory.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "documents/Recovery.h"
#include "desktop/StatusBarProgress.h"
#include "widgets/SpellMarks.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "ime/InputMode.h"

namespace {

using namespace quenra;
using bench::Language;

std::filesystem::path BenchDir() {
    if (const char* dir = std::getenv("QUENRA_BENCH_DIR")) return dir;
    if (std::filesystem::is_directory("/dev/shm")) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path DocumentFile(Language language) {
    static std::filesystem::path files[2];
    std::filesystem::path& file = files[language == Language::Thai ? 0 : 1];
    if (file.empty()) {
        file = BenchDir() / ("quenra-bench-" + std::to_string(getpid()) +
                             (language == Language::Thai ? "-th.txt" : "-ja.txt"));
        const std::string bytes =
            bench::ToUtf8File(bench::GenerateLines(language, bench::DocumentBytes()));
        std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    }
    return file;
}

std::filesystem::path OutputFile(const char* name) {
    return BenchDir() / ("quenra-bench-" + std::to_string(getpid()) + "-" + name);
}

QString FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Answers the commands' dialogs: the file to open or to write, "no" to every question, and
// "Don't Save" before an open drops the text of the run before.
class BenchDialogs final : public DialogProvider {
  public:
    QString fileName;
    std::vector<std::string> errors;
    void ShowError(const std::string& message, const std::string&) override {
        errors.push_back(message);
    }
    int AskYesNo(const std::string&, const std::string&) override { return kButtonNo; }
    int AskSaveDiscardCancel(const std::string&, const std::string&) override {
        return kButtonDiscard;
    }
    std::optional<QString> GetOpenFileName(const QString&, const QString&,
                                           const QString&) override {
        return fileName;
    }
    std::optional<QString> GetSaveFileName(const QString&, const QString&, const QString&,
                                           const QString&) override {
        return fileName;
    }
};

BenchDialogs& Answers() {
    static BenchDialogs answers;
    return answers;
}

void Idle() {
    QApplication::processEvents();
}

void Clear() {
    Form1->Memo().SetText(u"");
    Form1->Memo1->document()->clearUndoRedoStacks();
    Idle();
}

// The spell check on (its dictionaries read) or off.  Every benchmark but the spelling ones
// runs with it off.
void SetSpelling(bool on) {
    Form1->spellcheck1->setChecked(on);
    while (on && !Form1->Spelling()->Ready()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Idle();
}

void OpenCommand(const std::filesystem::path& file) {
    Answers().fileName = QString::fromStdString(file.string());
    Form1->opentextfile1Click();
    Idle();
}

void CheckNoErrors(benchmark::State& state) {
    if (!Answers().errors.empty()) state.SkipWithError(Answers().errors.front().c_str());
    Answers().errors.clear();
}

// ---- open -------------------------------------------------------------------------------------

void BM_Open_Command(benchmark::State& state) {
    const std::filesystem::path file = DocumentFile(Language::Thai);
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
        OpenCommand(file);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(file)));
    CheckNoErrors(state);
}

// The open with the check on, until the marks of the first screen are made.
void BM_Open_Command_SpellChecking(benchmark::State& state) {
    const std::filesystem::path file = DocumentFile(Language::Thai);
    SetSpelling(true);
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
        OpenCommand(file);
        Form1->Spelling()->RefreshNow();
    }
    SetSpelling(false);
    state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(file)));
    CheckNoErrors(state);
}

void BM_Open_SetPlainText(benchmark::State& state) {
    const QString text = FileText(DocumentFile(Language::Thai));
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
        Form1->Memo1->setPlainText(text);
        Idle();
    }
}

// Peak memory of a fresh process that builds the windows and then opens the document one way or
// the other (see PeakMemory.h and main).
double PeakMegabytes(const char* how, const std::filesystem::path& file) {
    return bench::ChildPeakKilobytes(how, file.string()) / 1024.0;
}

using bench::HighWaterKilobytes;

int PeakChild(const char* how, const char* file, int argc, char** argv) {
    TApplication app(argc, argv);
    CreateForms();
    Form1->show();
    Idle();
    if (std::string(how) == "command") {
        SetDialogProvider(&Answers());
        OpenCommand(file);
        if (!Answers().errors.empty()) return 1;
    } else {
        Form1->Memo1->setPlainText(FileText(file));
        Idle();
    }
    if (Form1->Memo1->document()->blockCount() < 2) return 1;
    std::printf("peak_kB=%ld\n", HighWaterKilobytes());
    std::fflush(nullptr);
    _exit(0);  // the peak is taken; tearing the windows down would only cost time
}

void PeakBenchmark(benchmark::State& state, const char* how) {
    const std::filesystem::path file = DocumentFile(Language::Thai);
    double peak = 0;
    for (auto _ : state) peak = PeakMegabytes(how, file);
    state.counters["peak_MB"] = peak;
}

void BM_OpenPeakMemory_Command(benchmark::State& state) {
    PeakBenchmark(state, "command");
}
void BM_OpenPeakMemory_SetPlainText(benchmark::State& state) {
    PeakBenchmark(state, "baseline");
}

// ---- save -------------------------------------------------------------------------------------

void SaveCommand(benchmark::State& state, Language language, int encoding, const char* name) {
    Clear();
    OpenCommand(DocumentFile(language));
    const std::filesystem::path out = OutputFile(name);
    for (auto _ : state) {
        CurrentFileName = out.string();
        TextEncoding = encoding;
        Form1->Memo1->document()->setModified(true);
        Form1->overwritesavefileUTF81Click();
        Idle();
    }
    if (Form1->DocumentModified()) state.SkipWithError("the save did not complete");
    state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(out)));
    CheckNoErrors(state);
    std::filesystem::remove(out);
}

void SaveIconv(benchmark::State& state, Language language, const char* charset, const char* name) {
    Clear();
    OpenCommand(DocumentFile(language));
    const std::filesystem::path out = OutputFile(name);
    std::vector<char> buffer;
    for (auto _ : state) {
        const QString text = Form1->Memo1->toPlainText();
        iconv_t cd = iconv_open(charset, "UTF-16LE");
        buffer.resize(std::size_t(text.size()) * 4 + 16);
        char* in = const_cast<char*>(reinterpret_cast<const char*>(text.utf16()));
        std::size_t inLeft = std::size_t(text.size()) * 2;
        char* o = buffer.data();
        std::size_t outLeft = buffer.size();
        if (iconv(cd, &in, &inLeft, &o, &outLeft) == std::size_t(-1))
            state.SkipWithError("iconv could not convert the text");
        iconv_close(cd);
        std::FILE* f = std::fopen(out.c_str(), "wb");
        std::fwrite(buffer.data(), 1, buffer.size() - outLeft, f);
        std::fclose(f);
        Idle();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(out)));
    std::filesystem::remove(out);
}

// The UTF-8 save command with its progress never shown: no bar and no repaints, only the
// reports themselves.  Against the command as it runs, bar and repaints included.
void BM_SaveUtf8_WithoutProgress(benchmark::State& state) {
    StatusBarProgress::SetDefaultShowAfterMs(std::numeric_limits<int>::max());
    SaveCommand(state, Language::Thai, UTF8, "u8np");
    StatusBarProgress::SetDefaultShowAfterMs(StatusBarProgress::kShowAfterMs);
}

void BM_SaveUtf8_Command(benchmark::State& s) {
    SaveCommand(s, Language::Thai, UTF8, "u8");
}
void BM_SaveUtf8_Iconv(benchmark::State& s) {
    SaveIconv(s, Language::Thai, "UTF-8", "u8i");
}
void BM_SaveShiftJis_Command(benchmark::State& s) {
    SaveCommand(s, Language::Japanese, SJIS, "sj");
}
void BM_SaveShiftJis_Iconv(benchmark::State& s) {
    SaveIconv(s, Language::Japanese, "CP932", "sji");
}
void BM_SaveEucJp_Command(benchmark::State& s) {
    SaveCommand(s, Language::Japanese, EUC, "euc");
}
void BM_SaveEucJp_Iconv(benchmark::State& s) {
    SaveIconv(s, Language::Japanese, "EUC-JP", "euci");
}

// ---- a key at the end of the document ---------------------------------------------------------

// Romanized "k" again and again after a consonant: every press steps the ring of the character
// before the caret, and the window repaints.
// With a recorder, its record is complete on the disk before the first key.
// `at` is where the caret goes first (-1: the end).
void TypeRingKeys(benchmark::State& state, RecoveryRecorder* recorder = nullptr, Position at = -1) {
    Form1->KoreaRomaIME1Click();
    Form1->Memo1->setFocus();
    Form1->Memo().SetSelStart(at < 0 ? Form1->Memo().TextLength() : at);
    Form1->Memo().InsertAtCaret(u" ");
    Idle();
    if (recorder) {
        recorder->RunPendingWork();
        recorder->WaitForDisk();
        if (!recorder->IsRecording()) state.SkipWithError("no recovery record was made");
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    for (auto _ : state) {
        QApplication::sendEvent(Form1->Memo1, &press);
        QApplication::sendEvent(Form1->Memo1, &release);
        Idle();
    }
}

void BM_KeyAtTheEnd_LargeDocument(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    TypeRingKeys(state);
    CheckNoErrors(state);
}

void BM_KeyAtTheEnd_LargeDocument_LineNumbers(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    Form1->SetLineNumbers(true);
    TypeRingKeys(state);
    Form1->SetLineNumbers(false);
    CheckNoErrors(state);
}

// The same key with the check on, as the window takes it (the marks are made once the typing
// pauses); each key's marks are then made at once, timed apart as refresh_ms (the longest).
void BM_KeyAtTheEnd_LargeDocument_SpellChecking(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    SetSpelling(true);
    Form1->KoreaRomaIME1Click();
    Form1->Memo1->setFocus();
    Form1->Memo().SetSelStart(Form1->Memo().TextLength());
    Form1->Memo().InsertAtCaret(u" ");
    Idle();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"));
    double worst = 0;
    for (auto _ : state) {
        QApplication::sendEvent(Form1->Memo1, &press);
        QApplication::sendEvent(Form1->Memo1, &release);
        Idle();
        state.PauseTiming();
        QElapsedTimer timer;
        timer.start();
        Form1->Spelling()->RefreshNow();
        worst = std::max(worst, double(timer.nsecsElapsed()) / 1e6);
        Idle();  // the repaint of the new marks
        state.ResumeTiming();
    }
    state.counters["refresh_ms"] = worst;
    SetSpelling(false);
    CheckNoErrors(state);
}

// The visible Thai of a 900 x 700 window checked from nothing (no block's marks kept).
void BM_SpellCheck_AScreenful(benchmark::State& state) {
    Clear();
    std::u16string text;
    for (const std::u16string& line : bench::GenerateLines(Language::Thai, 16 << 10)) {
        text += line;
        text += u'\n';
    }
    Form1->Memo().SetText(text);
    Form1->Memo1->moveCursor(QTextCursor::Start);
    SetSpelling(true);
    double worst = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Form1->Spelling()->Recheck();
        worst = std::max(worst, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["screen_ms"] = worst;
    SetSpelling(false);
}

void BM_KeyAtTheEnd_OneKilobyte(benchmark::State& state) {
    Clear();
    std::u16string text;
    for (const std::u16string& line : bench::GenerateLines(Language::Thai, 1024)) {
        text += line;
        text += u'\n';
    }
    Form1->Memo().SetText(text);
    TypeRingKeys(state);
}

// ---- scrolling ------------------------------------------------------------------------------

// The view to the end of the document and back to its start, each time painted.
void ScrollToTheEnd(benchmark::State& state, bool lineNumbers) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    Form1->SetLineNumbers(lineNumbers);
    QScrollBar* bar = Form1->Memo1->verticalScrollBar();
    Idle();
    for (auto _ : state) {
        bar->setValue(bar->maximum());
        Form1->Memo1->viewport()->repaint();
        Idle();
        bar->setValue(0);
        Form1->Memo1->viewport()->repaint();
        Idle();
    }
    Form1->SetLineNumbers(false);
    CheckNoErrors(state);
}

void BM_ScrollToTheEnd_LineNumbers(benchmark::State& state) {
    ScrollToTheEnd(state, true);
}

void BM_ScrollToTheEnd_Plain(benchmark::State& state) {
    ScrollToTheEnd(state, false);
}

// ---- word moves ------------------------------------------------------------------------------

// Ctrl+Left then Ctrl+Right, again and again, from the caret: each press segments the words
// around the caret and the window repaints.  Against a romanized ring key at the same place.
void TypeWordMoves(benchmark::State& state) {
    Form1->Memo1->setFocus();
    Idle();
    bool left = true;
    for (auto _ : state) {
        const Qt::Key key = left ? Qt::Key_Left : Qt::Key_Right;
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QApplication::sendEvent(Form1->Memo1, &press);
        QApplication::sendEvent(Form1->Memo1, &release);
        Idle();
        left = !left;
    }
}

void BM_WordMoveAtTheEnd_LargeDocument(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    Form1->Memo().SetSelStart(Form1->Memo().TextLength());
    TypeWordMoves(state);
    CheckNoErrors(state);
}

// One line of Thai words without a break, 10 MB of UTF-8 (about 3.4 M characters).
std::u16string LongThaiLine() {
    const std::u16string sentence = u"ภาษาไทยเป็นภาษาที่สวยงามและมีประวัติศาสตร์ยาวนาน";
    std::u16string line;
    const std::size_t units = (10u << 20) / 3;
    line.reserve(units + sentence.size());
    while (line.size() < units) line += sentence;
    return line;
}

void BM_WordMoveInALongLine(benchmark::State& state) {
    Clear();
    Form1->Memo().SetText(LongThaiLine());
    Form1->Memo().SetSelStart(Form1->Memo().TextLength() / 2);
    TypeWordMoves(state);
}

void BM_KeyInALongLine(benchmark::State& state) {
    Clear();
    Form1->Memo().SetText(LongThaiLine());
    TypeRingKeys(state, nullptr, Form1->Memo().TextLength() / 2);
}

// The same keys with the line wrapped to the window, against a key in a line of a hundred
// characters, wrapped too.
void BM_KeyInALongLine_WrapOn(benchmark::State& state) {
    Clear();
    Form1->SetWordWrap(true);
    Form1->Memo().SetText(LongThaiLine());
    TypeRingKeys(state, nullptr, Form1->Memo().TextLength() / 2);
    Form1->SetWordWrap(false);
}

void BM_KeyInAShortLine_WrapOn(benchmark::State& state) {
    Clear();
    Form1->SetWordWrap(true);
    Form1->Memo().SetText(LongThaiLine().substr(0, 100));
    TypeRingKeys(state, nullptr, 50);
    Form1->SetWordWrap(false);
}

// ---- crash recovery ---------------------------------------------------------------------------

// A recovery recorder on the window's document, as the running editor keeps one, with its
// record in a folder of its own.
struct Recording {
    std::filesystem::path folder =
        BenchDir() / ("quenra-bench-" + std::to_string(getpid()) + "-recovery");
    std::unique_ptr<RecoveryRecorder> recorder;
    Recording() {
        recorder = std::make_unique<RecoveryRecorder>(
            Form1->Memo1->document(), QString::fromStdString(folder.string()), [] {
                recovery::DocumentFacts facts;
                const QTextCursor cursor = Form1->Memo1->textCursor();
                facts.caret = cursor.position();
                facts.anchor = cursor.anchor();
                return facts;
            });
    }
    ~Recording() {
        recorder->Discard();
        recorder.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
};

void BM_KeyAtTheEnd_LargeDocument_Recording(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    Recording recording;
    TypeRingKeys(state, recording.recorder.get());
    recording.recorder->WaitForDisk();
    CheckNoErrors(state);
}

// The first change to an opened document starts its record: the base is copied a slice at a
// time between events.  The figure is the longest turn of the event loop meanwhile.
void BM_RecordBase_LongestStall(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Form1->Memo1->document()->setModified(false);
        Recording recording;
        state.ResumeTiming();
        Form1->Memo().SetSelStart(Form1->Memo().TextLength());
        Form1->Memo().InsertAtCaret(u"x");
        while (recording.recorder->BaseInProgress()) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents();
            longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
        }
        state.PauseTiming();
        recording.recorder->WaitForDisk();
        if (!recording.recorder->IsRecording()) state.SkipWithError("no recovery record was made");
        state.ResumeTiming();
    }
    state.counters["stall_ms"] = longest;
}

// What a recorder that copied the document in one go would stop the window for.
void BM_RecordBase_WholeCopy(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    double longest = 0;
    for (auto _ : state) {
        QElapsedTimer copy;
        copy.start();
        const QString text = Form1->Memo1->document()->toRawText();
        benchmark::DoNotOptimize(text.size());
        longest = std::max(longest, double(copy.nsecsElapsed()) / 1e6);
    }
    state.counters["stall_ms"] = longest;
}

// ---- HTML export ------------------------------------------------------------------------------

void BM_HtmlExport_Command(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    const std::filesystem::path out = OutputFile("html");
    Answers().fileName = QString::fromStdString(out.string());
    for (auto _ : state) {
        Form1->saveHTML99tagASCII1Click();
        Idle();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(out)));
    CheckNoErrors(state);
    std::filesystem::remove(out);
}

void BM_HtmlExport_FormattingLoop(benchmark::State& state) {
    Clear();
    OpenCommand(DocumentFile(Language::Thai));
    const std::filesystem::path out = OutputFile("htmlb");
    std::string html;
    for (auto _ : state) {
        const QString text = Form1->Memo1->toPlainText();
        html.clear();
        html += "<html>\r\n<body>\r\n";
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 0x20) {
                if (u == u'\n') html += '\r';
                html += char(u);
                continue;
            }
            char digits[8];
            html += "&#";
            html.append(digits, std::to_chars(digits, digits + 8, unsigned(u)).ptr);
            html += ';';
        }
        html += "\r\n</body>\r\n</html>";
        std::FILE* f = std::fopen(out.c_str(), "wb");
        std::fwrite(html.data(), 1, html.size(), f);
        std::fclose(f);
        Idle();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * html.size()));
    std::filesystem::remove(out);
}

// Commands over the whole document run about 200 MB worth of document per measurement (two
// runs at 100 MB, twenty at 10 MB); repetitions give the median.
const int kWholeTextRuns = int(std::max<std::size_t>(1, (200u << 20) / bench::DocumentBytes()));

#define QUENRA_BENCH(name, iterations) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations)
QUENRA_BENCH(BM_Open_Command, kWholeTextRuns);
QUENRA_BENCH(BM_Open_SetPlainText, kWholeTextRuns);
QUENRA_BENCH(BM_OpenPeakMemory_Command, 1);
QUENRA_BENCH(BM_OpenPeakMemory_SetPlainText, 1);
QUENRA_BENCH(BM_SaveUtf8_Command, kWholeTextRuns);
QUENRA_BENCH(BM_SaveUtf8_WithoutProgress, kWholeTextRuns);
QUENRA_BENCH(BM_SaveUtf8_Iconv, kWholeTextRuns);
QUENRA_BENCH(BM_SaveShiftJis_Command, kWholeTextRuns);
QUENRA_BENCH(BM_SaveShiftJis_Iconv, kWholeTextRuns);
QUENRA_BENCH(BM_SaveEucJp_Command, kWholeTextRuns);
QUENRA_BENCH(BM_SaveEucJp_Iconv, kWholeTextRuns);
QUENRA_BENCH(BM_KeyAtTheEnd_LargeDocument, 200)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_KeyAtTheEnd_OneKilobyte, 200)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_KeyAtTheEnd_LargeDocument_LineNumbers, 200)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_ScrollToTheEnd_LineNumbers, 50)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_ScrollToTheEnd_Plain, 50)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_KeyAtTheEnd_LargeDocument_Recording, 200)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_KeyAtTheEnd_LargeDocument_SpellChecking, 200)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_Open_Command_SpellChecking, kWholeTextRuns);
QUENRA_BENCH(BM_SpellCheck_AScreenful, 20);
QUENRA_BENCH(BM_WordMoveAtTheEnd_LargeDocument, 200)->Unit(benchmark::kMicrosecond);
// Qt lays the whole 10 MB line out again for each key that changes it: a few runs suffice.
QUENRA_BENCH(BM_WordMoveInALongLine, 20);
QUENRA_BENCH(BM_KeyInALongLine, 3);
QUENRA_BENCH(BM_KeyInALongLine_WrapOn, 3);
QUENRA_BENCH(BM_KeyInAShortLine_WrapOn, 200)->Unit(benchmark::kMicrosecond);
QUENRA_BENCH(BM_RecordBase_LongestStall, 1);
QUENRA_BENCH(BM_RecordBase_WholeCopy, 1);
QUENRA_BENCH(BM_HtmlExport_Command, kWholeTextRuns);
QUENRA_BENCH(BM_HtmlExport_FormattingLoop, kWholeTextRuns);

void RemoveDocuments() {
    for (Language language : {Language::Thai, Language::Japanese}) {
        const std::filesystem::path file =
            BenchDir() / ("quenra-bench-" + std::to_string(getpid()) +
                          (language == Language::Thai ? "-th.txt" : "-ja.txt"));
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]) == "--peak-child") {
        int one = 1;
        return PeakChild(argv[2], argv[3], one, argv);
    }
    // The windows see only the program name: a benchmark flag must not look like a file to open.
    int appArgc = 1;
    TApplication app(appArgc, argv);
    CreateForms();
    Form1->resize(900, 700);
    Form1->show();
    SetDialogProvider(&Answers());
    SetSpelling(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveDocuments();
    SetDialogProvider(nullptr);
    DestroyForms();
    return 0;
}

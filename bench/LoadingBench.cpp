// Opening large files on the real main window, each beside a baseline of the same run:
//   open          the open command: measure, read with progress   the same read into the window
//                 into a document of its own, swap it in          without measure or progress
//   memory        peak resident size of a fresh process that      the same process with the
//                 opened a file of empty lines, of one-character  windows alone; and the
//                 lines, of 1000-character lines, of Thai text    estimate of files/TextSize.h
// The per-line and per-unit figures (per_line_B, per_unit_B) are where kMemoryPerLine and
// kMemoryPerUnit come from.  The Thai document is generated (BenchData.h) at QUENRA_BENCH_MB
// megabytes; files go to QUENRA_BENCH_DIR, else /dev/shm.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "windows/AppState.h"
#include "BenchData.h"
#include "PeakMemory.h"
#include "desktop/Dialogs.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "files/Loading.h"
#include "files/TextSize.h"

namespace {

using namespace quenra;

std::filesystem::path BenchDir() {
    if (const char* dir = std::getenv("QUENRA_BENCH_DIR")) return dir;
    if (std::filesystem::is_directory("/dev/shm")) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// The files measured, made once per run: name -> path.
std::filesystem::path File(const std::string& name) {
    static std::map<std::string, std::filesystem::path> files;
    auto found = files.find(name);
    if (found != files.end()) return found->second;
    const std::filesystem::path path =
        BenchDir() / ("quenra-loading-" + std::to_string(getpid()) + "-" + name + ".txt");
    std::string bytes;
    if (name == "empty") {
        bytes.assign(1'000'000, '\n');
    } else if (name == "onechar") {
        for (int k = 0; k < 1'000'000; ++k) bytes += "a\n";
    } else if (name == "long") {
        const std::string line = std::string(1000, 'a') + "\n";
        for (int k = 0; k < 20'000; ++k) bytes += line;
    } else {
        bytes = bench::ToUtf8File(bench::GenerateLines(bench::Language::Thai,
                                                       bench::DocumentBytes()));
    }
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    files[name] = path;
    return path;
}

void RemoveFiles() {
    for (const char* name : {"empty", "onechar", "long", "thai"}) {
        std::error_code ignored;
        std::filesystem::remove(
            BenchDir() / ("quenra-loading-" + std::to_string(getpid()) + "-" + name + ".txt"),
            ignored);
    }
}

class BenchDialogs final : public DialogProvider {
  public:
    QString fileName;
    std::string error;
    void ShowError(const std::string& message, const std::string&) override { error = message; }
    int AskYesNo(const std::string&, const std::string&) override { return kButtonYes; }
    int AskSaveDiscardCancel(const std::string&, const std::string&) override {
        return kButtonDiscard;
    }
    std::optional<QString> GetOpenFileName(const QString&, const QString&,
                                           const QString&) override {
        return fileName;
    }
};

BenchDialogs& Answers() {
    static BenchDialogs answers;
    return answers;
}

void OpenCommand(const std::filesystem::path& file) {
    Answers().fileName = QString::fromStdString(file.string());
    Form1->opentextfile1Click();
    QApplication::processEvents();
}

// The read alone, without the measure and the progress of the open command: straight into the
// window's document, hidden, undo off.
void OpenDirect(const std::filesystem::path& file) {
    std::optional<OpenedTextFile> opened = OpenTextFile(file);
    if (!opened) throw std::runtime_error("cannot open " + file.string());
    Form1->Memo1->hide();
    QTextDocument* document = Form1->Memo1->document();
    document->setUndoRedoEnabled(false);
    LoadFile(Form1->Memo(), *opened);
    document->setUndoRedoEnabled(true);
    Form1->Memo1->show();
    QApplication::processEvents();
}

void Clear() {
    Form1->newfile1Click();
    QApplication::processEvents();
}

void BM_OpenWithProgress(benchmark::State& state) {
    const std::filesystem::path file = File("thai");
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
        OpenCommand(file);
    }
    if (!Answers().error.empty()) state.SkipWithError(Answers().error.c_str());
    state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(file)));
}

void BM_OpenWithoutProgress(benchmark::State& state) {
    const std::filesystem::path file = File("thai");
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
        OpenDirect(file);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * std::filesystem::file_size(file)));
}

// ---- peak memory, in a fresh process each -----------------------------------------------------

using bench::HighWaterKilobytes;

double PeakBytes(const char* how, const std::string& file) {
    return bench::ChildPeakKilobytes(how, file) * 1024.0;
}

int PeakChild(const std::string& how, const char* file, int argc, char** argv) {
    TApplication app(argc, argv);
    CreateForms();
    Form1->show();
    QApplication::processEvents();
    SetDialogProvider(&Answers());
    if (how == "command") {
        OpenCommand(file);
        if (!Answers().error.empty()) return 1;
    } else if (how == "direct") {
        OpenDirect(file);
    }
    std::printf("peak_kB=%ld\n", HighWaterKilobytes());
    std::fflush(nullptr);
    _exit(0);  // the peak is taken; tearing the windows down would only cost time
}

double IdlePeak() {
    static const double idle = PeakBytes("idle", "-");
    return idle;
}

TextSize SizeOf(const std::filesystem::path& file) {
    std::optional<OpenedTextFile> opened = OpenTextFileAs(file, UTF8);
    if (!opened) throw std::runtime_error("cannot open " + file.string());
    return *MeasureTextFile(*opened);
}

// The peak of opening `name` one way; counters: the peak, the estimate, and what each line and
// each unit cost beyond the windows alone.
void PeakOf(benchmark::State& state, const char* how, const std::string& name) {
    const std::filesystem::path file = File(name);
    double peak = 0;
    for (auto _ : state) peak = PeakBytes(how, file.string());
    const TextSize size = SizeOf(file);
    const double idle = IdlePeak();
    state.counters["peak_MB"] = peak / double(1 << 20);
    state.counters["idle_MB"] = idle / double(1 << 20);
    state.counters["estimate_MB"] = double(EstimatedMemory(size)) / double(1 << 20);
    state.counters["per_line_B"] = (peak - idle) / double(size.lines);
    state.counters["per_unit_B"] =
        (peak - idle - double(size.lines * kMemoryPerLine)) / double(std::max<std::int64_t>(1, size.units));
}

// The estimate alone, as a "peak" for ratios.py to set beside the measured one.
void EstimateOf(benchmark::State& state, const std::string& name) {
    const TextSize size = SizeOf(File(name));
    for (auto _ : state) benchmark::DoNotOptimize(EstimatedMemory(size));
    state.counters["peak_MB"] = double(EstimatedMemory(size)) / double(1 << 20);
}

void BM_LoadPeakMemory_EmptyLines(benchmark::State& s) { PeakOf(s, "command", "empty"); }
void BM_LoadPeakMemory_EmptyLines_Direct(benchmark::State& s) { PeakOf(s, "direct", "empty"); }
void BM_LoadPeakMemory_OneCharLines(benchmark::State& s) { PeakOf(s, "command", "onechar"); }
void BM_LoadPeakMemory_LongLines(benchmark::State& s) { PeakOf(s, "command", "long"); }
void BM_LoadPeakMemory_Thai(benchmark::State& s) { PeakOf(s, "command", "thai"); }
void BM_EstimatedMemory_EmptyLines(benchmark::State& s) { EstimateOf(s, "empty"); }
void BM_EstimatedMemory_OneCharLines(benchmark::State& s) { EstimateOf(s, "onechar"); }
void BM_EstimatedMemory_LongLines(benchmark::State& s) { EstimateOf(s, "long"); }
void BM_EstimatedMemory_Thai(benchmark::State& s) { EstimateOf(s, "thai"); }

// Reading 200 MB worth per measurement (two runs at 100 MB).
const int kRuns = int(std::max<std::size_t>(1, (200u << 20) / bench::DocumentBytes()));

#define QUENRA_BENCH(name, iterations) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations)
QUENRA_BENCH(BM_OpenWithProgress, kRuns);
QUENRA_BENCH(BM_OpenWithoutProgress, kRuns);
QUENRA_BENCH(BM_LoadPeakMemory_EmptyLines, 1);
QUENRA_BENCH(BM_LoadPeakMemory_EmptyLines_Direct, 1);
QUENRA_BENCH(BM_LoadPeakMemory_OneCharLines, 1);
QUENRA_BENCH(BM_LoadPeakMemory_LongLines, 1);
QUENRA_BENCH(BM_LoadPeakMemory_Thai, 1);
QUENRA_BENCH(BM_EstimatedMemory_EmptyLines, 1);
QUENRA_BENCH(BM_EstimatedMemory_OneCharLines, 1);
QUENRA_BENCH(BM_EstimatedMemory_LongLines, 1);
QUENRA_BENCH(BM_EstimatedMemory_Thai, 1);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::string(argv[1]) == "--peak-child") {
        int one = 1;
        return PeakChild(argv[2], argv[3], one, argv);
    }
    int appArgc = 1;
    TApplication app(appArgc, argv);
    CreateForms();
    Form1->resize(900, 700);
    Form1->show();
    SetDialogProvider(&Answers());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveFiles();
    SetDialogProvider(nullptr);
    DestroyForms();
    return 0;
}

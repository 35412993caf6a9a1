// A word move (Ctrl+Right) in the middle of one very long Thai line (the generated Thai document
// joined into a single line, QUENRA_BENCH_MB megabytes of UTF-8), against reading the window
// that the move reads, in the same run.  Both stay the same whatever the line's length: only the
// window around the caret is read and segmented.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchData.h"
#include "text/WordBoundaries.h"

namespace {

using namespace quenra;

const std::u16string& LongLine() {
    static const std::u16string line = [] {
        std::u16string out;
        for (const std::u16string& piece :
             bench::GenerateLines(bench::Language::Thai, bench::DocumentBytes())) {
            if (!out.empty()) out += u' ';
            out += piece;
        }
        return out;
    }();
    return line;
}

// Positions around the middle, so that each move starts in another word.
Position Around(Position middle, std::int64_t i) { return middle + (i * 37) % 2000; }

void BM_NextWordStop_LongThaiLine(benchmark::State& state) {
    const StringLineSource line(LongLine());
    const Position middle = line.Length() / 2;
    std::int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NextWordStop(line, Around(middle, i++)));
}

void BM_ReadWordWindow_LongThaiLine(benchmark::State& state) {
    const StringLineSource line(LongLine());
    const Position middle = line.Length() / 2;
    std::int64_t i = 0;
    for (auto _ : state) {
        const Position pos = Around(middle, i++);
        benchmark::DoNotOptimize(line.Read(pos - kWordWindow, pos + kWordWindow));
    }
}

BENCHMARK(BM_NextWordStop_LongThaiLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadWordWindow_LongThaiLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Find and replace on the main window's real editing surface with a large Thai document (100 MB
// as UTF-8 by default; QUENRA_BENCH_MB changes it), against what a plain Qt editor would do in
// the same run: QTextDocument::find for a search, and toPlainText + QString::replace +
// setPlainText for a replace everywhere.  Each run includes the widget's own work until the event
// loop is idle again, since that is how long the window stays frozen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "AppState.h"
#include "Forms.h"
#include "TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "editing/Idioms.h"
#include "forms/Tsearchform.h"
#include "search/SearchRequest.h"

namespace {

using namespace quenra;

// A word that occurs about every 170 units of the sample, and one that never does.
constexpr char16_t kFrequentWord[] = u"\u0E17\u0E35\u0E48";            // "thi"
constexpr char16_t kReplacement[] = u"\u0E0B\u0E36\u0E48\u0E07";       // "sueng"
constexpr char16_t kAbsentWord[] = u"\u0E0F\u0E0F\u0E0F\u0E0F\u0E0F";  // never in the sample

std::size_t TargetBytes() {
    const char* mb = std::getenv("QUENRA_BENCH_MB");
    return std::size_t(mb ? std::atoi(mb) : 100) << 20;
}

// The sample's lines repeated until their UTF-8 form reaches the target.
const std::vector<QString>& DocumentLines() {
    static const std::vector<QString> lines = [] {
        std::ifstream in(std::string(QUENRA_BENCH_TEXT_DIR) + "/th_sentences.txt",
                         std::ios::binary);
        if (!in) throw std::runtime_error("cannot read th_sentences.txt");
        std::stringstream s;
        s << in.rdbuf();
        const std::string sample = s.str();
        const QStringList sampleLines =
            QString::fromUtf8(sample).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        std::vector<QString> out;
        for (std::size_t bytes = 0; bytes < TargetBytes(); bytes += sample.size()) {
            out.insert(out.end(), sampleLines.begin(), sampleLines.end());
        }
        return out;
    }();
    return lines;
}

// Loads the document the way opening a file does: hidden, undo off, one batch of lines.
void LoadDocument() {
    QPlainTextEdit* memo = Form1->Memo1;
    memo->hide();
    Form1->Memo().SetText(u"");
    memo->document()->setUndoRedoEnabled(false);
    {
        EditBatch batch(Form1->Memo());
        bool first = true;
        for (const QString& line : DocumentLines()) {
            if (first) {
                Form1->Memo().InsertAtCaret(line.toStdU16String());
                first = false;
            } else {
                Form1->Memo().AppendLine(line.toStdU16String());
            }
        }
    }
    memo->document()->setUndoRedoEnabled(true);
    memo->show();
    Form1->Memo().SetSelStart(0);
    QApplication::processEvents();
}

void Idle() {
    QApplication::processEvents();
}

void BM_SearchToTheEnd_Engine(benchmark::State& state) {
    LoadDocument();
    searchform->Edit1->setText(QString::fromUtf16(kAbsentWord));
    for (auto _ : state) {
        Form1->Memo().SetSelStart(0);
        SearchRequest = Search;
        Form1->RunSearch();
        Idle();
    }
    if (Form1->Memo().SelStart() != 0) state.SkipWithError("found an absent word");
}

void BM_SearchToTheEnd_QTextDocumentFind(benchmark::State& state) {
    LoadDocument();
    const QString needle = QString::fromUtf16(kAbsentWord);
    for (auto _ : state) {
        const QTextCursor found =
            Form1->Memo1->document()->find(needle, QTextCursor(Form1->Memo1->document()));
        benchmark::DoNotOptimize(found.position());
        Idle();
    }
}

void BM_ReplaceAllOfAFrequentWord_Engine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LoadDocument();
        searchform->Edit1->setText(QString::fromUtf16(kFrequentWord));
        searchform->Edit2->setText(QString::fromUtf16(kReplacement));
        state.ResumeTiming();
        SearchRequest = ReplaceAll;
        Form1->RunSearch();
        Idle();
    }
    if (Form1->Memo1->document()->find(QString::fromUtf16(kFrequentWord)).hasSelection()) {
        state.SkipWithError("a word was left");
    }
}

void BM_ReplaceAllOfAFrequentWord_QStringReplace(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        LoadDocument();
        state.ResumeTiming();
        QString text = Form1->Memo1->toPlainText();
        text.replace(QString::fromUtf16(kFrequentWord), QString::fromUtf16(kReplacement));
        Form1->Memo1->setPlainText(text);
        Idle();
    }
}

BENCHMARK(BM_SearchToTheEnd_Engine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_QTextDocumentFind)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReplaceAllOfAFrequentWord_Engine)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplaceAllOfAFrequentWord_QStringReplace)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    CreateForms();
    Form1->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}

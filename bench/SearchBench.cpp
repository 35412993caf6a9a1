// Find and replace on the main window's real editing surface with a large Thai document (100 MB
// as UTF-8 by default; QUENRA_BENCH_MB changes it), against what a plain Qt editor would do in
// the same run: QTextDocument::find for a search, and toPlainText + QString::replace +
// setPlainText for a replace everywhere.  The search with look-alike forms, folded case and a
// regular expression is measured against the exact search in the same run.  Each run includes the widget's own work until the event
// loop is idle again, since that is how long the window stays frozen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "windows/AppState.h"
#include "BenchData.h"
#include "windows/Forms.h"
#include "windows/TForm1.h"
#include "adapters/PlainTextEditControl.h"
#include "editing/Idioms.h"
#include "windows/Tsearchform.h"
#include "search/SearchRequest.h"

namespace {

using namespace quenra;

// A word that occurs many times on every page of the document, and one that never does.
constexpr char16_t kFrequentWord[] = u"\u0E17\u0E35\u0E48";            // "thi"
constexpr char16_t kReplacement[] = u"\u0E0B\u0E36\u0E48\u0E07";       // "sueng"
constexpr char16_t kAbsentWord[] = u"\u0E0F\u0E0F\u0E0F\u0E0F\u0E0F";  // never in the sample

// The generated Thai document in pieces of many lines, as opening a file hands them over.
const std::vector<std::u16string>& DocumentPieces() {
    static const std::vector<std::u16string> pieces = [] {
        std::vector<std::u16string> out(1);
        for (const std::u16string& line :
             bench::GenerateLines(bench::Language::Thai, bench::DocumentBytes())) {
            if (out.back().size() > (1u << 18)) out.emplace_back();
            if (!out.back().empty() || out.size() > 1) out.back() += u'\n';
            out.back() += line;
        }
        return out;
    }();
    return pieces;
}

// Loads the document the way opening a file does: hidden, undo off, one batch of pieces.
void LoadDocument() {
    QPlainTextEdit* memo = Form1->Memo1;
    memo->hide();
    Form1->Memo().SetText(u"");
    memo->document()->setUndoRedoEnabled(false);
    {
        EditBatch batch(Form1->Memo());
        for (const std::u16string& piece : DocumentPieces()) Form1->Memo().InsertAtCaret(piece);
    }
    memo->document()->setUndoRedoEnabled(true);
    memo->show();
    Form1->Memo().SetSelStart(0);
    QApplication::processEvents();
}

void Idle() {
    QApplication::processEvents();
}

// The find window's options for a run: the exact search unless told otherwise; never a wrap, so
// that every run reads the text once from the top to the end.
struct Options {
    bool matchCase = true;
    bool lookAlike = false;
    bool regex = false;
};

void SetOptions(const Options& options) {
    searchform->MatchCaseBox->setChecked(options.matchCase);
    searchform->LookAlikeBox->setChecked(options.lookAlike);
    searchform->RegexBox->setChecked(options.regex);
    searchform->WholeWordBox->setChecked(false);
    searchform->WrapBox->setChecked(false);
}

// The engine looks for a word the document does not hold, from the top, once per iteration.
void SearchForTheAbsentWord(benchmark::State& state, const Options& options = {},
                            const QString& search = QString::fromUtf16(kAbsentWord)) {
    SetOptions(options);
    searchform->Edit1->setText(search);
    for (auto _ : state) {
        Form1->Memo().SetSelStart(0);
        SearchRequest = Search;
        Form1->RunSearch();
        Idle();
    }
    if (Form1->Memo().SelStart() != 0) state.SkipWithError("found an absent word");
}

void BM_SearchToTheEnd_Engine(benchmark::State& state) {
    LoadDocument();
    SearchForTheAbsentWord(state);
}

// The same search with the options, each against the exact one above in the same run.
void BM_SearchToTheEnd_Engine_LookAlike(benchmark::State& state) {
    LoadDocument();
    SearchForTheAbsentWord(state, {.matchCase = true, .lookAlike = true});
}

void BM_SearchToTheEnd_Engine_CaseFolded(benchmark::State& state) {
    LoadDocument();
    SearchForTheAbsentWord(state, {.matchCase = false, .lookAlike = false});
}

// The find window's defaults: case folded and look-alike forms.
void BM_SearchToTheEnd_Engine_CaseFoldedLookAlike(benchmark::State& state) {
    LoadDocument();
    SearchForTheAbsentWord(state, {.matchCase = false, .lookAlike = true});
}

// An absent word that begins as a frequent one does ("thi" and DO CHADA): most places of the text
// are tried, and with the options each is folded.
constexpr char16_t kAbsentFrequentStart[] = u"\u0E17\u0E35\u0E48\u0E0E";

void BM_SearchToTheEnd_Engine_FrequentStart(benchmark::State& state) {
    LoadDocument();
    SearchForTheAbsentWord(state, {}, QString::fromUtf16(kAbsentFrequentStart));
}

void BM_SearchToTheEnd_Engine_FrequentStart_CaseFoldedLookAlike(benchmark::State& state) {
    LoadDocument();
    SearchForTheAbsentWord(state, {.matchCase = false, .lookAlike = true},
                           QString::fromUtf16(kAbsentFrequentStart));
}

void BM_SearchToTheEnd_Engine_Regex(benchmark::State& state) {
    LoadDocument();
    SearchForTheAbsentWord(state, {.regex = true}, QStringLiteral("\u0E0F{5}"));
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

// With word wrap on, a run turns wrap off while it works and gives it back at its end: two
// relayouts of the whole document that the plain find does not make.
void BM_SearchToTheEnd_Engine_WrapOn(benchmark::State& state) {
    LoadDocument();
    Form1->SetWordWrap(true);
    Idle();
    SearchForTheAbsentWord(state);
    if (!Form1->WordWrap()) state.SkipWithError("wrap left off");
    Form1->SetWordWrap(false);
}

void BM_SearchToTheEnd_QTextDocumentFind_WrapOn(benchmark::State& state) {
    LoadDocument();
    Form1->SetWordWrap(true);
    Idle();
    const QString needle = QString::fromUtf16(kAbsentWord);
    for (auto _ : state) {
        const QTextCursor found =
            Form1->Memo1->document()->find(needle, QTextCursor(Form1->Memo1->document()));
        benchmark::DoNotOptimize(found.position());
        Idle();
    }
    Form1->SetWordWrap(false);
}

void BM_ReplaceAllOfAFrequentWord_Engine(benchmark::State& state) {
    SetOptions({});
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

BENCHMARK(BM_SearchToTheEnd_Engine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_Engine_LookAlike)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_Engine_CaseFolded)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_Engine_CaseFoldedLookAlike)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_Engine_FrequentStart)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_Engine_FrequentStart_CaseFoldedLookAlike)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_Engine_Regex)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_QTextDocumentFind)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_Engine_WrapOn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_SearchToTheEnd_QTextDocumentFind_WrapOn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_ReplaceAllOfAFrequentWord_Engine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_ReplaceAllOfAFrequentWord_QStringReplace)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;  // a benchmark flag must not look like a file to open
    TApplication app(appArgc, argv);
    CreateForms();
    Form1->show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}

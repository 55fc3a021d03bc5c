// Benchmarks of the four operations, run through the window's own handlers on its real
// controls (Qt's offscreen platform), with the reference points they are measured against.
//
//   stringsort-bench [--terms FILE] [--alphabet FILE] [benchmark flags]
//   stringsort-bench --write-terms FILE [--lines N]     (the generated terms, N lines, 1M unless told)
#include "bench/inputs/InputFiles.h"
#include "window/Unit1.h"
#include "sorting/ExchangeSort.h"
#include "tests/testing/ExchangeSortByDoubleLoop.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t TermLines = 1'000'000;
constexpr std::size_t AlphabetBytes = 1'000'000;
constexpr std::size_t AlphabetLines = 100'000;
constexpr std::size_t SortedAlphabetBytes = 64 * 1024;

struct Inputs {
    fs::path folder; // the working folder the handlers read from
    fs::path terms;
    fs::path alphabet; // and a copy of twice its length beside it
    fs::path doubleAlphabet;
    fs::path sharedStart; // addresses of one site: the site first, or last
    fs::path sharedEnd;
    fs::path sample; // the program's sample, and 100 copies of it one after another
    fs::path sample100;
    std::string termBytes;
};
Inputs inputs;

// The handlers read term.txt and alphabet.txt in the working folder: point them at `file`.
void Use(const fs::path& file, const char* name)
{
    const fs::path link = inputs.folder / name;
    fs::remove(link);
    fs::create_symlink(fs::absolute(file), link);
}

// The lists and labels are never cleared, so each measurement starts with a new window.
std::unique_ptr<TForm1> NewWindow()
{
    auto window = std::make_unique<TForm1>();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// What the event loop does after a handler: the list boxes show what it added (their posted
// calls), then the views take in the new rows (what those posted).
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

template <class Press>
void MeasurePresses(benchmark::State& state, Press press)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto window = NewWindow();
        state.ResumeTiming();
        press(*window);
        Settle();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

const std::string& TermBytes()
{
    if (inputs.termBytes.empty())
        inputs.termBytes = ReadFile(inputs.terms);
    return inputs.termBytes;
}

void ReadTerms(benchmark::State& state)
{
    Use(inputs.terms, "term.txt");
    MeasurePresses(state, [](TForm1& w) { w.Button2Click(w.Button2); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TermBytes().size()));
}

// The floor for reading terms: finding the line ends of bytes already in memory.
void MemchrSplit(benchmark::State& state)
{
    const std::string& bytes = TermBytes();
    std::vector<std::string_view> lines;
    lines.reserve(TermLines + 1);
    for (auto _ : state) {
        lines.clear();
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        while (at < end) {
            const auto* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
            const char* stop = lf ? lf : end;
            lines.emplace_back(at, static_cast<std::size_t>(stop - at));
            at = stop + 1;
        }
        benchmark::DoNotOptimize(lines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TermBytes().size()));
}

void SortTerms(benchmark::State& state)
{
    Use(inputs.terms, "term.txt");
    MeasurePresses(state, [](TForm1& w) { w.Button3Click(w.Button3); });
}

// The same parts of terms in two shapes: every line starts the same, or every line ends the same.
void SortAddresses(benchmark::State& state)
{
    Use(state.range(0) == 1 ? inputs.sharedStart : inputs.sharedEnd, "term.txt");
    MeasurePresses(state, [](TForm1& w) { w.Button3Click(w.Button3); });
}

// A small list's press: the sample once, and a hundred times over.
void SortSample(benchmark::State& state)
{
    Use(state.range(0) == 1 ? inputs.sample : inputs.sample100, "term.txt");
    MeasurePresses(state, [](TForm1& w) { w.Button3Click(w.Button3); });
}

void ReadAlphabet(benchmark::State& state)
{
    Use(state.range(0) == 1 ? inputs.alphabet : inputs.doubleAlphabet, "alphabet.txt");
    MeasurePresses(state, [](TForm1& w) {
        w.Button1Click(w.Button1);
        w.Label1->ShownText(); // the label's layout of what was added
    });
}

std::string SortedAlphabetInput(std::size_t bytes = SortedAlphabetBytes)
{
    std::string text = MakeAlphabet(bytes, 64);
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// Button6 on a label of state.range(0) bytes: letters of both alphabets, or with
// state.range(1), bytes of every value from 1 to 255.
void SortAlphabet(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::string text = state.range(1) ? MakeAllByteValues(bytes) : SortedAlphabetInput(bytes);
    auto window = NewWindow();
    window->Label1->SetCaption(text);
    for (auto _ : state)
        window->Button6Click(window->Button6);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The reference: the plain double loop on the same bytes.
void SortAlphabetByDoubleLoop(benchmark::State& state)
{
    const std::string text = SortedAlphabetInput();
    for (auto _ : state) {
        ExchangeSortState sort{text};
        ExchangeSortByDoubleLoop(sort);
        benchmark::DoNotOptimize(sort.Text.data());
    }
}

// The floor for the alphabet's sort: a counting sort of the same bytes, in place.
void CountingSort(benchmark::State& state)
{
    std::string text = SortedAlphabetInput(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::size_t count[256] = {};
        for (const char c : text)
            ++count[static_cast<unsigned char>(c)];
        std::size_t at = 0;
        for (int value = 0; value < 256; ++value) {
            std::memset(text.data() + at, value, count[value]);
            at += count[value];
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}

// A window as full as the targets ask: a million items in each list, a megabyte caption.
// Made on first use and released by main while the application object still stands (a
// function's static would be destroyed after it, and crash the benchmark on its way out).
std::unique_ptr<TForm1> fullWindow;

TForm1& FullWindow()
{
    if (!fullWindow) {
        Use(inputs.terms, "term.txt");
        fullWindow = NewWindow();
        fullWindow->Button2Click(fullWindow->Button2);
        fullWindow->Button3Click(fullWindow->Button3);
        fullWindow->Label1->SetCaption(std::string(AlphabetBytes, '\xE0'));
        Settle();
        QCoreApplication::processEvents();
    }
    return *fullWindow;
}

void PaintWindow(benchmark::State& state)
{
    TForm1& window = FullWindow();
    for (auto _ : state)
        window.repaint();
}

void ScrollListByPage(benchmark::State& state)
{
    TForm1& window = FullWindow();
    QScrollBar* bar = window.ListBox1->verticalScrollBar();
    for (auto _ : state) {
        int next = bar->value() + bar->pageStep();
        if (next > bar->maximum())
            next = 0;
        bar->setValue(next);
        window.ListBox1->viewport()->repaint();
    }
}

// A letter typed into a list (state.range(0): 1 the read terms, 2 the sorted ones) that no
// item begins with: the whole list is searched, a row at a time, from the top.
void TypeAheadWithoutMatch(benchmark::State& state)
{
    TForm1& window = FullWindow();
    TListBox* list = state.range(0) == 1 ? window.ListBox1 : window.ListBox2;
    unsigned long long time = 0;
    for (auto _ : state) {
        time += 1000; // past the pause, so that each key starts a new prefix
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x2603)));
        key.setTimestamp(time);
        QCoreApplication::sendEvent(list, &key);
    }
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmHWM:" && status >> value)
            return value;
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Peak memory of sorting the terms into ListBox2 and then reading them into ListBox1, over
// the empty window's, as multiples of the file's size: of the sort's press alone, and of both
// lists full. With `layOut`, the event loop runs after each press as it would for the user,
// so that the lists' views lay out their rows too.
// A peak says something only in a process that has measured none before.
void TermsMemory(benchmark::State& state, bool layOut)
{
    static bool measuredBefore = false;
    if (measuredBefore) {
        state.SkipWithError("one Memory line a process: run it alone with --benchmark_filter");
        for (auto _ : state) {}
        return;
    }
    measuredBefore = true;
    Use(inputs.terms, "term.txt");
    double pressGrowth = 0;
    double growth = 0;
    for (auto _ : state) {
        auto window = NewWindow();
        ResetPeakResident();
        const long before = PeakResidentKiB();
        const auto afterPress = [&] {
            Settle();
            if (layOut)
                QCoreApplication::processEvents();
        };
        window->Button3Click(window->Button3);
        afterPress();
        pressGrowth = static_cast<double>(PeakResidentKiB() - before) * 1024;
        window->Button2Click(window->Button2);
        afterPress();
        growth = static_cast<double>(PeakResidentKiB() - before) * 1024;
    }
    const auto fileSize = static_cast<double>(fs::file_size(inputs.terms));
    state.counters["sort_press_MB"] = pressGrowth / 1e6;
    state.counters["sort_press_times_file"] = pressGrowth / fileSize;
    state.counters["both_lists_MB"] = growth / 1e6;
    state.counters["both_lists_times_file"] = growth / fileSize;
}

// The least of the repetitions, shown beside their mean and median: on a shared machine the
// least is what the code costs, the median what a user sees.
double Least(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// A benchmark timed in milliseconds, with the least of its repetitions.
template <class... Args>
benchmark::internal::Benchmark* Register(const char* name, Args&&... args)
{
    return benchmark::RegisterBenchmark(name, std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Least);
}

std::string TakeOption(int& argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) {
            std::string value = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j)
                argv[j] = argv[j + 2];
            argc -= 2;
            return value;
        }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const std::string termsOption = TakeOption(argc, argv, "--terms");
    const std::string alphabetOption = TakeOption(argc, argv, "--alphabet");
    const std::string writeTerms = TakeOption(argc, argv, "--write-terms");
    const std::string lines = TakeOption(argc, argv, "--lines");
    if (!writeTerms.empty()) {
        WriteFile(writeTerms, MakeTerms(lines.empty() ? TermLines : std::stoul(lines)));
        return 0;
    }
    // Paths given are read after the benchmark has moved to its own folder.
    for (const std::string* option : {&termsOption, &alphabetOption})
        if (!option->empty() && !fs::is_regular_file(*option)) {
            std::fprintf(stderr, "stringsort-bench: cannot read %s\n", option->c_str());
            return 2;
        }

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);

    std::string pattern = (fs::temp_directory_path() / "stringsort-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    inputs.folder = pattern;
    inputs.terms = termsOption.empty() ? inputs.folder / "generated-terms.txt" : fs::absolute(termsOption);
    inputs.alphabet = alphabetOption.empty() ? inputs.folder / "generated-alphabet.txt" : fs::absolute(alphabetOption);
    inputs.doubleAlphabet = inputs.folder / "doubled-alphabet.txt";
    inputs.sharedStart = inputs.folder / "addresses-shared-start.txt";
    inputs.sharedEnd = inputs.folder / "addresses-shared-end.txt";
    inputs.sample = STRINGSORT_SAMPLE_TERMS;
    inputs.sample100 = inputs.folder / "sample-100-times.txt";
    // Made in a child process, so that the memory it takes is not this process's.
    const pid_t maker = fork();
    if (maker == 0) {
        if (termsOption.empty())
            WriteFile(inputs.terms, MakeTerms(TermLines));
        if (alphabetOption.empty())
            WriteFile(inputs.alphabet, MakeAlphabet(AlphabetBytes, AlphabetBytes / AlphabetLines));
        const std::string alphabet = ReadFile(inputs.alphabet);
        WriteFile(inputs.doubleAlphabet, alphabet + alphabet);
        WriteFile(inputs.sharedStart, MakeAddresses(TermLines, true));
        WriteFile(inputs.sharedEnd, MakeAddresses(TermLines, false));
        const std::string sample = ReadFile(inputs.sample);
        std::string sample100;
        for (int i = 0; i < 100; ++i)
            sample100 += sample;
        WriteFile(inputs.sample100, sample100);
        _exit(0);
    }
    int status = 0;
    if (maker < 0 || waitpid(maker, &status, 0) != maker || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    fs::current_path(inputs.folder);

    // First, while this process's heap holds nothing of the others.
    Register("Memory/ReadAndSortTerms", TermsMemory, false)->Iterations(1);
    Register("Memory/ReadAndSortTermsLaidOut", TermsMemory, true)->Iterations(1);
    Register("Button2Click/ReadTerms", ReadTerms);
    Register("Reference/MemchrSplitTerms", MemchrSplit);
    Register("Button3Click/SortTerms", SortTerms);
    Register("Button3Click/SortAddresses", SortAddresses)->ArgName("shared_start")->Arg(1)->Arg(0);
    Register("Button3Click/SortSample", SortSample)->ArgName("times")->Arg(1)->Arg(100);
    Register("Button1Click/ReadAlphabet", ReadAlphabet)->Arg(1)->Arg(2)->ArgName("times");
    Register("Button6Click/SortAlphabet", SortAlphabet)
        ->Args({64 * 1024, 0})
        ->Args({1'000'000, 0})
        ->Args({10'000'000, 0})
        ->Args({10'000'000, 1})
        ->ArgNames({"bytes", "all255"});
    Register("Reference/CountingSort", CountingSort)->ArgName("bytes")->Arg(1'000'000);
    Register("Reference/DoubleLoopSort64K", SortAlphabetByDoubleLoop)->Iterations(3);
    Register("Window/Paint", PaintWindow);
    Register("Window/ScrollListByPage", ScrollListByPage);
    Register("Window/TypeAheadWithoutMatch", TypeAheadWithoutMatch)->ArgName("list")->Arg(1)->Arg(2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fullWindow.reset();

    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(inputs.folder, ignored);
    return 0;
}

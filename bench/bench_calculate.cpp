#include "bench/quiet_services.h"
#include "settings/store.h"
#include "solver/gmp_pool.h"
#include "solver/solve_record.h"
#include "window/form1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

// The calculate command must answer well within a keystroke (its bound: docs/PERFORMANCE.md).
// The cases: a rational double root, irrational real roots with d moved, complex roots, a
// root that would cancel, and coefficients at the small end of the range.
namespace {

struct Case
{
    const char *name;
    std::array<QString, 4> texts; // comma texts
};

const Case cases[] = {
    {"double_root_(X+0,7)^2", {"1", "1,4", "0,49", "0"}},
    {"irrational_2,4,1,3", {"2", "4", "1", "3"}},
    {"complex_1,-4,4,4,93", {"1", "-4,4", "4,93", "0"}},
    {"cancelling_1,1E20,1", {"1", "1E20", "1", "0"}},
    {"tiny_1E-300,-3E-300,2E-300", {"1E-300", "-3E-300", "2E-300", "0"}},
};

const QLocale &commaLocale()
{
    static const QLocale locale(QStringLiteral("es_ES"));
    return locale;
}

// The solve as the command runs it (no exact texts), and as a reader of the whole record
// asks for it.
void solve(benchmark::State &state, bool exactTexts)
{
    const Case &c = cases[state.range(0)];
    state.SetLabel(c.name);
    const solver::SolveOptions options{commaLocale(), true, true, exactTexts};
    for (auto _ : state)
        benchmark::DoNotOptimize(solver::Solve(c.texts, options));
}

void BM_Solve(benchmark::State &state) { solve(state, false); }

void BM_SolveWithExactTexts(benchmark::State &state) { solve(state, true); }

struct Window
{
    QTemporaryDir dir;
    QuietServices services;
    settings::Store store{dir.filePath(QStringLiteral("Cdx.conf"))};
    Form1 form{services, store, commaLocale()};
};

Window &window()
{
    static Window *w = [] {
        auto *created = new Window;
        created->form.show();
        return created;
    }();
    return *w;
}

// The whole command on the offscreen window: lock, clear, validate, solve, every write with
// its change handling, the closing steps and unlock. A case that rewrites the boxes (d moved)
// is solved as rewritten from the second run on, which is the same amount of work. Every run
// after the first finds its own solutions in the boxes, which then keep their texts: the
// command over new solutions is bench_latency's.
void BM_CalculateCommand(benchmark::State &state)
{
    const Case &c = cases[state.range(0)];
    state.SetLabel(c.name);
    Form1 &form = window().form;
    for (int i = 0; i < 4; ++i)
        form.findChild<QLineEdit *>(QStringLiteral("Text1(%1)").arg(i))->setText(c.texts[i]);
    for (auto _ : state)
        form.CmdCal_Click();
}

} // namespace

BENCHMARK(BM_Solve)
    ->DenseRange(0, std::size(cases) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SolveWithExactTexts)
    ->DenseRange(0, std::size(cases) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CalculateCommand)
    ->DenseRange(0, std::size(cases) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    solver::UsePooledGmpAllocation(); // as the program does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The settings store over long files: the reading of every value at start-up and the save of
// the exit command, for files of 10³ to 10⁵ keys (in the program's section and in another).
// Time per key should stay flat as the file grows.

#include "settings/keys.h"
#include "settings/store.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray fileOfKeys(int keys)
{
    QByteArray file("[Valors]\nval1=2\nnota=1\n");
    for (int i = 0; i < keys / 2; ++i)
        file += "clave" + QByteArray::number(i) + "=valor " + QByteArray::number(i) + "\n";
    file += "[Otros]\n";
    for (int i = keys / 2; i < keys; ++i)
        file += "clave" + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + "\n";
    return file;
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        std::abort();
}

void readEveryValue(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cdx.conf"));
    put(path, fileOfKeys(int(state.range(0))));
    for (auto _ : state) {
        const settings::Store store(path);
        for (const settings::Key &key : settings::allKeys)
            benchmark::DoNotOptimize(settings::read(store, key, QStringLiteral("0")));
    }
    state.SetComplexityN(state.range(0));
}

void saveOnExit(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Cdx.conf"));
    const QByteArray file = fileOfKeys(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        put(path, file);
        settings::Store store(path);
        benchmark::DoNotOptimize(store.read(QStringLiteral("val1"), QString()));
        state.ResumeTiming();
        std::vector<std::pair<QString, QString>> values;
        for (const settings::Key &key : settings::allKeys)
            values.emplace_back(QString::fromLatin1(key.name), QStringLiteral("1"));
        if (!store.write(values))
            state.SkipWithError("the save failed");
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(readEveryValue)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(saveOnExit)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();

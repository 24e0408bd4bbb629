#include "shared/text/text_helper.h"
#include "shared/text/vietnamese.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// Price boards format every visible cell on each tick.
void benchFormatBalance(benchmark::State &state)
{
    qint64 value = 1234567;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tovra::text_helper::formatBalance(value));
        value += 17;
    }
}
BENCHMARK(benchFormatBalance);

void benchCompactLongText(benchmark::State &state)
{
    double value = 152345678.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tovra::text_helper::compactLongText(value));
        value += 1234.5;
    }
}
BENCHMARK(benchCompactLongText);

void benchCompatDoubleText(benchmark::State &state)
{
    double value = 23.45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tovra::text_helper::compatDoubleText(value, 2));
        value += 0.01;
    }
}
BENCHMARK(benchCompatDoubleText)->Name("compat_double_text");

// The floor of the one above: Qt's own fixed-point text of the same values.
void benchQtFixedText(benchmark::State &state)
{
    double value = 23.45;
    for (auto _ : state) {
        benchmark::DoNotOptimize(QString::number(value, 'f', 2));
        value += 0.01;
    }
}
BENCHMARK(benchQtFixedText)->Name("compat_double_text~qstring_number");

// Search filters strip diacritics of every list entry per keystroke.
void benchRemoveAccentVietnamese(benchmark::State &state)
{
    const QString text =
        QStringLiteral("Ngân hàng TMCP Ngoại thương Việt Nam - CTCP Tập đoàn Hòa Phát");
    for (auto _ : state)
        benchmark::DoNotOptimize(tovra::removeAccentVietnamese(text));
}
BENCHMARK(benchRemoveAccentVietnamese);

} // namespace

BENCHMARK_MAIN();

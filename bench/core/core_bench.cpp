/*
 * Measures two costs: posting a notification through to its observers, and redacting secrets from
 * a long log line. The notification benchmark drains the Qt event loop itself, so main creates the
 * application object before any benchmark runs.
 */
#include "core/debug_log.h"
#include "core/notification_center.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

void postAndDeliver(benchmark::State &state)
{
    int received = 0;
    const int observers = int(state.range(0));
    std::vector<int> keys(observers);
    // Each element's address is its observer's key, so the vector is sized beforehand and must not
    // reallocate until the unsubscribe loop.
    for (int &key : keys)
        tovra::NotificationCenter::subscribe(QStringLiteral("bench"), &key,
                                             [&](const QVariant &) { ++received; });
    for (auto _ : state) {
        tovra::NotificationCenter::post(QStringLiteral("bench"));
        // Inside the timed loop, so deliveries waiting in the event queue count towards the cost.
        QCoreApplication::processEvents();
    }
    for (int &key : keys)
        tovra::NotificationCenter::unsubscribe(QStringLiteral("bench"), &key);
    state.SetItemsProcessed(received);
}
BENCHMARK(postAndDeliver)->Arg(1)->Arg(20);

// A request log line with the head of a price list: names, texts and many numbers, no secret.
void redactLogLine(benchmark::State &state)
{
    QString line = QStringLiteral("sandbox GET /api/stock-pricing/companies?limit=15 (0 bytes) -> "
                                  "200 (13402 bytes) {\"status\":200,\"data\":{\"companies\":[");
    // Length is checked before appending, so the line ends at 4000 characters or slightly more.
    while (line.size() < 4000) {
        line += QStringLiteral(R"({"symbol":"ABB","name":"Ngân hàng TMCP An Bình","exchange":)"
                               R"("UPCOM","close_price":[{"timeline":1796803200,"price":7.59,)"
                               R"("open":7.63,"high":7.66,"low":7.56,"vol":2729500}]},)");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(tovra::redactSecrets(line));
    // Counts UTF-16 storage: 4000 characters are 8000 bytes per iteration.
    state.SetBytesProcessed(state.iterations() * line.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(redactLogLine)->Name("redact_log_line");

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    tovra::setLogSink({});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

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
    for (int &key : keys)
        tovra::NotificationCenter::subscribe(QStringLiteral("bench"), &key,
                                             [&](const QVariant &) { ++received; });
    for (auto _ : state) {
        tovra::NotificationCenter::post(QStringLiteral("bench"));
        QCoreApplication::processEvents();
    }
    for (int &key : keys)
        tovra::NotificationCenter::unsubscribe(QStringLiteral("bench"), &key);
    state.SetItemsProcessed(received);
}
BENCHMARK(postAndDeliver)->Arg(1)->Arg(20);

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

#include "core/debug_log.h"
#include "core/json/json_reader.h"
#include "core/notification_center.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QCoreApplication>

namespace {

using tovra::json::Json;

QByteArray priceDocument(int symbols)
{
    Json doc = Json::object();
    for (int i = 0; i < symbols; ++i) {
        Json stock = Json::object();
        stock["symbol"] = "S" + std::to_string(i);
        stock["price"] = 10000 + i * 50;
        stock["ref"] = 10000;
        stock["change"] = 0.5 + i * 0.01;
        stock["volume"] = 1000 * i;
        stock["bid"] = Json::array({10000, 9950, 9900});
        doc["S" + std::to_string(i)] = stock;
    }
    return tovra::json::writeBytes(doc);
}

void parsePriceDocument(benchmark::State &state)
{
    const QByteArray text = priceDocument(2000);
    for (auto _ : state) {
        const Json doc = tovra::json::parse(text);
        qint64 sum = 0;
        for (const auto &[symbol, stock] : doc.items())
            sum += tovra::json::requireInt(stock, "price");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(parsePriceDocument)->Unit(benchmark::kMillisecond);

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

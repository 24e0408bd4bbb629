// The live price feed's hot paths: a full snapshot of the market and a batch of changes.

#include "core/json/json_reader.h"
#include "features/market/data/live_price_merger.h"
#include "platform/firestore/firestore_value.h"
#include "platform/firestore/listen_message.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QString>

#include <chrono>

namespace {

using Json = nlohmann::ordered_json;
using tovra::market::LivePriceMerger;

constexpr int kSymbols = 1600;
constexpr int kBatch = 100;

std::string symbolName(int i)
{
    std::string name = "S";
    for (int n = i; n > 0 || name.size() == 1; n /= 26)
        name += char('A' + n % 26);
    return name;
}

/// One quote with every key the feed reads and a few it ignores.
Json quote(int i)
{
    const qint64 reference = 10000 + qint64(i) * 37 % 90000;
    Json q = Json::object();
    q["exchange"] = i % 3 == 0 ? "HNX" : "HOSE";
    q["symbol"] = symbolName(i);
    q["stockNo"] = std::to_string(i);
    q["session"] = "LO";
    q["matchedPrice"] = reference + 100;
    q["matchedVolume"] = 1000 + i;
    q["nmTotalTradedQty"] = 250000 + i;
    q["priceChange"] = 100;
    q["priceChangePercent"] = 1.25;
    q["ceiling"] = reference * 107 / 100;
    q["floor"] = reference * 93 / 100;
    for (int level = 1; level <= 3; ++level) {
        const std::string prefix = "best" + std::to_string(level);
        q[prefix + "Bid"] = reference + 100 - level * 50;
        q[prefix + "BidVol"] = 100 * level;
        q[prefix + "Offer"] = reference + 100 + level * 50;
        q[prefix + "OfferVol"] = 120 * level;
    }
    q["refPrice"] = reference;
    q["tradingDate"] = "2024-05-01";
    return q;
}

Json snapshotData()
{
    Json data = Json::object();
    for (int i = 0; i < kSymbols; ++i)
        data[symbolName(i)] = quote(i);
    return data;
}

/// A change of `kBatch` symbols spread over the market, as the simulator writes one tick.
Json changeBatch(int round)
{
    Json data = Json::object();
    for (int k = 0; k < kBatch; ++k) {
        const int i = (k * (kSymbols / kBatch) + round) % kSymbols;
        data[symbolName(i)] = {{"matchedPrice", 20000 + round % 50 * 10 + k},
                               {"matchedVolume", 100 + round},
                               {"nmTotalTradedQty", 300000 + round},
                               {"priceChange", round % 7 - 3},
                               {"best1Bid", 19950 + k}};
    }
    return data;
}

// Text to complete map: the document reader's parse, then the merge.
void BM_SnapshotParseAndMerge(benchmark::State &state)
{
    const QByteArray text = QByteArray::fromStdString(Json{{"data", snapshotData()}}.dump());
    for (auto _ : state) {
        LivePriceMerger merger([](const QString &, std::exception_ptr) {});
        Json document = tovra::json::parse(text);
        // The feed hands the parsed document over; it is not copied.
        benchmark::DoNotOptimize(merger.applySnapshot(std::move(document["data"])));
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_SnapshotParseAndMerge)->Unit(benchmark::kMillisecond);

// The first snapshot's merge alone (what the feed adds to the client's parse).
void BM_SnapshotMerge(benchmark::State &state)
{
    const Json data = snapshotData();
    for (auto _ : state) {
        state.PauseTiming();
        Json copy = data;
        state.ResumeTiming();
        LivePriceMerger merger([](const QString &, std::exception_ptr) {});
        benchmark::DoNotOptimize(merger.applySnapshot(std::move(copy)));
    }
}
BENCHMARK(BM_SnapshotMerge)->Unit(benchmark::kMillisecond);

// What the UI thread still does with a full snapshot once the reading is on a worker: copy the
// data out of the document, then install the map read (dropping the previous entries).
void BM_SnapshotUiThreadShare(benchmark::State &state)
{
    const Json data = snapshotData();
    LivePriceMerger merger([](const QString &, std::exception_ptr) {});
    merger.applySnapshot(data);
    for (auto _ : state) {
        Json copy = data;
        state.PauseTiming();
        auto read = LivePriceMerger::readSnapshot(std::move(copy), merger.current());
        state.ResumeTiming();
        benchmark::DoNotOptimize(merger.installSnapshot(std::move(read)));
    }
}
BENCHMARK(BM_SnapshotUiThreadShare)->Unit(benchmark::kMillisecond);

// The snapshot as the listen socket carries it (typed values), read into plain document data
// (on the session's reading thread, not the UI thread).
void BM_SnapshotListenMessageRead(benchmark::State &state)
{
    Json document = Json::object();
    document["name"] = "projects/tovra/databases/(default)/documents/live_stocks/all_stocks";
    document["fields"] = tovra::firestore::encodeFields(Json{{"data", snapshotData()}});
    document["updateTime"] = "2024-05-01T02:00:00.000000Z";
    const QByteArray text = QByteArray::fromStdString(
        Json{{"documentChange", {{"document", document}, {"targetIds", {1}}}}}.dump());
    const QString root = QStringLiteral("projects/tovra/databases/(default)/documents");
    for (auto _ : state)
        benchmark::DoNotOptimize(tovra::firestore::readListenMessage(text, root));
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_SnapshotListenMessageRead)->Unit(benchmark::kMillisecond);

// The whole live price path of a full snapshot as the application runs it: the typed listen
// message read on the session's reading thread, the data copied out for the feed and installed on
// the UI thread, read into the map on a worker between. The figure is the UI thread's share.
void BM_LivePricePath(benchmark::State &state)
{
    Json document = Json::object();
    document["name"] = "projects/tovra/databases/(default)/documents/live_stocks/all_stocks";
    document["fields"] = tovra::firestore::encodeFields(Json{{"data", snapshotData()}});
    document["updateTime"] = "2024-05-01T02:00:00.000000Z";
    const QString text = QString::fromStdString(
        Json{{"documentChange", {{"document", document}, {"targetIds", {1}}}}}.dump());
    const QString root = QStringLiteral("projects/tovra/databases/(default)/documents");
    LivePriceMerger merger([](const QString &, std::exception_ptr) {});
    merger.applySnapshot(snapshotData());
    double readerSeconds = 0;
    double workerSeconds = 0;
    const auto seconds = [](auto from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const auto message = tovra::firestore::readListenMessage(text.toUtf8(), root);
        readerSeconds += seconds(start);

        start = std::chrono::steady_clock::now();
        Json data = message.document.data.at("data");
        double ui = seconds(start);

        start = std::chrono::steady_clock::now();
        auto read = LivePriceMerger::readSnapshot(std::move(data), merger.current());
        workerSeconds += seconds(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(merger.installSnapshot(std::move(read)));
        ui += seconds(start);
        state.SetIterationTime(ui);
    }
    const double runs = double(state.iterations());
    // In the label, not as counters: the table's CSV takes only the counters its first row has.
    state.SetLabel(
        QStringLiteral("UI thread's share; reader thread %1 ms, worker %2 ms; goal < 5 ms")
            .arg(readerSeconds * 1000.0 / runs, 0, 'f', 2)
            .arg(workerSeconds * 1000.0 / runs, 0, 'f', 2)
            .toStdString());
}
BENCHMARK(BM_LivePricePath)
    ->Name("live_price_path")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A periodic rewrite of the whole snapshot into a live map: equal quotes are kept.
void BM_SnapshotRewrite(benchmark::State &state)
{
    const Json data = snapshotData();
    LivePriceMerger merger([](const QString &, std::exception_ptr) {});
    merger.applySnapshot(data);
    for (auto _ : state)
        benchmark::DoNotOptimize(merger.applySnapshot(data));
}
BENCHMARK(BM_SnapshotRewrite)->Unit(benchmark::kMillisecond);

// 100 changed symbols merged into the 1,600-symbol map.
void BM_ChangeBatchMerge(benchmark::State &state)
{
    LivePriceMerger merger([](const QString &, std::exception_ptr) {});
    merger.applySnapshot(snapshotData());
    std::vector<Json> batches;
    for (int round = 0; round < 64; ++round)
        batches.push_back(changeBatch(round));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(merger.applyChange(batches[next]));
        next = (next + 1) % batches.size();
    }
}
BENCHMARK(BM_ChangeBatchMerge)->Unit(benchmark::kMicrosecond);

// The same batch from its text.
void BM_ChangeBatchParseAndMerge(benchmark::State &state)
{
    LivePriceMerger merger([](const QString &, std::exception_ptr) {});
    merger.applySnapshot(snapshotData());
    std::vector<QByteArray> texts;
    for (int round = 0; round < 64; ++round)
        texts.push_back(QByteArray::fromStdString(Json{{"data", changeBatch(round)}}.dump()));
    std::size_t next = 0;
    for (auto _ : state) {
        const Json document = tovra::json::parse(texts[next]);
        benchmark::DoNotOptimize(merger.applyChange(document["data"]));
        next = (next + 1) % texts.size();
    }
}
BENCHMARK(BM_ChangeBatchParseAndMerge)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

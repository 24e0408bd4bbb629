// Parsing the large documents the application reads: a keyed price snapshot (one object of
// 1,600 symbols, each a small object) parsed and read, and one flat object of 6,400 keys.
// The snapshot is read as the large documents are (a tape document) and into the ordered tree.
// The peers parse the same bytes: nlohmann's ordered_json as it ships (the quadratic insert),
// nlohmann::json (sorted keys) and simdjson.

#include "core/json/json_document.h"
#include "core/json/json_reader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <simdjson.h>

#include <string>

namespace {

using tovra::json::Json;

constexpr int kSnapshotSymbols = 1600;
constexpr int kFlatKeys = 6400;

const QByteArray &snapshot()
{
    static const QByteArray text = [] {
        Json doc = Json::object();
        for (int i = 0; i < kSnapshotSymbols; ++i) {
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
    }();
    return text;
}

const QByteArray &flatObject()
{
    static const QByteArray text = [] {
        Json doc = Json::object();
        for (int i = 0; i < kFlatKeys; ++i)
            doc["key" + std::to_string(i)] = i;
        return tovra::json::writeBytes(doc);
    }();
    return text;
}

// Reads what a price board reads: every symbol's price, in document order.
template<class Document> qint64 sumPrices(const Document &doc)
{
    qint64 sum = 0;
    for (const auto &[symbol, stock] : doc.items())
        sum += stock.at("price").template get<qint64>();
    return sum;
}

template<class Parse> void run(benchmark::State &state, const QByteArray &text, Parse parse)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(parse(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}

void snapshotDocument(benchmark::State &state)
{
    run(state, snapshot(), [](const QByteArray &text) {
        const auto doc = tovra::json::Document::parse(text);
        qint64 sum = 0;
        for (const auto &[symbol, stock] : doc.root().members()) {
            const auto price = stock.find("price");
            sum += price ? price->integer() : 0;
        }
        return sum;
    });
}

void snapshotTree(benchmark::State &state)
{
    run(state, snapshot(), [](const QByteArray &text) {
        const Json doc = tovra::json::parse(text);
        qint64 sum = 0;
        for (const auto &[symbol, stock] : doc.items())
            sum += tovra::json::requireInt(stock, "price");
        return sum;
    });
}

// The floor of any parse into the ordered tree: building (by copy) and dropping the same tree,
// with no text to read. What is left above it is the reading of the text.
void snapshotTreeFloor(benchmark::State &state)
{
    const Json doc = tovra::json::parse(snapshot());
    for (auto _ : state) {
        const Json copy = doc;
        qint64 sum = 0;
        for (const auto &[symbol, stock] : copy.items())
            sum += tovra::json::requireInt(stock, "price");
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * snapshot().size());
}

template<class Document> void snapshotNlohmann(benchmark::State &state)
{
    run(state, snapshot(), [](const QByteArray &text) {
        return sumPrices(Document::parse(text.begin(), text.end()));
    });
}

template<class Document> void flatObjectParse(benchmark::State &state)
{
    run(state, flatObject(), [](const QByteArray &text) {
        if constexpr (std::is_same_v<Document, void>)
            return tovra::json::parse(text).size();
        else
            return Document::parse(text.begin(), text.end()).size();
    });
}

void snapshotSimdjson(benchmark::State &state)
{
    simdjson::dom::parser parser;
    const simdjson::padded_string text(snapshot().constData(), size_t(snapshot().size()));
    for (auto _ : state) {
        qint64 sum = 0;
        for (const auto field : parser.parse(text).get_object())
            sum += int64_t(field.value["price"]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * snapshot().size());
}
BENCHMARK(snapshotSimdjson)->Name("json_snapshot~simdjson")->Unit(benchmark::kMicrosecond);

BENCHMARK(snapshotDocument)->Name("json_snapshot")->Unit(benchmark::kMicrosecond);
BENCHMARK(snapshotTree)->Name("json_snapshot_tree")->Unit(benchmark::kMicrosecond);
BENCHMARK(snapshotTreeFloor)
    ->Name("json_snapshot_tree~ordered_tree_floor")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(snapshotNlohmann<nlohmann::json>)
    ->Name("json_snapshot_tree~nlohmann_json")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(snapshotNlohmann<nlohmann::ordered_json>)
    ->Name("json_snapshot_tree~stock_ordered_json")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(flatObjectParse<void>)->Name("json_flat_object")->Unit(benchmark::kMicrosecond);
BENCHMARK(flatObjectParse<nlohmann::json>)
    ->Name("json_flat_object~nlohmann_json")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(flatObjectParse<nlohmann::ordered_json>)
    ->Name("json_flat_object~stock_ordered_json")
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

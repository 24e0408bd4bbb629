/*
 * Runs the simulated market and stores what it produces. start() loads the catalog, restart()
 * builds a new simulator and writes the live documents, and from then on the timer or the control
 * route calls step(). Documents pass through writeDocuments(), which commits one batch and then
 * tells the listeners. A price version, raised by restart() and step(), shows when cached rows and
 * list answers are out of date. Nothing may read the simulator before start(), because it does not
 * exist until restart() has run.
 */
#include "sandbox_market.h"

#include "sandbox_context.h"
#include "sandbox_document_store.h"
#include "sandbox_http.h"
#include "sandbox_market_documents.h"
#include "sandbox_market_records.h"
#include "sandbox_request_body.h"

#include "core/debug_log.h"
#include "core/json/json_reader.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QDateTime>
#include <QUrl>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

// The full snapshot is rewritten every so many ticks that changed something, so that a client
// that subscribes late is behind by a few seconds at most.
constexpr qint64 kSnapshotEveryChanges = 20;
// The indices move with nearly every tick; the index strip needs them about once a second.
constexpr qint64 kIndicesEveryTicks = 4;
// The steps of one control request run inside that request, so this bounds how long it can take.
constexpr qint64 kMaxStepsPerControl = 100000;
constexpr qint64 kMaxPaceMs = 3600000;
constexpr qsizetype kMaxListAnswers = 256;

const QString kSeededMeta = QStringLiteral("market_seeded");

/// The trading day the clock is in: today, or the last weekday before a weekend.
QDate marketCurrentTradingDay(qint64 nowMs)
{
    QDate day = marketVietnamTime(nowMs).date();
    while (!marketTradingDay(day))
        day = day.addDays(-1);
    return day;
}

} // namespace

SandboxMarket::SandboxMarket(SandboxContext &context, quint64 seed, int paceMs)
    : m_context(context), m_seed(seed), m_paceMs(paceMs)
{
    // The timer is also the context object, so the connection ends with it. After a logged
    // std::exception the timer keeps running and the next tick tries again.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        // Nothing may escape a timer callback.
        try {
            step();
        } catch (const std::exception &e) {
            debugLog(QStringLiteral("sandbox market: tick failed: ") + QString::fromUtf8(e.what()));
        }
    });
}

SandboxMarket::~SandboxMarket() = default;

void SandboxMarket::start()
{
    // The catalog comes first because the reference documents and the simulator are built from it;
    // the pace comes last so that the timer cannot tick without a simulator.
    m_catalog = loadMarketCatalog(m_context.fixturesDir);
    if (!m_context.store.meta(kSeededMeta))
        writeReferenceDocuments();
    restart(m_seed);
    setPace(m_paceMs);
}

void SandboxMarket::reseed()
{
    writeReferenceDocuments();
    restart(m_seed);
}

void SandboxMarket::restart(quint64 seed)
{
    m_seed = seed;
    m_ticks = 0;
    // Raised, not reset: a row cached from the previous simulator could otherwise pass as current
    // within the same second.
    ++m_pricesVersion;
    m_changesSinceSnapshot = 0;
    m_simulator = std::make_unique<MarketSimulator>(m_catalog, seed,
                                                    marketCurrentTradingDay(m_context.nowMs()));
    // Sessions follow the clock at once; stale changes of an earlier run must not be merged.
    m_simulator->followClock(marketVietnamTime(m_context.nowMs()));
    std::vector<std::pair<QString, QByteArray>> documents{
        snapshotDocument(),
        {QStringLiteral("live_stocks/changed_stocks"),
         marketChangesText(m_catalog, *m_simulator, {})},
        indexDocument()};
    for (auto &top : marketLiveTopDocuments(m_catalog, *m_simulator))
        documents.push_back(std::move(top));
    writeDocuments(std::move(documents));
}

void SandboxMarket::setPace(int paceMs)
{
    // A negative pace counts as 0. Zero has to stop the timer, because a QTimer with interval 0
    // fires on every pass of the event loop.
    m_paceMs = std::max(0, paceMs);
    if (m_paceMs == 0) {
        m_timer.stop();
        return;
    }
    m_timer.start(m_paceMs);
}

void SandboxMarket::step()
{
    ++m_ticks;
    ++m_pricesVersion;
    const MarketQuoteChanges changes = m_simulator->step(marketVietnamTime(m_context.nowMs()));
    std::vector<std::pair<QString, QByteArray>> documents;
    if (!changes.empty()) {
        ++m_changesSinceSnapshot;
        documents.emplace_back(QStringLiteral("live_stocks/changed_stocks"),
                               marketChangesText(m_catalog, *m_simulator, changes));
    }
    // Counts ticks that changed something, not all ticks: if every second tick does, the snapshot
    // comes at every 40th. When the simulator rolled over it is written at once, even with no
    // changes.
    if (m_simulator->rolledOver() || m_changesSinceSnapshot >= kSnapshotEveryChanges) {
        m_changesSinceSnapshot = 0;
        documents.push_back(snapshotDocument());
        // The top lists are read when the market tab loads, so they follow at the snapshot's pace.
        for (auto &top : marketLiveTopDocuments(m_catalog, *m_simulator))
            documents.push_back(std::move(top));
    }
    // A move in ticks 5 to 7 waits for tick 8, and is written then only if the values still differ
    // from the last written ones.
    if ((m_simulator->rolledOver() || m_ticks % kIndicesEveryTicks == 0) &&
        m_simulator->indices() != m_indicesWritten)
        documents.push_back(indexDocument());
    if (!documents.empty())
        writeDocuments(std::move(documents));
    if (m_context.marketStepped)
        m_context.marketStepped();
}

void SandboxMarket::dropStaleAnswers(qint64 nowMs)
{
    // The version catches price moves, the second catches time passing without one: 6000 ms and
    // 6999 ms share the cache, while 7000 ms starts a new one.
    const qint64 second = nowMs / 1000;
    if (m_rowsVersion != m_pricesVersion || m_rowsSecond != second) {
        m_rows.clear();
        m_answers.clear();
        m_rowsVersion = m_pricesVersion;
        m_rowsSecond = second;
    }
}

// The reference points into m_rows, which a later call may clear or grow, so use or copy the row
// before asking for another.
const nlohmann::ordered_json &SandboxMarket::companyRow(const MarketSymbolInfo &info, qint64 nowMs)
{
    dropStaleAnswers(nowMs);
    auto row = m_rows.find(info.symbol);
    if (row == m_rows.end()) {
        const MarketView view{m_catalog, *m_simulator, nowMs};
        row = m_rows.insert(info.symbol, marketCompanyRow(view, info));
    }
    return *row;
}

// `build` may call companyRow() with the same `nowMs`, which then finds nothing stale. If it
// throws, nothing is stored and the next request builds again.
HttpResponse SandboxMarket::listAnswer(const QString &key, qint64 nowMs,
                                       const std::function<HttpResponse()> &build)
{
    dropStaleAnswers(nowMs);
    if (const auto found = m_answers.constFind(key); found != m_answers.cend())
        return *found;
    // Cursors make many keys; within one second only a few of them come back.
    if (m_answers.size() >= kMaxListAnswers)
        m_answers.clear();
    HttpResponse answer = build();
    m_answers.insert(key, answer);
    return answer;
}

std::pair<QString, QByteArray> SandboxMarket::snapshotDocument() const
{
    return {QStringLiteral("live_stocks/all_stocks"), marketSnapshotText(m_catalog, *m_simulator)};
}

// Not const, since building this document counts as writing it: step() compares later indices with
// the copy taken here.
std::pair<QString, QByteArray> SandboxMarket::indexDocument()
{
    m_indicesWritten = m_simulator->indices();
    return {QStringLiteral("live_stock_prices/vn_index"), marketIndexText(m_catalog, *m_simulator)};
}

void SandboxMarket::writeReferenceDocuments()
{
    std::vector<std::pair<QString, QByteArray>> documents;
    const auto url = [this](const QString &path) { return pictureUrl(path); };
    for (auto &[path, plain] : marketReferenceDocuments(m_catalog, m_context.nowMs(), url)) {
        for (auto &value : plain)
            value = typedFromPlain(std::move(value));
        documents.emplace_back(path, json::writeBytes(plain));
    }
    writeDocuments(std::move(documents));
    // Set only after the batch is committed, so a failed first write leaves the store unmarked and
    // the next start() tries again.
    m_context.store.setMeta(kSeededMeta, isoFromMs(m_context.nowMs()));
}

void SandboxMarket::publishPictures(const QString &host)
{
    m_pictureHost = host;
    std::vector<std::pair<QString, QByteArray>> documents;
    const auto url = [this](const QString &path) { return pictureUrl(path); };
    for (auto &[path, plain] : marketNewsDocuments(m_catalog, m_context.nowMs(), url)) {
        for (auto &value : plain)
            value = typedFromPlain(std::move(value));
        documents.emplace_back(path, json::writeBytes(plain));
    }
    writeDocuments(std::move(documents));
}

// The path becomes one encoded segment: news/a1.png turns into news%2Fa1.png. All three values go
// in through a single arg() call, because chained calls would take the %2 of an encoded slash for
// a place marker. A file that is not stored gives an empty address.
QString SandboxMarket::pictureUrl(const QString &storagePath) const
{
    if (m_pictureHost.isEmpty())
        return {};
    auto statement =
        m_context.store.prepare("SELECT token FROM objects WHERE bucket = ? AND name = ?");
    statement.bind(1, QStringLiteral("tovra.appspot.com")).bind(2, storagePath);
    if (!statement.step())
        return {};
    // The hosted storage hands pictures out with their download token in the address.
    return QStringLiteral("http://%1/v0/b/tovra.appspot.com/o/%2?alt=media&token=%3")
        .arg(m_pictureHost, QString::fromUtf8(QUrl::toPercentEncoding(storagePath)),
             statement.text(0));
}

void SandboxMarket::writeDocuments(std::vector<std::pair<QString, QByteArray>> documents)
{
    const qint64 micros = m_context.nextMicros();
    std::map<QString, DocumentPtr> written;
    QStringList paths;
    try {
        SandboxTransaction transaction(m_context.store);
        for (auto &[path, fieldsText] : documents) {
            written[path] = writeDocumentText(m_context, path, std::move(fieldsText), micros);
            paths.append(path);
        }
        transaction.commit();
    } catch (...) {
        m_context.documentCache.clear(); // the rollback may have undone what the cache holds
        throw;
    }
    // Listeners are told after the commit, so they do not hear of documents that were rolled back.
    // `committed` points at a local map and must not be kept beyond the call.
    if (m_context.documentsChanged) {
        m_context.committed = &written;
        m_context.documentsChanged(paths);
        m_context.committed = nullptr;
    }
}

HttpResponse handleMarketControl(SandboxContext &context, const HttpRequest &request)
{
    SandboxMarket *market = context.findPart<SandboxMarket>();
    if (!market)
        return HttpResponse::json(404, J{{"error", "the market is not running"}});
    if (request.method == "POST") {
        // All fields are checked before the first change, so a 400 leaves the market as it was.
        const J body = RequestBody(request).json();
        const bool seeded = body.contains("seed");
        // The parser stores a number as unsigned only when it is whole and not negative, so -1 and
        // 1.5 are refused.
        if (seeded && !body["seed"].is_number_unsigned())
            return HttpResponse::json(400, J{{"error", "seed must be a whole number"}});
        const bool paced = body.contains("paceMs");
        if (paced && (!body["paceMs"].is_number_integer() || body["paceMs"].get<qint64>() < 0 ||
                      body["paceMs"].get<qint64>() > kMaxPaceMs))
            return HttpResponse::json(400, J{{"error", "paceMs must be 0 to 3600000"}});
        const J steps = body.value("steps", J(0));
        if (!steps.is_number_integer() || steps.get<qint64>() < 0 ||
            steps.get<qint64>() > kMaxStepsPerControl)
            return HttpResponse::json(400, J{{"error", "steps must be 0 to 100000"}});
        // The order is restart, pace, steps: {"seed": 7, "steps": 40} starts over with seed 7 and
        // then reports 40 ticks. A given seed restarts by itself, so "restart" counts only without
        // one.
        if (seeded)
            market->restart(body["seed"].get<quint64>());
        else if (RequestBody(body).flag("restart"))
            market->restart(market->seed());
        if (paced)
            market->setPace(int(body["paceMs"].get<qint64>()));
        for (qint64 i = 0; i < steps.get<qint64>(); ++i)
            market->step();
    } else if (request.method != "GET") {
        return HttpResponse::json(400, J{{"error", "GET or POST"}});
    }
    return HttpResponse::json(
        200,
        J{{"seed", market->seed()},
          {"paceMs", market->paceMs()},
          {"ticks", market->ticks()},
          {"tradingDate", market->simulator().tradingDay().toString(Qt::ISODate).toStdString()}});
}

} // namespace tovra::sandbox

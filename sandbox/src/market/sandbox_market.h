#pragma once

#include "sandbox_http.h"
#include "sandbox_market_catalog.h"
#include "sandbox_market_simulator.h"

#include <QByteArray>
#include <QHash>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;

/// The market: its reference documents and backend data, and the simulator that writes
/// "live_stocks/all_stocks", "live_stocks/changed_stocks" and "live_stock_prices/vn_index".
class SandboxMarket
{
public:
    /// `paceMs` 0: the market moves only when stepped.
    SandboxMarket(SandboxContext &context, quint64 seed, int paceMs);
    ~SandboxMarket();
    SandboxMarket(const SandboxMarket &) = delete;
    SandboxMarket &operator=(const SandboxMarket &) = delete;

    /// Writes the reference documents when the data folder has none yet, starts today from the
    /// seed's prices and starts the timer. Throws when the catalog cannot be read.
    void start();
    /// After the sandbox went back to its seed: reference documents and prices start again.
    void reseed();
    /// The news documents name their pictures with download addresses on `host` ("127.0.0.1:port")
    /// from now on; they are written again with them.
    void publishPictures(const QString &host);
    /// Prices start again from the catalog with the random generator seeded by `seed`.
    void restart(quint64 seed);
    void setPace(int paceMs);
    /// One tick at the sandbox clock's time; each written document is written once: the changes
    /// at every tick that has some, the snapshot and the live top lists every 20 of those and the
    /// indices every 4th tick.
    void step();

    [[nodiscard]] const MarketCatalog &catalog() const { return m_catalog; }
    [[nodiscard]] const MarketSimulator &simulator() const { return *m_simulator; }
    [[nodiscard]] quint64 seed() const { return m_seed; }
    [[nodiscard]] int paceMs() const { return m_paceMs; }
    [[nodiscard]] qint64 ticks() const { return m_ticks; }
    /// A company row of the lists (`marketCompanyRow`) at `nowMs`. The lists are asked for far
    /// more often than prices move, so a row is built once per symbol, price move and second
    /// (its last close point carries the time).
    [[nodiscard]] const nlohmann::ordered_json &companyRow(const MarketSymbolInfo &info,
                                                           qint64 nowMs);
    /// The answer of a list route asked with `key` (its path and query) at `nowMs`, from `build`
    /// once per price move and second like its rows, so that it is not written out per request.
    [[nodiscard]] HttpResponse listAnswer(const QString &key, qint64 nowMs,
                                          const std::function<HttpResponse()> &build);

private:
    /// Forgets the rows and answers built before the last price move or in an earlier second.
    void dropStaleAnswers(qint64 nowMs);
    void writeReferenceDocuments();
    /// The download address of a stored file with its token; "" before the host is known.
    [[nodiscard]] QString pictureUrl(const QString &storagePath) const;
    /// Writes documents by path, their fields as typed JSON text, in one transaction.
    void writeDocuments(std::vector<std::pair<QString, QByteArray>> documents);
    [[nodiscard]] std::pair<QString, QByteArray> snapshotDocument() const;
    /// Also remembers the indices it holds.
    [[nodiscard]] std::pair<QString, QByteArray> indexDocument();

    SandboxContext &m_context;
    MarketCatalog m_catalog;
    std::unique_ptr<MarketSimulator> m_simulator;
    QTimer m_timer;
    quint64 m_seed;
    int m_paceMs;
    qint64 m_ticks = 0;
    qint64 m_changesSinceSnapshot = 0;
    std::vector<MarketIndexValue> m_indicesWritten;
    QString m_pictureHost;
    qint64 m_pricesVersion = 0; // moves whenever a quote may have changed
    qint64 m_rowsVersion = -1;
    qint64 m_rowsSecond = -1;
    QHash<QString, nlohmann::ordered_json> m_rows;
    QHash<QString, HttpResponse> m_answers;
};

/// "/__sandbox/market": GET reads the simulator's settings; POST {"seed", "restart", "paceMs",
/// "steps"} changes them and steps by hand.
[[nodiscard]] HttpResponse handleMarketControl(SandboxContext &context, const HttpRequest &request);

/// The market's backend routes ("companies…", "stock-pricing/…", "financial-indicator/…",
/// "stock-order/dividends/…"); `route` is the path after "/api/"; std::nullopt when not the
/// market's.
[[nodiscard]] std::optional<HttpResponse>
handleMarketRoute(SandboxContext &context, const HttpRequest &request, const QString &route);

} // namespace tovra::sandbox

#pragma once

#include "sandbox_market_simulator.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <utility>
#include <vector>

namespace tovra::sandbox {

struct MarketCatalog;

/// The letters' colour on a brand colour RRGGBB: "FFFFFF" on dark or reddish ones, else "000000".
[[nodiscard]] QString marketTextColor(const QString &backgroundColor);

/// The download address of a stored file by its path, "" while it cannot be given.
using MarketPictureUrl = std::function<QString(const QString &storagePath)>;

/// The market's reference documents in plain JSON by path: "companies/{symbol}",
/// "company_groups/{code}", "company_group/{code}", "company_tops/{type}" and the news.
[[nodiscard]] std::vector<std::pair<QString, nlohmann::ordered_json>>
marketReferenceDocuments(const MarketCatalog &catalog, qint64 nowMs,
                         const MarketPictureUrl &pictureUrl);
/// The news "contents/{id}", whose times are `nowMs` less their age and whose pictures are the
/// stored "news/{id}.png".
[[nodiscard]] std::vector<std::pair<QString, nlohmann::ordered_json>>
marketNewsDocuments(const MarketCatalog &catalog, qint64 nowMs, const MarketPictureUrl &pictureUrl);

/// The fields of the live-price documents as typed JSON text, written from the simulator's quotes
/// directly: "live_stocks/changed_stocks", whose "data" maps each symbol of `changes` to its
/// changed keys; "live_stocks/all_stocks", whose "data" maps every symbol to its quote, with the
/// "trading_date"; "live_stock_prices/vn_index", whose "data" lists the indices.
[[nodiscard]] QByteArray marketChangesText(const MarketCatalog &catalog,
                                           const MarketSimulator &simulator,
                                           const MarketQuoteChanges &changes);
[[nodiscard]] QByteArray marketSnapshotText(const MarketCatalog &catalog,
                                            const MarketSimulator &simulator);
[[nodiscard]] QByteArray marketIndexText(const MarketCatalog &catalog,
                                         const MarketSimulator &simulator);

/// The top lists that follow the simulator's prices, as typed JSON text by path
/// "company_tops/{type}": "gainers" (shares up, most first), "losers" (shares down, most first)
/// and "volumes" (shares traded today, most first), at most 10 symbols each. A share that has not
/// moved is in neither price list.
[[nodiscard]] std::vector<std::pair<QString, QByteArray>>
marketLiveTopDocuments(const MarketCatalog &catalog, const MarketSimulator &simulator);

} // namespace tovra::sandbox

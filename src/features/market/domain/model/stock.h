#pragma once

#include <QColor>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <array>

namespace tovra::market {

struct ClosePrice;

/// One level of the order book; prices in whole đồng, volumes in shares.
struct StockOrderBook
{
    qint64 bid = 0;
    qint64 bidVol = 0;
    qint64 offer = 0;
    qint64 offerVol = 0;

    bool operator==(const StockOrderBook &) const = default;
};

/// One live quote of a listed security. Prices and the change are whole đồng; the change
/// percent is in percent (1.5 means 1.5 %). Built only by `fromMap` and `withFields`.
struct Stock
{
    QString exchange;
    qint64 matchedPrice = 0;
    qint64 matchedVolume = 0;
    qint64 nmTotalTradedQty = 0;
    qint64 priceChange = 0;
    double priceChangePercent = 0;
    QString session;
    QString stockNo;
    QString symbol;
    /// Best level first.
    std::array<StockOrderBook, 3> orderBook{};
    qint64 ceiling = 0;
    qint64 floor = 0;

    bool operator==(const Stock &) const = default;

    /// Reads one symbol's entry of the live-price record in a single pass over its keys. An
    /// absent or null key gives its default; a strict key holding another type throws
    /// `json::JsonFormatError` and no quote is built.
    [[nodiscard]] static Stock fromMap(const nlohmann::ordered_json &map);
    /// This quote with the keys of `fields` read over it: what `fromMap` gives for this quote's
    /// entry with `fields` written into it, for the cost of the keys written. Throws like
    /// `fromMap`.
    [[nodiscard]] Stock withFields(const nlohmann::ordered_json &fields) const;

    /// The matched price in thousands with two decimals.
    [[nodiscard]] QString priceStock() const;
    /// Two decimals, "+" in front of a positive value; no percent sign.
    [[nodiscard]] QString textPriceChangePercent() const;
    /// In a session that matches orders continuously: LO, BREAK or ATO, in any letter case.
    [[nodiscard]] bool isLive() const;
    /// A chart point at the device's local time with the matched price in thousands.
    [[nodiscard]] ClosePrice toClosePrice() const;
    /// The movement colour of cards and rows.
    [[nodiscard]] QColor colorChangeCard() const;
    /// The movement colour of the ticker chips of news cards.
    [[nodiscard]] QColor colorChangeNews() const;
};

} // namespace tovra::market

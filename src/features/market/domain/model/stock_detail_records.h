#pragma once

#include "features/market/domain/model/close_price.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <utility>

namespace tovra::market {

/// The close prices of one chart period, in the answer's order.
struct StockPrice
{
    QString period;
    QList<ClosePrice> prices;

    bool operator==(const StockPrice &) const = default;

    [[nodiscard]] static StockPrice fromMap(const nlohmann::ordered_json &map);
};

/// A dividend event of the calendar.
struct Event
{
    QDateTime dateOfRecord;
    QString description;

    bool operator==(const Event &) const = default;

    /// Throws `json::JsonFormatError` without an ISO-8601 "date_of_record".
    [[nodiscard]] static Event fromJson(const nlohmann::ordered_json &map);
};

/// Counts of buy, neutral and sell signals of one indicator group.
struct TechnicalIndicatorValue
{
    int buy = 0;
    int neutral = 0;
    int sell = 0;

    bool operator==(const TechnicalIndicatorValue &) const = default;

    /// Counts are sent as texts; a missing one or one that is no whole number counts 0, a value
    /// that is not a text throws `json::JsonFormatError`.
    [[nodiscard]] static TechnicalIndicatorValue fromJson(const nlohmann::ordered_json &map);
    /// The translated signal ("Buy", "Strong sell", …), "--" when buys and sells balance.
    [[nodiscard]] QString technicalIndicatorStr() const;
};

struct TechnicalIndicatorPeriod
{
    TechnicalIndicatorValue movingAverages;
    TechnicalIndicatorValue oscillators;
    TechnicalIndicatorValue summary;

    bool operator==(const TechnicalIndicatorPeriod &) const = default;

    [[nodiscard]] static TechnicalIndicatorPeriod fromJson(const nlohmann::ordered_json &map);
};

/// The technical summary by period: "daily", "hourly", "weekly", "monthly", in this order, each
/// absent when the backend did not send it.
class TechnicalIndicator
{
public:
    using Entry = std::pair<QString, std::optional<TechnicalIndicatorPeriod>>;

    TechnicalIndicator() = default;
    explicit TechnicalIndicator(const nlohmann::ordered_json &map);

    bool operator==(const TechnicalIndicator &) const = default;

    [[nodiscard]] std::optional<TechnicalIndicatorPeriod>
    getIndicatorPeriod(const QString &key) const;
    [[nodiscard]] const QList<Entry> &periods() const { return m_periods; }
    /// No keys at all (only a default-built summary).
    [[nodiscard]] bool isEmpty() const { return m_periods.isEmpty(); }

private:
    QList<Entry> m_periods;
};

} // namespace tovra::market

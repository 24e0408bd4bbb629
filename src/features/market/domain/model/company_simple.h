#pragma once

#include "features/market/domain/model/close_price.h"

#include <QColor>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::market {

/// The terms of a covered warrant; dates in epoch seconds.
struct CWDetail
{
    QString issuer;
    QString underlyingAsset;
    /// Two numbers joined by a colon ("5:1").
    QString conversionRatio;
    qint64 expiryDate = 0;
    qint64 lastTradingDate = 0;
    double strikePrice = 0;

    bool operator==(const CWDetail &) const = default;
    /// Warrants per underlying share: the number before the first ":"; 0 without a colon or
    /// when that is not a number.
    [[nodiscard]] double ratio() const;
    [[nodiscard]] static CWDetail fromJson(const nlohmann::ordered_json &map);
};

/// The company row of every stock list, search result, group and top list.
struct CompanySimple
{
    QString name;
    QColor backgroundColor;
    QColor textColor;
    QString symbol;
    QList<ClosePrice> closePrice;
    std::optional<CWDetail> cwDetail;

    bool operator==(const CompanySimple &) const = default;

    /// A backend company map. Throws `json::JsonFormatError` for a "background_color" that is
    /// not hexadecimal digits, a "name" or "symbol" that is not a text, or bad "cw_detail".
    [[nodiscard]] static CompanySimple fromBE(const nlohmann::ordered_json &map);
    /// A document of "companies"; `symbol` falls back to nothing but the document's field.
    [[nodiscard]] static CompanySimple fromSnapshot(const nlohmann::ordered_json &fields);
};

} // namespace tovra::market

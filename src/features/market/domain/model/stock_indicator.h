#pragma once

#include "features/market/domain/model/stock_detail_records.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::market {

/// A stock's financial figures, analysts' targets (whole đồng) and technical summary. Growth
/// figures and the return on equity are in per cent.
struct StockIndicator
{
    double pb = 0;
    double pe = 0;
    double roe = 0;
    double profitGrowth = 0;
    double revenueGrowth = 0;
    QString industry;
    double minTargetPrice = 0;
    double maxTargetPrice = 0;
    /// Average traded volume of the last 15 sessions, in shares.
    double weightMean = 0;
    std::optional<TechnicalIndicator> technicalIndicator;

    bool operator==(const StockIndicator &) const = default;

    /// Figures read leniently (numeric texts too, anything else 0); a non-text "industry" or a
    /// non-object "technical_indicator" throws `json::JsonFormatError`.
    [[nodiscard]] static StockIndicator fromJson(const nlohmann::ordered_json &map);

    // Each figure rounded to two decimals.
    [[nodiscard]] double pbValue() const;
    [[nodiscard]] double peValue() const;
    [[nodiscard]] double roeValue() const;
    [[nodiscard]] double revenueValue() const;
    [[nodiscard]] double profitValue() const;
    /// All five rounded figures are 0.
    [[nodiscard]] bool isEmptyIndicators() const;
    [[nodiscard]] bool isEmptyTechIndicators() const;
    /// "25 - 30,5": the target range in thousands.
    [[nodiscard]] QString targetPrice() const;
};

/// The averages of an industry; note that revenue growth comes first here.
struct IndustryIndicator
{
    double pb = 0;
    double pe = 0;
    double roe = 0;
    double revenueGrowth = 0;
    double profitGrowth = 0;

    bool operator==(const IndustryIndicator &) const = default;

    /// Strict: each figure must be a JSON double (12.0, not 12) or absent; otherwise
    /// `json::JsonFormatError`.
    [[nodiscard]] static IndustryIndicator fromJson(const nlohmann::ordered_json &map);

    [[nodiscard]] double pbValue() const;
    [[nodiscard]] double peValue() const;
    [[nodiscard]] double roeValue() const;
    [[nodiscard]] double revenueValue() const;
    [[nodiscard]] double profitValue() const;
};

} // namespace tovra::market

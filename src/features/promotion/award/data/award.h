#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::promotion {

/// A promotion reward.
struct Award
{
    /// "id", a text or a number on the wire.
    QString id;
    /// "reward_unit": the stock symbol of a stock reward.
    QString rewardUnit;
    /// "amount": the number of shares, 0 when absent.
    qint64 amount = 0;
    /// "reward_type": "FlipCard" and "Stock" open the card game.
    QString rewardType;

    /// Throws json::JsonFormatError for a value of the wrong type.
    [[nodiscard]] static Award fromJson(const nlohmann::ordered_json &json);

    bool operator==(const Award &) const = default;
};

} // namespace tovra::promotion

#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

namespace tovra::promotion {

/// The body of a code check: {"code": code}.
struct VerifyPromotionCode
{
    QString code;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// What the backend says of a promotion code.
struct Promotion
{
    qint64 promotionId = 0;
    qint64 amount = 0;
    QString description;
    QString campaignName;
    QString status;
    /// Empty for an accepted code; the backend's error text otherwise.
    QString errorMessage;

    /// An envelope {"status", "data"} or a bare promotion. A numeric "status" other than 200
    /// refuses the code, with or without "data", so a refusal never reads as accepted.
    /// Throws json::JsonFormatError for a body of another shape.
    [[nodiscard]] static Promotion fromJson(const nlohmann::ordered_json &map);

    bool operator==(const Promotion &) const = default;
};

} // namespace tovra::promotion

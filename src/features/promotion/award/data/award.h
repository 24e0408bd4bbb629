#pragma once

#include "core/enum_from_string.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>

namespace tovra::promotion {

enum class AwardStatus : quint8 { pending, received };

/// A reward a campaign or a promotion code granted to the user.
struct Award
{
    QString id;
    /// "Code" marks a code award.
    QString rewardUnit;
    /// Whole đồng.
    qint64 amount = 0;
    /// "FlipCard" and "Stock" open the card game; "VipSub" carries a VIP subscription.
    QString rewardType;
    QString name;
    QString shortDescription;
    QString description;
    QString campaignId;
    QString campaignName;
    AwardStatus status = AwardStatus::pending;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> receivedAt;
    QString code;

    [[nodiscard]] bool isFlipCard() const;
    /// The code of a received code award, else the name.
    [[nodiscard]] QString displayName() const;

    /// Throws json::JsonFormatError without "id", for an unknown "status" or a mistyped key.
    [[nodiscard]] static Award fromJson(const nlohmann::ordered_json &json);

    bool operator==(const Award &) const = default;
};

/// One page of awards of one status; `total` counts all of them at the backend.
struct AwardsResponse
{
    qint64 total = 0;
    QList<Award> items;

    /// One award that fails fails the whole answer.
    [[nodiscard]] static AwardsResponse fromJson(const nlohmann::ordered_json &json);

    bool operator==(const AwardsResponse &) const = default;
};

} // namespace tovra::promotion

template<> struct tovra::EnumNames<tovra::promotion::AwardStatus>
{
    static constexpr std::array kNames{
        std::pair{tovra::promotion::AwardStatus::pending, std::string_view("pending")},
        std::pair{tovra::promotion::AwardStatus::received, std::string_view("received")},
    };
};

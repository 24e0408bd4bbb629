#pragma once

#include "features/account/data/cm_profile.h"
#include "features/account/data/ekyc_status.h"
#include "features/account/data/user_backend.h"
#include "platform/models/first_time_user_step.h"
#include "platform/models/user_source.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::account {

/// The signed-in user's information as the whole application reads it.
struct UserInfoV2
{
    QString id;
    QString email;
    QString phone;
    QString fullName;
    EkycStatus ekycStatus = EkycStatus::incomplete;
    qint64 userStep = 0;
    QString avatarUrl;
    FirstTimeUserStep firstTimeStep = FirstTimeUserStep::ekyc;
    /// None when the key is absent; "" when it is null.
    std::optional<QString> partnership;
    std::optional<CmProfile> community;
    std::optional<UserSource> source;
    std::optional<QDateTime> createdAt;
    std::optional<SignContract> lastSignContract;
    QString previewContractUrl;
    QString previewSavingContract;
    QString previewRegistrationSavingContract;
    QStringList featureRegistrations;

    /// Registered for the trading contest.
    [[nodiscard]] bool isMxRegistrations() const
    {
        return featureRegistrations.contains(QStringLiteral("mx"));
    }

    /// Hands "user_properties" to the experiment switches first; refuses the whole record
    /// (json::JsonFormatError) without "ekyc_status" or "code", on an unknown status or step,
    /// a wrong type, an unreadable date or a null "source".
    [[nodiscard]] static UserInfoV2 fromJson(const nlohmann::ordered_json &map);

    bool operator==(const UserInfoV2 &) const = default;
};

} // namespace tovra::account

#pragma once

#include "platform/models/first_time_user_step.h"
#include "platform/models/user_source.h"

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra {

/// The user's own document users/{uid}.
struct UserFirestore
{
    QString uid;
    std::optional<QString> email;
    std::optional<QStringList> followingCompanies;
    std::optional<FirstTimeUserStep> firstTimeStep;
    std::optional<QString> avatarUrl;
    std::optional<qint64> defaultAvatarColor;
    std::optional<UserSource> source;
    std::optional<nlohmann::ordered_json> seenNewFeature;
    std::optional<qint64> sumTotalValue;

    [[nodiscard]] static UserFirestore fromMap(const nlohmann::ordered_json &map);
    /// The write form: "uid", "email" when present, "updated_at" as the server timestamp, then
    /// the fields that are present.
    [[nodiscard]] nlohmann::ordered_json toMap() const;

    bool operator==(const UserFirestore &) const = default;
};

} // namespace tovra

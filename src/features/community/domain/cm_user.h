#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::community {

/// The short form of a community user in lists (followers, room members, search results).
struct CmUser
{
    QString id;
    QString fullName;
    QString nickname;
    QString avatarUrl;
    /// The join time in Unix form, the paging key of member lists.
    std::optional<qint64> joinedAtUnix;
    std::optional<qint64> rowId;

    bool operator==(const CmUser &) const = default;
    /// The id from "user_id", else "id"; the nickname from "nickname", else "nick_name". Throws
    /// `json::JsonFormatError` when either is missing or a value has the wrong type.
    [[nodiscard]] static CmUser fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra::community

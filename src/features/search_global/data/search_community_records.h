#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::search_global {

// The community's post, user and room summaries as far as the search shows them; the
// community feature's own records replace these when it lands.

/// A community post.
struct CmPost
{
    QString id;
    QString authorName;
    QString authorNickname;
    QString content;
    /// The paging cursor, from "row_id".
    std::optional<qint64> rowId;

    bool operator==(const CmPost &) const = default;
    /// Throws `json::JsonFormatError` when the map does not fit.
    [[nodiscard]] static CmPost fromJson(const nlohmann::ordered_json &map);
};

/// A community user summary.
struct CmUser
{
    QString id;
    QString fullName;
    QString nickname;
    QString avatarUrl;
    std::optional<qint64> joinedAtUnix;
    std::optional<qint64> rowId;

    bool operator==(const CmUser &) const = default;
    /// The id from "user_id", else "id"; throws when a value has the wrong type.
    [[nodiscard]] static CmUser fromMap(const nlohmann::ordered_json &map);
};

/// A community room summary.
struct CmRoomBasics
{
    QStringList categories;
    QString id;
    QString name;
    double totalMember = 0;
    QString avatarUrl;
    QString bannerUrl;
    QString role;
    QString memberStatus;
    std::optional<qint64> rowId;

    bool operator==(const CmRoomBasics &) const = default;
    /// Throws when "id" is missing or a value has the wrong type.
    [[nodiscard]] static CmRoomBasics fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra::search_global

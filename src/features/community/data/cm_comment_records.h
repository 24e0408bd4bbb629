#pragma once

#include "features/community/domain/cm_enums.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

namespace tovra::community {

struct CmReply
{
    QString avatarUrl;
    QString fullName;
    QString text;
    QString userId;
    std::optional<QDateTime> createdAt;
    std::optional<qint64> createdAtUnix;
    QString id;

    /// The times take no part.
    [[nodiscard]] bool operator==(const CmReply &other) const
    {
        return avatarUrl == other.avatarUrl && fullName == other.fullName && text == other.text &&
               userId == other.userId && id == other.id;
    }
    /// `isRes`: a reply of a backend answer, whose "created_at" is a required ISO text; otherwise
    /// one inside a comment document, whose time may be absent. Throws without "id".
    [[nodiscard]] static CmReply fromJson(const nlohmann::ordered_json &map, bool isRes = false);
    /// What the backend takes when a reply is created.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

struct CmComment
{
    QString id;
    QString userId;
    QString fullName;
    QString avatarUrl;
    QString postId;
    QString text;
    QDateTime createdAt;
    int replyCount = 0;
    std::optional<CmReply> firstReply;

    bool operator==(const CmComment &) const = default;
    /// Throws without a "created_at" time.
    [[nodiscard]] static CmComment fromJson(const nlohmann::ordered_json &map, QString id);
    /// A comment typed on this device: no id yet, written now, without replies.
    [[nodiscard]] static CmComment create(QString avatarUrl, QString postId, QString text,
                                          QString userId, QString fullName);
    [[nodiscard]] nlohmann::ordered_json toJson() const;
};

/// What a report names and why.
struct CmReport
{
    QString ownerId;
    CmReportType type = CmReportType::post;
    std::optional<QString> postId;
    std::optional<QString> commentId;
    std::optional<QString> replyId;
    QString reason;

    bool operator==(const CmReport &) const = default;
    [[nodiscard]] nlohmann::ordered_json toMap() const;
};

} // namespace tovra::community

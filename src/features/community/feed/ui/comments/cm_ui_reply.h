#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovra::community {

/// One entry of a comment's tree: the comment itself, a reply, the entry for earlier replies or
/// the entry that opens the reply input.
struct CmUiReply
{
    QString avatarUrl;
    QString userName;
    QString content;
    std::optional<QDateTime> createdAt;
    bool isMore = false;
    bool inputView = false;
    std::optional<QString> uid;
    std::optional<QString> id;
};

} // namespace tovra::community

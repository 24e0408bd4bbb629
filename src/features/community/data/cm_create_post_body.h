#pragma once

#include "features/community/data/cm_create_post_records.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace tovra::community {

/// Who writes the post, as the body names them.
struct CmPostAuthorFields
{
    /// "Người dùng" stands for an empty name.
    QString fullName;
    QString nickname;
    QString avatarUrl;
    QString ownedPageId;
};

/// One post to create: its text, stored body, tags, room and what is attached.
struct CmNewPost
{
    QStringList hashtags;
    QString text;
    nlohmann::ordered_json styles = nlohmann::ordered_json::array();
    /// Only a post to the user's own room carries it.
    std::optional<QString> roomId;
    nlohmann::ordered_json media;
};

/// The request body of POST "posts": the common fields, "room_id" and "hashtags" only when
/// given, then "media". A watch-list post writes "owned_page_id" first.
[[nodiscard]] nlohmann::ordered_json cmCreatePostBody(const CmPostAuthorFields &author,
                                                      const CmNewPost &post);

// The "media" of each kind.
[[nodiscard]] nlohmann::ordered_json cmPostMediaText();
/// Width and height are cut to integers.
[[nodiscard]] nlohmann::ordered_json cmPostMediaGif(const GifMedia &gif);
[[nodiscard]] nlohmann::ordered_json cmPostMediaImage(const QString &imageUrl,
                                                      const MediaFile &file);
[[nodiscard]] nlohmann::ordered_json cmPostMediaRoom(const CmRoomBasics &room);
/// A missing price is sent as 0.
[[nodiscard]] nlohmann::ordered_json cmPostMediaAlert(const CmUiAlertData &alert);
/// Both times in UTC.
[[nodiscard]] nlohmann::ordered_json cmPostMediaAma(const CmUiAmaData &ama);
[[nodiscard]] nlohmann::ordered_json cmPostMediaOrder(const buysell::Order &order);
[[nodiscard]] nlohmann::ordered_json cmPostMediaWatchList(const watch_list::WatchList &list);

// What an order post tells of its order.
/// The first fill's price; none without fills.
[[nodiscard]] std::optional<qint64> cmOrderExecutionPrice(const buysell::Order &order);
[[nodiscard]] std::optional<qint64> cmOrderBuyPrice(const buysell::Order &order);
[[nodiscard]] std::optional<qint64> cmOrderSellPrice(const buysell::Order &order);
/// The order's total over the cash and stock held before it, as a fraction.
[[nodiscard]] std::optional<double> cmOrderPortfolioPercent(const buysell::Order &order);

} // namespace tovra::community

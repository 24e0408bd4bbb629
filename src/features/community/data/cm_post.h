#pragma once

#include "document_editor/core/mutable_document.h"
#include "features/community/domain/cm_enums.h"
#include "features/watch_list/data/model/watch_list.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace tovra::community {

/// A post's author; its keys stand on the post object itself.
struct CmAuthor
{
    QString userId;
    CmRole role = CmRole::user;
    QString fullName;
    QString avatarUrl;
    QString nickName;
    bool isRoomOwner = false;

    /// The room-owner flag takes no part.
    [[nodiscard]] bool operator==(const CmAuthor &other) const
    {
        return userId == other.userId && fullName == other.fullName &&
               avatarUrl == other.avatarUrl && nickName == other.nickName && role == other.role;
    }
    [[nodiscard]] static CmAuthor fromJson(const nlohmann::ordered_json &map);
};

/// The six reaction counters, each 0 when missing.
struct CmReactionCount
{
    int bull = 0;
    int pig = 0;
    int fox = 0;
    int rabbit = 0;
    int chick = 0;
    int bear = 0;

    bool operator==(const CmReactionCount &) const = default;
    /// The counter of a reaction; 0 for `none`.
    [[nodiscard]] int count(CmReactionType type) const;
    /// A copy with the counter of `type` set (none: unchanged).
    [[nodiscard]] CmReactionCount withCount(CmReactionType type, int value) const;
    [[nodiscard]] static CmReactionCount fromJson(const nlohmann::ordered_json &map);
};

/// A shared stock order. Its copy count is raised in place after a copy trade, and every holder
/// of the post shares the record, so all of them show the new count.
struct TransactionPostData
{
    int copyTradingCount = 0;
    QDateTime orderCreatedAt;
    OrderBuySell orderSide = OrderBuySell::Buy;
    qint64 buyPrice = 0;
    qint64 sellPrice = 0;
    QString stockSymbol;
    double portfolioPercentage = 0;

    bool operator==(const TransactionPostData &) const = default;
    /// Throws without "order_side", "stock_symbol" or "portfolio_percentage".
    [[nodiscard]] static TransactionPostData fromJson(const nlohmann::ordered_json &map);
};

/// An image or a GIF.
struct ImagePostData
{
    QString imageUrl;
    double width = 0;
    double height = 0;

    bool operator==(const ImagePostData &) const = default;
    [[nodiscard]] static ImagePostData fromMap(const nlohmann::ordered_json &map);
};

/// A link preview.
struct UrlPostData
{
    QString url;
    QString title;
    QString image;
    QString description;
    /// The host: the third piece of the url split at every slash.
    QString domain;

    [[nodiscard]] bool operator==(const UrlPostData &other) const
    {
        return url == other.url && title == other.title && description == other.description &&
               image == other.image;
    }
    /// Throws when the url splits into fewer than three pieces.
    [[nodiscard]] static UrlPostData fromJson(const nlohmann::ordered_json &map);
};

struct WatchListPostData
{
    watch_list::WatchList watchList;

    bool operator==(const WatchListPostData &) const = default;
    [[nodiscard]] static WatchListPostData fromJson(const nlohmann::ordered_json &map);
};

/// A question-and-answer event; both times in local time.
struct AmaPostData
{
    QString topic;
    QDateTime startTime;
    QDateTime endTime;

    bool operator==(const AmaPostData &) const = default;
    [[nodiscard]] static AmaPostData fromJson(const nlohmann::ordered_json &map);
};

/// A price recommendation on one stock.
struct AlertPostData
{
    QString stockSymbol = QStringLiteral("--");
    double targetPrice = 0;
    double cutLossPrice = 0;

    bool operator==(const AlertPostData &) const = default;
    /// From the first element of "alert_stocks"; the "--" record when there is none.
    [[nodiscard]] static AlertPostData fromMap(const nlohmann::ordered_json &map);
};

struct CmRoomPostData
{
    QString roomId;
    QString roomName;
    QString roomBannerUrl;
    QString roomAvatarUrl;
    double roomTotalMember = 0;

    bool operator==(const CmRoomPostData &) const = default;
    [[nodiscard]] static CmRoomPostData fromMap(const nlohmann::ordered_json &map);
};

/// The media attachment: the slot that `type` selects is filled.
struct CmPostData
{
    CmPostDataType type = CmPostDataType::image;
    std::shared_ptr<TransactionPostData> transaction;
    std::optional<ImagePostData> image;
    std::optional<UrlPostData> url;
    std::optional<WatchListPostData> watchList;
    std::optional<AmaPostData> ama;
    std::optional<AlertPostData> alert;
    std::optional<CmRoomPostData> room;

    [[nodiscard]] bool operator==(const CmPostData &other) const;
    /// The kind by "type" ("image" when missing or unknown).
    [[nodiscard]] static CmPostData fromJson(const nlohmann::ordered_json &map);
};

/// A community post as the backend sends it. Read only: changed through `copyWith`.
struct CmPost
{
    QString id;
    CmAuthor author;
    int commentCount = 0;
    CmReactionCount reactionCount;
    QStringList hashtags;
    QString text;
    /// The rich body, read from "styles"; nodes are shared between copies.
    QList<document_editor::DocumentNodePtr> styles;
    /// "styles" as sent: what equality compares, since read nodes take fresh ids.
    nlohmann::ordered_json stylesJson = nlohmann::ordered_json::array();
    QDateTime createdAt;
    qint64 displayedAtUnix = 0;
    CmReactionType currentReaction = CmReactionType::none;
    std::optional<CmPostData> data;
    bool postFromPage = false;
    double edgeRankScore = 0;
    std::optional<qint64> rowId;
    std::optional<qint64> mxRankIndex;
    std::optional<MoxPackageType> moxPackage;

    /// `postFromPage` and `edgeRankScore` take no part.
    [[nodiscard]] bool operator==(const CmPost &other) const;

    struct Changes
    {
        std::optional<int> commentCount;
        std::optional<CmReactionType> currentReaction;
        std::optional<CmReactionCount> reactionCount;
    };
    /// The flags `postFromPage` and `edgeRankScore` take their defaults in the copy.
    [[nodiscard]] CmPost copyWith(Changes changes = {}) const;

    /// Throws `json::JsonFormatError` on a value of the wrong type or a malformed attachment.
    [[nodiscard]] static CmPost fromJson(const nlohmann::ordered_json &map);
};

/// The answer to a reaction change.
struct CmUpdateReactionResponse
{
    CmReactionType currentUserReaction = CmReactionType::none;
    CmReactionCount reactionCounter;

    bool operator==(const CmUpdateReactionResponse &) const = default;
    [[nodiscard]] static CmUpdateReactionResponse fromJson(const nlohmann::ordered_json &map);
};

} // namespace tovra::community

Q_DECLARE_METATYPE(tovra::community::CmPost)

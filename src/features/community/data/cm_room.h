#pragma once

#include "features/community/data/cm_room_basics.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace tovra::community {

/// The host's profile inside a room's detail.
struct CmRoomOwner
{
    QString userId;
    QString fullName;
    QString nickname;
    QString avatarUrl;
    QString linkedInUrl;
    QString tiktokUrl;
    QString youtubeUrl;
    QString academicDegree;
    QString job;
    QString workPlace;
    /// The years of investing as written, "5 năm" after an update.
    QString investmentExperienceYear;
    QDateTime joinedAt;
    double totalTransaction = 0;
    double totalGainPercentage = 0;
    double totalGainTransaction = 0;
    double totalLossPercentage = 0;
    double totalLossTransaction = 0;

    /// Compares the id, the nickname, the avatar and the trading figures only.
    [[nodiscard]] bool operator==(const CmRoomOwner &other) const;
    /// Replaces the four background texts.
    [[nodiscard]] CmRoomOwner copyWith(QString academicDegree, QString experience, QString job,
                                       QString workPlace) const;

    /// The first word of the experience text ("5" of "5 năm").
    [[nodiscard]] QString expYearCount() const;
    /// Trades per week since joining; the first week counts whole.
    [[nodiscard]] QString tradePerWeekStr(const QDateTime &now) const;
    [[nodiscard]] QString gainLossTransactionRatioStr() const;
    [[nodiscard]] QString gainTransactionAvgStr() const;
    [[nodiscard]] QString lossTransactionAvgStr() const;

    /// Throws `json::JsonFormatError` without "user_id"; an unreadable "joined_at" reads `now`.
    [[nodiscard]] static CmRoomOwner fromMap(const nlohmann::ordered_json &map,
                                             const QDateTime &now);
};

/// A room's detail: the summary with its host and the owner's texts. Carries no row id.
struct CmRoom : CmRoomBasics
{
    double maximumTotalMember = 500;
    std::optional<CmRoomOwner> owner;
    QString aboutOwner;
    QString aboutRoom;

    [[nodiscard]] bool operator==(const CmRoom &other) const;

    struct Changes
    {
        std::optional<QString> aboutOwner;
        std::optional<QString> aboutRoom;
        std::optional<QString> avatarUrl;
        std::optional<QString> bannerUrl;
        std::optional<double> memberCount;
        std::optional<CmRoomOwner> owner;
        std::optional<CmRoomUserType> userType;
    };
    [[nodiscard]] CmRoom copyWith(Changes changes) const;

    /// Throws `json::JsonFormatError` without "id" or with a host lacking "user_id".
    [[nodiscard]] static CmRoom fromMap(const nlohmann::ordered_json &map);
};

/// A joined copy of a summary, without its row id.
[[nodiscard]] CmRoomBasics cmRoomCopyWithBasics(const CmRoomBasics &room);

/// What the create-room form sends.
struct CmCreateRoomData
{
    QString name;
    QString introduction;
    /// In the order they were chosen.
    QStringList topics;
    QString academicDegree;
    QString job;
    QString workPlace;
    QString experience;
    QString aboutHost;
    QString avatarUrl;
    QString bannerUrl;
};

/// What the update-room form sends; the name and topics stay as created.
struct CmUpdateRoomData
{
    QString roomId;
    QString introduction;
    QString academicDegree;
    QString job;
    QString workPlace;
    QString experience;
    QString aboutHost;
    QString avatarUrl;
    QString bannerUrl;
};

} // namespace tovra::community

#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <optional>

namespace tovra::community {

/// The signed-in user's membership in a room.
enum class CmRoomUserType : quint8 {
    owner,
    nonOwnerJoined,
    nonOwnerNotJoinedRequested,
    nonOwnerNotJoined
};

/// "role" "owner" wins; a "member" is joined when approved and waiting when requested; anything
/// else has not joined.
[[nodiscard]] CmRoomUserType cmRoomUserTypeFromMap(const nlohmann::ordered_json &map);

/// A room summary, as the room lists and the search show it.
struct CmRoomBasics
{
    QString id;
    QString name;
    double memberCount = 0;
    QString avatarUrl;
    QString bannerUrl;
    CmRoomUserType userType = CmRoomUserType::nonOwnerNotJoined;
    /// The room's topics, in stored order.
    QStringList categories;
    std::optional<qint64> rowId;

    bool operator==(const CmRoomBasics &) const = default;
    /// Throws `json::JsonFormatError` when "id" is missing or a value has the wrong type.
    [[nodiscard]] static CmRoomBasics fromMap(const nlohmann::ordered_json &map);
};

} // namespace tovra::community

Q_DECLARE_METATYPE(tovra::community::CmRoomBasics)

#pragma once

#include "core/registry/per_request.h"
#include "features/community/data/cm_post.h"
#include "features/community/data/cm_room.h"
#include "features/community/domain/cm_user.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace tovra::community {

/// The rooms of the community. Failures are the backend client's exceptions; list answers
/// skip (and record) an item that does not read.
class CmRoomRepository
{
public:
    virtual ~CmRoomRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<CmRoomBasics>> getTrendyRoomList() = 0;
    /// Every room with the user's membership in each.
    [[nodiscard]] virtual QCoro::Task<QList<CmRoomBasics>> getPersonalRoomList() = 0;
    [[nodiscard]] virtual QCoro::Task<CmRoom> getRoom(QString roomId) = 0;
    /// The new room's summary: its id, owned, no members and no topics yet.
    [[nodiscard]] virtual QCoro::Task<CmRoomBasics> createRoom(CmCreateRoomData data) = 0;
    [[nodiscard]] virtual QCoro::Task<> updateRoom(CmUpdateRoomData data) = 0;
    /// Twenty approved members joined before `beforeTime` (Unix seconds).
    [[nodiscard]] virtual QCoro::Task<QList<CmUser>>
    getMemberList(QString roomId, std::optional<qint64> beforeTime = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmUser>>
    getRequestList(QString roomId, std::optional<qint64> beforeTime = std::nullopt) = 0;
    [[nodiscard]] virtual QCoro::Task<>
    approveMemberRequest(QString hostName, QString roomId, QString roomName, QString memberId) = 0;
    [[nodiscard]] virtual QCoro::Task<> rejectMemberRequest(QString roomId, QString memberId) = 0;
    [[nodiscard]] virtual QCoro::Task<> removeMember(QString roomId, QString memberId) = 0;
    [[nodiscard]] virtual QCoro::Task<> leaveRoom(QString roomId) = 0;
    /// Fails before sending without the user's account record or community profile.
    [[nodiscard]] virtual QCoro::Task<> sendMemberRequest(QString roomId) = 0;
    /// Ten posts shown before `beforeEpochTime`, leaving out `excludedIds`.
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>>
    getPostList(QString roomId, std::optional<qint64> beforeEpochTime = std::nullopt,
                QStringList excludedIds = {}) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<CmPost>> getAmaPostList(QString roomId) = 0;
};

PerRequest registryKind(const CmRoomRepository *);

/// The rooms' REST client under the backend address followed by "community".
class CmRoomRepositoryImpl final : public CmRoomRepository
{
public:
    CmRoomRepositoryImpl();

    [[nodiscard]] QCoro::Task<QList<CmRoomBasics>> getTrendyRoomList() override;
    [[nodiscard]] QCoro::Task<QList<CmRoomBasics>> getPersonalRoomList() override;
    [[nodiscard]] QCoro::Task<CmRoom> getRoom(QString roomId) override;
    [[nodiscard]] QCoro::Task<CmRoomBasics> createRoom(CmCreateRoomData data) override;
    [[nodiscard]] QCoro::Task<> updateRoom(CmUpdateRoomData data) override;
    [[nodiscard]] QCoro::Task<QList<CmUser>>
    getMemberList(QString roomId, std::optional<qint64> beforeTime = std::nullopt) override;
    [[nodiscard]] QCoro::Task<QList<CmUser>>
    getRequestList(QString roomId, std::optional<qint64> beforeTime = std::nullopt) override;
    [[nodiscard]] QCoro::Task<> approveMemberRequest(QString hostName, QString roomId,
                                                     QString roomName, QString memberId) override;
    [[nodiscard]] QCoro::Task<> rejectMemberRequest(QString roomId, QString memberId) override;
    [[nodiscard]] QCoro::Task<> removeMember(QString roomId, QString memberId) override;
    [[nodiscard]] QCoro::Task<> leaveRoom(QString roomId) override;
    [[nodiscard]] QCoro::Task<> sendMemberRequest(QString roomId) override;
    [[nodiscard]] QCoro::Task<QList<CmPost>>
    getPostList(QString roomId, std::optional<qint64> beforeEpochTime = std::nullopt,
                QStringList excludedIds = {}) override;
    [[nodiscard]] QCoro::Task<QList<CmPost>> getAmaPostList(QString roomId) override;

private:
    QString m_baseUrl;
};

} // namespace tovra::community

/*
 * Keeps one set of rooms, members, requests and posts in memory and hands it to code that works
 * with a CmRoomRepository. Each overridden call first passes through check(), which notes a line
 * such as "leave r1" and may throw; what follows runs only if it did not. Approving, rejecting,
 * removing, joining and leaving change nothing in the stored lists, so a test that expects a new
 * state after such a call sets it itself.
 */
#pragma once

#include "features/community/data/cm_room_repository.h"

#include <QStringList>

#include <stdexcept>

namespace tovra::community::test_fakes {

/// Rooms, members and posts held in memory, handed out as copies; every call is written to `calls`,
/// and a call whose name is in `failing` throws.
class FakeCmRoomRepository final : public community::CmRoomRepository
{
public:
    QStringList calls;
    // Holds the first word of a call line, such as "members", not the method name; one entry
    // refuses all calls of that kind, whatever their ids.
    QStringList failing;
    QList<community::CmRoomBasics> trendy;
    QList<community::CmRoomBasics> personal;
    community::CmRoom room;
    QList<community::CmUser> members;
    QList<community::CmUser> requests;
    QList<community::CmPost> posts;
    QList<community::CmPost> amas;
    QString createdId = QStringLiteral("room-new");
    // Stays unset when the creation is refused, since check() throws before the assignment.
    std::optional<community::CmCreateRoomData> created;
    std::optional<community::CmUpdateRoomData> updated;

    QCoro::Task<QList<community::CmRoomBasics>> getTrendyRoomList() override
    {
        check(QStringLiteral("trendy"));
        QList<community::CmRoomBasics> copy = trendy;
        co_return copy;
    }
    QCoro::Task<QList<community::CmRoomBasics>> getPersonalRoomList() override
    {
        check(QStringLiteral("personal"));
        QList<community::CmRoomBasics> copy = personal;
        co_return copy;
    }
    QCoro::Task<community::CmRoom> getRoom(QString roomId) override
    {
        check(QStringLiteral("room ") + roomId);
        // The same room answers for any id; the id asked for shows up in `calls` alone.
        community::CmRoom copy = room;
        co_return copy;
    }
    QCoro::Task<community::CmRoomBasics> createRoom(community::CmCreateRoomData data) override
    {
        check(QStringLiteral("create ") + data.name);
        created = data;
        community::CmRoomBasics basics;
        basics.id = createdId;
        basics.name = data.name;
        // The creator is answered as the owner; the new room is not added to `personal`.
        basics.userType = community::CmRoomUserType::owner;
        co_return basics;
    }
    QCoro::Task<> updateRoom(community::CmUpdateRoomData data) override
    {
        check(QStringLiteral("update ") + data.roomId);
        updated = data;
        co_return;
    }
    QCoro::Task<QList<community::CmUser>> getMemberList(QString roomId,
                                                        std::optional<qint64> before) override
    {
        check(QStringLiteral("members ") + roomId + page(before));
        // The cursor is recorded but does not narrow the answer: a second page holds the same
        // members again.
        QList<community::CmUser> copy = members;
        co_return copy;
    }
    QCoro::Task<QList<community::CmUser>> getRequestList(QString roomId,
                                                         std::optional<qint64> before) override
    {
        check(QStringLiteral("requests ") + roomId + page(before));
        QList<community::CmUser> copy = requests;
        co_return copy;
    }
    QCoro::Task<> approveMemberRequest(QString hostName, QString, QString,
                                       QString memberId) override
    {
        check(QStringLiteral("approve ") + memberId + QStringLiteral(" by ") + hostName);
        co_return;
    }
    QCoro::Task<> rejectMemberRequest(QString, QString memberId) override
    {
        check(QStringLiteral("reject ") + memberId);
        co_return;
    }
    QCoro::Task<> removeMember(QString, QString memberId) override
    {
        check(QStringLiteral("remove ") + memberId);
        co_return;
    }
    QCoro::Task<> leaveRoom(QString roomId) override
    {
        check(QStringLiteral("leave ") + roomId);
        co_return;
    }
    QCoro::Task<> sendMemberRequest(QString roomId) override
    {
        check(QStringLiteral("join ") + roomId);
        co_return;
    }
    QCoro::Task<QList<community::CmPost>> getPostList(QString roomId, std::optional<qint64> before,
                                                      QStringList excluded) override
    {
        // A full line reads "posts r1 before 100 without a,b"; the excluded ids are noted, not
        // filtered out.
        check(QStringLiteral("posts ") + roomId + page(before) +
              (excluded.isEmpty() ? QString() : QStringLiteral(" without ") + excluded.join(u',')));
        // With a cursor the answer is empty, so the list ends after its first page.
        QList<community::CmPost> copy = before ? QList<community::CmPost>{} : posts;
        co_return copy;
    }
    QCoro::Task<QList<community::CmPost>> getAmaPostList(QString roomId) override
    {
        check(QStringLiteral("amas ") + roomId);
        QList<community::CmPost> copy = amas;
        co_return copy;
    }

private:
    static QString page(std::optional<qint64> before)
    {
        return before ? QStringLiteral(" before ") + QString::number(*before) : QString();
    }
    void check(const QString &call)
    {
        // Written before the throw, so that a refused call can be found in `calls` too.
        calls.append(call);
        // Cuts at the first space: "room r1" gives "room", and "trendy" stays whole.
        const QString name = call.section(QLatin1Char(' '), 0, 0);
        if (failing.contains(name))
            throw std::runtime_error("refused: " + call.toStdString());
    }
};

} // namespace tovra::community::test_fakes

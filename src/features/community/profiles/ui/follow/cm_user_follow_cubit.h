#pragma once

#include "core/registry/per_request.h"
#include "features/community/domain/cm_profile_records.h"

#include <QCoroTask>
#include <QObject>

namespace tovra {
class CacheService;
class NavigationServiceType;
} // namespace tovra

namespace tovra::community {

class CmProfileRepository;

struct CmUserFollowState
{
    QList<CmUser> followers;
    QList<CmUser> followings;
    /// Whether the signed-in member follows the profile shown.
    bool isFollowing = false;
    /// True stops paging: the last page asked for was empty or failed.
    bool hasFollowingLoadMore = false;
    bool hasFollowerLoadMore = false;
    /// A first load of both lists runs.
    bool isLoading = true;

    bool operator==(const CmUserFollowState &) const = default;
};

/// The one follow state of the application: the follow flag of the profile shown and the two
/// lists of the follow page. Follow and unfollow are optimistic and never rolled back; a
/// rejection is shown with the exception dialog.
class CmUserFollowCubit final : public QObject
{
    Q_OBJECT

public:
    CmUserFollowCubit(CmProfileRepository &repository, CacheService &cache,
                      NavigationServiceType &navigation, QObject *parent = nullptr);

    [[nodiscard]] const CmUserFollowState &state() const { return m_state; }
    /// Whether the follow flag is the answer for `id`: its check answered, or it was followed or
    /// unfollowed since. Until then the flag is another profile's.
    [[nodiscard]] bool answersFor(const QString &id) const { return m_answeredId == id; }

    /// The cached answer when there is one, else the backend's, which is then cached. A failure
    /// goes to the caller and changes nothing.
    [[nodiscard]] QCoro::Task<> onCheckUserFollow(QString id);
    void onFollow(const QString &id, bool isPage = false);
    void unFollow(const QString &id, bool isPage = false);
    [[nodiscard]] QCoro::Task<> onFetchUserFollow(QString id, bool isPage);
    [[nodiscard]] QCoro::Task<> onFollowerLoadMore(QString id, bool isPage);
    [[nodiscard]] QCoro::Task<> onFollowingLoadMore(QString id, bool isPage);

Q_SIGNALS:
    void stateChanged();

private:
    enum class List : quint8 { followers, followings };

    void emitState(CmUserFollowState state);
    void answer(const QString &id, bool follows);
    void setFollowing(const QString &id, bool isPage, bool follows);
    [[nodiscard]] QCoro::Task<> sendFollow(QString id, bool isPage, bool follows);
    [[nodiscard]] QCoro::Task<> fetchFirst(List list, QString id, bool isPage);
    [[nodiscard]] QCoro::Task<> loadMore(List list, QString id, bool isPage);

    CmProfileRepository &m_repository;
    CacheService &m_cache;
    NavigationServiceType &m_navigation;
    CmUserFollowState m_state;
    /// Counts the follows and unfollows made, so that an older check's answer yields to them.
    quint64 m_followChanges = 0;
    QString m_answeredId;
};

PerRequest registryKind(const CmUserFollowCubit *);

} // namespace tovra::community

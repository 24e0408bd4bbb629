#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/data/cm_post.h"
#include "features/community/data/cm_room.h"

#include <QSet>

#include <memory>
#include <variant>

namespace tovra::community {

class CmRoomRepository;

enum class CmPostStateType : quint8 { loading, success, failure };

struct CmPostState
{
    CmRoom room;
    /// The room's ordinary posts, in the order received.
    QList<CmPost> posts;
    QList<CmPost> amas;
    CmPostStateType type = CmPostStateType::loading;
    bool hasMore = true;
    QSet<QString> liveAmaIds;

    bool operator==(const CmPostState &) const = default;
};

struct CmGetPostsEvent
{};
struct CmLoadMoreRoomPostsEvent
{};
struct CmRemovePostEvent
{
    QString postId;
};
struct CmNotifyAmaLiveStatusEvent
{
    QString postId;
    bool live = false;
};
using CmPostEvent = std::variant<CmGetPostsEvent, CmLoadMoreRoomPostsEvent, CmRemovePostEvent,
                                 CmNotifyAmaLiveStatusEvent>;

/// One room's posts: its AMAs pinned, then the others newest first, ten a page. A post deleted
/// anywhere leaves the lists.
class CmRoomPostBloc final : public CoreBloc<CmPostEvent, CmPostState>
{
    Q_OBJECT

public:
    CmRoomPostBloc(CmRoom room, std::shared_ptr<CmRoomRepository> repository,
                   QObject *parent = nullptr);
    ~CmRoomPostBloc() override;

    void close() override;

    /// The AMAs by start time, earliest first, then the ordinary posts.
    [[nodiscard]] static QList<CmPost> shownPosts(const CmPostState &state);

private:
    [[nodiscard]] QCoro::Task<> load(Emitter emit);
    [[nodiscard]] QCoro::Task<> loadMore(Emitter emit);

    std::shared_ptr<CmRoomRepository> m_repository;
};

} // namespace tovra::community

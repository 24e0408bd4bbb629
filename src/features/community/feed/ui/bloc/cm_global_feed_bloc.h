#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/data/cm_post.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <variant>

namespace tovra {
class RefreshController;
}

namespace tovra::community {

class CmFeedRepository;

struct CmGlobalFeedState
{
    QList<CmPost> posts;
    LoadStatus status = LoadStatus::initial;

    bool operator==(const CmGlobalFeedState &) const = default;
    [[nodiscard]] CmGlobalFeedState copyWith(QList<CmPost> newPosts,
                                             std::optional<LoadStatus> newStatus = {}) const
    {
        return {std::move(newPosts), newStatus.value_or(status)};
    }
};

struct CmGetFeedPostsEvent
{
    bool refresh = false;
};
struct CmLoadMoreFeedPostsEvent
{};
struct CmAddNewPostAtTopEvent
{
    CmPost post;
};
struct CmDeletePostEvent
{
    QString postId;
};
struct CmBlockUserPostsEvent
{
    QString userId;
};

using CmGlobalFeedEvent =
    std::variant<CmGetFeedPostsEvent, CmLoadMoreFeedPostsEvent, CmAddNewPostAtTopEvent,
                 CmDeletePostEvent, CmBlockUserPostsEvent>;

/// The state holder of one feed tab: first page (restartable), next pages (one after another),
/// removals by post and by author from the bus, a reload on an unblock.
class CmGlobalFeedBlocBase : public CoreBloc<CmGlobalFeedEvent, CmGlobalFeedState>
{
    Q_OBJECT

public:
    explicit CmGlobalFeedBlocBase(std::shared_ptr<CmFeedRepository> repository,
                                  QObject *parent = nullptr);
    ~CmGlobalFeedBlocBase() override;

    [[nodiscard]] RefreshController &refreshController() const { return *m_refreshController; }
    /// Whether a further page may exist.
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    void close() override;

protected:
    [[nodiscard]] virtual QCoro::Task<> loadFirstPage(CmGetFeedPostsEvent event, Emitter emit) = 0;
    [[nodiscard]] virtual QCoro::Task<> loadNextPage(Emitter emit) = 0;
    virtual void addAtTop(const CmAddNewPostAtTopEvent &, const Emitter &) {}

    /// One page of a feed read from the repository, after the posts the feed holds.
    using PageLoader = std::function<QCoro::Task<QList<CmPost>>(const QList<CmPost> &held)>;
    /// Shows the page `load` brings as the feed's first (a refresh starts from an empty feed);
    /// a failure is recorded and leaves the list and `hasMore` as they were.
    [[nodiscard]] QCoro::Task<> showFirstPage(bool refresh, PageLoader load, Emitter emit);
    /// Appends the page `load` brings; an empty page ends the feed. A failure is recorded and
    /// leaves the list and `hasMore` as they were.
    [[nodiscard]] QCoro::Task<> appendPage(PageLoader load, Emitter emit);
    void finishRefresh();
    void finishLoadMore();

    std::shared_ptr<CmFeedRepository> m_repository;
    RefreshController *m_refreshController;
    bool m_hasMore = true;

private:
    void subscribeToBus();
};

class CmGlobalFeedBlocTimeline final : public CmGlobalFeedBlocBase
{
    Q_OBJECT

public:
    using CmGlobalFeedBlocBase::CmGlobalFeedBlocBase;

protected:
    [[nodiscard]] QCoro::Task<> loadFirstPage(CmGetFeedPostsEvent event, Emitter emit) override;
    [[nodiscard]] QCoro::Task<> loadNextPage(Emitter emit) override;
    void addAtTop(const CmAddNewPostAtTopEvent &event, const Emitter &emit) override;
};

PerRequest registryKind(const CmGlobalFeedBlocTimeline *);

class CmGlobalFeedBlocTrend final : public CmGlobalFeedBlocBase
{
    Q_OBJECT

public:
    using CmGlobalFeedBlocBase::CmGlobalFeedBlocBase;

protected:
    [[nodiscard]] QCoro::Task<> loadFirstPage(CmGetFeedPostsEvent event, Emitter emit) override;
    [[nodiscard]] QCoro::Task<> loadNextPage(Emitter emit) override;
};

PerRequest registryKind(const CmGlobalFeedBlocTrend *);

/// Hands out ids in takes of 10, or all of them once fewer than 20 are left.
class IdQueue
{
public:
    static constexpr int kSize = 10;

    void fill(const QStringList &ids);
    [[nodiscard]] QStringList take();
    [[nodiscard]] const QStringList &lastTaken() const { return m_lastTaken; }
    [[nodiscard]] int size() const { return int(m_ids.size()); }

private:
    std::deque<QString> m_ids;
    QStringList m_lastTaken;
};

class CmGlobalFeedBlocRecommendation final : public CmGlobalFeedBlocBase
{
    Q_OBJECT

public:
    using CmGlobalFeedBlocBase::CmGlobalFeedBlocBase;

    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] const IdQueue &idQueue() const { return m_idQueue; }

protected:
    [[nodiscard]] QCoro::Task<> loadFirstPage(CmGetFeedPostsEvent event, Emitter emit) override;
    [[nodiscard]] QCoro::Task<> loadNextPage(Emitter emit) override;

private:
    int m_page = 0;
    IdQueue m_idQueue;
};

PerRequest registryKind(const CmGlobalFeedBlocRecommendation *);

} // namespace tovra::community

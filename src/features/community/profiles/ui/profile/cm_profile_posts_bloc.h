#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/data/cm_post.h"

#include <QPointer>

#include <variant>

namespace tovra {
class RefreshController;
}

namespace tovra::community {

class CmProfileRepository;

struct CmProfilePostsState
{
    std::optional<QList<CmPost>> posts;
    bool isLoading = false;
    std::optional<QString> userId;
    /// An older page may exist.
    bool hasMore = true;

    bool operator==(const CmProfilePostsState &) const = default;
};

struct CmGetUserPostsEvent
{
    QString userId;
    bool force = false;
};
struct CmLoadMorePostsEvent
{
    QString userId;
    QPointer<RefreshController> controller;
};
struct CmDeleteProfilePostEvent
{
    QString postId;
};
using CmProfilePostsEvent =
    std::variant<CmGetUserPostsEvent, CmLoadMorePostsEvent, CmDeleteProfilePostEvent>;

/// The posts of the user on display, paged backwards in time. One for the whole application;
/// it drops a post deleted anywhere.
class CmProfilePostsBloc final : public CoreBloc<CmProfilePostsEvent, CmProfilePostsState>
{
    Q_OBJECT

public:
    explicit CmProfilePostsBloc(CmProfileRepository &repository, QObject *parent = nullptr);
    ~CmProfilePostsBloc() override;

private:
    [[nodiscard]] QCoro::Task<> onGet(CmGetUserPostsEvent event, Emitter emit);
    [[nodiscard]] QCoro::Task<> onLoadMore(CmLoadMorePostsEvent event, Emitter emit);

    CmProfileRepository &m_repository;
};

PerRequest registryKind(const CmProfilePostsBloc *);

} // namespace tovra::community

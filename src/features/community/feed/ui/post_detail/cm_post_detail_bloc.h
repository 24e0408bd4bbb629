#pragma once

#include "core/bases/core_bloc.h"
#include "features/community/data/cm_post.h"

#include <QPointer>

#include <memory>
#include <variant>

namespace tovra::community {

class CmBackendService;
class PostReactionBloc;

struct CmPostDetailLoading
{
    bool operator==(const CmPostDetailLoading &) const = default;
};
struct CmPostDetailDone
{
    CmPost post;
    bool operator==(const CmPostDetailDone &) const = default;
};
struct CmPostDetailError
{
    QString message;
    bool operator==(const CmPostDetailError &) const = default;
};
using CmPostDetailState = std::variant<CmPostDetailLoading, CmPostDetailDone, CmPostDetailError>;

struct CmGetPostDetailEvent
{
    QString postId;
};
using CmPostDetailEvent = std::variant<CmGetPostDetailEvent>;

/// Loads one post for its detail and hands it to the application's post holder, so reactions
/// and counts stay shared with the feed.
class CmPostDetailBloc final : public CoreBloc<CmPostDetailEvent, CmPostDetailState>
{
    Q_OBJECT

public:
    CmPostDetailBloc(std::shared_ptr<CmBackendService> backend, PostReactionBloc *postReaction,
                     QObject *parent = nullptr);

private:
    [[nodiscard]] QCoro::Task<> load(QString postId, Emitter emit);

    std::shared_ptr<CmBackendService> m_backend;
    QPointer<PostReactionBloc> m_postReaction;
};

} // namespace tovra::community

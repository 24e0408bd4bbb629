#pragma once

#include "core/bases/core_bloc.h"
#include "core/registry/per_request.h"
#include "features/community/data/cm_comment_records.h"
#include "features/community/domain/cm_comment_use_cases.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::community {

/// The replies of the comment last opened. Every comment item reads only the states about its
/// own comment. `isUpdate`: a background refresh; `replyId`: the id the backend gave the reply
/// just created.
struct ReplyState
{
    std::optional<QString> commentId;
    std::optional<QList<CmReply>> replies;
    bool showLoading = false;
    bool isUpdate = false;
    std::optional<QString> replyId;

    bool operator==(const ReplyState &) const = default;
};

struct GetReplyEvent
{
    QString postId;
    QString commentId;
};
/// The replies written before `afterTime` (Unix seconds).
struct LoadMoreReply
{
    QString postId;
    QString commentId;
    std::optional<qint64> afterTime;
};
struct CreateReply
{
    QString postId;
    QString commentId;
    CmReply reply;
};
struct DeleteReplyEvent
{
    QString postId;
    QString commentId;
    QList<CmReply> replies;
    QString replyId;
};
struct UpdateReplyId
{
    QString replyId;
    QString commentId;
};
struct UpdateReplyEvent
{
    QStringList commentIds;
    QString postId;
};
struct NewReplyEvent
{
    QList<CmReply> replies;
    QString commentId;
};
struct RemoveCurrentReplyEvent
{};

using ReplyEvent =
    std::variant<GetReplyEvent, LoadMoreReply, CreateReply, DeleteReplyEvent, UpdateReplyId,
                 UpdateReplyEvent, NewReplyEvent, RemoveCurrentReplyEvent>;

/// One for the application. A new reply shows at once with an empty id, which the backend's
/// answer fills in; deletions show at once. A failed write is undone on screen and shows why.
class ReplyBloc final : public CoreBloc<ReplyEvent, ReplyState>
{
    Q_OBJECT

public:
    ReplyBloc(NavigationServiceType &navigation, std::shared_ptr<CmCommentUseCases> useCases,
              QObject *parent = nullptr);

private:
    [[nodiscard]] QCoro::Task<> load(QString postId, QString commentId,
                                     std::optional<qint64> afterTime, bool append, Emitter emit);
    [[nodiscard]] QCoro::Task<> create(CreateReply event, Emitter emit);
    [[nodiscard]] QCoro::Task<> remove(DeleteReplyEvent event);
    [[nodiscard]] QCoro::Task<> refresh(UpdateReplyEvent event);

    NavigationServiceType &m_navigation;

    std::shared_ptr<CmCommentUseCases> m_useCases;
};

PerRequest registryKind(const ReplyBloc *);

} // namespace tovra::community

#pragma once

#include "core/registry/per_request.h"
#include "core/rx/stream.h"
#include "features/community/data/cm_comment_records.h"

#include <QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace tovra::community {

class CmFeedRepository;
class CmFirestoreService;

/// The live comments of a post. `windowSize` is how many the reader asked to see; the stream
/// carries them all.
class LiveCommentUseCase
{
public:
    explicit LiveCommentUseCase(std::shared_ptr<CmFirestoreService> service)
        : m_service(std::move(service))
    {}
    [[nodiscard]] rx::Stream<QList<CmComment>> operator()(const QString &postId, int windowSize);

private:
    std::shared_ptr<CmFirestoreService> m_service;
};

/// The comment and reply writes and reads of the backend, one use case each.
class CmCommentUseCases
{
public:
    explicit CmCommentUseCases(std::shared_ptr<CmFeedRepository> repository)
        : m_repository(std::move(repository))
    {}
    virtual ~CmCommentUseCases() = default;

    [[nodiscard]] virtual QCoro::Task<> sendComment(CmComment comment);
    [[nodiscard]] virtual QCoro::Task<> deleteComment(QString commentId, QString postId);
    [[nodiscard]] virtual QCoro::Task<QList<CmReply>>
    getReplies(QString postId, QString commentId, std::optional<qint64> afterTime = {});
    /// The new reply's id.
    [[nodiscard]] virtual QCoro::Task<QString> createReply(QString postId, QString commentId,
                                                           CmReply reply);
    [[nodiscard]] virtual QCoro::Task<> deleteReply(QString replyId, QString postId,
                                                    QString commentId);
    [[nodiscard]] virtual QCoro::Task<> report(CmReport report);

private:
    std::shared_ptr<CmFeedRepository> m_repository;
};

PerRequest registryKind(const CmCommentUseCases *);

} // namespace tovra::community

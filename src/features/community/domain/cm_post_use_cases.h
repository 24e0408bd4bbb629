#pragma once

#include "core/registry/per_request.h"
#include "features/community/data/cm_post.h"

#include <QCoroTask>

#include <memory>

namespace tovra::community {

class CmFeedRepository;

/// Sets (or, with the reaction being taken back, withdraws) the user's reaction to a post,
/// sending the community user's name.
class UpdateReactionUseCase
{
public:
    explicit UpdateReactionUseCase(std::shared_ptr<CmFeedRepository> repository)
        : m_repository(std::move(repository))
    {}
    [[nodiscard]] QCoro::Task<CmUpdateReactionResponse> operator()(QString authorId, QString postId,
                                                                   CmReactionType type);

private:
    std::shared_ptr<CmFeedRepository> m_repository;
};

PerRequest registryKind(const UpdateReactionUseCase *);

/// Records that an order was copied from a post.
class CopyTradingUseCase
{
public:
    explicit CopyTradingUseCase(std::shared_ptr<CmFeedRepository> repository)
        : m_repository(std::move(repository))
    {}
    [[nodiscard]] QCoro::Task<> operator()(QString postId, QString orderId);

private:
    std::shared_ptr<CmFeedRepository> m_repository;
};

PerRequest registryKind(const CopyTradingUseCase *);

class GetPostDetailUseCase
{
public:
    explicit GetPostDetailUseCase(std::shared_ptr<CmFeedRepository> repository)
        : m_repository(std::move(repository))
    {}
    [[nodiscard]] QCoro::Task<CmPost> operator()(QString postId);

private:
    std::shared_ptr<CmFeedRepository> m_repository;
};

PerRequest registryKind(const GetPostDetailUseCase *);

} // namespace tovra::community

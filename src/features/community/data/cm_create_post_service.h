#pragma once

#include "features/community/data/cm_create_post_body.h"
#include "features/community/data/cm_post.h"

#include <QCoroTask>

namespace tovra::community {

/// Creates posts: POST "posts" at the community's backend address.
class CmCreatePostService
{
public:
    virtual ~CmCreatePostService() = default;

    /// The author comes from the community user; without account information or a community
    /// profile it fails before anything is sent. The answer must be a post.
    [[nodiscard]] virtual QCoro::Task<CmPost> createPost(CmNewPost post) = 0;
};

class CmCreatePostServiceImpl final : public CmCreatePostService
{
public:
    CmCreatePostServiceImpl();

    [[nodiscard]] QCoro::Task<CmPost> createPost(CmNewPost post) override;

private:
    QString m_url;
};

/// The author fields of the signed-in community user; throws without account information or
/// community profile.
[[nodiscard]] CmPostAuthorFields cmCurrentPostAuthor();

} // namespace tovra::community

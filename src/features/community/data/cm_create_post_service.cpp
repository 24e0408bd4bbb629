/*
 * Creates a post by joining the current community user's author fields with the new post, sending
 * the body and reading the answer back as a post.
 */
#include "features/community/data/cm_create_post_service.h"

#include "core/json/json_reader.h"
#include "features/community/data/cm_backend_call.h"
#include "features/community/data/cm_user_data.h"
#include "features/community/domain/cm_profile_records.h"
#include "shared/config/config.h"

#include <stdexcept>

namespace tovra::community {

CmPostAuthorFields cmCurrentPostAuthor()
{
    const CmUserData &user = cmUser();
    // Both parts are dereferenced below, so this check must come first.
    if (!user.userInfo() || !user.profile())
        throw std::runtime_error("The community user is not ready.");
    const CmProfile profile = CmProfile::fromMap(user.profile()->raw);
    return {.fullName = user.userInfo()->fullName,
            .nickname = user.nickname(),
            .avatarUrl = user.avatarUrl(),
            .ownedPageId = profile.ownedPageId};
}

CmCreatePostServiceImpl::CmCreatePostServiceImpl()
    : m_url(Config::baseUrl() + QStringLiteral("community/posts"))
{}

QCoro::Task<CmPost> CmCreatePostServiceImpl::createPost(CmNewPost post)
{
    // The author is read and the body built before the first suspension. A throw here is stored in
    // the task and reaches the caller on `co_await`, with nothing sent.
    nlohmann::ordered_json body = cmCreatePostBody(cmCurrentPostAuthor(), post);
    QString url = m_url;
    auto sending = backendSend(std::move(url), HTTPMethodAPI::post, {.body = std::move(body)});
    const nlohmann::ordered_json data = co_await std::move(sending);
    // An answer that is not a map is refused before `CmPost` reads it.
    if (!data.is_object())
        throw json::JsonFormatError("create post: expected a map");
    co_return CmPost::fromJson(data);
}

} // namespace tovra::community

/*
 * Puts the app's own state between callers and the backend service. Most operations hand back the
 * service's task untouched. The others combine it with `cmUser()`, which supplies the account name
 * and current profile and takes the avatar override, with the cache that remembers the last
 * balance upload, and with the tracking service that records swallowed errors. Only `getMyProfile`
 * and `updateAnalysis` hide backend failures from the caller.
 */
#include "features/community/data/cm_profile_repository_impl.h"

#include "core/clock.h"
#include "core/tracking_service.h"
#include "features/community/data/cm_profile_backend_service.h"
#include "features/community/data/cm_user_data.h"
#include "platform/api/api_exception.h"
#include "platform/cache/cache_service.h"

#include <stdexcept>

namespace tovra::community {

namespace {

/// The backend's answer for a user who has not joined the community.
constexpr int kNoProfileErrorCode = 115001;

} // namespace

// `service` must not be null, as the methods use it without a check.
CmProfileRepositoryImpl::CmProfileRepositoryImpl(std::shared_ptr<CmProfileBackendService> service)
    : m_service(std::move(service))
{}

// For example, 5 March 2024 gives "202435". The text is compared with the cached one, so a changed
// format would no longer match and would allow another upload on the same day.
QString CmProfileRepositoryImpl::analysisDateKey(const QDate &date)
{
    return QString::number(date.year()) + QString::number(date.month()) +
           QString::number(date.day());
}

QCoro::Task<std::optional<CmProfile>> CmProfileRepositoryImpl::getMyProfile()
{
    // Carries an error out of the catch block so that recording happens after it. Stays empty for
    // the "not joined" code, which is a normal state, and for exceptions other than
    // `ApiException`, which end as none without being recorded.
    std::exception_ptr recorded;
    try {
        // The call belongs inside the try as well as the await, because the service throws
        // directly from it when nobody is signed in.
        auto task = m_service->getMyProfile();
        CmProfile profile = co_await std::move(task);
        co_return profile;
    } catch (const ApiException &error) {
        if (error.errorCode() != kNoProfileErrorCode)
            recorded = std::current_exception();
    } catch (...) {
    }
    if (recorded)
        TrackingService::shared().recordError(recorded);
    co_return std::nullopt;
}

// Returns the service's own task, with no coroutine here, so its result and errors arrive as they
// are.
QCoro::Task<CmProfile> CmProfileRepositoryImpl::getOtherProfile(QString userId)
{
    return m_service->getOtherProfile(std::move(userId));
}

QCoro::Task<CmProfile> CmProfileRepositoryImpl::createProfileV2()
{
    // Checked before anything is sent, so no profile is created while the account record is
    // absent. The exception comes from the call itself, not from awaiting the task.
    const auto &info = cmUser().userInfo();
    if (!info)
        throw std::logic_error("joining the community needs the account record");
    return m_service->createProfileV2(cmUser().fullName());
}

QCoro::Task<CmProfile> CmProfileRepositoryImpl::updateProfile(CmUpdatableProfileData data)
{
    // `data` is copied, not moved, because it is applied again below to build the result.
    auto task = m_service->updateProfile(data);
    co_await std::move(task);
    // The endpoint returns no profile, so the result is the local one with the edit applied. It is
    // read after the await and therefore reflects the state at the time of the reply. `cmUser()`
    // itself is not changed here.
    const auto &current = cmUser().profile();
    if (!current)
        throw std::logic_error("the community user has no profile to update");
    co_return CmProfile::fromAccount(*current).update(data);
}

QCoro::Task<> CmProfileRepositoryImpl::updateAvatarUrl(QString url)
{
    // Set before sending, so the new picture applies locally while the request runs, and a failed
    // request does not undo it. It must also precede the `std::move` of `url` below.
    cmUser().setAvatarUrlOverride(url);
    return m_service->updateAvatarUrl(std::move(url));
}

QCoro::Task<> CmProfileRepositoryImpl::updateAnalysis(qint64 walletTotal,
                                                      std::optional<qint64> fixedSavings)
{
    // Non-members leave before the date is stored, so someone who joins later that day can still
    // upload.
    if (!cmUser().profile())
        co_return;
    const QString key = analysisDateKey(clock().now().toLocalTime().date());
    CacheService &cache = CacheService::shared();
    if (cache.getAnalysisUpdateDate() == key)
        co_return;
    // Wallet 5,000,000 with savings of 2,000,000 sends 7,000,000. Without savings it sends
    // 5,000,000.
    const qint64 amount = walletTotal + fixedSavings.value_or(0);
    // Stored first: one attempt per date, whatever its outcome.
    auto store = cache.cacheAnalysisUpdateDate(key);
    // Stands outside the try: if storing fails, the error reaches the caller and nothing is sent.
    // `m_service` is used after this suspension, so the repository must stay alive until the task
    // ends.
    co_await std::move(store);
    try {
        auto task = m_service->updateAnalysis(amount);
        co_await std::move(task);
    } catch (...) {
        // A failed upload is recorded and then ends normally, so the caller cannot tell it from a
        // success.
        TrackingService::shared().recordError(std::current_exception());
    }
}

QCoro::Task<bool> CmProfileRepositoryImpl::checkAvailableNickname(QString nickname)
{
    return m_service->checkAvailableNickname(std::move(nickname));
}

QCoro::Task<QList<CmUser>> CmProfileRepositoryImpl::getUserFollower(QString userId, bool isPage,
                                                                    QString last)
{
    return m_service->getUserFollower(std::move(userId), isPage, std::move(last));
}

QCoro::Task<QList<CmUser>> CmProfileRepositoryImpl::getUserFollowing(QString userId, bool isPage,
                                                                     QString last)
{
    return m_service->getUserFollowing(std::move(userId), isPage, std::move(last));
}

QCoro::Task<bool> CmProfileRepositoryImpl::checkUserFollowed(QString userId)
{
    return m_service->checkUserFollowed(std::move(userId));
}

// Tells only the backend. No local profile or list is adjusted, so callers refresh what they show,
// and the same goes for `unFollow` and the blocking calls.
QCoro::Task<> CmProfileRepositoryImpl::follow(QString userId, bool isPage)
{
    return m_service->follow(std::move(userId), isPage);
}

QCoro::Task<> CmProfileRepositoryImpl::unFollow(QString userId, bool isPage)
{
    return m_service->unFollow(std::move(userId), isPage);
}

QCoro::Task<> CmProfileRepositoryImpl::blockUser(QString userId)
{
    return m_service->blockUser(std::move(userId));
}

QCoro::Task<> CmProfileRepositoryImpl::unblockUser(QString userId)
{
    return m_service->unblockUser(std::move(userId));
}

// Forwards to the service's `getUserPosts`. An empty `beforeTime` asks for the first page.
QCoro::Task<QList<CmPost>> CmProfileRepositoryImpl::getPosts(QString userId,
                                                             std::optional<qint64> beforeTime)
{
    return m_service->getUserPosts(std::move(userId), beforeTime);
}

} // namespace tovra::community

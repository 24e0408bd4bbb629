/*
 * Loads the user's awards by page, marks an award as received, and keeps one replaying list per
 * status. slot() creates a list on first use, either for a page request or for the first stream
 * call, which also requests page 1. Page answers and failures go to the list of their status, and
 * a successful receive updates both lists. Requests hold their lists by shared pointer and do not
 * touch the service once the answer arrives.
 */
#include "features/promotion/award/data/award_api_service.h"

#include "core/launch.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"

#include <QUrl>

#include <nlohmann/json.hpp>

namespace tovra::promotion {

namespace {

// The first subscriber's page-1 request: its failure already sits on the stream.
QCoro::Task<> loadFirstAwardPage(QCoro::Task<AwardsResponse> request)
{
    try {
        co_await std::move(request);
    } catch (const std::exception &) {
    }
}

} // namespace

AwardApiServiceImpl::AwardApiServiceImpl(ApiManagerV2 &api, QString baseUrl)
    : m_api(api), m_baseUrl(std::move(baseUrl))
{}

AwardApiServiceImpl::~AwardApiServiceImpl()
{
    onDispose();
}

// Returns the member itself, so a list made here stays for later calls. Code that must not create
// a list reads m_unreceived and m_received directly.
std::shared_ptr<AwardApiServiceImpl::AwardList> &AwardApiServiceImpl::slot(AwardStatus status)
{
    auto &held = status == AwardStatus::pending ? m_unreceived : m_received;
    if (!held)
        held = std::make_shared<AwardList>();
    return held;
}

QCoro::Task<AwardsResponse> AwardApiServiceImpl::getAwards(AwardStatus status, int page)
{
    return getAwards(m_api, m_baseUrl + QStringLiteral("promotions/rewards"), slot(status), status,
                     page);
}

QCoro::Task<AwardsResponse> AwardApiServiceImpl::getAwards(ApiManagerV2 &api, QString url,
                                                           std::shared_ptr<AwardList> awards,
                                                           AwardStatus status, int page)
{
    const APIInput input(std::move(url), HTTPMethodAPI::get,
                         {.parameters = APIInput::Parameters{
                              {QStringLiteral("status"), enumText(status)},
                              {QStringLiteral("limit"), kAwardPageSize},
                              {QStringLiteral("page"), page},
                          }});
    std::exception_ptr failure;
    AwardsResponse answer;
    try {
        const nlohmann::ordered_json data = co_await api.request(input);
        answer = AwardsResponse::fromJson(data);
    } catch (...) {
        failure = std::current_exception();
    }
    // Covers a failed request as well as an unreadable answer: the stream gets the error first,
    // then the awaiting caller.
    if (failure) {
        awards->addError(failure);
        std::rethrow_exception(failure);
    }
    // A later page extends the list only if it already has a value; otherwise its answer becomes
    // the list. The newest total wins: 10 held items and 10 from page 2 with a total of 25 give 20
    // items and 25.
    if (page > 1 && awards->hasValue()) {
        AwardsResponse grown = awards->value();
        grown.total = answer.total;
        grown.items.append(answer.items);
        awards->add(grown);
    } else {
        awards->add(answer);
    }
    // The caller gets this page alone, not the grown list.
    co_return answer;
}

QCoro::Task<AwardsResponse> AwardApiServiceImpl::getUnreceivedAwards(int page)
{
    return getAwards(AwardStatus::pending, page);
}

QCoro::Task<AwardsResponse> AwardApiServiceImpl::getReceivedAwards(int page)
{
    return getAwards(AwardStatus::received, page);
}

QCoro::Task<Award> AwardApiServiceImpl::receiveAwardById(QString awardId)
{
    // The id is one path segment, whatever it holds.
    const APIInput input(m_baseUrl + QStringLiteral("promotions/rewards/") +
                             QString::fromLatin1(QUrl::toPercentEncoding(awardId)),
                         HTTPMethodAPI::put);
    // Only the lists loaded so far take the change.
    const std::shared_ptr<AwardList> receivedList = m_received;
    // Both pointers are copied before the await, so a list created while the request runs is left
    // alone.
    const std::shared_ptr<AwardList> unreceivedList = m_unreceived;
    const nlohmann::ordered_json data = co_await m_api.request(input);
    // Parsed before either list changes, so an unreadable answer throws and leaves both as they
    // were.
    const Award award = Award::fromJson(data);
    if (receivedList && receivedList->hasValue()) {
        AwardsResponse received = receivedList->value();
        received.items.append(award);
        received.total += 1;
        receivedList->add(received);
    }
    if (unreceivedList && unreceivedList->hasValue()) {
        AwardsResponse unreceived = unreceivedList->value();
        const qsizetype removed =
            unreceived.items.removeIf([&awardId](const Award &item) { return item.id == awardId; });
        // The list is sent again only if it held the award: 20 items with a total of 25 become 19
        // and 24.
        if (removed > 0) {
            unreceived.total -= 1;
            unreceivedList->add(unreceived);
        }
    }
    co_return award;
}

rx::Stream<AwardsResponse> AwardApiServiceImpl::listStream(AwardStatus status)
{
    // Must be read before slot(), which creates the list and would hide that it was absent. A list
    // that a page request has already made sends no second request here.
    const bool created = !(status == AwardStatus::pending ? m_unreceived : m_received);
    const std::shared_ptr<AwardList> &awards = slot(status);
    if (created)
        launch(nullptr, loadFirstAwardPage(getAwards(status, 1)));
    return awards->stream();
}

rx::Stream<AwardsResponse> AwardApiServiceImpl::unreceivedAwardsStream()
{
    return listStream(AwardStatus::pending);
}

rx::Stream<AwardsResponse> AwardApiServiceImpl::receivedAwardsStream()
{
    return listStream(AwardStatus::received);
}

// Closes the lists but keeps the pointers. The destructor calls it too, so after an explicit call
// close() runs twice on the same lists.
void AwardApiServiceImpl::onDispose()
{
    if (m_unreceived)
        m_unreceived->close();
    if (m_received)
        m_received->close();
}

} // namespace tovra::promotion

#pragma once

#include "core/rx/subject.h"
#include "features/promotion/award/data/award.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace tovra {
class ApiManagerV2;
}

namespace tovra::promotion {

/// The user's awards at the backend, with the two lists loaded so far (unreceived, received)
/// held as replaying streams until logout. Backend errors are the backend client's exceptions.
class AwardApiService
{
public:
    virtual ~AwardApiService() = default;

    /// Page 1 replaces the list of that status, a later page appends to it; a failure is put
    /// on that list's stream as an error and thrown.
    [[nodiscard]] virtual QCoro::Task<AwardsResponse> getUnreceivedAwards(int page) = 0;
    [[nodiscard]] virtual QCoro::Task<AwardsResponse> getReceivedAwards(int page) = 0;
    /// PUT "promotions/rewards/" + id; moves the award between the lists loaded so far.
    [[nodiscard]] virtual QCoro::Task<Award> receiveAwardById(QString awardId) = 0;
    /// The first call creates the stream and requests page 1.
    [[nodiscard]] virtual rx::Stream<AwardsResponse> unreceivedAwardsStream() = 0;
    [[nodiscard]] virtual rx::Stream<AwardsResponse> receivedAwardsStream() = 0;
    /// Closes both streams.
    virtual void onDispose() = 0;
};

class AwardApiServiceImpl final : public AwardApiService
{
public:
    /// `baseUrl` ends with "/".
    AwardApiServiceImpl(ApiManagerV2 &api, QString baseUrl);
    ~AwardApiServiceImpl() override;

    [[nodiscard]] QCoro::Task<AwardsResponse> getUnreceivedAwards(int page) override;
    [[nodiscard]] QCoro::Task<AwardsResponse> getReceivedAwards(int page) override;
    [[nodiscard]] QCoro::Task<Award> receiveAwardById(QString awardId) override;
    [[nodiscard]] rx::Stream<AwardsResponse> unreceivedAwardsStream() override;
    [[nodiscard]] rx::Stream<AwardsResponse> receivedAwardsStream() override;
    void onDispose() override;

    static constexpr int kAwardPageSize = 10;

private:
    using AwardList = rx::BehaviorSubject<AwardsResponse>;

    // Requests hold their list, not the service: a logout may drop the service meanwhile.
    [[nodiscard]] static QCoro::Task<AwardsResponse> getAwards(ApiManagerV2 &api, QString url,
                                                               std::shared_ptr<AwardList> awards,
                                                               AwardStatus status, int page);
    [[nodiscard]] QCoro::Task<AwardsResponse> getAwards(AwardStatus status, int page);
    [[nodiscard]] std::shared_ptr<AwardList> &slot(AwardStatus status);
    [[nodiscard]] rx::Stream<AwardsResponse> listStream(AwardStatus status);

    ApiManagerV2 &m_api;
    QString m_baseUrl;
    std::shared_ptr<AwardList> m_unreceived;
    std::shared_ptr<AwardList> m_received;
};

} // namespace tovra::promotion

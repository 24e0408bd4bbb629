/*
 * Lets use cases and state holders run without a backend. Tests fill the public fields with
 * answers beforehand and read the recorded calls back from the same object afterwards. Calls with
 * no scripted answer throw logic_error, so an unexpected request shows up at once. The free
 * functions below supply finished tasks and sample friends for the callbacks and pages that tests
 * hand over.
 */
#pragma once

#include "features/ekyc/data/ekyc_campaign_repository.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <stdexcept>

namespace tovra::ekyc::test {

/// A campaign repository of scripted answers that records what it was asked.
class ReferralRepository final : public EkycCampaignRepository
{
public:
    QList<GetInvitationsParams> asked;
    /// Pages by status ("new", "successful"), handed out in order; an exhausted list is empty.
    QHash<QString, QList<QList<Invitation>>> pages;
    QStringList reminded;
    int remindAlls = 0;
    QStringList codes;
    bool failCode = false;
    std::optional<Campaign> campaign;

    QCoro::Task<promotion::Award> getFreeStock(QString) override
    {
        // There is no co_return here, so this is a plain function and throws at the call itself,
        // not when a task is awaited.
        throw std::logic_error("unused");
    }
    QCoro::Task<CompanySimple> getCompany(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<CampaignsResponse> getCampaignShowOnCarousel() override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<> markFistTrade() override { throw std::logic_error("unused"); }
    QCoro::Task<Campaign> getCampaignById(QString id) override
    {
        if (!campaign)
            throw std::runtime_error("not found");
        Campaign found = *campaign;
        // The copy takes whatever id was asked for, so a scripted campaign answers every lookup
        // and the script itself stays unchanged.
        found.id = id;
        co_return found;
    }
    QCoro::Task<std::optional<Campaign>> getCampaignShowInviteMe() override { co_return campaign; }
    QCoro::Task<QList<Campaign>> getCampaignShowInviteMeV2() override
    {
        QList<Campaign> list;
        if (campaign)
            list.append(*campaign);
        co_return list;
    }
    QCoro::Task<QList<Invitation>> getInvitations(GetInvitationsParams params) override
    {
        asked.append(params);
        // A status that was not scripted gets an empty queue here. The page number in params is
        // only recorded; the order of the calls decides which page comes out.
        QList<QList<Invitation>> &queue = pages[params.status];
        QList<Invitation> page = queue.isEmpty() ? QList<Invitation>{} : queue.takeFirst();
        co_return page;
    }
    QCoro::Task<> remindUser(QString id) override
    {
        reminded.append(id);
        co_return;
    }
    QCoro::Task<> remindAll() override
    {
        ++remindAlls;
        co_return;
    }
    QCoro::Task<ReferralStats> getReferralStats() override
    {
        co_return ReferralStats{{{QStringLiteral("u1"), QStringLiteral("Khoa"), 3}}, {1, 4}};
    }
    QCoro::Task<> updateReferralCode(QString code) override
    {
        // Recorded before the failure check, so a refused code still counts as sent.
        codes.append(code);
        if (failCode)
            throw std::runtime_error("Mã giới thiệu đã được sử dụng");
        co_return;
    }
    QCoro::Task<QString> getBgImageUrl() override { co_return QString(); }
};

/// A task that is done at once: what a fake hands back after doing its work synchronously
/// (coroutine lambdas are not used, as g++ 12 miscompiles them).
[[nodiscard]] inline QCoro::Task<> referralDone()
{
    co_return;
}
template<class T> [[nodiscard]] QCoro::Task<T> referralValue(T value)
{
    co_return value;
}

inline Invitation referralFriend(const QString &id, const QDateTime &created,
                                 QStringList steps = {QStringLiteral("new")})
{
    Invitation invitation;
    invitation.name = QStringLiteral("Bạn ") + id;
    invitation.userId = id;
    invitation.userSteps = std::move(steps);
    invitation.createdAt = created;
    return invitation;
}

} // namespace tovra::ekyc::test

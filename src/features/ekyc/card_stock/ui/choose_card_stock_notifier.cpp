/*
 * Loads the reward in a coroutine and publishes the outcome as flags that listeners read after
 * each change notification. Construction starts the load at once; loadData() can be called again
 * to retry.
 */
#include "features/ekyc/card_stock/ui/choose_card_stock_notifier.h"

#include "features/ekyc/card_stock/navigation/choose_card_stock_navigator.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"

#include <QPointer>

namespace tovra::ekyc {

ChooseCardStockNotifier::ChooseCardStockNotifier(QString awardId,
                                                 EkycCampaignRepository *repository,
                                                 QString userName,
                                                 ChooseCardStockNavigator *navigator,
                                                 QObject *parent, NameLoader loadUserName)
    : CoreChangeNotifier(parent)
    , m_awardId(std::move(awardId))
    , m_repository(repository)
    , m_userName(std::move(userName))
    , m_loadUserName(std::move(loadUserName))
    , m_navigator(navigator)
{
    loadData();
}

QCoro::Task<CampaignRewardStock> ChooseCardStockNotifier::fetchReward()
{
    // This object can be destroyed while the coroutine is suspended, so members are reached
    // through this guard after a co_await.
    QPointer<ChooseCardStockNotifier> self(this);
    EkycCampaignRepository *repository = m_repository;
    // When getFreeStock succeeded but getCompany failed, a retry finds the award here and goes
    // straight to the company lookup.
    std::optional<promotion::Award> award = m_award;
    if (!award) {
        const promotion::Award received = co_await repository->getFreeStock(m_awardId);
        // The screen may have closed meanwhile; the award stays received at the backend.
        if (!self)
            co_return CampaignRewardStock::empty();
        award = received;
        self->m_award = received;
    }
    const CompanySimple company = co_await repository->getCompany(award->rewardUnit);
    if (self && self->m_userName.isEmpty() && self->m_loadUserName) {
        // The name is part of the congratulation: without it the screen would greet nobody.
        NameLoader load = self->m_loadUserName;
        QString name;
        try {
            // The loader is a copy held by the coroutine, so the callable and its captures stay
            // alive during the await even if this object goes.
            auto loading = load();
            name = co_await std::move(loading);
        } catch (...) {
            // The congratulation goes on without the name rather than failing the reward.
        }
        if (self)
            self->m_userName = name;
    }
    co_return CampaignRewardStock{award->amount, award->rewardUnit, company.companyName};
}

void ChooseCardStockNotifier::loadData()
{
    m_loading = true;
    m_failed = false;
    notifyListeners();
    runFuture<CampaignRewardStock>(
        fetchReward(),
        [this](CampaignRewardStock reward) {
            // The reward is stored and the flag cleared before notifying, because listeners read
            // the getters.
            m_reward = std::move(reward);
            m_loading = false;
            notifyListeners();
        },
        [this](std::exception_ptr error) {
            trackError(error);
            m_lastError = error;
            m_failed = true;
            m_loading = false;
            notifyListeners();
        });
}

void ChooseCardStockNotifier::onFinishGame()
{
    // Several cards can be turned, but only the first one to report changes the state and
    // notifies.
    if (m_finished)
        return;
    m_finished = true;
    notifyListeners();
}

void ChooseCardStockNotifier::onFinish()
{
    if (m_navigator)
        m_navigator->toMainTabBar();
}

} // namespace tovra::ekyc

#pragma once

#include "features/premium/data/premium_repository.h"
#include "features/premium/navigation/current_plan_navigator.h"
#include "platform/api/network_exception.h"
#include "support/fake_clock.h"

#include <QStringList>

#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace tovra::premium {

/// A plan with the given price and free-share reward, the trading terms of the seed.
inline Plan testPlan(qint64 price, qint64 freeShares, qint64 lotSizes = 100)
{
    Plan plan;
    plan.fixedPrice = price;
    plan.config.stockOrderMs.commission.afterCostRatio = 0.0012;
    plan.config.stockOrderMs.advanceMoney.afterCostRatio = 0.0005;
    plan.config.stockOrderMs.lotSizes = lotSizes;
    plan.config.ekyc.numberFreeStockCodeReward = freeShares;
    return plan;
}

/// What the fake repository answers and what it was asked; shared with the test.
struct FakePremiumBackend
{
    /// Answers of the plan list in order; the last one repeats. Empty: two test plans.
    std::deque<QList<Plan>> plans;
    /// The next plan lists fail with this.
    std::optional<std::string> listError;
    std::optional<std::string> subscribeError;
    /// The next subscription's answer is cut off: it may have gone through.
    bool cutNextSubscription = false;
    /// The subscription answers after this long on the clock in use.
    int subscribeDelayMs = 0;
    int listCalls = 0;
    QList<qint64> subscribedPlans;
    QStringList subscriptionIds;
    QStringList *journal = nullptr;
};

class FakePremiumRepository final : public PremiumRepository
{
public:
    explicit FakePremiumRepository(std::shared_ptr<FakePremiumBackend> backend)
        : m_backend(std::move(backend))
    {}

    QCoro::Task<QList<Plan>> getListPlan() override
    {
        const std::shared_ptr<FakePremiumBackend> backend = m_backend;
        ++backend->listCalls;
        if (backend->journal)
            *backend->journal << QStringLiteral("plans");
        if (backend->listError)
            throw std::runtime_error(*backend->listError);
        if (backend->plans.empty())
            co_return QList<Plan>{testPlan(0, 0), testPlan(99000, 1, 1000)};
        const QList<Plan> answer = backend->plans.front();
        if (backend->plans.size() > 1)
            backend->plans.pop_front();
        co_return answer;
    }

    QCoro::Task<> subscribeTier(qint64 planId, QString requestId) override
    {
        const std::shared_ptr<FakePremiumBackend> backend = m_backend;
        backend->subscribedPlans << planId;
        backend->subscriptionIds << requestId;
        if (backend->journal)
            *backend->journal << QStringLiteral("subscribe %1").arg(planId);
        if (backend->subscribeDelayMs > 0) {
            auto waiting = test::clockDelay(backend->subscribeDelayMs);
            co_await std::move(waiting);
        }
        if (std::exchange(backend->cutNextSubscription, false))
            throw NetworkException(QNetworkReply::RemoteHostClosedError, QStringLiteral("cut"),
                                   true);
        if (backend->subscribeError)
            throw std::runtime_error(*backend->subscribeError);
    }

private:
    std::shared_ptr<FakePremiumBackend> m_backend;
};

class RecordingCurrentPlanNavigator final : public CurrentPlanNavigator
{
public:
    QStringList calls;
    void start() override { calls << QStringLiteral("start"); }
    void pop() override { calls << QStringLiteral("pop"); }
};

} // namespace tovra::premium

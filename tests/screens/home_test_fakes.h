/*
 * The fakes hold references to one HomeTestScript: a test writes the answers and failures it wants
 * there and reads back what was called. The fixture owns that script, builds the holder's
 * dependencies over it and records the states the holder emits. The usual order is to fill the
 * script, call startBloc(), then send(), and look at the script, at statesOf() or at
 * storedCarousel().
 */
#pragma once

// Fakes of the home holder's neighbours and a fixture that starts a holder over them.

#include "core/notification_center.h"
#include "features/authentication/domain/sign_in_type.h"
#include "features/buysell/data/firebase_notification.h"
#include "features/buysell/data/firebase_notification_repository.h"
#include "features/buysell/domain/notification_use_case.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/saving_product/data/sv_product_repository.h"
#include "platform/cache/cache_service.h"
#include "platform/storage/file_secure_store.h"
#include "platform/storage/preference_store.h"
#include "screens/home/home_bloc.h"
#include "screens/home/home_navigator.h"
#include "screens/home/home_use_cases.h"
#include "support/fake_clock.h"
#include "support/run_task.h"
#include "widgets/lists/refresh_controller.h"

#include <QCoroTimer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>

namespace tovra::screens {

using HomeJson = nlohmann::ordered_json;

// Some fields are answers set by the test, others are counts and lists filled by the fakes. The
// fakes read the script at each call, so a change made between two events holds from the next call
// on.
struct HomeTestScript
{
    // What the backend would return, separate from the application's user in m_appUser. It stays
    // empty until a test sets it.
    account::UserInfoV2 fetchedUser;
    int userFetches = 0;
    bool failUserFetch = false;
    bool depositComplete = false;
    bool failStepWrite = false;
    // The attempted writes in order, failed ones included.
    QList<FirstTimeUserStep> stepWrites;
    ekyc::CampaignsResponse carousel;
    int carouselFetches = 0;
    // The test pushes totals and errors into this by hand, at any moment after the holder has
    // started.
    rx::Subject<promotion::AwardsResponse> awards;
    QList<buysell::NotificationMsg> orderResults;
    int markedTrades = 0;
    bool failSavings = false;
    bool slowSavings = false;
    QStringList opened;
};

class HomeTestUseCases final : public HomeUseCases
{
public:
    explicit HomeTestUseCases(HomeTestScript &script) : m_script(script) {}
    QCoro::Task<account::UserInfoV2> getUserInfo() override
    {
        // Counted before the failure is thrown, so a failed fetch is counted too.
        ++m_script.userFetches;
        if (m_script.failUserFetch)
            throw std::runtime_error("user info failed");
        account::UserInfoV2 user = m_script.fetchedUser; // co_return would move the member
        co_return user;
    }
    QCoro::Task<bool> checkFirstDepositComplete() override { co_return m_script.depositComplete; }
    QCoro::Task<> updateFirstTimeStepUser(FirstTimeUserStep step) override
    {
        m_script.stepWrites.append(step);
        if (m_script.failStepWrite)
            throw std::runtime_error("step write failed");
        // This is the body's one coroutine keyword. Without it the function would be an ordinary
        // one, and a scripted failure would leave the call itself instead of the awaited task.
        co_return;
    }
    rx::Stream<promotion::AwardsResponse> unreceivedAwardsStream() override
    {
        return m_script.awards.stream();
    }
    QCoro::Task<ekyc::CampaignsResponse> getCampaignShowOnCarousel() override
    {
        ++m_script.carouselFetches;
        // A copy again, so that a second fetch in the same test still finds the whole answer.
        ekyc::CampaignsResponse answer = m_script.carousel;
        co_return answer;
    }

private:
    HomeTestScript &m_script;
};

class HomeTestNavigator final : public HomeNavigator
{
public:
    explicit HomeTestNavigator(HomeTestScript &script) : m_script(script) {}
    void toEkyc() override { m_script.opened << QStringLiteral("ekyc"); }
    void toDeposit(const account::UserInfoV2 &) override
    {
        m_script.opened << QStringLiteral("deposit");
    }
    void toMarketPlace() override { m_script.opened << QStringLiteral("market"); }
    void toEducation() override { m_script.opened << QStringLiteral("education"); }
    void toInviteMe() override { m_script.opened << QStringLiteral("invite"); }
    void toAward() override { m_script.opened << QStringLiteral("award"); }
    void toDetailCampaign(const QString &id) override { m_script.opened << id; }
    // These two leave no trace in the list, so a test cannot tell from it that they were called.
    void toEduIntroduce() override {}
    void toSaving() override {}

private:
    HomeTestScript &m_script;
};

class HomeTestOrderResults final : public buysell::FirebaseNotificationRepository
{
public:
    explicit HomeTestOrderResults(HomeTestScript &script) : m_script(script) {}
    // Gives a default stream. The scripted results go out through getFinancialNotifys() below.
    rx::Stream<buysell::NotificationMsg> notificationStream(QDateTime) override { return {}; }
    QCoro::Task<QList<buysell::NotificationMsg>> getFinancialNotifys() override
    {
        QList<buysell::NotificationMsg> results = m_script.orderResults;
        co_return results;
    }
    void dispose() override {}

private:
    HomeTestScript &m_script;
};

class HomeTestCampaigns final : public ekyc::EkycCampaignRepository
{
public:
    explicit HomeTestCampaigns(HomeTestScript &script) : m_script(script) {}
    // A body that just throws has no coroutine keyword, so the exception leaves the call at once
    // and not when the task is awaited.
    QCoro::Task<promotion::Award> getFreeStock(QString) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<ekyc::CompanySimple> getCompany(QString) override
    {
        throw std::logic_error("unused");
    }
    // The holder gets its carousel from HomeTestUseCases, which keeps the count. This second way
    // to the same data throws.
    QCoro::Task<ekyc::CampaignsResponse> getCampaignShowOnCarousel() override
    {
        throw std::logic_error("unused");
    }
    // The one call answered here. The others throw, so a holder that strayed into them would not
    // go on with invented data.
    QCoro::Task<> markFistTrade() override
    {
        ++m_script.markedTrades;
        co_return;
    }
    QCoro::Task<ekyc::Campaign> getCampaignById(QString) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::optional<ekyc::Campaign>> getCampaignShowInviteMe() override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<QList<ekyc::Campaign>> getCampaignShowInviteMeV2() override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<QList<ekyc::Invitation>> getInvitations(ekyc::GetInvitationsParams) override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<> remindUser(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<> remindAll() override { throw std::logic_error("unused"); }
    QCoro::Task<ekyc::ReferralStats> getReferralStats() override
    {
        throw std::logic_error("unused");
    }
    QCoro::Task<> updateReferralCode(QString) override { throw std::logic_error("unused"); }
    QCoro::Task<QString> getBgImageUrl() override { throw std::logic_error("unused"); }

private:
    HomeTestScript &m_script;
};

/// How long slow savings plans take on the test clock.
constexpr int kHomeTestSavingsMs = 300;

class HomeTestSavings final : public saving_product::SvProductRepository
{
public:
    explicit HomeTestSavings(HomeTestScript &script) : m_script(script) {}
    QCoro::Task<> getSavingConfig() override
    {
        // Waits on the test clock: a test that sets this flag holds a FakeClock and moves it on,
        // or the load does not get past this point. With both flags set, the failure comes after
        // the delay.
        if (m_script.slowSavings)
            co_await test::clockDelay(kHomeTestSavingsMs);
        if (m_script.failSavings)
            throw std::runtime_error("plans failed");
    }
    // The home reads only the plans.
    QCoro::Task<saving_product::SvProductProfile> getAccount() override { throw unused(); }
    QCoro::Task<saving_product::SvProductProfile> activatedAccount(saving_product::SavingType,
                                                                   QString) override
    {
        throw unused();
    }
    QCoro::Task<bool> actionAccount(QString, saving_product::SvProductStatus) override
    {
        throw unused();
    }
    QCoro::Task<saving_product::SavingProfileV2> getSavingProfile() override { throw unused(); }
    QCoro::Task<QList<saving_product::SvProductTransaction>>
    getTransaction(std::optional<int>) override
    {
        throw unused();
    }
    QCoro::Task<QList<saving_product::SavingFixedTransaction>> getFixedTransaction(int) override
    {
        throw unused();
    }
    QCoro::Task<> registerFixedSaving(saving_product::SavingFixedRequest) override
    {
        throw unused();
    }
    QCoro::Task<> withdrawEarly(QString, QString, qint64, QString) override { throw unused(); }
    QCoro::Task<> updateSettlement(QString, QString) override { throw unused(); }
    QCoro::Task<saving_product::SvProductTimeChecking> checkingTime() override { throw unused(); }
    QCoro::Task<saving_product::SvProductAccount> getTotalAccount() override { throw unused(); }

private:
    // Returns the exception instead of throwing it, so that each caller has its own throw
    // statement and needs no return value after it.
    static std::logic_error unused() { return std::logic_error("not read by the home"); }

    HomeTestScript &m_script;
};

// Left at its default of 0, the user step does not count as a trade, so a reload fetches even a
// verified user. Tests that want no fetch pass 9.
inline account::UserInfoV2 homeTestUser(account::EkycStatus status, FirstTimeUserStep step,
                                        qint64 userStep = 0)
{
    account::UserInfoV2 user;
    user.id = QStringLiteral("u1");
    user.ekycStatus = status;
    user.firstTimeStep = step;
    user.userStep = userStep;
    return user;
}

// The total is set apart from the list, which holds one campaign even for a total of 0.
inline ekyc::CampaignsResponse homeTestCarousel(qint64 total)
{
    ekyc::CampaignsResponse response;
    response.total = total;
    // The fields not named here keep their defaults, which is why the stored record shows an empty
    // picture and empty objects.
    response.items = {ekyc::Campaign{.id = QStringLiteral("c1"), .title = QStringLiteral("Quà")}};
    response.fetchedAt = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
    return response;
}

class HomeBlocFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The directory is new for each test, so no carousel record passes from one test to the
        // next.
        m_preferences = std::make_shared<PreferenceStore>(m_dir.path());
        CacheService::shared().install(m_preferences,
                                       std::make_shared<FileSecureStore>(m_dir.path() + "/secure"));
        // A variable outside the fixture, cleared so that an earlier test's sign-in does not carry
        // over.
        authentication::lastSignInType.reset();
        m_script.carousel = homeTestCarousel(1);
    }
    void TearDown() override
    {
        // The holder goes first, then the events it left behind are run, and only after that is
        // the cache taken away, since either may still use it.
        m_bloc.reset();
        test::drainEvents();
        CacheService::shared().install(nullptr, nullptr);
    }

    /// A holder over the fakes; the application's user is `m_appUser`.
    std::unique_ptr<HomeBloc> makeBloc()
    {
        return std::make_unique<HomeBloc>(HomeBloc::Deps{
            .navigator = m_navigator,
            .useCases = std::make_unique<HomeTestUseCases>(m_script),
            .getFinancialNotifys =
                std::make_unique<buysell::GetFinancialNotifysUseCase>(m_orderResults),
            .markFistTrade = m_markFistTrade,
            .savings = m_savings,
            .appUserInfo = [this]() -> const account::UserInfoV2 * {
                // Looks at the fixture's user on every call, so a test can change m_appUser under
                // a running holder. The setter below writes to the same place.
                return m_appUser ? &*m_appUser : nullptr;
            },
            .setAppUserInfo = [this](const account::UserInfoV2 &user) { m_appUser = user; },
        });
    }

    HomeBloc &startBloc(std::optional<account::UserInfoV2> appUser)
    {
        m_appUser = std::move(appUser);
        // The listener is dropped before the holder it listens to, and the old holder before the
        // new one is made, so two never run side by side. The recorded states are kept, and a test
        // that wants a fresh list clears m_states itself.
        m_subscription = {};
        m_bloc.reset();
        m_bloc = makeBloc();
        m_subscription = m_bloc->stateChanges().listen(
            [this](const HomeState &state) { m_states.push_back(state); });
        return *m_bloc;
    }

    void send(HomeEvent event)
    {
        m_bloc->add(std::move(event));
        // Runs the work the event set off, so a test can check results as soon as this returns. A
        // step that waits on a fake clock stays pending.
        test::drainEvents(10);
    }

    [[nodiscard]] HomeJson storedCarousel() const
    {
        const auto text = m_preferences->getString(QStringLiteral("KEY_CACHE_CAROUSEL"));
        // Without a record this is a null value, on which a lookup such as ["used"] gives null
        // again, so the expectation fails and nothing is thrown.
        return text ? HomeJson::parse(text->toStdString()) : HomeJson();
    }

    // Keeps the order of arrival. The last element is the latest state of this type, which need
    // not be the holder's current state.
    template<class S> [[nodiscard]] std::vector<S> statesOf() const
    {
        std::vector<S> found;
        for (const HomeState &state : m_states)
            if (const auto *s = std::get_if<S>(&state))
                found.push_back(*s);
        return found;
    }

    // First among the members and so destroyed last: the folder outlives the preferences kept in
    // it.
    QTemporaryDir m_dir;
    std::shared_ptr<PreferenceStore> m_preferences;
    // Declared ahead of the fakes, which take a reference to it when they are built.
    HomeTestScript m_script;
    HomeTestNavigator m_navigator{m_script};
    HomeTestOrderResults m_orderResults{m_script};
    ekyc::MarkFistTradeUseCase m_markFistTrade{std::make_shared<HomeTestCampaigns>(m_script)};
    HomeTestSavings m_savings{m_script};
    std::optional<account::UserInfoV2> m_appUser;
    std::unique_ptr<HomeBloc> m_bloc;
    std::vector<HomeState> m_states;
    // Last among the members, so listening ends before the state list and the holder are
    // destroyed.
    rx::Subscription m_subscription;
};

} // namespace tovra::screens

#include "app/app_change_notifier.h"
#include "app/app_clients.h"
#include "app/my_app.h"
#include "app/startup.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "e2e_sandbox_app.h"
#include "ekyc_walk_steps.h"
#include "features/account/domain/verification_gate.h"
#include "features/authentication/ui/onboarding/onboarding_screen.h"
#include "features/authentication/ui/onboarding/onboarding_step_row.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_notifier.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_ekyc_screen.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/question/domain/ekyc_answer_use_cases.h"
#include "features/ekyc/question/ui/answer_question_screen.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_notifier.h"
#include "features/ekyc/usage_agreement/ui/usage_agreement_screen.h"
#include "platform/cache/cache_service.h"
#include "platform/identity/identity_client.h"
#include "platform/platform_clients.h"
#include "sandbox_server.h"
#include "shared/config/flavor.h"
#include "support/held_timer_clock.h"
#include "support/run_task.h"
#include "support/window_clicks.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/documents/pdf_pane.h"
#include "widgets/navigation/navigation_service.h"
#include "widgets/navigation/route_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace tovra::test {
namespace {

constexpr char kEkycWalkEmail[] = "review@tovra.vn";

/// Lets the application run until `condition` holds or ten seconds pass.
[[nodiscard]] bool ekycWalkUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 10000);
}

/// The topmost route that is a page (dialogs, sheets and the loading overlay sit above pages).
int ekycWalkTopPage(const NavigationService &navigation)
{
    for (int i = navigation.routeCount() - 1; i >= 0; --i) {
        if (navigation.routeKind(i) == RouteKind::Page)
            return i;
    }
    return -1;
}

QString ekycWalkTopPageName(const NavigationService &navigation)
{
    const int top = ekycWalkTopPage(navigation);
    return top < 0 ? QString() : navigation.routeName(top).value_or(QString());
}

/// The page widget on top when it is of type `Page`, else nullptr.
template<class Page> Page *ekycWalkTopPageAs(const NavigationService &navigation)
{
    const int top = ekycWalkTopPage(navigation);
    return top < 0 ? nullptr : qobject_cast<Page *>(navigation.routeContent(top));
}

/// The visible, enabled action button titled `title` under `root`.
RoundedTovraButton *ekycWalkButton(const QWidget *root, const QString &title)
{
    if (!root)
        return nullptr;
    const auto buttons = root->findChildren<RoundedTovraButton *>();
    for (RoundedTovraButton *button : buttons) {
        if (button->args().title == title && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

void ekycWalkTap(QWidget *widget, std::optional<QPoint> at = std::nullopt)
{
    EXPECT_TRUE(test::waitForTapToLand(*widget, at.value_or(widget->rect().center())));
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at.value_or(widget->rect().center()));
}

/// One run of the application signed in as a user whose document and face are on the record.
class EkycWalkE2E : public SandboxAppTest
{
protected:
    void TearDown() override
    {
        m_app.reset();
        SandboxAppTest::TearDown();
    }

    std::unique_ptr<MyApp> m_app;
};

TEST_F(EkycWalkE2E, ANewUserFinishesVerificationThroughThePagesAndTheGateOpensAfterTheReview)
{
    // Signed in during an earlier run, as the login leaves it; this run lands on the main route.
    {
        std::unique_ptr<MyApp> first = startApp();
        ASSERT_NE(first, nullptr);
        runTask(platformClients().identity->signInWithEmailAndPassword(
            QLatin1String(kEkycWalkEmail), QStringLiteral("Tovra@2026")));
        runTask(CacheService::shared().cacheEmail(QLatin1String(kEkycWalkEmail)));
    }
    shutDownApp();
    m_app = startApp();
    ASSERT_NE(m_app, nullptr);
    ASSERT_EQ(m_app->initialRoute(), QLatin1String(routes::kMainTabBar));
    AppChangeNotifier &appState = locator().get<AppChangeNotifier>();
    ASSERT_TRUE(appState.hasUserInfo());
    ASSERT_EQ(appState.userInfo().id, QStringLiteral("review00000000000000000001"));
    ASSERT_EQ(appState.userInfo().ekycStatus, account::EkycStatus::incomplete);

    NavigationService &navigation = m_app->navigation();
    navigation.setAnimationsEnabled(false);
    m_app->resize(390, 844);
    m_app->show();
    ASSERT_TRUE(ekycWalkUntil([&] { return m_app->isStarted() && navigation.routeCount() == 1; }));

    // A guarded action: the gate refuses and its sheet's button opens the checklist.
    EXPECT_FALSE(
        locator().get<account::VerificationGate>().checkEkycCondition(appState.userInfo()));
    ASSERT_EQ(navigation.routeKind(navigation.routeCount() - 1), RouteKind::Sheet);
    RoundedTovraButton *toChecklist =
        ekycWalkButton(navigation.routeContent(navigation.routeCount() - 1),
                       i18n(QStringLiteral("ekyc_incomplete_button")));
    ASSERT_NE(toChecklist, nullptr);
    ekycWalkTap(toChecklist);
    ASSERT_TRUE(ekycWalkUntil([&] {
        return ekycWalkTopPageName(navigation) == QLatin1String(routes::kOnboarding) &&
               navigation.routeKind(navigation.routeCount() - 1) == RouteKind::Page;
    })) << "the gate's button did not open the checklist";

    // The checklist: e-mail, document and face are done, the questionnaire is the step left.
    const auto checklist = [&] {
        return ekycWalkTopPageAs<authentication::OnboardingScreen>(navigation);
    };
    ASSERT_NE(checklist(), nullptr);
    EXPECT_TRUE(checklist()->openedOnRequest());
    ASSERT_TRUE(ekycWalkUntil([&] {
        const auto *page = checklist();
        if (!page || page->rows().size() != 4)
            return false;
        const auto &rows = page->rows();
        return rows[0]->isDone() && rows[1]->isDone() && rows[2]->isDone() && !rows[3]->isDone() &&
               rows[3]->showsArrow();
    })) << "the checklist never showed the record's steps";
    ekycWalkTap(checklist()->rows()[3]);
    ASSERT_TRUE(ekycWalkUntil([&] {
        return ekycWalkTopPageName(navigation) == QLatin1String(routes::kEkycAnswerQuestion);
    })) << "the questionnaire step did not open the questionnaire";

    // The questionnaire: every question answered, the last one with the option that asks for
    // inputs.
    auto *questionnaire = ekycWalkTopPageAs<ekyc::AnswerQuestionScreen>(navigation);
    const QString typedCompany = QStringLiteral("Cong ty Chung khoan Mau");
    QString inputQuestion;
    ekycWalkAnswerQuestionnaire(questionnaire, typedCompany, &inputQuestion);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(ekycWalkUntil([&] { return questionnaire->continueButton()->isEnabled(); }));
    ekycWalkTap(questionnaire->continueButton());
    ASSERT_TRUE(ekycWalkUntil([&] {
        return ekycWalkTopPageName(navigation) == QLatin1String(routes::kEkycUsageAgreement);
    })) << "submitting the questionnaire did not open the usage agreement"
        << (questionnaire && questionnaire->warning()->isVisible()
                ? " (it says not every question is answered)"
                : "");

    // The answers are in the document database, the typed text with them.
    const QList<ekyc::EkycAnswer> stored =
        runTask(ekyc::ekycInjector().create<ekyc::EkycGetListEkycAnswerIdentifyUseCase>()->call());
    ASSERT_EQ(stored.size(), 3);
    for (const ekyc::EkycAnswer &answer : stored) {
        EXPECT_FALSE(answer.id.isEmpty());
        EXPECT_FALSE(answer.answer.isEmpty()) << answer.questionId.toStdString();
        if (answer.questionId == inputQuestion) {
            EXPECT_EQ(answer.company, typedCompany);
        }
    }

    // The usage agreement shows the contract the sandbox generated into its file storage.
    auto *agreement = ekycWalkTopPageAs<ekyc::UsageAgreementScreen>(navigation);
    ASSERT_NE(agreement, nullptr);
    ASSERT_TRUE(ekycWalkUntil([&] {
        return agreement->pdfPane()->state() == PdfPane::State::shown &&
               agreement->agreeButton()->isEnabled();
    })) << "the contract preview never showed"
        << (agreement->notifier() && agreement->notifier()->isPreviewFailed()
                ? " (the preview failed)"
                : "");
    EXPECT_GE(agreement->pdfPane()->pageCount(), 1);
    EXPECT_TRUE(agreement->pdfPane()->documentWidget()->isVisible());
    const QString contractText = agreement->pdfPane()->pageText(0);
    EXPECT_TRUE(contractText.contains(QStringLiteral("contract_code_preview")))
        << contractText.toStdString();
    EXPECT_TRUE(contractText.contains(QLatin1String(kEkycWalkEmail))) << contractText.toStdString();
    // Downloaded into the application's own data folder.
    EXPECT_FALSE(QDir(m_data.filePath(QStringLiteral("documents")))
                     .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                     .isEmpty());

    // The confirmation's delayed pending step waits until the test lets it run.
    HeldTimerClock delayedSteps(std::chrono::seconds(1));
    ekycWalkTap(agreement->agreeButton());
    ASSERT_TRUE(ekycWalkUntil([&] {
        return navigation.routeCount() == 1 &&
               navigation.routeName(0) == QLatin1String(routes::kEkycCongratulationFinish) &&
               navigation.loadingCount() == 0;
    })) << "agreeing did not leave the finished page as the only route";
    auto *finished = ekycWalkTopPageAs<ekyc::CongratulationFinishEkycScreen>(navigation);
    ASSERT_NE(finished, nullptr);
    ASSERT_TRUE(ekycWalkUntil([&] { return finished->continueButton()->isVisible(); }));

    // Signed and confirmed: the sandbox keeps the final contract, the record is in review.
    ASSERT_TRUE(appState.userInfo().lastSignContract.has_value());
    EXPECT_EQ(appState.userInfo().lastSignContract->code, QStringLiteral("contract_code_final"));
    EXPECT_EQ(appState.userInfo().ekycStatus, account::EkycStatus::pending);
    const auto current = ekyc::ekycInjector().create<ekyc::EkycCurrentUserBackendUseCase>()->call();
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->ekycStatus, account::EkycStatus::pending);

    // The review passes; the record and the user information read complete, and the gate lets the
    // user through.
    shiftSandboxClock(m_server, 3500);
    const account::UserBackend reviewed =
        runTask(ekyc::ekycInjector().create<ekyc::EkycGetUserBackendUseCase>()->call());
    EXPECT_EQ(reviewed.ekycStatus, account::EkycStatus::complete);
    EXPECT_EQ(
        ekyc::ekycInjector().create<ekyc::EkycCurrentUserBackendUseCase>()->call()->ekycStatus,
        account::EkycStatus::complete);
    const account::UserInfoV2 info =
        runTask(ekyc::ekycInjector().create<ekyc::GetUserInfoUseCase>()->call());
    EXPECT_EQ(info.ekycStatus, account::EkycStatus::complete);
    EXPECT_TRUE(locator().get<account::VerificationGate>().checkEkycCondition(info));
    // The confirmation's delayed pending step (a second after it) must not turn the newer record
    // back.
    ASSERT_TRUE(delayedSteps.holdsATimer()) << "the confirmation set no delayed step";
    delayedSteps.runOut();
    EXPECT_EQ(
        ekyc::ekycInjector().create<ekyc::EkycCurrentUserBackendUseCase>()->call()->ekycStatus,
        account::EkycStatus::complete);
    drainEvents();
    EXPECT_EQ(navigation.routeCount(), 1) << "the gate showed a sheet for a verified user";
    EXPECT_EQ(navigation.routeName(0), QLatin1String(routes::kEkycCongratulationFinish));
}

} // namespace
} // namespace tovra::test

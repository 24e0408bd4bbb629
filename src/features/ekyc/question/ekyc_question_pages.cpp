/*
 * Ties three identity routes to functions that build their screens when the route is opened. The
 * builders take repositories, use cases and navigators from the identity registry, and the
 * navigation and authentication services from the global locator, then pass them to the screens as
 * callbacks and pointers. Both registries therefore have to be filled before one of these pages
 * opens.
 */
#include "features/ekyc/question/ekyc_question_pages.h"

#include "core/registry/container.h"
#include "features/account/data/user_backend.h"
#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"
#include "features/ekyc/benefit_investment/ui/benefit_investment_screen.h"
#include "features/ekyc/card_stock/navigation/choose_card_stock_navigator.h"
#include "features/ekyc/card_stock/ui/choose_card_stock_screen.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"
#include "features/ekyc/domain/ekyc_use_cases.h"
#include "features/ekyc/ekyc_injector.h"
#include "features/ekyc/ekyc_routes.h"
#include "features/ekyc/question/data/ekyc_question_repository.h"
#include "features/ekyc/question/domain/ekyc_answer_use_cases.h"
#include "features/ekyc/question/navigation/answer_question_navigator.h"
#include "features/ekyc/question/ui/answer_question_screen.h"
#include "platform/services/authentication_service.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/navigation/route_names.h"
#include "widgets/navigation/route_table.h"

namespace tovra::ekyc {

namespace {

// Shared ownership lets copyable callbacks capture the object and keep it alive as long as one of
// them exists.
template<class T> std::shared_ptr<T> ekycQuestionCreate()
{
    return std::shared_ptr<T>(ekycInjector().create<T>());
}

std::optional<account::UserBackend> ekycQuestionCurrentRecord()
{
    // A registry without this use case counts as having no user record, so pages still open and
    // callers must handle nullopt.
    if (!ekycInjector().isRegistered<EkycCurrentUserBackendUseCase>())
        return std::nullopt;
    return ekycQuestionCreate<EkycCurrentUserBackendUseCase>()->call();
}

// Empty when there is no authentication service or nobody is signed in.
QString ekycQuestionUserId()
{
    if (!locator().isRegistered<AuthenticationService>())
        return {};
    const auto user = locator().get<AuthenticationService>().currentUser();
    return user ? user->uid : QString();
}

QWidget *buildAnswerQuestionScreen()
{
    NavigationServiceType *navigation = &locator().get<NavigationServiceType>();
    auto questions = ekycQuestionCreate<EkycQuestionRepository>();
    auto getAnswers = ekycQuestionCreate<EkycGetListEkycAnswerIdentifyUseCase>();
    auto createAnswers = ekycQuestionCreate<EkycCreateListEkycAnswerUseCase>();
    AnswerQuestionNotifier::Deps deps;
    // The lambda's copy of the shared pointer is what keeps the repository alive after this
    // function returns; the two use cases below are held the same way.
    deps.getAllIdentifyQuestion = [questions] { return questions->getAllIdentifyQuestion(); };
    deps.getListEkycAnswerIdentify = [getAnswers] { return getAnswers->call(); };
    deps.createListEkycAnswer = [createAnswers](QList<EkycAnswer> list) {
        return createAnswers->call(std::move(list));
    };
    // The record is read at each call, not when the page is built, so the status used after saving
    // is the one current at that time.
    deps.currentEkycStatus = []() -> std::optional<EkycStatus> {
        const auto record = ekycQuestionCurrentRecord();
        if (!record)
            return std::nullopt;
        return record->ekycStatus;
    };
    // Read once here: the notifier picks its questionnaire state by this id.
    deps.userId = ekycQuestionUserId();
    deps.navigator = &ekycInjector().get<AnswerQuestionNavigator>();
    deps.navigation = navigation;
    return new AnswerQuestionScreen(std::move(deps), [navigation] { navigation->pop(); });
}

} // namespace

void registerEkycQuestionPages(RouteTable &table)
{
    table.registerPage(kEkycAnswerQuestionRoute,
                       []() -> QWidget * { return buildAnswerQuestionScreen(); });
    table.registerPage(kBenefitInvestmentRoute, [](const bool &argument) -> QWidget * {
        const bool flag = argument;
        return new BenefitInvestmentScreen(flag, &ekycInjector().get<BenefitInvestmentNavigator>(),
                                           &locator().get<NavigationServiceType>());
    });
    table.registerPage(
        kEkycChooseCardStockRoute, [](const std::optional<QString> &argument) -> QWidget * {
            // A route opened without an award id reaches the screen with an empty string.
            const QString awardId = argument.value_or(QString());
            const auto record = ekycQuestionCurrentRecord();
            return new ChooseCardStockScreen(
                awardId, ekycQuestionCreate<EkycCampaignRepository>(),
                record ? record->lastName() : QString(),
                &ekycInjector().get<ChooseCardStockNavigator>(), []() -> QCoro::Task<QString> {
                    // The use case is a local of the coroutine, so it lives in the coroutine frame
                    // until the awaited call has ended. The lambda captures nothing, so the
                    // coroutine does not depend on the closure staying alive.
                    auto reading = ekycQuestionCreate<EkycGetUserBackendUseCase>();
                    auto call = reading->call();
                    const account::UserBackend loaded = co_await std::move(call);
                    co_return loaded.lastName();
                });
        });
}

} // namespace tovra::ekyc

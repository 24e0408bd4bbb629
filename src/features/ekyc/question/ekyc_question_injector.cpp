/*
 * Fills the identity registry with makers for the questionnaire, campaign and navigator classes.
 * The makers fetch their dependencies when they run, not at registration, so the order of the
 * entries is free, but whatever they resolve must be registered by then. The answer use cases, for
 * example, need an EkycUserRepository that is registered elsewhere. The document client comes
 * through a stored provider, other parts from the passed container, the global locator and the
 * promotion registry.
 */
#include "features/ekyc/question/ekyc_question_injector.h"

#include "core/registry/container.h"
#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"
#include "features/ekyc/card_stock/navigation/choose_card_stock_navigator.h"
#include "features/ekyc/data/ekyc_campaign_repository.h"
#include "features/ekyc/data/ekyc_promotion_api_service.h"
#include "features/ekyc/domain/ekyc_campaign_use_cases.h"
#include "features/ekyc/question/data/ekyc_firestore_data_source.h"
#include "features/ekyc/question/data/ekyc_question_repository.h"
#include "features/ekyc/question/domain/ekyc_answer_use_cases.h"
#include "features/ekyc/question/navigation/answer_question_navigator.h"
#include "features/promotion/award/data/award_api_service.h"
#include "features/promotion/promotion_injector.h"
#include "platform/api/api_manager_v2.h"
#include "platform/services/authentication_service.h"
#include "platform/services/firebase_storage_service.h"
#include "shared/config/config.h"
#include "widgets/navigation/navigation_service_type.h"

#include <stdexcept>

namespace tovra::ekyc {

namespace {

// The function-local static is built on first use, so the provider can be set or read at any point
// of start-up without depending on static initialisation order.
std::function<firestore::DocumentClient &()> &ekycDocumentClientProvider()
{
    static std::function<firestore::DocumentClient &()> provider;
    return provider;
}

// A factory or a lazy singleton, as the type's mark says.
template<class T, class Make> void ekycQuestionOnce(Container &container, Make make)
{
    // An earlier entry wins, so a replacement registered beforehand stays in place and calling the
    // registration twice changes nothing.
    if (container.isRegistered<T>())
        return;
    // Decided at compile time: a PerRequest mark gives a factory, anything else a lazy singleton.
    if constexpr (MadePerRequest<T>)
        container.registerFactory<T>(std::function<std::unique_ptr<T>()>(make));
    else
        container.registerLazySingleton<T>(std::function<std::unique_ptr<T>()>(make));
}

template<class Interface, class Impl> void ekycQuestionNavigator(Container &container)
{
    // The navigation service is looked up inside the maker, so it may be registered after this
    // entry as long as it exists when the navigator is made.
    ekycQuestionOnce<Interface>(container, [] {
        return std::unique_ptr<Interface>(
            std::make_unique<Impl>(locator().get<NavigationServiceType>()));
    });
}

template<class UseCase> void ekycAnswerUseCase(Container &container)
{
    // The container is captured by reference and used when the maker runs, so it must outlive its
    // own entries; the same holds for the other makers that capture it.
    ekycQuestionOnce<UseCase>(container, [&container] {
        return std::make_unique<UseCase>(
            std::shared_ptr<EkycUserRepository>(container.create<EkycUserRepository>()));
    });
}

template<class UseCase> void ekycCampaignUseCase(Container &container)
{
    ekycQuestionOnce<UseCase>(container, [&container] {
        return std::make_unique<UseCase>(
            std::shared_ptr<EkycCampaignRepository>(container.create<EkycCampaignRepository>()));
    });
}

// Adds the award service to the promotion registry when that registry has none yet, then returns
// the entry held there. The identity area thus uses the promotion area's instance instead of
// keeping a second one.
promotion::AwardApiService &ekycAwardApi()
{
    Container &promotions = promotion::promotionInjector();
    if (!promotions.isRegistered<promotion::AwardApiService>())
        promotions.registerLazySingleton<promotion::AwardApiService>([] {
            return std::make_unique<promotion::AwardApiServiceImpl>(ApiManagerV2::shared(),
                                                                    Config::baseUrl());
        });
    return promotions.get<promotion::AwardApiService>();
}

} // namespace

void setEkycDocumentClient(std::function<firestore::DocumentClient &()> provider)
{
    ekycDocumentClientProvider() = std::move(provider);
}

void registerEkycQuestionServices(Container &container)
{
    ekycQuestionOnce<EkycFirestoreDataSource>(container, [] {
        const auto &provider = ekycDocumentClientProvider();
        // Checked when the data source is made, so registration succeeds without a provider and
        // the error appears at the first use.
        if (!provider)
            throw std::logic_error("the identity registry has no document client");
        return std::unique_ptr<EkycFirestoreDataSource>(
            std::make_unique<EkycFirestoreDataSourceImpl>(provider()));
    });
    ekycQuestionOnce<EkycQuestionRepository>(container, [&container] {
        return std::unique_ptr<EkycQuestionRepository>(
            std::make_unique<EkycQuestionRepositoryImpl>(container.get<EkycFirestoreDataSource>()));
    });
    ekycAnswerUseCase<EkycCreateListEkycAnswerUseCase>(container);
    ekycAnswerUseCase<EkycGetListEkycAnswerIdentifyUseCase>(container);

    ekycQuestionOnce<EkycPromotionApiService>(container, [] {
        return std::unique_ptr<EkycPromotionApiService>(
            std::make_unique<EkycPromotionApiServiceImpl>(Config::baseUrl(), [] {
                // The user is looked up at each call of this lambda rather than once when the
                // service is made, so a sign-in or sign-out in between is seen. The id stays unset
                // without an authentication service or a current user.
                std::optional<QString> uid;
                if (locator().isRegistered<AuthenticationService>()) {
                    if (const auto user = locator().get<AuthenticationService>().currentUser())
                        uid = user->uid;
                }
                return uid;
            }));
    });
    ekycQuestionOnce<EkycCampaignRepository>(container, [&container] {
        // Storage is optional: the repository receives a null pointer when no storage service is
        // registered at the moment it is made.
        FirebaseStorageService *storage = locator().isRegistered<FirebaseStorageService>()
                                              ? &locator().get<FirebaseStorageService>()
                                              : nullptr;
        return std::unique_ptr<EkycCampaignRepository>(std::make_unique<EkycCampaignRepositoryImpl>(
            container.get<EkycFirestoreDataSource>(), container.get<EkycPromotionApiService>(),
            storage, ekycAwardApi()));
    });
    ekycCampaignUseCase<GetCampaignShowOnCarouselUseCase>(container);
    ekycCampaignUseCase<UpdateReferralCodeUseCase>(container);
    ekycCampaignUseCase<GetReferralStateUseCase>(container);
    ekycCampaignUseCase<GetInvitationUseCase>(container);
    ekycCampaignUseCase<MarkFistTradeUseCase>(container);
    ekycQuestionOnce<RemindUserUseCase>(container, [&container] {
        return std::unique_ptr<RemindUserUseCase>(std::make_unique<RemindUserUseCaseImpl>(
            std::shared_ptr<EkycCampaignRepository>(container.create<EkycCampaignRepository>())));
    });

    ekycQuestionNavigator<AnswerQuestionNavigator, AnswerQuestionNavigatorImpl>(container);
    ekycQuestionNavigator<ChooseCardStockNavigator, ChooseCardStockNavigatorImpl>(container);
    ekycQuestionNavigator<BenefitInvestmentNavigator, BenefitInvestmentNavigatorImpl>(container);
}

} // namespace tovra::ekyc

/*
 * Connects the eKYC pages to the rest of the application: they are given a document client, an
 * image store and a way into onboarding, and after that the step, capture and question pages enter
 * the route table.
 */
#include "app/app_clients.h"
#include "app/wiring/feature_wirings.h"
#include "app/wiring/wiring_context.h"
#include "core/registry/container.h"
#include "features/authentication/authentication_injector.h"
#include "features/authentication/navigation/onboarding_navigator.h"
#include "features/ekyc/benefit_investment/navigation/benefit_investment_navigator.h"
#include "features/ekyc/data/ekyc_user_repository.h"
#include "features/ekyc/document_capture/ekyc_capture_pages.h"
#include "features/ekyc/question/ekyc_question_injector.h"
#include "features/ekyc/question/ekyc_question_pages.h"
#include "features/ekyc/usage_agreement/ekyc_step_pages.h"
#include "platform/platform_clients.h"
#include "platform/storage_client/storage_client.h"

namespace tovra::wiring {

void wireEkyc(RouteTable &table, AppChangeNotifier &)
{
    ekyc::setEkycDocumentClient(&documents);
    // The store is looked up on each call, so platformClients().storage has to be set by the first
    // image access, not yet while wiring.
    ekyc::setEkycImageStorage([]() -> StorageClient & { return *platformClients().storage; });
    ekyc::setBenefitOnboardingOpener([] {
        authentication::authenticationInjector().get<authentication::OnboardingNavigator>().start(
            true);
    });
    ekyc::registerEkycStepPages(table);
    ekyc::registerEkycCapturePages(table);
    ekyc::registerEkycQuestionPages(table);
}

} // namespace tovra::wiring

#include "app/wiring/wire_features.h"

#include "app/wiring/feature_wirings.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/document_capture/ekyc_capture_pages.h"
#include "features/ekyc/question/ui/answer_question_state.h"
#include "platform/services/firebase_in_app_message_service.h"

namespace tovra {

void wireFeatures(RouteTable &table, AppChangeNotifier &appState)
{
    (void)FirebaseInAppMessageService::share();
    wiring::wireAuthentication(table, appState);
    wiring::wireEkyc(table, appState);
    wiring::wireTotp(table, appState);
    wiring::wireMarket(table, appState);
    wiring::wireOrders(table, appState);
    wiring::wireWatchLists(table, appState);
    wiring::wireStockScreen(table, appState);
    wiring::wireNotifications(table, appState);
    wiring::wireHome(table, appState);
    wiring::wireSearch(table, appState);
    wiring::wirePortfolio(table, appState);
    wiring::wirePromotion(table, appState);
    wiring::wirePremium(table, appState);
    wiring::wireMagazine(table, appState);
    wiring::wireChallenges(table, appState);
    wiring::wireCommunity(table, appState);
    wiring::wireReferral(table, appState);
    wiring::wireMoney(table, appState);
    wiring::wireSavings(table, appState);
    wiring::wireAccount(table, appState);
    wiring::wireContest(table, appState);
}

void clearUserSessionState()
{
    ekyc::clearAnswerQuestionState();
    ekyc::clearIsFromCongratulationFinish();
    ekyc::clearEkycCaptureValues();
}

} // namespace tovra

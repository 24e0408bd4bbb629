/*
 * Runs the wiring of every feature listed here against one route table and one application state,
 * and holds the matching clean-up of per-user values. Wirings keep references to the state in the
 * hooks they install, so it has to outlive the features and not just this call. The clean-up
 * touches the identity feature's remembered values and leaves the routes and hooks installed.
 */
#include "app/wiring/wire_features.h"

#include "app/wiring/feature_wirings.h"
#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/ekyc/congratulation/ui/congratulation_finish_flag.h"
#include "features/ekyc/document_capture/ekyc_capture_pages.h"
#include "features/ekyc/question/ui/answer_question_state.h"
#include "platform/device/url_app_helper.h"
#include "platform/services/firebase_in_app_message_service.h"
#include "widgets/navigation/navigation_service_type.h"

namespace tovra {

void wireFeatures(RouteTable &table, AppChangeNotifier &appState)
{
    (void)FirebaseInAppMessageService::share();
    // Ignores both arguments and shows the translated error instead of opening a page. The
    // navigation is looked up at the time of the call.
    UrlAppHelper::setWebViewOpener([](const QString &, const std::optional<QString> &) {
        locator().get<NavigationServiceType>().showMessageDialog(
            i18n(QStringLiteral("error_link_cannot_open")));
    });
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
    // These values are not tied to a user id; left in place, they would still be there for the
    // next person who signs in.
    ekyc::clearAnswerQuestionState();
    ekyc::clearIsFromCongratulationFinish();
    ekyc::clearEkycCaptureValues();
}

} // namespace tovra

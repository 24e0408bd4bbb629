#include "sandbox_routes.h"

#include "sandbox_backend_api.h"
#include "sandbox_blog.h"
#include "sandbox_community.h"
#include "sandbox_community_profiles.h"
#include "sandbox_community_rooms.h"
#include "sandbox_contest.h"
#include "sandbox_controls.h"
#include "sandbox_daily_challenge.h"
#include "sandbox_documents.h"
#include "sandbox_ekyc.h"
#include "sandbox_ekyc_capture.h"
#include "sandbox_fixture_files.h"
#include "sandbox_home.h"
#include "sandbox_http.h"
#include "sandbox_identity.h"
#include "sandbox_mailbox.h"
#include "sandbox_market.h"
#include "sandbox_money.h"
#include "sandbox_oauth.h"
#include "sandbox_orders.h"
#include "sandbox_portfolio.h"
#include "sandbox_premium.h"
#include "sandbox_promotion.h"
#include "sandbox_quiz.h"
#include "sandbox_referral.h"
#include "sandbox_route_table.h"
#include "sandbox_savings.h"
#include "sandbox_search.h"
#include "sandbox_smart_otp.h"
#include "sandbox_storage.h"
#include "sandbox_support_chat.h"

#include <nlohmann/json.hpp>

namespace tovra::sandbox {

// Returned by value: each server keeps a table of its own, built along with its private state.
SandboxRouteTable sandboxRoutes()
{
    SandboxRouteTable table;
    addMoneyControlRoutes(table);
    addCommunityRoomRoutes(table);
    addControlsRoutes(table);
    addMailboxRoutes(table);
    table.add({}, QStringLiteral("/identitytoolkit.googleapis.com/v1/**"), handleIdentityRequest);
    table.add({}, QStringLiteral("/securetoken.googleapis.com/v1/token"), handleSecureTokenRequest);
    table.add({}, QStringLiteral("/v1/projects/**"), handleDocumentsRequest);
    table.add({}, QStringLiteral("/v0/b/**"), handleStorageRequest);
    table.add({}, QStringLiteral("/oauth/**"), handleOAuthRequest);
    table.add({}, QStringLiteral("/public/**"),
              [](SandboxContext &context, const HttpRequest &request) {
                  return handlePublicDocumentRequest(context, request);
              });

    addContestRoutes(table);
    addCommunityPortfolioRoutes(table);
    // The contest's page function is passed in here, so the profiles' routes receive it from their
    // caller.
    addCommunityProfileRoutes(table, contestFolloweePage);
    addBackendRoutes(table);
    addEkycRoutes(table);
    addEkycAccountRoutes(table);
    addEkycCaptureRoutes(table);
    addSmartOtpRoutes(table);
    addSearchRoutes(table);
    addCommunityRoutes(table);
    addOrderRoutes(table);
    addMoneyRoutes(table);
    addPortfolioRoutes(table);
    addHomeRoutes(table);
    addReferralRoutes(table);
    addSavingsRoutes(table);
    addPromotionRewardRoutes(table);
    addPromotionCodeRoutes(table);
    addPremiumRoutes(table);
    addBlogRoutes(table);
    addSupportChatRoutes(table);
    addDailyChallengeRoutes(table);
    addQuizRoutes(table);
    // The market's routes, then any other backend route: refused without a token, unknown with one.
    table.add({}, QStringLiteral("/api/**"),
              signedInReadRoute([](SandboxContext &context, const HttpRequest &request,
                                   const SandboxAccount &) {
                  // The market gets the path without its prefix and closing slashes: `/api/a/b//`
                  // becomes `a/b`, and `/api/` alone becomes an empty route.
                  QString route = request.path.mid(QStringLiteral("/api/").size());
                  while (route.endsWith(QLatin1Char('/')))
                      route.chop(1);
                  auto answer = handleMarketRoute(context, request, route);
                  // An empty answer means the market does not know the route, which is different
                  // from a market route that answers with an error.
                  return answer ? std::move(*answer) : backendFail(404, "Không tìm thấy dữ liệu");
              }));

    // Must stay, and must match every path: the server dereferences what the table finds without
    // testing it, so each request needs an entry.
    table.add({}, QStringLiteral("/**"), [](SandboxContext &, const HttpRequest &) {
        return HttpResponse::json(
            404,
            nlohmann::ordered_json{{"status", 404}, {"data", nullptr}, {"message", "Not found"}});
    });
    return table;
}

} // namespace tovra::sandbox

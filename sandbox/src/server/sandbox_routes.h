#pragma once

#include <QString>

#include <optional>

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// Every route the sandbox serves, area by area.
[[nodiscard]] SandboxRouteTable sandboxRoutes();

// Areas whose protocol is one prefix: they read the rest of the path themselves.
[[nodiscard]] HttpResponse handleIdentityRequest(SandboxContext &context,
                                                 const HttpRequest &request);
[[nodiscard]] HttpResponse handleSecureTokenRequest(SandboxContext &context,
                                                    const HttpRequest &request);
[[nodiscard]] HttpResponse handleDocumentsRequest(SandboxContext &context,
                                                  const HttpRequest &request);
[[nodiscard]] HttpResponse handleStorageRequest(SandboxContext &context,
                                                const HttpRequest &request);
/// The OAuth identity provider: "/oauth/…" (authorization page and token endpoint).
[[nodiscard]] HttpResponse handleOAuthRequest(SandboxContext &context, const HttpRequest &request);

// Areas of routes of their own, each added to the table in its own file.
void addControlsRoutes(SandboxRouteTable &table);
/// "/mailbox": every mail the sandbox sent, newest first, as a page a person reads.
void addMailboxRoutes(SandboxRouteTable &table);
/// Registration, provider sign-in, the user information and the e-mail codes.
void addBackendRoutes(SandboxRouteTable &table);
/// Identity verification: the record, the review, the contract, the app configuration.
void addEkycRoutes(SandboxRouteTable &table);
/// Account deactivation and the deletion request (refused while an award waits to be received).
void addEkycAccountRoutes(SandboxRouteTable &table);
/// Document recognition, the face check and the province, district and ward lists.
void addEkycCaptureRoutes(SandboxRouteTable &table);
void addSmartOtpRoutes(SandboxRouteTable &table);
/// Balances, holdings, history and cash transactions.
void addPortfolioRoutes(SandboxRouteTable &table);
/// The home's campaigns, first-deposit check, first-trade marker and savings plans.
void addHomeRoutes(SandboxRouteTable &table);
/// The referral programme: referees and their steps, reminders, the code's change, the
/// leaderboard.
void addReferralRoutes(SandboxRouteTable &table);
/// The savings products: the flexible account, fixed-term contracts and their transactions.
void addSavingsRoutes(SandboxRouteTable &table);
/// The user's awards: pending and received pages, and their receipt.
void addPromotionRewardRoutes(SandboxRouteTable &table);
/// Promotion codes: a valid code grants a pending award once per user.
void addPromotionCodeRoutes(SandboxRouteTable &table);
/// The VIP plans and the subscription to one, billed from the ledger.
void addPremiumRoutes(SandboxRouteTable &table);
/// The blog service's stand-in ("/cms/v3/…"): posts, tags, the site search, the pictures.
void addBlogRoutes(SandboxRouteTable &table);
/// The support desk's stand-in ("/support-chat/v1/…"): one conversation per user, behind the
/// channel key.
void addSupportChatRoutes(SandboxRouteTable &table);
/// The daily challenge: today's question, the answers, statistics and winners.
void addDailyChallengeRoutes(SandboxRouteTable &table);
/// The risk quiz: its questions and the scoring of the answers.
void addQuizRoutes(SandboxRouteTable &table);
/// Bank accounts, deposits through the gateway stand-in, withdrawals and dividends.
void addMoneyRoutes(SandboxRouteTable &table);
/// "/__sandbox/money": completes a pending transfer; ahead of the other controls.
void addMoneyControlRoutes(SandboxRouteTable &table);
/// The community view of a portfolio; added before the community user's route
/// "community/users/{uid}", which would take its paths for user ids.
void addCommunityPortfolioRoutes(SandboxRouteTable &table);

/// The market's backend routes ("companies…", "stock-pricing/…", "financial-indicator/…",
/// "stock-order/dividends/…"); `route` is the path after "/api/"; std::nullopt when not the
/// market's.
[[nodiscard]] std::optional<HttpResponse>
handleMarketRoute(SandboxContext &context, const HttpRequest &request, const QString &route);

} // namespace tovra::sandbox

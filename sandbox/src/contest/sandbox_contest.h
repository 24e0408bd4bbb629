#pragma once

#include <QString>

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// Whether the user plays and the contest runs now: contest orders are accepted only then.
[[nodiscard]] bool contestOpenFor(SandboxContext &context, const QString &uid);
/// "community/users/{uid}/followees" in the "mx_portfolio_view" mode: the followees who take
/// part in the contest, ten a page after the id "last".
[[nodiscard]] HttpResponse contestFolloweePage(SandboxContext &context, const HttpRequest &request);

/// "community/mx-leaderboard…", "portfolios/mxs…" and "stock-orders/event-orders…"; before the
/// order routes, whose "stock-orders/{id}" would take "event-orders".
void addContestRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox

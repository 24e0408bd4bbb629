#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The referral programme: referees and their steps, reminders, the code's change, the
/// leaderboard.
void addReferralRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox

#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The daily challenge: today's question, the answers, statistics and winners.
void addDailyChallengeRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox

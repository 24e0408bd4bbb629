#pragma once

namespace tovra::sandbox {

class SandboxContext;
class SandboxRouteTable;
struct HttpRequest;
struct HttpResponse;

/// The risk quiz: its questions and the scoring of the answers.
void addQuizRoutes(SandboxRouteTable &table);

} // namespace tovra::sandbox

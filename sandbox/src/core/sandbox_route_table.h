#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tovra::sandbox {

class SandboxContext;
struct HttpRequest;
struct HttpResponse;

using SandboxHandler = std::function<HttpResponse(SandboxContext &, const HttpRequest &)>;

/// Method + path pattern → handler. A pattern is segments of the decoded path: a literal, "{name}"
/// (any one segment, read back with `HttpRequest::param`) or a last "**" (the rest, possibly
/// nothing). The first matching route answers, in the order they were added.
class SandboxRouteTable
{
public:
    /// `method` empty: any method.
    void add(const QByteArray &method, const QString &pattern, SandboxHandler handler);

    /// The handler of the first route that matches, with the request's params filled in; nullptr
    /// when none does.
    [[nodiscard]] const SandboxHandler *find(HttpRequest &request) const;

private:
    struct Route
    {
        QByteArray method;
        QStringList segments;
        SandboxHandler handler;
    };
    std::vector<Route> m_routes;
};

} // namespace tovra::sandbox

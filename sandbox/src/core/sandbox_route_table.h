#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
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

    /// The method and pattern of every route, in the order they were added.
    [[nodiscard]] std::vector<std::pair<QByteArray, QString>> routes() const;

private:
    struct Route
    {
        QByteArray method;
        QStringList segments;
        SandboxHandler handler;
    };
    /// The routes that may match a path by its first segment, and by its second under it; each
    /// list in the order the routes were added. A route sits in every list whose literal
    /// segments it does not contradict, so that a request tries only the few that could match.
    struct Candidates
    {
        std::optional<std::vector<std::size_t>> routes;
        QHash<QString, std::vector<std::size_t>> bySecond;
    };

    std::vector<Route> m_routes;
    /// Routes whose first segment is no literal.
    std::vector<std::size_t> m_anyFirst;
    QHash<QString, Candidates> m_byFirst;
};

} // namespace tovra::sandbox

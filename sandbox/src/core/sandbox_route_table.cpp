#include "sandbox_route_table.h"

#include "sandbox_http.h"

namespace tovra::sandbox {

namespace {

bool routeMatches(const QStringList &pattern, const QStringList &path,
                  QHash<QString, QString> &params)
{
    params.clear();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString &part = pattern[i];
        if (part == QLatin1String("**") && i == pattern.size() - 1) {
            params.insert(QStringLiteral("**"), path.mid(i).join(QLatin1Char('/')));
            return true;
        }
        if (i >= path.size())
            return false;
        if (part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}')))
            params.insert(part.mid(1, part.size() - 2), path[i]);
        else if (part != path[i])
            return false;
    }
    return pattern.size() == path.size();
}

} // namespace

void SandboxRouteTable::add(const QByteArray &method, const QString &pattern,
                            SandboxHandler handler)
{
    m_routes.push_back(
        {method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler)});
}

const SandboxHandler *SandboxRouteTable::find(HttpRequest &request) const
{
    // A trailing "/" names the same route.
    const QStringList path = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const Route &route : m_routes) {
        if (!route.method.isEmpty() && route.method != request.method)
            continue;
        if (routeMatches(route.segments, path, request.params))
            return &route.handler;
    }
    request.params.clear();
    return nullptr;
}

} // namespace tovra::sandbox

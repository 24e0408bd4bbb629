/*
 * Finds the handler for a request by narrowing the routes through its first two path segments and
 * then matching the survivors in full. Each added route goes into the candidate lists it could
 * answer for, so a lookup reads just one list. Lists hold positions in the route vector in
 * ascending order, which is what makes the earliest added route win.
 */
#include "sandbox_route_table.h"

#include "sandbox_http.h"

namespace tovra::sandbox {

namespace {

bool routeIsParam(const QString &part)
{
    return part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}'));
}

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
        if (routeIsParam(part))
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
    const std::size_t index = m_routes.size();
    m_routes.push_back(
        {method, pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts), std::move(handler)});
    const QStringList &segments = m_routes.back().segments;
    const auto literal = [&](qsizetype i) {
        return i < segments.size() && segments[i] != QLatin1String("**") &&
               !routeIsParam(segments[i]);
    };
    // Such a route can match below any first segment, so it joins the lists that exist now; lists
    // created later start as a copy of `m_anyFirst` and get it that way.
    if (!literal(0)) {
        m_anyFirst.push_back(index);
        for (Candidates &first : m_byFirst) {
            if (first.routes)
                first.routes->push_back(index);
            for (std::vector<std::size_t> &second : first.bySecond)
                second.push_back(index);
        }
        return;
    }
    Candidates &first = m_byFirst[segments[0]];
    if (!literal(1)) {
        if (!first.routes)
            first.routes = m_anyFirst;
        first.routes->push_back(index);
        for (std::vector<std::size_t> &second : first.bySecond)
            second.push_back(index);
        return;
    }
    // A new list starts from the routes already able to match here. Adding "/{a}", "/x/{b}" and
    // "/x/y" gives `m_anyFirst` [0], the list of "x" [0, 1] and that of "x/y" [0, 1, 2].
    auto second = first.bySecond.find(segments[1]);
    if (second == first.bySecond.end())
        second = first.bySecond.insert(segments[1], first.routes.value_or(m_anyFirst));
    second->push_back(index);
}

// The returned pointer aims into `m_routes`, so a later `add` may leave it dangling.
const SandboxHandler *SandboxRouteTable::find(HttpRequest &request) const
{
    // A trailing "/" names the same route.
    const QStringList path = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Falls back from the two-segment list to the one-segment list to `m_anyFirst`; each was built
    // to be complete by itself, so they are not merged.
    const std::vector<std::size_t> *candidates = &m_anyFirst;
    if (!path.isEmpty()) {
        if (const auto first = m_byFirst.constFind(path[0]); first != m_byFirst.cend()) {
            const auto second =
                path.size() > 1 ? first->bySecond.constFind(path[1]) : first->bySecond.cend();
            if (second != first->bySecond.cend())
                candidates = &*second;
            else if (first->routes)
                candidates = &*first->routes;
        }
    }
    for (const std::size_t index : *candidates) {
        const Route &route = m_routes[index];
        if (!route.method.isEmpty() && route.method != request.method)
            continue;
        if (routeMatches(route.segments, path, request.params))
            return &route.handler;
    }
    // A pattern that failed halfway may have left params behind.
    request.params.clear();
    return nullptr;
}

std::vector<std::pair<QByteArray, QString>> SandboxRouteTable::routes() const
{
    std::vector<std::pair<QByteArray, QString>> out;
    out.reserve(m_routes.size());
    for (const Route &route : m_routes)
        out.emplace_back(route.method, QLatin1Char('/') + route.segments.join(QLatin1Char('/')));
    return out;
}

} // namespace tovra::sandbox

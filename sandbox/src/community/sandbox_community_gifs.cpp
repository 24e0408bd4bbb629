/*
 * Answers GIF search and trending requests from a JSON fixture. Both routes share one function
 * that checks the API key, filters the entries, cuts out a page and reshapes it; trending is a
 * search with an empty query, which matches everything. The fixture is read again for each
 * accepted request, so edits to it show without a restart.
 */
#include "sandbox_community.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_route_table.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr int kGifDefaultLimit = 24;
constexpr int kGifMaxLimit = 50;

// The key the GIF search takes: a setting of both sides, never built in. Without one the
// stand-in answers nothing but 401.
bool gifKeyAccepted(const HttpRequest &request)
{
    const QString key = qEnvironmentVariable("TOVRA_GIF_API_KEY");
    return !key.isEmpty() && request.queryValue(QStringLiteral("api_key")) == key;
}

J gifFixture(const SandboxContext &context)
{
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("community_gifs.json")));
    if (!file.open(QIODevice::ReadOnly))
        return J::array();
    // Parsing is told not to throw: a broken file gives a discarded value, which is no object, and
    // so ends as an empty list.
    const J all = J::parse(file.readAll().toStdString(), nullptr, false);
    return all.is_object() ? all.value("gifs", J::array()) : J::array();
}

/// The search service's shape: sizes as decimal texts, one rendition per use.
J gifOut(const J &gif, const HttpRequest &request)
{
    J rendition{{"url", gif.value("file", std::string())},
                {"width", std::to_string(gif.value("width", 0))},
                {"height", std::to_string(gif.value("height", 0))}};
    // Must run before the rendition is copied under both names below, or the answer would carry
    // the unresolved picture name.
    communityResolvePictures(rendition, request);
    return J{{"id", gif.value("id", std::string())},
             {"title", gif.value("title", std::string())},
             {"images", {{"original", rendition}, {"fixed_width", rendition}}}};
}

bool gifMatches(const J &gif, const QString &query)
{
    if (query.isEmpty())
        return true;
    // The query may stand anywhere in a title but only at the start of a tag: "cat" finds the
    // title "Happy Cat" and the tag "cats", not the tag "bobcat".
    const QString title = QString::fromStdString(gif.value("title", std::string()));
    if (title.contains(query, Qt::CaseInsensitive))
        return true;
    for (const J &tag : gif.value("tags", J::array()))
        if (tag.is_string() &&
            QString::fromStdString(tag.get<std::string>()).startsWith(query, Qt::CaseInsensitive))
            return true;
    return false;
}

HttpResponse gifList(SandboxContext &context, const HttpRequest &request, const QString &query)
{
    if (!gifKeyAccepted(request))
        return HttpResponse::json(401, J{{"message", "The API key is missing or wrong"}});
    bool ok = false;
    int limit = request.queryValue(QStringLiteral("limit")).toInt(&ok);
    // A limit of 80 becomes 50; zero, a negative number or no number becomes 24.
    limit = ok && limit > 0 ? std::min(limit, kGifMaxLimit) : kGifDefaultLimit;
    const int offset = std::max(0, request.queryValue(QStringLiteral("offset")).toInt());
    // All matches are gathered before the page is cut, because "total_count" reports them all.
    J found = J::array();
    for (const J &gif : gifFixture(context))
        if (gifMatches(gif, query))
            found.push_back(gif);
    J page = J::array();
    // With 30 matches, offset 24 and limit 24, this gives entries 24 to 29; an offset past the end
    // gives an empty page.
    for (int i = offset; i < int(found.size()) && i < offset + limit; ++i)
        page.push_back(gifOut(found[std::size_t(i)], request));
    return HttpResponse::json(
        200, J{{"data", page},
               {"pagination",
                {{"total_count", found.size()}, {"count", page.size()}, {"offset", offset}}}});
}

} // namespace

void addCommunityGifRoutes(SandboxRouteTable &table)
{
    // Neither route is wrapped in signedInRoute: the key is checked inside gifList instead of an
    // account.
    table.add("GET", QStringLiteral("/gifs/v1/search"),
              [](SandboxContext &context, const HttpRequest &request) {
                  return gifList(context, request,
                                 request.queryValue(QStringLiteral("q")).trimmed());
              });
    table.add("GET", QStringLiteral("/gifs/v1/trending"),
              [](SandboxContext &context, const HttpRequest &request) {
                  return gifList(context, request, QString());
              });
}

} // namespace tovra::sandbox

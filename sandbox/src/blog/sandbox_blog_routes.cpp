/*
 * Answers blog requests from the JSON and picture files of the fixtures folder. addBlogRoutes ties
 * each path to a handler; the three that answer with JSON check the request's key first and then
 * read blog.json anew, so an edited fixture shows in the next answer. They filter what they read
 * and wrap it as a total with its results. Picture addresses in posts are filled in with the host
 * the request named.
 */
#include "sandbox_blog.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_route_table.h"
#include "sandbox_search.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using Json = nlohmann::ordered_json;

// The key the service takes: a setting of both sides, never built in. Without one the
// stand-in answers nothing but 401.
QString blogApiKey()
{
    return qEnvironmentVariable("TOVRA_BLOG_API_KEY");
}

bool blogKeyAccepted(const HttpRequest &request)
{
    const QString key = blogApiKey();
    // The test for an empty key comes first: without it, a request that carries no key would equal
    // a setting that is absent.
    return !key.isEmpty() && request.queryValue(QStringLiteral("hapikey")) == key;
}

HttpResponse blogRefused()
{
    return HttpResponse::json(
        401, Json{{"status", "error"}, {"message", "The API key is missing or wrong"}});
}

Json blogFixture(const SandboxContext &context)
{
    QFile file(QDir(context.fixturesDir).filePath(QStringLiteral("blog.json")));
    if (!file.open(QIODevice::ReadOnly))
        return Json::object();
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // A broken file therefore ends as the same empty object as a file that cannot be opened, and
    // the handlers answer with empty lists.
    Json all = Json::parse(file.readAll().toStdString(), nullptr, false);
    return all.is_object() ? all : Json::object();
}

// The posts' pictures are served by the stand-in itself, at the address the client reached.
Json blogPostOut(const Json &post, const QString &origin)
{
    Json out = post;
    if (out.contains("featuredImage") && out["featuredImage"].is_string()) {
        QString image = QString::fromStdString(out["featuredImage"].get<std::string>());
        image.replace(QStringLiteral("{origin}"), origin);
        out["featuredImage"] = image.toStdString();
    }
    // Removed only on the way out, since blogPosts sorts by this field before it calls here.
    out.erase("created");
    return out;
}

QString blogOrigin(const HttpRequest &request)
{
    return QStringLiteral("http://") + QString::fromLatin1(request.header("host"));
}

// "12,,15" gives 12 and 15. Empty text gives an empty list, which the callers take as no filter.
QStringList blogIdList(const QString &text)
{
    return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// Brings ids to one form, so that the number 42 and the string "42" both match "42" from a query.
QString blogIdOf(const Json &value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

HttpResponse blogPosts(SandboxContext &context, const HttpRequest &request)
{
    if (!blogKeyAccepted(request))
        return blogRefused();
    const Json all = blogFixture(context);
    std::vector<Json> posts;
    for (const Json &post : all.value("posts", Json::array()))
        if (post.value("state", std::string("PUBLISHED")) == "PUBLISHED")
            posts.push_back(post);
    const QString tagId = request.queryValue(QStringLiteral("tagId"));
    const QStringList ids = blogIdList(request.queryValue(QStringLiteral("id__in")));
    // Both filters must pass: a post goes when its id is not among those asked for, or when a tag
    // is asked for and the post does not carry it.
    std::erase_if(posts, [&](const Json &post) {
        if (!ids.isEmpty() && !ids.contains(blogIdOf(post["id"])))
            return true;
        if (tagId.isEmpty())
            return false;
        const Json tags = post.value("tagIds", Json::array());
        return std::none_of(tags.begin(), tags.end(),
                            [&](const Json &tag) { return blogIdOf(tag) == tagId; });
    });
    if (request.queryValue(QStringLiteral("sort")) == QLatin1String("-created"))
        std::stable_sort(posts.begin(), posts.end(), [](const Json &a, const Json &b) {
            // Compares the dates as text, so newest first holds only while the fixture writes them
            // in a form that sorts by time. Posts of the same date keep the fixture's order.
            return a.value("created", std::string()) > b.value("created", std::string());
        });
    // A missing, unreadable or negative offset starts at the first post.
    const int offset = std::max(0, request.queryValue(QStringLiteral("offset")).toInt());
    bool limited = false;
    // The flag tells a missing or unreadable limit, which returns all the rest, from a limit of 0,
    // which returns none.
    const int limit = request.queryValue(QStringLiteral("limit")).toInt(&limited);
    Json results = Json::array();
    const QString origin = blogOrigin(request);
    // With five posts, an offset of 2 and a limit of 2 this takes the posts at 2 and 3, while the
    // total below stays 5 so that a client can tell there are more.
    for (int i = offset; i < int(posts.size()) && (!limited || int(results.size()) < limit); ++i)
        results.push_back(blogPostOut(posts[std::size_t(i)], origin));
    return HttpResponse::json(200, Json{{"total", posts.size()}, {"results", results}});
}

HttpResponse blogTags(SandboxContext &context, const HttpRequest &request)
{
    if (!blogKeyAccepted(request))
        return blogRefused();
    const QStringList ids = blogIdList(request.queryValue(QStringLiteral("id__in")));
    Json results = Json::array();
    for (const Json &tag : blogFixture(context).value("tags", Json::array()))
        if (ids.isEmpty() || ids.contains(blogIdOf(tag["id"])))
            results.push_back(tag);
    return HttpResponse::json(200, Json{{"total", results.size()}, {"results", results}});
}

HttpResponse blogSearch(SandboxContext &context, const HttpRequest &request)
{
    if (!blogKeyAccepted(request))
        return blogRefused();
    const QString query = searchFolded(request.queryValue(QStringLiteral("q")).trimmed());
    Json results = Json::array();
    // Every text contains the empty string, so without this test a blank query would return all
    // posts.
    if (!query.isEmpty()) {
        for (const Json &post : blogFixture(context).value("posts", Json::array())) {
            const QString title = QString::fromStdString(post.value("htmlTitle", std::string()));
            const QString body = QString::fromStdString(post.value("postBody", std::string()));
            // Title and body are folded the same way as the query, as the comparison only works
            // between folded texts.
            if (searchFolded(title).contains(query) || searchFolded(body).contains(query))
                results.push_back(Json{
                    {"id", post["id"]}, {"title", title.toStdString()}, {"type", "BLOG_POST"}});
        }
    }
    return HttpResponse::json(200, Json{{"total", results.size()}, {"results", results}});
}

// A post's picture: a seeded picture by its plain name, never a path.
HttpResponse blogImage(SandboxContext &context, const HttpRequest &request)
{
    static const QRegularExpression kName(QStringLiteral("^[a-z0-9-]+$"));
    const QString name = request.param(QStringLiteral("name"));
    // Slashes and dots do not match, so the path built below stays in the news folder:
    // "market-day" reads storage/news/market-day.png.
    if (!kName.match(name).hasMatch())
        return HttpResponse::raw(404, "not found", "text/plain; charset=utf-8");
    QFile file(QDir(context.fixturesDir)
                   .filePath(QStringLiteral("storage/news/") + name + QStringLiteral(".png")));
    if (!file.open(QIODevice::ReadOnly))
        return HttpResponse::raw(404, "not found", "text/plain; charset=utf-8");
    return HttpResponse::raw(200, file.readAll(), "image/png");
}

} // namespace

void addBlogRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/cms/v3/blogs/posts"), blogPosts);
    table.add("GET", QStringLiteral("/cms/v3/blogs/tags"), blogTags);
    table.add("GET", QStringLiteral("/cms/v3/site-search/search"), blogSearch);
    // The name in braces must stay the one blogImage asks the request for.
    table.add("GET", QStringLiteral("/cms/v3/blogs/images/{name}"), blogImage);
}

} // namespace tovra::sandbox

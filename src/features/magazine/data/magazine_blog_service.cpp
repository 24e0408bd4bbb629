/*
 * Fetches posts, tags and search hits from the blog's web interface over HTTP GET. Each method
 * builds an address and its parameters from the settings, getJson() sends them and decodes the
 * answer, and resultsOf() picks out the "results" array that is then turned into model values. A
 * status other than 200 becomes an empty list or nullopt, while an answer of the wrong shape
 * throws.
 */
#include "features/magazine/data/magazine_blog_service.h"

#include "core/json/json_reader.h"
#include "platform/net/http_transport.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace tovra::magazine {

namespace {

using Parameters = QList<QPair<QString, QString>>;

/// One GET; the answer's status and, on 200, its decoded body.
QCoro::Task<std::optional<json::Json>> getJson(QString address, Parameters parameters)
{
    QUrl url(address);
    QByteArray query;
    for (const auto &[name, value] : parameters) {
        if (!query.isEmpty())
            query += '&';
        // Values are percent-encoded one by one, so an "&" inside a value becomes "%26" and does
        // not start a new parameter. Names are written as they are and must be plain ASCII.
        query += name.toLatin1() + '=' + QUrl::toPercentEncoding(value);
    }
    // The query is already encoded; strict mode takes it as it stands and does not try to correct
    // it.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    net::HttpRequest request;
    request.url = url;
    const net::HttpAnswer answer = co_await net::send(std::move(request));
    if (answer.status != 200)
        co_return std::nullopt;
    co_return json::parse(answer.body);
}

// Returns a reference into body, so body must outlive its use. The callers keep it in a local
// variable for that reason.
const json::Json &resultsOf(const json::Json &body)
{
    return json::requireArray(body, "results");
}

} // namespace

MagazineBlogSettings magazineBlogSettings()
{
    const QString host = Config::blogUrl();
    // The first address ends in a slash because the methods append "posts" or "tags" to it
    // directly, while the search address is used whole.
    return MagazineBlogSettings{host + QStringLiteral("/cms/v3/blogs/"),
                                host + QStringLiteral("/cms/v3/site-search/search"),
                                Config::blogApiKey(), Config::blogTagIds()};
}

QCoro::Task<QList<Blog>> MagazineBlogServiceImpl::getBlogs(QString tagId, int limit, int offset)
{
    QString address = m_settings.blogsBase + QStringLiteral("posts");
    // The limit and offset select one page: limit 10 with offset 20 asks for the 21st to the 30th
    // post.
    Parameters parameters{{QStringLiteral("hapikey"), m_settings.apiKey},
                          {QStringLiteral("state"), QStringLiteral("PUBLISHED")},
                          {QStringLiteral("sort"), QStringLiteral("-created")},
                          {QStringLiteral("limit"), QString::number(limit)},
                          {QStringLiteral("offset"), QString::number(offset)},
                          {QStringLiteral("tagId"), tagId}};
    const std::optional<json::Json> body =
        co_await getJson(std::move(address), std::move(parameters));
    QList<Blog> blogs;
    if (!body)
        co_return blogs;
    for (const auto &item : resultsOf(*body))
        blogs.append(Blog::fromJson(item));
    co_return blogs;
}

QCoro::Task<QList<BlogTag>> MagazineBlogServiceImpl::getTags()
{
    QString address = m_settings.blogsBase + QStringLiteral("tags");
    // The ids travel as one value: 5 and 8 are joined to "5,8", and the comma is encoded as "%2C".
    Parameters parameters{{QStringLiteral("hapikey"), m_settings.apiKey},
                          {QStringLiteral("id__in"), m_settings.tagIds.join(QLatin1Char(','))}};
    const std::optional<json::Json> body =
        co_await getJson(std::move(address), std::move(parameters));
    QList<BlogTag> tags;
    if (!body)
        co_return tags;
    for (const auto &item : resultsOf(*body))
        tags.append(BlogTag::fromJson(item));
    co_return tags;
}

QCoro::Task<QStringList> MagazineBlogServiceImpl::searchBlogs(QString text)
{
    QString address = m_settings.siteSearch;
    Parameters parameters{{QStringLiteral("q"), text},
                          {QStringLiteral("hapikey"), m_settings.apiKey},
                          {QStringLiteral("type"), QStringLiteral("BLOG_POST")}};
    const std::optional<json::Json> body =
        co_await getJson(std::move(address), std::move(parameters));
    QStringList ids;
    if (!body)
        co_return ids;
    for (const auto &item : resultsOf(*body)) {
        // Checked before item["id"] is read, as reading a missing key from a constant JSON object
        // is undefined.
        if (!item.is_object() || !item.contains("id"))
            throw json::JsonFormatError("a search result: expected a map with \"id\"");
        // Only the ids are kept, in the order of the answer; the post itself comes from
        // getBlogById().
        ids.append(blogIdText(item["id"]));
    }
    co_return ids;
}

QCoro::Task<std::optional<Blog>> MagazineBlogServiceImpl::getBlogById(QString id)
{
    QString address = m_settings.blogsBase + QStringLiteral("posts");
    Parameters parameters{{QStringLiteral("hapikey"), m_settings.apiKey},
                          {QStringLiteral("id__in"), id}};
    const std::optional<json::Json> body =
        co_await getJson(std::move(address), std::move(parameters));
    if (!body)
        co_return std::nullopt;
    const json::Json &results = resultsOf(*body);
    // A 200 answer without a post throws, unlike a failed request, which gives nullopt. The check
    // also guards front(), which needs a non-empty array.
    if (results.empty())
        throw json::JsonFormatError("a blog post: no result");
    co_return Blog::fromJson(results.front());
}

} // namespace tovra::magazine

/*
 * Queries a GIF service over HTTP and turns its JSON answer into a list of results. The search
 * method builds the address, awaits the transport and checks the status and the body, then
 * readGifs picks the usable items and sizeOf reads their dimensions. Failed checks in search share
 * one translated message.
 */
#include "features/community/data/cm_gif_search.h"

#include "core/i18n.h"
#include "core/json/json_reader.h"
#include "platform/net/http_transport.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace tovra::community {

namespace {

using Json = nlohmann::ordered_json;

// Accepts a number or a text, so 480 and "480" both give 480; a missing key or a text that is no
// number gives 0. The rendition must be an object, which readGifs checks first.
double sizeOf(const Json &rendition, const char *key)
{
    const Json value = rendition.value(key, Json());
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toDouble();
    return 0;
}

QList<CmGifResult> readGifs(const Json &body)
{
    QList<CmGifResult> gifs;
    for (const Json &item : body.value("data", Json::array())) {
        if (!item.is_object())
            continue;
        // An item without an original rendition, or whose url is not a text, is left out, so the
        // list can be shorter than the requested limit.
        const Json original = item.value("images", Json::object()).value("original", Json());
        if (!original.is_object() || !original.value("url", Json()).is_string())
            continue;
        gifs.append({QString::fromStdString(item.value("id", std::string())),
                     QString::fromStdString(item.value("title", std::string())),
                     {QString::fromStdString(original["url"].get<std::string>()),
                      sizeOf(original, "width"), sizeOf(original, "height")}});
    }
    return gifs;
}

} // namespace

// Settings are read once here; a later change needs a new object.
CmGifSearchImpl::CmGifSearchImpl() : m_root(Config::gifSearchUrl()), m_apiKey(Config::gifApiKey())
{}

QCoro::Task<QList<CmGifResult>> CmGifSearchImpl::search(QString query, int limit)
{
    // The last word is joined without a separator, so the root must bring its own trailing slash.
    // A query of only spaces counts as empty.
    QUrl url(m_root +
             (query.trimmed().isEmpty() ? QStringLiteral("trending") : QStringLiteral("search")));
    QUrlQuery parameters;
    parameters.addQueryItem(QStringLiteral("api_key"), m_apiKey);
    if (!query.trimmed().isEmpty())
        parameters.addQueryItem(QStringLiteral("q"), query.trimmed());
    parameters.addQueryItem(QStringLiteral("limit"), QString::number(limit));
    parameters.addQueryItem(QStringLiteral("rating"), QStringLiteral("g"));
    parameters.addQueryItem(QStringLiteral("lang"), QStringLiteral("en"));
    url.setQuery(parameters);
    net::HttpRequest request;
    request.url = url;
    auto sending = net::send(std::move(request));
    const net::HttpAnswer answer = co_await std::move(sending);
    if (answer.status != 200)
        throw std::runtime_error(i18n(QStringLiteral("cm_gif_load_failed")).toStdString());
    // With exceptions off, unreadable text gives a discarded value, which is not an object and so
    // fails the next check.
    const Json body = Json::parse(answer.body.toStdString(), nullptr, false);
    if (!body.is_object())
        throw std::runtime_error(i18n(QStringLiteral("cm_gif_load_failed")).toStdString());
    co_return readGifs(body);
}

} // namespace tovra::community

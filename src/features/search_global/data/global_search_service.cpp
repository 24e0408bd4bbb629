/*
 * Sends the search requests and turns their JSON answers into records. The public methods build
 * their query first, then go through searchGet, the single place here that calls the API manager.
 * The searches for one kind leave through searchList, whose answer is one list read by the given
 * reader; the combined search reads six named lists, and keywords come back as plain texts. A
 * wrong outer shape throws to the caller, whereas a bad record inside a list is recorded and left
 * out.
 */
#include "features/search_global/data/global_search_service.h"

#include "core/json/json_reader.h"
#include "core/tracking_service.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

namespace tovra::search_global {

namespace {

using Json = nlohmann::ordered_json;
using Parameters = APIInput::Parameters;

/// The list under "data" (null is empty); an element that is not a map or that its reader
/// refuses is skipped and recorded.
template<class T> QList<T> searchReadList(const Json &data, T (*read)(const Json &))
{
    QList<T> items;
    if (data.is_null())
        return items;
    if (!data.is_array())
        throw json::JsonFormatError("search: expected a list");
    for (const Json &element : data) {
        // The try sits inside the loop, so one bad element costs only itself: of three rooms with
        // a broken second, the first and third are returned, in order.
        try {
            if (!element.is_object())
                throw json::JsonFormatError("search: expected a map");
            items.append(read(element));
        } catch (...) {
            TrackingService::shared().recordError(std::current_exception());
        }
    }
    return items;
}

magazine::Article searchArticle(const Json &map)
{
    // Wraps the two-argument fromMap in the one-argument form that searchReadList's function
    // pointer takes.
    return magazine::Article::fromMap(map, true);
}

QStringList searchTexts(const Json &data)
{
    QStringList texts;
    if (data.is_null())
        return texts;
    if (!data.is_array())
        throw json::JsonFormatError("search: expected a list of texts");
    for (const Json &element : data) {
        // Unlike in searchReadList, one wrong element rejects the whole answer, since the throw
        // leaves the function.
        if (!element.is_string())
            throw json::JsonFormatError("search: expected a text");
        texts.append(json::toQString(element.get<std::string>()));
    }
    return texts;
}

// Returns a reference into data or to the shared static null, so the result must not outlive data.
// An absent key thus reads like an explicit null and gives an empty list.
const Json &searchPart(const Json &data, const char *key)
{
    static const Json kNull;
    const auto it = data.find(key);
    return it == data.end() ? kNull : *it;
}

SearchResultAll searchAllResult(const Json &data)
{
    if (data.is_null())
        return {};
    if (!data.is_object())
        throw json::JsonFormatError("search: expected a map");
    SearchResultAll result;
    // An answer that lacks "news" still yields the other five lists, but a key holding something
    // other than a list or null fails the whole search.
    result.companies =
        searchReadList(searchPart(data, "companies"), &market::CompanySimple::fromBE);
    result.posts = searchReadList(searchPart(data, "posts"), &CmPost::fromJson);
    result.rooms = searchReadList(searchPart(data, "rooms"), &CmRoomBasics::fromMap);
    result.users = searchReadList(searchPart(data, "users"), &CmUser::fromMap);
    result.news = searchReadList(searchPart(data, "news"), &searchArticle);
    result.educations = searchReadList(searchPart(data, "educations"), &EduItem::fromMap);
    return result;
}

// Addresses and queries are built by the callers, outside the coroutine frame.
QCoro::Task<Json> searchGet(QString url, std::optional<Parameters> parameters)
{
    // GCC 12 destroys a temporary built inside a co_await twice: the request is a local.
    APIInput input(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)});
    const Json data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return data;
}

// The parameters are taken by value, so the coroutine frame owns them after the calling method has
// returned its task.
template<class T>
QCoro::Task<QList<T>> searchList(QString url, Parameters parameters, T (*read)(const Json &))
{
    const Json data = co_await searchGet(std::move(url), std::move(parameters));
    co_return searchReadList(data, read);
}

Parameters searchQuery(const QString &keyword, const char *type)
{
    return {{QStringLiteral("keyword"), keyword},
            {QStringLiteral("type"), QString::fromLatin1(type)}};
}

// Leaves before_id out for the first page; later pages pass the row id of the last row already
// held. With id 120 the query is keyword, type, size and before_id=120.
Parameters searchPaged(const QString &keyword, const char *type, int size,
                       std::optional<qint64> beforeId)
{
    Parameters parameters = searchQuery(keyword, type);
    parameters.append({QStringLiteral("size"), size});
    if (beforeId)
        parameters.append({QStringLiteral("before_id"), *beforeId});
    return parameters;
}

constexpr int kSearchPageSize = 20;

} // namespace

// Both addresses are joined by plain concatenation, so the base address has to end in a slash.
GlobalSearchServiceImpl::GlobalSearchServiceImpl()
    : m_baseUrl(Config::baseUrl())
    , m_universeUrl(Config::baseUrl() + QStringLiteral("community/searches/universe"))
{}

QCoro::Task<SearchResultAll> GlobalSearchServiceImpl::searchAll(QString keyword)
{
    Parameters parameters = searchQuery(keyword, "all");
    const Json data = co_await searchGet(m_universeUrl, std::move(parameters));
    co_return searchAllResult(data);
}

QCoro::Task<QList<market::CompanySimple>> GlobalSearchServiceImpl::searchCompany(QString keyword,
                                                                                 int page)
{
    Parameters parameters = searchQuery(keyword, "stock");
    // Companies page by number instead of by before_id, so the query is built here and not by
    // searchPaged.
    parameters.append({QStringLiteral("size"), kSearchPageSize});
    parameters.append({QStringLiteral("page"), page});
    return searchList(m_universeUrl, std::move(parameters), &market::CompanySimple::fromBE);
}

QCoro::Task<QList<CmPost>>
GlobalSearchServiceImpl::searchCmPost(QString keyword, std::optional<qint64> beforeDbRowId,
                                      int size)
{
    // The size comes from the caller, with a default of 10 in the interface, where the other paged
    // kinds use kSearchPageSize, 20.
    return searchList(m_universeUrl, searchPaged(keyword, "post", size, beforeDbRowId),
                      &CmPost::fromJson);
}

QCoro::Task<QList<CmUser>> GlobalSearchServiceImpl::searchCmUser(QString keyword,
                                                                 std::optional<qint64> beforeId)
{
    return searchList(m_universeUrl, searchPaged(keyword, "user", kSearchPageSize, beforeId),
                      &CmUser::fromMap);
}

QCoro::Task<QList<CmRoomBasics>>
GlobalSearchServiceImpl::searchCmRoom(QString keyword, std::optional<qint64> beforeId)
{
    return searchList(m_universeUrl, searchPaged(keyword, "room", kSearchPageSize, beforeId),
                      &CmRoomBasics::fromMap);
}

QCoro::Task<QList<magazine::Article>>
GlobalSearchServiceImpl::searchNews(QString keyword, std::optional<qint64> beforeId)
{
    return searchList(m_universeUrl, searchPaged(keyword, "news", kSearchPageSize, beforeId),
                      &searchArticle);
}

QCoro::Task<QList<EduItem>> GlobalSearchServiceImpl::searchEdu(QString keyword)
{
    Parameters parameters = searchQuery(keyword, "education");
    parameters.append({QStringLiteral("size"), kSearchPageSize});
    return searchList(m_universeUrl, std::move(parameters), &EduItem::fromMap);
}

QCoro::Task<QStringList> GlobalSearchServiceImpl::getHotKeywords()
{
    const QString url = m_baseUrl + QStringLiteral("community/searches/v2/top-five-search-keyword");
    const Json data = co_await searchGet(url, std::nullopt);
    co_return searchTexts(data);
}

QCoro::Task<QStringList> GlobalSearchServiceImpl::getSuggestionsForKeyword(QString keyword)
{
    const QString url = m_baseUrl + QStringLiteral("community/search_recommendation");
    Parameters parameters{{QStringLiteral("keyword"), keyword}};
    const Json data = co_await searchGet(url, std::move(parameters));
    // The typed keyword may be among the answers; the bloc removes it.
    co_return searchTexts(data);
}

} // namespace tovra::search_global

/*
 * Turns each market operation into one HTTP request and its JSON reply into domain objects. An
 * operation puts together the address and the query or body, then passes them with a reader
 * function to `fetchGet`, or straight to `fetch` for the one POST. `fetch` awaits `ApiManagerV2`
 * and applies the reader to the reply, so a request error and a reader's format error both reach
 * whoever awaits the task. The readers check the shape of the reply before the model parsers see
 * it, and differ in whether null counts as an empty result or an error.
 */
#include "features/market/data/market_api_service.h"

#include "core/json/json_reader.h"
#include "platform/api/api_input.h"
#include "platform/api/api_manager_v2.h"
#include "shared/config/config.h"

#include <nlohmann/json.hpp>

#include <QUrl>

namespace tovra::market {

namespace {

using Json = nlohmann::ordered_json;
using Parameters = APIInput::Parameters;

/// A value placed in a path segment, encoded as a URI component.
QString segment(const QString &value)
{
    // Without the encoding a "/" or "?" in the value would change the path: "A/B" becomes "A%2FB"
    // and stays one segment. The encoded bytes are plain ASCII, so the Latin-1 conversion loses
    // nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString text(const char *latin)
{
    return QString::fromLatin1(latin);
}

// Addresses and queries are built by the callers, outside the coroutine frame.
template<class T> QCoro::Task<T> fetch(APIInput input, T (*read)(const Json &))
{
    // `input` is a by-value parameter and so lives in the coroutine frame; `read` is a plain
    // function pointer with no captures that could expire during the wait.
    const Json data = co_await ApiManagerV2::shared().request(std::move(input));
    co_return read(data);
}

template<class T>
QCoro::Task<T> fetchGet(QString url, std::optional<Parameters> parameters, T (*read)(const Json &))
{
    // This is an ordinary function that returns the task of `fetch`. `T` is deduced from the
    // reader, so the reader's return type decides what the operation yields. Unset parameters are
    // passed on as unset, not as an empty list.
    return fetch<T>(
        APIInput(std::move(url), HTTPMethodAPI::get, {.parameters = std::move(parameters)}), read);
}

template<class T, class Read> QList<T> readEach(const Json &data, Read read)
{
    QList<T> items;
    // Null counts as an empty list, while another type that is not a list is an error.
    if (data.is_null())
        return items;
    if (!data.is_array())
        throw json::JsonFormatError("expected a list");
    for (const auto &item : data) {
        // One item of the wrong type fails the whole list; nothing is skipped and no partial list
        // is returned.
        if (!item.is_object())
            throw json::JsonFormatError("expected a list of maps");
        items.append(read(item));
    }
    return items;
}

QList<CompanySimple> companiesList(const Json &data)
{
    if (!data.is_object())
        throw json::JsonFormatError("companies: expected a map");
    const auto it = data.find("companies");
    // A missing "companies" key is replaced by a null value, which `readEach` turns into an empty
    // list. The temporary lives until the call returns, and the items are built from it by then.
    return readEach<CompanySimple>(it == data.end() ? Json() : *it, &CompanySimple::fromBE);
}

QList<CompanySimple> searchList(const Json &data)
{
    // The search reply is the bare list, without the "companies" wrapper that `companiesList`
    // unwraps.
    return readEach<CompanySimple>(data, &CompanySimple::fromBE);
}

QStringList suggestionList(const Json &data)
{
    QStringList suggestions;
    if (data.is_null())
        return suggestions;
    if (!data.is_array())
        throw json::JsonFormatError("suggestions: expected a list");
    // Strings are taken out by value because `dump()` would keep their JSON quotes; other items
    // become their JSON text. The list ["AB", 12] gives "AB" and "12".
    for (const auto &item : data)
        suggestions.append(item.is_string() ? QString::fromStdString(item.get<std::string>())
                                            : QString::fromStdString(item.dump()));
    return suggestions;
}

const Json &requireMap(const Json &data, const char *what)
{
    if (!data.is_object())
        throw json::JsonFormatError(std::string(what) + ": expected a map");
    // Returns the argument itself, not a copy, so the result is valid only as long as `data` is.
    return data;
}

CompanyDetail companyDetail(const Json &data)
{
    return CompanyDetail::fromJson(requireMap(data, "company detail"));
}

QList<StockPrice> stockPrices(const Json &data)
{
    return readEach<StockPrice>(data, &StockPrice::fromMap);
}

QHash<QString, ClosePrice> lastMonthPrices(const Json &data)
{
    QHash<QString, ClosePrice> prices;
    // The result is keyed by the names in the reply, not by the symbols asked for. A single entry
    // that is not a map fails the whole reply.
    const Json &byName = json::requireObject(data, "prices");
    for (auto it = byName.begin(); it != byName.end(); ++it)
        prices.insert(QString::fromStdString(it.key()),
                      ClosePrice::fromJsonBE(requireMap(it.value(), "prices")));
    return prices;
}

QList<Industry> industries(const Json &data)
{
    return readEach<Industry>(data, &Industry::fromMap);
}

Industry industry(const Json &data)
{
    return Industry::fromMap(requireMap(data, "industry"));
}

IndustryIndicator industryIndicator(const Json &data)
{
    return IndustryIndicator::fromJson(requireMap(data, "industry indicator"));
}

std::optional<StockIndicator> stockIndicator(const Json &data)
{
    // Null means there are no indicators and is a normal answer here, whereas `companyDetail` and
    // `industry` reject it through `requireMap`.
    if (data.is_null())
        return std::nullopt;
    return StockIndicator::fromJson(requireMap(data, "stock indicators"));
}

QList<Event> events(const Json &data)
{
    return readEach<Event>(data, &Event::fromJson);
}

} // namespace

// Paths are appended without a separator, so the configured address has to end with "/". It is
// read once here; a later change of the configuration does not reach an existing instance.
MarketApiServiceImpl::MarketApiServiceImpl()
    : m_baseUrl(Config::baseUrl())
    , m_marketUrl(Config::baseUrl() + QStringLiteral("stock-pricing/"))
{}

QCoro::Task<QList<CompanySimple>> MarketApiServiceImpl::getCompanies()
{
    return fetchGet(m_marketUrl + text("companies"), Parameters{{text("limit"), kPageSize}},
                    &companiesList);
}

QCoro::Task<QList<CompanySimple>> MarketApiServiceImpl::getMoreCompanies(QString last)
{
    // `last` is sent even when empty, unlike in the group and industry lists, so the first page is
    // the job of `getCompanies`.
    return fetchGet(m_marketUrl + text("companies"),
                    Parameters{{text("limit"), kPageSize}, {text("last"), last}}, &companiesList);
}

QCoro::Task<QList<CompanySimple>>
MarketApiServiceImpl::getCompaniesByGroup(QString group, QString last, std::optional<int> limit)
{
    // An unset limit falls back to `kPageSize`, and an empty `last` leaves its key out, so the
    // same method serves the first page and the following ones.
    Parameters parameters{{text("group"), group}, {text("limit"), limit.value_or(kPageSize)}};
    if (!last.isEmpty())
        parameters.append({text("last"), last});
    return fetchGet(m_marketUrl + text("companies"), std::move(parameters), &companiesList);
}

QCoro::Task<QList<CompanySimple>>
MarketApiServiceImpl::getListCompanyByIndustry(QString industryCode, QString last)
{
    Parameters parameters{{text("industryCode"), industryCode}, {text("limit"), kPageSize}};
    if (!last.isEmpty())
        parameters.append({text("last"), last});
    return fetchGet(m_marketUrl + text("companies"), std::move(parameters), &companiesList);
}

QCoro::Task<QList<CompanySimple>> MarketApiServiceImpl::getCompaniesBySymbols(QStringList symbols)
{
    // The key is repeated for each symbol: "AB" and "CD" give symbol=AB and symbol=CD. For an
    // empty list the parameters stay unset and the request carries no query. No limit is sent in
    // either case.
    std::optional<Parameters> parameters;
    for (const QString &symbol : symbols) {
        if (!parameters)
            parameters.emplace();
        parameters->append({text("symbol"), symbol});
    }
    return fetchGet(m_marketUrl + text("companies"), std::move(parameters), &companiesList);
}

QCoro::Task<QList<CompanySimple>> MarketApiServiceImpl::searchCompanies(QString keyword)
{
    // Pages count from 1 here, so the next call to `searchMoreCompanies` for the same keyword
    // takes page 2.
    return fetchGet(
        m_marketUrl + text("companies/search"),
        Parameters{{text("keyword"), keyword}, {text("limit"), kPageSize}, {text("page"), 1}},
        &searchList);
}

QCoro::Task<QList<CompanySimple>> MarketApiServiceImpl::searchMoreCompanies(int page,
                                                                            QString keyword)
{
    return fetchGet(
        m_marketUrl + text("companies/search"),
        Parameters{{text("limit"), kPageSize}, {text("keyword"), keyword}, {text("page"), page}},
        &searchList);
}

QCoro::Task<QStringList> MarketApiServiceImpl::getSuggestions(QString keyword)
{
    return fetchGet(m_marketUrl + text("companies/text-suggestion"),
                    Parameters{{text("keyword"), keyword}}, &suggestionList);
}

QCoro::Task<CompanyDetail> MarketApiServiceImpl::getCompanyDetail(QString symbol)
{
    // Only path values go through `segment`; query values such as the keyword above are handed
    // over as they are.
    return fetchGet(m_marketUrl + text("companies/") + segment(symbol) + text("/detail"), {},
                    &companyDetail);
}

QCoro::Task<QList<StockPrice>> MarketApiServiceImpl::getStockPrices(QString symbol)
{
    return fetchGet(m_marketUrl + text("companies/") + segment(symbol) + text("/close-prices"), {},
                    &stockPrices);
}

QCoro::Task<QHash<QString, ClosePrice>>
MarketApiServiceImpl::getLastMonthPrices(QStringList symbols)
{
    // Created as an array explicitly, so that no symbols gives [] in the body; a default value
    // would stay null.
    Json list = Json::array();
    for (const QString &symbol : symbols)
        list.push_back(symbol.toStdString());
    // The braces become a JSON object only because every element is a pair that starts with a
    // string, as in {"period":"month","symbols":["AB","CD"]}. Adding an element of another form
    // would turn the body into an array.
    return fetch(APIInput(m_marketUrl + text("companies/history-prices"), HTTPMethodAPI::post,
                          {.body = Json{{"period", "month"}, {"symbols", std::move(list)}}}),
                 &lastMonthPrices);
}

QCoro::Task<QList<Industry>> MarketApiServiceImpl::getIndustries()
{
    return fetchGet(m_marketUrl + text("industries"), {}, &industries);
}

QCoro::Task<Industry> MarketApiServiceImpl::getIndustryByCode(QString code)
{
    return fetchGet(m_marketUrl + text("industries/") + segment(code), {}, &industry);
}

QCoro::Task<IndustryIndicator> MarketApiServiceImpl::getIndustryIndicator(QString code)
{
    // The financial indicators and the dividend calendar lie outside "stock-pricing/", hence
    // `m_baseUrl` in this and the next two operations.
    return fetchGet(m_baseUrl + text("financial-indicator/industries/") + segment(code), {},
                    &industryIndicator);
}

QCoro::Task<std::optional<StockIndicator>> MarketApiServiceImpl::getStockIndicators(QString symbol)
{
    return fetchGet(m_baseUrl + text("financial-indicator/stocks/") + segment(symbol), {},
                    &stockIndicator);
}

QCoro::Task<QList<Event>> MarketApiServiceImpl::getEvents(QString symbol)
{
    return fetchGet(m_baseUrl + text("stock-order/dividends/calendar/") + segment(symbol), {},
                    &events);
}

} // namespace tovra::market

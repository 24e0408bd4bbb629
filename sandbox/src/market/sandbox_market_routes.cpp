/*
 * Answers the market requests under "stock-pricing", "financial-indicator" and
 * "stock-order/dividends". handleMarketRoute checks the area, takes one MarketView with a single
 * clock reading, and either hands over to routesStockPricing or answers itself. Company lists and
 * searches go through the market's listAnswer under a key made of path and query; the other
 * answers are built directly from the record functions. An empty optional means that the path or
 * method is not handled here, which differs from a 404 for an unknown symbol or industry.
 */
#include "sandbox_backend_api.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_market.h"
#include "sandbox_market_records.h"
#include "sandbox_request_body.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr int kRoutesPageSize = 15;
constexpr int kRoutesMaxPageSize = 100;
constexpr int kRoutesSuggestions = 10;

HttpResponse routesUnknownSymbol()
{
    return backendFail(404, "Không tìm thấy mã chứng khoán");
}

// A limit that is not a number gives the default of 15, while a number out of range is pulled to
// the nearest bound: "abc" gives 15, "0" gives 1 and "500" gives 100.
int routesLimit(const HttpRequest &request)
{
    bool ok = false;
    const int limit = request.queryValue(QStringLiteral("limit")).toInt(&ok);
    return ok ? std::clamp(limit, 1, kRoutesMaxPageSize) : kRoutesPageSize;
}

/// Lower case without diacritics, so that "hoa phat" finds "Hòa Phát".
QString routesFolded(const QString &text)
{
    QString folded;
    // Form D splits a letter from its accents, "ò" into "o" and a combining grave, so that
    // dropping the marks leaves the bare letter.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        // The letter đ has no decomposition in Unicode, so both of its cases are mapped to "d" by
        // hand.
        folded.append(c == QChar(0x0111) || c == QChar(0x0110) ? QChar('d') : c.toLower());
    }
    return folded;
}

/// Symbols starting with the keyword first, then names holding it; each part by symbol.
std::vector<const MarketSymbolInfo *> routesSearch(const MarketCatalog &catalog,
                                                   const QString &keyword)
{
    const QString wanted = routesFolded(keyword.trimmed());
    std::vector<const MarketSymbolInfo *> bySymbol;
    std::vector<const MarketSymbolInfo *> byName;
    // Without this an empty keyword would match the whole market, since every text starts with the
    // empty one.
    if (wanted.isEmpty())
        return bySymbol;
    for (const auto &info : catalog.symbols) {
        // The else keeps a company that matches both ways from being listed twice. The pointers
        // lead into the catalog's own list and are good only as long as that list is unchanged.
        if (info.symbol.toLower().startsWith(wanted))
            bySymbol.push_back(&info);
        else if (routesFolded(info.name).contains(wanted))
            byName.push_back(&info);
    }
    const auto order = [](const MarketSymbolInfo *a, const MarketSymbolInfo *b) {
        return a->symbol < b->symbol;
    };
    std::sort(bySymbol.begin(), bySymbol.end(), order);
    std::sort(byName.begin(), byName.end(), order);
    bySymbol.insert(bySymbol.end(), byName.begin(), byName.end());
    return bySymbol;
}

/// "companies": the given symbols in their order, else a page of a group, an industry or the
/// whole market by symbol, after the cursor "last".
J routesCompanies(SandboxMarket &market, const MarketView &view, const HttpRequest &request)
{
    J rows = J::array();
    // Named symbols take precedence over the other filters and are not paged: limit and cursor do
    // not apply. Unknown ones are left out without an error, and a symbol given twice yields two
    // rows.
    if (request.hasQuery(QStringLiteral("symbol"))) {
        for (const QString &symbol : request.queryValues(QStringLiteral("symbol"))) {
            if (const auto *info = view.catalog.find(symbol.trimmed().toUpper()))
                rows.push_back(market.companyRow(*info, view.nowMs));
        }
        return J{{"companies", rows}};
    }
    QStringList symbols;
    if (request.hasQuery(QStringLiteral("group"))) {
        symbols = view.catalog.groupMembers(request.queryValue(QStringLiteral("group")).toLower());
    } else if (request.hasQuery(QStringLiteral("industryCode"))) {
        symbols = view.catalog.groupMembers(request.queryValue(QStringLiteral("industryCode")));
    } else {
        for (const auto &info : view.catalog.symbols)
            symbols.append(info.symbol);
    }
    // The cursor compares symbols by order, so it depends on this sort.
    symbols.sort();
    const QString last = request.queryValue(QStringLiteral("last"));
    const int limit = routesLimit(request);
    for (const QString &symbol : symbols) {
        if (int(rows.size()) >= limit)
            break;
        // Skips up to and including the cursor. With AAA, BBB and CCC and a limit of 2, the first
        // page ends at BBB, and "last=BBB" then gives CCC. A cursor that is not in the list works
        // too, as only its place in the order counts.
        if (!last.isEmpty() && symbol <= last)
            continue;
        // The lookup is dereferenced unchecked, so group and industry members must be symbols of
        // the catalog.
        rows.push_back(market.companyRow(*view.catalog.find(symbol), view.nowMs));
    }
    return J{{"companies", rows}};
}

/// What names a list's answer: the decoded path and every query pair in order.
QString routesAnswerKey(const HttpRequest &request)
{
    QString key = request.path;
    for (const auto &[name, value] : request.query)
        key += QLatin1Char('\n') + name + QLatin1Char('=') + value;
    return key;
}

// `parts` is the route without its "stock-pricing" part. Paths that match nothing, or come with
// another method, fall through to an empty optional.
std::optional<HttpResponse> routesStockPricing(SandboxMarket &market, const MarketView &view,
                                               const HttpRequest &request, const QStringList &parts)
{
    const bool get = request.method == "GET";
    if (parts.value(0) == QLatin1String("companies")) {
        // The lambda captures by reference, so it has to run before listAnswer returns.
        if (parts.size() == 1 && get)
            return market.listAnswer(routesAnswerKey(request), view.nowMs, [&] {
                return backendOk(routesCompanies(market, view, request));
            });
        if (parts.size() == 2 && parts[1] == QLatin1String("search") && get) {
            return market.listAnswer(routesAnswerKey(request), view.nowMs, [&] {
                const int limit = routesLimit(request);
                // A missing or unreadable page converts to 0 and is raised to 1, as are negative
                // ones.
                const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
                const auto found =
                    routesSearch(view.catalog, request.queryValue(QStringLiteral("keyword")));
                J rows = J::array();
                // The product is taken in size_t, so that a huge page number does not overflow
                // int. Page 3 with a limit of 15 starts at index 30; a start past the end gives an
                // empty list.
                for (size_t k = size_t(page - 1) * size_t(limit);
                     k < found.size() && int(rows.size()) < limit; ++k)
                    rows.push_back(market.companyRow(*found[k], view.nowMs));
                return backendOk(rows);
            });
        }
        if (parts.size() == 2 && parts[1] == QLatin1String("text-suggestion") && get) {
            J texts = J::array();
            for (const auto *info :
                 routesSearch(view.catalog, request.queryValue(QStringLiteral("keyword")))) {
                if (int(texts.size()) >= kRoutesSuggestions)
                    break;
                texts.push_back(info->symbol.toStdString());
            }
            return backendOk(texts);
        }
        if (parts.size() == 2 && parts[1] == QLatin1String("history-prices") &&
            request.method == "POST") {
            const J body = RequestBody(request).json();
            J prices = J::object();
            // Gives the oldest point of the "1M" series for each symbol, the close 21 trading days
            // back. Entries that are not text or not in the catalog are skipped, so the answer may
            // hold fewer symbols than were asked for.
            for (const auto &symbol : body.value("symbols", J::array())) {
                if (!symbol.is_string())
                    continue;
                const auto *info = view.catalog.find(QString::fromStdString(symbol));
                if (!info)
                    continue;
                const J month = marketClosePoints(view, *info, QStringLiteral("1M"));
                if (!month.empty())
                    prices[info->symbol.toStdString()] = month.front();
            }
            return backendOk(J{{"prices", prices}});
        }
        // The symbol is looked up first but judged only under a known last part, so an unknown
        // last part is left unhandled rather than answered with 404.
        if (parts.size() == 3 && get) {
            const auto *info = view.catalog.find(parts[1]);
            if (parts[2] == QLatin1String("detail"))
                return info ? backendOk(marketCompanyDetail(view, *info)) : routesUnknownSymbol();
            if (parts[2] == QLatin1String("close-prices"))
                return info ? backendOk(marketClosePrices(view, *info)) : routesUnknownSymbol();
        }
        return std::nullopt;
    }
    if (parts.value(0) == QLatin1String("industries") && get) {
        if (parts.size() == 1) {
            J industries = J::array();
            for (const auto &industry : view.catalog.industries)
                industries.push_back(marketIndustry(view, industry));
            return backendOk(industries);
        }
        if (parts.size() == 2) {
            const auto *industry = view.catalog.industry(parts[1]);
            return industry ? backendOk(marketIndustry(view, *industry))
                            : backendFail(404, "Không tìm thấy ngành");
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<HttpResponse> handleMarketRoute(SandboxContext &context, const HttpRequest &request,
                                              const QString &route)
{
    const QStringList parts = route.split(QLatin1Char('/'));
    const QString area = parts.value(0);
    // This test comes before the market is fetched, so that routes of other areas are passed on
    // and do not get the 503 below.
    if (area != QLatin1String("stock-pricing") && area != QLatin1String("financial-indicator") &&
        !(area == QLatin1String("stock-order") && parts.value(1) == QLatin1String("dividends")))
        return std::nullopt;
    SandboxMarket *market = context.findPart<SandboxMarket>();
    if (!market)
        return backendFail(503, "Dữ liệu thị trường chưa sẵn sàng");
    // The clock is read once here, so all records of an answer share the same moment.
    const MarketView view{market->catalog(), market->simulator(), context.nowMs()};
    if (area == QLatin1String("stock-pricing"))
        return routesStockPricing(*market, view, request, parts.mid(1));
    if (request.method != "GET")
        return std::nullopt;
    if (area == QLatin1String("financial-indicator") && parts.size() <= 3) {
        // value() gives an empty text when the part is missing, so a path without a code goes
        // through the same lookup as one with a code.
        const QString code = parts.value(2);
        if (parts.value(1) == QLatin1String("industries")) {
            const auto *industry = view.catalog.industry(code);
            return industry ? backendOk(marketIndustryIndicator(*industry))
                            : backendFail(404, "Không tìm thấy ngành");
        }
        if (parts.value(1) == QLatin1String("stocks")) {
            const auto *info = view.catalog.find(code);
            // A known fund or warrant gets a successful answer whose data is null, not a 404.
            return info ? backendOk(marketStockIndicator(view, *info)) : routesUnknownSymbol();
        }
    }
    // "stock-order/dividends/calendar/{symbol}": an unknown symbol simply has no events.
    if (area == QLatin1String("stock-order") && parts.value(2) == QLatin1String("calendar") &&
        parts.size() <= 4) {
        const auto *info = view.catalog.find(parts.value(3));
        return backendOk(info ? marketEvents(view, *info) : J::array());
    }
    return std::nullopt;
}

} // namespace tovra::sandbox

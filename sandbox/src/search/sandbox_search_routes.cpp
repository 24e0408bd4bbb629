/*
 * Answers the search requests of signed-in users: the universe search, the hot keywords and the
 * keyword suggestions. The keyword is trimmed and folded first, then each source is filtered by
 * it: companies from the market part, posts through the community's page query, members and rooms
 * built as rows for the request, news and lessons from a corpus read from the fixtures folder.
 * Members, rooms, news and lessons share one pager, which needs its rows in falling `row_id`
 * order. Posts page by display time and companies by page number.
 */
#include "sandbox_backend_api.h"
#include "sandbox_community.h"
#include "sandbox_community_access.h"
#include "sandbox_community_profiles.h"
#include "sandbox_community_rooms.h"
#include "sandbox_context.h"
#include "sandbox_http.h"
#include "sandbox_market.h"
#include "sandbox_market_records.h"
#include "sandbox_route_table.h"
#include "sandbox_search.h"

#include "core/json/json_reader.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace tovra::sandbox {

namespace {

using J = nlohmann::ordered_json;

constexpr int kSearchDefaultSize = 20;
constexpr int kSearchMaxSize = 50;
// The two counts for a search of type "all", which ignores the request's `size`, `page` and
// `before_id`.
constexpr int kSearchAllEach = 3;
constexpr int kSearchAllStocks = 5;
constexpr int kSearchSuggestions = 8;

// Hands out a reference to the static corpus, so a call with another fixtures folder changes what
// earlier references show. The statics have no lock: call it from the thread that answers
// requests.
const SearchCorpus &searchCorpus(const SandboxContext &context)
{
    // The corpus is read-only seed data: read once per fixtures folder.
    static QString loadedFrom;
    static SearchCorpus corpus;
    if (loadedFrom != context.fixturesDir) {
        corpus = loadSearchCorpus(context.fixturesDir);
        // Set after the load: if that throws, the old name stays and the next call tries again.
        loadedFrom = context.fixturesDir;
    }
    return corpus;
}

// A missing key, a null or a number gives an empty string, which no keyword matches, so callers
// need not check the row first.
QString searchField(const J &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? json::toQString(it->get<std::string>()) : QString();
}

/// Whether any of the texts holds the folded keyword.
bool searchMatches(const QString &wanted, const QStringList &texts)
{
    // `wanted` must be folded already, as only the texts are folded here. An empty keyword would
    // be contained in every text, so the routes answer it before they get this far.
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString &text) { return searchFolded(text).contains(wanted); });
}

// Each hashtag stays a text of its own, so a keyword cannot match across the end of one and the
// start of the next.
QStringList postTexts(const J &row)
{
    QStringList texts{searchField(row, "text"), searchField(row, "full_name"),
                      searchField(row, "nick_name")};
    for (const J &tag : row.value("hashtags", J::array()))
        if (tag.is_string())
            texts.append(json::toQString(tag.get<std::string>()));
    return texts;
}

/// The community's posts holding the keyword as this reader sees them (those they may open,
/// less the blocked members'), newest first, at most `size`, older than `beforeId` when given;
/// the display time is the paging row id. Read in that order until the page is full.
J searchPosts(SandboxContext &context, const HttpRequest &request, const QString &uid,
              const QString &wanted, int size, std::optional<qint64> beforeId)
{
    CommunityPageQuery query;
    query.everywhere = true;
    // `before_id` is the `row_id` of a row sent earlier, that is its display time. The query takes
    // a double, which holds whole numbers exactly up to 2^53.
    if (beforeId)
        query.before = double(*beforeId);
    query.take = size;
    // Matches the stored body, before the row is shaped for the reader. It captures `wanted` by
    // reference, so the query must not outlive this call.
    query.matches = [&](const CommunityPost &post) {
        return searchMatches(wanted, postTexts(post.body));
    };
    J page = J::array();
    for (const CommunityPost &post : communityPostsPage(context, query, uid)) {
        J row = communityPostForReader(context, request, post, uid);
        // The client sends this back as `before_id` to get the following page, so it has to be the
        // same value that `query.before` is compared with.
        row["row_id"] = post.displayedAt;
        page.push_back(std::move(row));
    }
    return page;
}

/// The community's members, as its profile pages show them, less those the reader blocked; the
/// paging row id follows the store's order.
std::vector<J> searchUsers(SandboxContext &context, const HttpRequest &request, const QString &uid)
{
    const QStringList ids = cmProfileIds(context);
    std::vector<J> rows;
    qint64 rowId = ids.size();
    for (const QString &id : ids) {
        // Taken before the skip below, so a member left out still uses up a number: of three ids
        // with the second blocked, the rows carry 3 and 1. The numbers thus do not depend on whom
        // the reader blocked.
        const qint64 row = rowId--;
        const auto profile = cmProfileStored(context, id);
        // A member without a name has not made a profile yet: there is nothing to find.
        if (!profile || !profile->contains("nickname") || cmBlocked(context, uid, id))
            continue;
        J user{{"user_id", id.toStdString()},
               {"full_name", backendText(*profile, "full_name")},
               {"nickname", backendText(*profile, "nickname")},
               {"avatar_url", backendText(*profile, "avatar_url")},
               {"row_id", row}};
        communityResolvePictures(user, request);
        rows.push_back(std::move(user));
    }
    return rows;
}

/// The community's rooms, as the rooms' list shows them to the reader.
std::vector<J> searchRooms(SandboxContext &context, const HttpRequest &request, const QString &uid)
{
    const std::vector<CmRoomStored> rooms = cmRooms(context);
    std::vector<J> rows;
    qint64 rowId = qint64(rooms.size());
    for (const CmRoomStored &room : rooms) {
        const auto members = cmRoomMembers(context, room.id);
        // Only approved members count. With `extra_members` 40 and three approved among five
        // records, `total_member` is 1 + 40 + 3 = 44.
        const qint64 approved =
            std::count_if(members.begin(), members.end(), [](const CmRoomMember &member) {
                return member.status == QLatin1String("approved");
            });
        J row{{"id", room.id.toStdString()},
              {"name", backendText(room.body, "name")},
              {"categories", backendList(room.body, "categories")},
              {"total_member", 1 + qint64(backendNumber(room.body, "extra_members")) + approved},
              {"avatar_url", backendText(room.body, "avatar_url")},
              {"banner_url", backendText(room.body, "banner_url")},
              {"role", "guest"},
              {"row_id", rowId--}};
        // The owner is tested first: an owner who also has a member record stays "owner" and gets
        // no `member_status`.
        if (backendText(room.body, "owner_id") == uid.toStdString()) {
            row["role"] = "owner";
        } else if (const auto member = cmRoomMember(context, room.id, uid)) {
            // Any member record gives this role, approved or not; `member_status` tells them
            // apart.
            row["role"] = "member";
            row["member_status"] = member->status.toStdString();
        }
        communityResolvePictures(row, request);
        rows.push_back(std::move(row));
    }
    return rows;
}

QStringList userTexts(const J &row)
{
    return {searchField(row, "full_name"), searchField(row, "nickname")};
}

// A room is found by its name or by any one of its categories.
QStringList roomTexts(const J &row)
{
    QStringList texts{searchField(row, "name")};
    for (const J &category : row.value("categories", J::array()))
        if (category.is_string())
            texts.append(json::toQString(category.get<std::string>()));
    return texts;
}

QStringList newsTexts(const J &row)
{
    QStringList texts{searchField(row, "title")};
    // News is found by the symbols it concerns as well as by its title. An entry without a symbol
    // adds an empty text, which matches nothing.
    for (const J &stock : row.value("stocks", J::array()))
        texts.append(searchField(stock, "symbol"));
    return texts;
}

QStringList eduTexts(const J &row)
{
    return {searchField(row, "chapter_title"), searchField(row, "section_title")};
}

/// Matching rows, newest first, older than `beforeId` when given, at most `size`.
J searchPage(const std::vector<J> &rows, const QString &wanted,
             const std::function<QStringList(const J &)> &texts, int size,
             std::optional<qint64> beforeId)
{
    J page = J::array();
    for (const J &row : rows) {
        // Stopping at the first full page is right only because the rows come in falling `row_id`
        // order: whatever is left is older and belongs to the next page.
        if (int(page.size()) >= size)
            break;
        const qint64 rowId = row.value("row_id", qint64(0));
        // Strictly older, so the last row of one page is not repeated on the next: with
        // `before_id` 7 the first row that can appear is 6.
        if (beforeId && rowId >= *beforeId)
            continue;
        if (searchMatches(wanted, texts(row)))
            page.push_back(row);
    }
    return page;
}

/// Symbols starting with the keyword first, then names holding it.
J searchStocks(const SandboxContext &context, const QString &wanted, int page, int size)
{
    J rows = J::array();
    SandboxMarket *market = context.findPart<SandboxMarket>();
    if (!market)
        return rows;
    // The pointers collected below point into this view's catalog, so it must live until the rows
    // are built.
    const MarketView view{market->catalog(), market->simulator(), context.nowMs()};
    std::vector<const MarketSymbolInfo *> bySymbol;
    std::vector<const MarketSymbolInfo *> byName;
    for (const auto &info : view.catalog.symbols) {
        // A company whose symbol and name both match lands in the first list only, so it appears
        // once.
        if (info.symbol.toLower().startsWith(wanted))
            bySymbol.push_back(&info);
        else if (searchFolded(info.name).contains(wanted))
            byName.push_back(&info);
    }
    bySymbol.insert(bySymbol.end(), byName.begin(), byName.end());
    // Pages count from 1, and 0 or less is read as 1. Page 3 of size 20 starts at index 40; a page
    // past the end gives an empty array.
    const qsizetype from = qsizetype(std::max(0, page - 1)) * size;
    for (qsizetype i = from; i < qsizetype(bySymbol.size()) && i < from + size; ++i)
        rows.push_back(market->companyRow(*bySymbol[std::size_t(i)], view.nowMs));
    return rows;
}

// A missing or unreadable size gives 20, while a number is brought into range: 0 becomes 1 and 500
// becomes 50.
int searchSize(const HttpRequest &request)
{
    bool ok = false;
    const int size = request.queryValue(QStringLiteral("size")).toInt(&ok);
    return ok ? std::clamp(size, 1, kSearchMaxSize) : kSearchDefaultSize;
}

// Without a readable number there is no bound, which gives the first page.
std::optional<qint64> searchBefore(const HttpRequest &request)
{
    bool ok = false;
    const qint64 before = request.queryValue(QStringLiteral("before_id")).toLongLong(&ok);
    return ok ? std::optional(before) : std::nullopt;
}

HttpResponse searchUniverse(SandboxContext &context, const HttpRequest &request,
                            SandboxAccount &account)
{
    const SearchCorpus &corpus = searchCorpus(context);
    const QString wanted = searchFolded(request.queryValue(QStringLiteral("keyword")).trimmed());
    const QString type = request.queryValue(QStringLiteral("type"));
    // The empty answer keeps the shape of a full one: an object of sections for "all", an array
    // otherwise. This comes before the type is checked, so an unknown type with no keyword gets an
    // empty array, not a 400.
    if (wanted.isEmpty())
        return backendOk(type == QLatin1String("all") ? J::object() : J::array());
    const int size = searchSize(request);
    const auto before = searchBefore(request);
    if (type == QLatin1String("all")) {
        return backendOk(J{
            {"companies", searchStocks(context, wanted, 1, kSearchAllStocks)},
            {"posts", searchPosts(context, request, account.uid, wanted, kSearchAllEach, {})},
            {"rooms", searchPage(searchRooms(context, request, account.uid), wanted, roomTexts,
                                 kSearchAllEach, {})},
            {"users", searchPage(searchUsers(context, request, account.uid), wanted, userTexts,
                                 kSearchAllEach, {})},
            {"news", searchPage(corpus.news, wanted, newsTexts, kSearchAllEach, {})},
            {"educations", searchPage(corpus.educations, wanted, eduTexts, kSearchAllEach, {})},
        });
    }
    // Companies have no `row_id`; they page by number, and a missing or unreadable `page` means
    // the first.
    if (type == QLatin1String("stock")) {
        bool ok = false;
        const int page = request.queryValue(QStringLiteral("page")).toInt(&ok);
        return backendOk(searchStocks(context, wanted, ok ? page : 1, size));
    }
    if (type == QLatin1String("post"))
        return backendOk(searchPosts(context, request, account.uid, wanted, size, before));
    if (type == QLatin1String("user"))
        return backendOk(searchPage(searchUsers(context, request, account.uid), wanted, userTexts,
                                    size, before));
    if (type == QLatin1String("room"))
        return backendOk(searchPage(searchRooms(context, request, account.uid), wanted, roomTexts,
                                    size, before));
    if (type == QLatin1String("news"))
        return backendOk(searchPage(corpus.news, wanted, newsTexts, size, before));
    // `before_id` plays no part for lessons; `size` alone bounds the answer.
    if (type == QLatin1String("education"))
        return backendOk(searchPage(corpus.educations, wanted, eduTexts, size, {}));
    return backendFail(400, "Loại tìm kiếm không hợp lệ");
}

HttpResponse searchHotKeywords(SandboxContext &context, const HttpRequest &, SandboxAccount &)
{
    J words = J::array();
    for (const QString &word : searchCorpus(context).hotKeywords)
        words.push_back(word.toStdString());
    return backendOk(words);
}

/// Topic words holding the keyword, then symbols starting with it.
HttpResponse searchRecommendation(SandboxContext &context, const HttpRequest &request,
                                  SandboxAccount &)
{
    const QString keyword = request.queryValue(QStringLiteral("keyword")).trimmed();
    const QString wanted = searchFolded(keyword);
    J words = J::array();
    // Without this an empty keyword would match every word and fill the list.
    if (wanted.isEmpty())
        return backendOk(words);
    // Topic words take the places first: eight matches here leave none for symbols, three leave
    // five. Once the list is full the loops run on without adding.
    for (const QString &word : searchCorpus(context).keywords)
        if (int(words.size()) < kSearchSuggestions && searchFolded(word).contains(wanted))
            words.push_back(word.toStdString());
    if (const SandboxMarket *market = context.findPart<SandboxMarket>())
        for (const auto &info : market->catalog().symbols)
            if (int(words.size()) < kSearchSuggestions && info.symbol.toLower().startsWith(wanted))
                words.push_back(info.symbol.toStdString());
    return backendOk(words);
}

} // namespace

void addSearchRoutes(SandboxRouteTable &table)
{
    table.add("GET", QStringLiteral("/api/community/searches/universe"),
              signedInRoute(searchUniverse));
    table.add("GET", QStringLiteral("/api/community/searches/v2/top-five-search-keyword"),
              signedInRoute(searchHotKeywords));
    table.add("GET", QStringLiteral("/api/community/search_recommendation"),
              signedInRoute(searchRecommendation));
}

} // namespace tovra::sandbox

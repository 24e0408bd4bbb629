/*
 * Tests the simulated stock market through the ways a client sees it: live documents over the
 * socket or by GET, and the pricing, indicator and dividend routes. MarketFixture signs in, sets
 * the clock and restarts the market, so each test begins at tick 0 with seeded prices. Prices move
 * when a test posts `steps` to the market control, which lets it compare what it read before and
 * after a known number of ticks. Documents hold typed values such as `integerValue`, while the
 * routes answer with plain JSON under `data`.
 */
#include "sandbox_test_client.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QTimeZone>
#include <QWebSocket>

#include <gtest/gtest.h>

namespace tovra::sandbox::test {
namespace {

// One route for the whole market: depending on the body it restarts, sets the seed or runs a
// number of steps, and it answers with the state, including `ticks` and `seed`.
const QString kMarketControl = QStringLiteral("/__sandbox/market");

/// A signed-in sandbox whose clock stands on a Tuesday morning, prices from the seed.
struct MarketFixture : SandboxFixture
{
    QByteArray token;

    MarketFixture()
    {
        token = client->idToken(QStringLiteral("demo@tovra.vn"), QStringLiteral("Tovra@2026"));
        // The offset is given in seconds, 7 * 3600 = 25200, so 10:00 here is 03:00 UTC. A fixed
        // offset keeps the moment the same whatever time zone the test machine uses.
        const QDateTime morning(QDate(2026, 12, 15), QTime(10, 0), QTimeZone(7 * 3600));
        (void)client->postJson(QStringLiteral("/__sandbox/clock"),
                               Json{{"nowMs", morning.toMSecsSinceEpoch()}});
        // The restart comes after the clock is set, so the market starts again at the chosen time
        // and not at the one the server came up with.
        EXPECT_EQ(client->postJson(kMarketControl, Json{{"restart", true}}).status, 200);
    }
    // Returns the answer without looking at its status. Tests that expect a refusal post to
    // kMarketControl themselves.
    Json market(const Json &body) { return client->postJson(kMarketControl, body).json(); }
    // Gives the document in its REST form, with the typed values under `fields` and `createTime`
    // and `updateTime` beside them.
    Json document(const QString &path)
    {
        return client->get(kDocs + QLatin1Char('/') + path, token).json();
    }
    // Requires status 200 and unwraps `data`. Checks for 401 and 404 therefore call the client's
    // api() directly.
    Json data(const QString &route)
    {
        const Reply reply = client->api("GET", route, token);
        EXPECT_EQ(reply.status, 200) << route.toStdString() << " " << reply.body.toStdString();
        return reply.json()["data"];
    }
};

// Keeps the order of the answer, since several tests compare order as well as content.
std::vector<std::string> symbolsOf(const Json &companies)
{
    std::vector<std::string> symbols;
    for (const auto &company : companies)
        symbols.push_back(company["symbol"]);
    return symbols;
}

TEST(SandboxMarket, ListenersReceiveEachTickOfChangedStocks)
{
    MarketFixture f;
    QWebSocket socket;
    std::vector<Json> changes;
    Json snapshot;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [&](const QString &text) {
        const Json message = tovra::json::parse(text.toUtf8());
        // ADD and CURRENT messages are skipped, so `changes` counts documents only.
        if (!message.contains("documentChange"))
            return;
        const Json &document = message["documentChange"]["document"];
        // Two targets share this socket, so the document name decides where a message goes.
        // Anything that is not changed_stocks is taken for the full snapshot, which holds as long
        // as all_stocks is the only other target.
        if (document["name"].get<std::string>().ends_with("/changed_stocks"))
            changes.push_back(document["fields"]["data"]["mapValue"]["fields"]);
        else
            snapshot = document["fields"]["data"]["mapValue"]["fields"];
    });
    QString url = f.client->baseUrl();
    url.replace(QStringLiteral("http://"), QStringLiteral("ws://"));
    QNetworkRequest request(QUrl(url + QStringLiteral("/listen")));
    request.setRawHeader("authorization", "Bearer " + f.token);
    socket.open(request);
    ASSERT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    for (const auto &[id, name] : {std::pair(1, "all_stocks"), std::pair(2, "changed_stocks")}) {
        socket.sendTextMessage(QString::fromStdString(tovra::json::write(
            Json{{"addTarget",
                  {{"targetId", id},
                   {"documents",
                    {{"documents", Json::array({kDocName + "/live_stocks/" + name})}}}}}})));
    }
    // A null `snapshot` means that all_stocks has not arrived yet. Both first documents have to be
    // in before the market is stepped, or the count of changes below would start from the wrong
    // place.
    ASSERT_TRUE(waitUntil([&] { return !snapshot.is_null() && changes.size() == 1; }));
    EXPECT_GE(snapshot.size(), 90u);
    EXPECT_TRUE(changes.front().empty()); // a restart leaves no stale changes to merge
    const Json &fpt = snapshot["FPT"]["mapValue"]["fields"];
    EXPECT_EQ(fpt["matchedPrice"], (Json{{"integerValue", "118500"}}));
    // The limits fit a band of 7% around 118500, rounded inwards to hundreds: 126795 gives 126700
    // and 110205 gives 110300.
    EXPECT_EQ(fpt["ceiling"], (Json{{"integerValue", "126700"}}));
    EXPECT_EQ(fpt["floor"], (Json{{"integerValue", "110300"}}));
    EXPECT_TRUE(fpt["priceChangePercent"].contains("doubleValue"));
    EXPECT_EQ(fpt["session"], (Json{{"stringValue", "LO"}}));

    EXPECT_EQ(f.market(Json{{"steps", 3}})["ticks"], 3);
    // Four documents are one from the subscription and one for each of the three ticks, so no tick
    // may be merged with another or skipped.
    ASSERT_TRUE(waitUntil([&] { return changes.size() == 4; }));
    // Starts at 1 because entry 0 is the empty document from the restart.
    for (size_t k = 1; k < changes.size(); ++k) {
        ASSERT_FALSE(changes[k].empty());
        for (const auto &[symbol, value] : changes[k].items()) {
            const Json &fields = value["mapValue"]["fields"];
            ASSERT_FALSE(fields.empty()) << symbol;
            // A change may leave out the matched price, so its type is checked only where it is
            // present; what each entry must have is at least one field.
            if (fields.contains("matchedPrice")) {
                EXPECT_TRUE(fields["matchedPrice"].contains("integerValue")) << symbol;
            }
        }
    }
}

TEST(SandboxMarket, ASeededRunIsReproducibleThroughTheControl)
{
    MarketFixture f;
    // Posts seed and steps together and returns the stocks and the indices after 40 ticks. Only
    // `fields` is kept, because the update times would differ between two equal runs.
    const auto run = [&f](quint64 seed) {
        EXPECT_EQ(f.market(Json{{"seed", seed}, {"steps", 40}})["seed"], seed);
        return std::pair(f.document(QStringLiteral("live_stocks/all_stocks"))["fields"],
                         f.document(QStringLiteral("live_stock_prices/vn_index"))["fields"]);
    };
    const auto first = run(99);
    // The second run follows 40 ticks of the first and still has to match it, so giving a seed
    // must also start the market over.
    EXPECT_EQ(run(99), first);
    EXPECT_NE(run(100).first, first.first);
    // A reset of the whole sandbox starts the market again from its seed too.
    EXPECT_EQ(f.client->postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200);
    // An empty body changes nothing and just reads the state.
    EXPECT_EQ(f.market(Json::object())["ticks"], 0);

    // A negative step count and a pace that is not a number are both refused with 400.
    EXPECT_EQ(f.client->postJson(kMarketControl, Json{{"steps", -1}}).status, 400);
    EXPECT_EQ(f.client->postJson(kMarketControl, Json{{"paceMs", "fast"}}).status, 400);
}

// The live-price documents keep their create time across rewrites; the indices are rewritten
// every fourth tick, the changes at every tick.
TEST(SandboxMarket, LivePriceDocumentsKeepTheirCreateTimeAndIndicesFollowEveryFourthTick)
{
    MarketFixture f;
    const auto read = [&f](const char *path) { return f.document(QString::fromUtf8(path)); };
    const Json snapshot = read("live_stocks/all_stocks");
    const Json indices = read("live_stock_prices/vn_index");
    const Json changes = read("live_stocks/changed_stocks");
    (void)f.market(Json{{"steps", 3}});
    // Three ticks after the restart the indices must still be the old document; the single step
    // further down is the fourth tick and rewrites them.
    EXPECT_EQ(read("live_stock_prices/vn_index")["updateTime"], indices["updateTime"]);
    const Json changed = read("live_stocks/changed_stocks");
    EXPECT_NE(changed["updateTime"], changes["updateTime"]);
    EXPECT_EQ(changed["createTime"], changes["createTime"]);
    (void)f.market(Json{{"steps", 1}});
    const Json moved = read("live_stock_prices/vn_index");
    EXPECT_NE(moved["updateTime"], indices["updateTime"]);
    EXPECT_NE(moved["fields"], indices["fields"]);
    EXPECT_TRUE(
        moved["fields"]["data"]["arrayValue"]["values"][0]["mapValue"]["fields"]["value"].contains(
            "doubleValue"));

    (void)f.market(Json{{"restart", true}});
    // After a restart the fields equal the first snapshot again. The newer update time shows that
    // the document was written anew, and the unchanged create time that it was not deleted and
    // created again.
    const Json again = read("live_stocks/all_stocks");
    EXPECT_EQ(again["createTime"], snapshot["createTime"]);
    EXPECT_NE(again["updateTime"], snapshot["updateTime"]);
    EXPECT_EQ(again["fields"], snapshot["fields"]);
}

TEST(SandboxMarket, CompanyListsPageByGroupIndustryAndSymbols)
{
    MarketFixture f;
    const Json first = f.data(QStringLiteral("stock-pricing/companies?limit=15"));
    const auto page = symbolsOf(first["companies"]);
    ASSERT_EQ(page.size(), 15u);
    EXPECT_TRUE(std::is_sorted(page.begin(), page.end()));
    // `last` takes the final symbol of the previous page and is exclusive: the next page has to
    // begin strictly after it, so no company shows up twice.
    const auto next = symbolsOf(f.data(QStringLiteral("stock-pricing/companies?limit=15&last=") +
                                       QString::fromStdString(page.back()))["companies"]);
    ASSERT_FALSE(next.empty());
    EXPECT_GT(next.front(), page.back());

    // The limit of 50 is above the group's 30 members, so the count is that of the group and not
    // of the page.
    EXPECT_EQ(
        f.data(QStringLiteral("stock-pricing/companies?group=vn30&limit=50"))["companies"].size(),
        30u);
    // Companies asked for by symbol come back in the order of the request, not sorted, and the
    // unknown NOPE is left out without an error.
    EXPECT_EQ(symbolsOf(f.data(QStringLiteral(
                  "stock-pricing/companies?symbol=VNM&symbol=NOPE&symbol=FPT"))["companies"]),
              (std::vector<std::string>{"VNM", "FPT"}));
    for (const auto &industry :
         f.data(QStringLiteral("stock-pricing/companies?industryCode=8300&limit=100"))["companies"])
        EXPECT_NE(f.data(QStringLiteral("stock-pricing/companies?group=bank&limit=100"))
                      .dump()
                      .find(industry["symbol"].get<std::string>()),
                  std::string::npos);

    const Json warrants =
        f.data(QStringLiteral("stock-pricing/companies?group=covered_warrants"))["companies"];
    ASSERT_FALSE(warrants.empty());
    for (const auto &row : warrants) {
        // `cw_detail` belongs to warrants only; the HPG row below must not have it. The conversion
        // ratio is a string here, while the period is an integer.
        const Json &terms = row["cw_detail"];
        EXPECT_TRUE(terms["issuer"].is_string() && terms["underlying_asset"].is_string() &&
                    terms["conversion_ratio"].is_string() && terms["period"].is_number_integer());
        // Colours are six characters without a leading `#`, as in the "00693E" of the VCB
        // document.
        EXPECT_EQ(row["background_color"].get<std::string>().size(), 6u);
    }
    const Json row = f.data(QStringLiteral("stock-pricing/companies?symbol=HPG"))["companies"][0];
    EXPECT_FALSE(row.contains("cw_detail"));
    ASSERT_FALSE(row["close_price"].empty());
    EXPECT_TRUE(row["close_price"][0]["timeline"].is_number_integer());

    // The keyword is typed without Vietnamese accents. Search answers with a bare array of
    // companies, so there is no `companies` key to go through as with the list route.
    EXPECT_EQ(symbolsOf(f.data(QStringLiteral("stock-pricing/companies/search?keyword=hoa%20phat&"
                                              "limit=15&page=1")))
                  .front(),
              "HPG");
    // A page past the end is an empty array with status 200, not an error.
    EXPECT_EQ(f.data(QStringLiteral("stock-pricing/companies/search?keyword=vn&limit=15&page=9")),
              Json::array());
    EXPECT_EQ(f.data(QStringLiteral("stock-pricing/companies/text-suggestion?keyword=VC"))[0],
              "VCB");
}

// A list's answer is kept between requests within a second, never past a price move.
TEST(SandboxMarket, CompanyListAnswersFollowThePriceMoves)
{
    // Today's point is stamped with the current second, so answers are compared by prices.
    const auto pricesOf = [](const Json &points) {
        // Keeps the prices in order and drops the time stamps, which can differ between two
        // answers with equal prices.
        Json prices = Json::array();
        for (const auto &point : points)
            prices.push_back(point["price"]);
        return prices;
    };
    const auto listPrices = [&pricesOf](const Json &list) {
        Json rows = Json::array();
        for (const auto &row : list["companies"])
            rows.push_back(pricesOf(row["close_price"]));
        return rows;
    };
    MarketFixture f;
    const QString route = QStringLiteral("stock-pricing/companies?limit=15");
    const Json before = f.data(route);
    // Two requests in a row have to agree, whether or not the second one is answered from the kept
    // copy.
    EXPECT_EQ(listPrices(f.data(route)), listPrices(before));
    // After this many ticks a kept answer from before the steps would show old prices and fail the
    // comparison below.
    f.market(Json{{"steps", 400}});
    const Json after = f.data(route);
    EXPECT_NE(listPrices(after), listPrices(before));
    ASSERT_EQ(after["companies"].size(), 15u);
    for (const auto &row : after["companies"]) {
        // Index 2 is the "1M" period, as the next test asserts. Comparing each row with this
        // second route shows that the list has the current prices and not just different ones.
        const Json month = f.data(QStringLiteral("stock-pricing/companies/%1/close-prices")
                                      .arg(QString::fromStdString(row["symbol"])))[2]["prices"];
        // Builds a new array from the last seven points, so the month's series must hold at least
        // seven.
        EXPECT_EQ(pricesOf(row["close_price"]), pricesOf(Json(month.end() - 7, month.end())))
            << row["symbol"];
    }
}

TEST(SandboxMarket, DetailSeriesIndustriesIndicatorsAndEventsAnswerTheirShapes)
{
    MarketFixture f;
    const Json detail = f.data(QStringLiteral("stock-pricing/companies/FPT/detail"));
    EXPECT_EQ(detail["profile"]["symbol"], "FPT");
    EXPECT_EQ(detail["statistic"]["ref_price"], 118500);
    EXPECT_EQ(detail["statistic"]["ceil_price"], 126700);
    EXPECT_EQ(detail["statistic"]["stock_type"], "stock");
    EXPECT_TRUE(detail["statistic"]["establish_date"].is_string());
    // Product groups first: warrants are issued on FPT and funds hold it; its own group stays
    // last, the one whose companies it is listed with.
    const Json groups = detail["profile"]["groups"];
    // Asserted because the next three lines read indexes 0 to 2.
    ASSERT_GE(groups.size(), 3u);
    // Clients compare this value as a string, so its spelling has to stay exactly as it is. It
    // differs from the `covered_warrants` that the list route takes as a group.
    EXPECT_EQ(groups[0], "coverred_warrants");
    EXPECT_EQ(groups[1], "etf");
    EXPECT_EQ(groups[2], "vn30");
    const Json plain =
        f.data(QStringLiteral("stock-pricing/companies/POW/detail"))["profile"]["groups"];
    for (const auto &group : plain)
        EXPECT_TRUE(group != "coverred_warrants" && group != "etf") << group;
    const Json fund = f.data(QStringLiteral("stock-pricing/companies/E1VFVN30/detail"));
    EXPECT_EQ(fund["statistic"]["stock_type"], "index_fund");
    EXPECT_TRUE(fund["statistic"]["stocks"][0]["percentage"].is_number_float());

    const Json periods = f.data(QStringLiteral("stock-pricing/companies/FPT/close-prices"));
    // Both the number and the order of the periods matter, since the tests pick "1M" by its index.
    ASSERT_EQ(periods.size(), 7u);
    EXPECT_EQ(periods[0]["period"], "1D");
    for (const auto &period : periods) {
        ASSERT_FALSE(period["prices"].empty()) << period["period"];
        // Starting from 0 makes the first time stamp positive, and the strict comparison rules out
        // two points with the same time.
        qint64 previous = 0;
        for (const auto &point : period["prices"]) {
            ASSERT_GT(point["timeline"].get<qint64>(), previous);
            previous = point["timeline"].get<qint64>();
        }
    }
    // The day's last point is the current price, in thousands.
    EXPECT_DOUBLE_EQ(periods[0]["prices"].back()["price"].get<double>(), 118.5);
    // A list row's closes are the month's last seven points, volumes included.
    const Json month = periods[2]["prices"];
    ASSERT_EQ(periods[2]["period"], "1M");
    const Json row = f.data(QStringLiteral("stock-pricing/companies?symbol=FPT"))["companies"][0];
    // Whole points are compared here, time stamps included, unlike in the test above.
    EXPECT_EQ(row["close_price"], Json(month.end() - 7, month.end()));

    Json symbols = Json{{"period", "month"}, {"symbols", {"FPT", "VNM"}}};
    const Reply history = f.client->api(
        "POST", QStringLiteral("stock-pricing/companies/history-prices"), f.token, &symbols);
    // `prices` is an object keyed by symbol, with one entry for each of the two requested stocks.
    EXPECT_EQ(history.json()["data"]["prices"].size(), 2u);
    // The close of a month ago is the first point of the month's series.
    const Json monthAgo = history.json()["data"]["prices"]["FPT"];
    EXPECT_EQ(monthAgo["timeline"], month.front()["timeline"]);
    EXPECT_EQ(monthAgo["price"], month.front()["price"]);

    const Json industries = f.data(QStringLiteral("stock-pricing/industries"));
    ASSERT_FALSE(industries.empty());
    for (const auto &industry : industries)
        EXPECT_TRUE(industry["change_rate"].get<std::string>().ends_with("%"));
    EXPECT_EQ(f.data(QStringLiteral("stock-pricing/industries/8300"))["icb_name"], "Ngân hàng");

    // is_number_float() is false for an integer, so these averages have to be written with a
    // decimal part even when the value is whole.
    const Json average = f.data(QStringLiteral("financial-indicator/industries/8300"));
    for (const char *key :
         {"pb_ttm", "pe_ttm", "roe_ttm", "tt_doanhthu_ttm_yoy", "tt_lairong_ttm_yoy"})
        EXPECT_TRUE(average[key].is_number_float()) << key;
    const Json indicator = f.data(QStringLiteral("financial-indicator/stocks/FPT"));
    EXPECT_EQ(f.data(QStringLiteral("stock-pricing/companies/FPT/detail"))["profile"]["website"],
              "https://fpt.tovra.vn");
    EXPECT_EQ(indicator["industry"], "9500");
    EXPECT_TRUE(indicator["technical_indicator"]["daily"]["summary"]["buy"].is_string());
    // A fund has no indicators: the route answers 200 with null data, as data() still checks the
    // status.
    EXPECT_TRUE(f.data(QStringLiteral("financial-indicator/stocks/E1VFVN30")).is_null());

    const Json events = f.data(QStringLiteral("stock-order/dividends/calendar/VNM"));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0]["date_of_record"].is_string());
    // A warrant without events gives an empty array, not null as the indicators do.
    EXPECT_EQ(f.data(QStringLiteral("stock-order/dividends/calendar/CFPT2501")), Json::array());

    EXPECT_EQ(
        f.client->api("GET", QStringLiteral("stock-pricing/companies/NOPE/detail"), f.token).status,
        404);
    // Without an industry code there is nothing to look up, and that gives 404 like an unknown
    // symbol.
    EXPECT_EQ(
        f.client->api("GET", QStringLiteral("financial-indicator/industries/"), f.token).status,
        404);
    EXPECT_EQ(f.client->api("GET", QStringLiteral("stock-pricing/companies"), {}).status, 401);
}

// Gainers, losers and volumes are computed from the moving quotes: each list holds only shares that
// belong to it, in order.
TEST(SandboxMarket, TopListsFollowTheSimulatedPrices)
{
    MarketFixture f;
    const auto symbols = [&f](const char *type) {
        std::vector<std::string> list;
        const Json doc = f.document(QStringLiteral("company_tops/") + QLatin1String(type));
        // An empty list comes without the `values` key, so the null default lets the loop run zero
        // times instead of failing.
        for (const auto &value : doc["fields"]["symbols"]["arrayValue"].value("values", Json()))
            list.push_back(value["stringValue"]);
        return list;
    };
    // Before the first trade nothing has moved.
    EXPECT_TRUE(symbols("gainers").empty());
    EXPECT_TRUE(symbols("volumes").empty());

    f.market(Json{{"steps", 400}});
    const Json quotes = f.document(QStringLiteral("live_stocks/all_stocks"))["fields"]["data"];
    // Reads a number in either typed form. A double is stored as a JSON number, but an integer as
    // a string, so {"integerValue": "118500"} goes through stod and gives 118500.0.
    const auto field = [&quotes](const std::string &symbol, const char *key) {
        const Json &value = quotes["mapValue"]["fields"][symbol]["mapValue"]["fields"][key];
        return value.contains("doubleValue") ? value["doubleValue"].get<double>()
                                             : std::stod(value["integerValue"].get<std::string>());
    };
    const struct
    {
        const char *type;
        const char *key;
        // Multiplying by the sign lets one check serve all three lists. For losers, changes of -3
        // and -2 become 3 and 2: both are above zero and they fall, so the steepest loss has to
        // come first.
        double sign;
    } cases[] = {{"gainers", "priceChangePercent", 1},
                 {"losers", "priceChangePercent", -1},
                 {"volumes", "nmTotalTradedQty", 1}};
    for (const auto &c : cases) {
        const auto list = symbols(c.type);
        ASSERT_FALSE(list.empty()) << c.type;
        EXPECT_LE(list.size(), 10u);
        for (size_t k = 0; k < list.size(); ++k) {
            // The strict comparison keeps out stocks that have not moved or traded; the order
            // check below uses >= because neighbours may be equal.
            EXPECT_GT(c.sign * field(list[k], c.key), 0) << c.type << " " << list[k];
            if (k > 0) {
                EXPECT_GE(c.sign * field(list[k - 1], c.key), c.sign * field(list[k], c.key))
                    << c.type << " " << list[k];
            }
        }
    }
}

TEST(SandboxMarket, ReferenceDocumentsAreSeeded)
{
    MarketFixture f;
    const Json group = f.document(QStringLiteral("company_group/vn30"))["fields"];
    EXPECT_EQ(group["stocks"]["arrayValue"]["values"].size(), 30u);
    // Two collections are read here, company_groups and company_group, each with its own spelling
    // of the warrants code. Both documents have to exist under exactly these names.
    EXPECT_EQ(f.document(QStringLiteral("company_groups/coverred_warrants"))["fields"]["code"],
              (Json{{"stringValue", "coverred_warrants"}}));
    EXPECT_EQ(f.document(QStringLiteral("company_group/covered_warrants"))["fields"]["code"],
              (Json{{"stringValue", "covered_warrants"}}));
    EXPECT_TRUE(f.document(QStringLiteral("company_tops/favorites"))["fields"]["symbols"].contains(
        "arrayValue"));
    const Json company = f.document(QStringLiteral("companies/VCB"))["fields"];
    EXPECT_EQ(company["background_color"], (Json{{"stringValue", "00693E"}}));
    EXPECT_EQ(company["color"], (Json{{"stringValue", "FFFFFF"}}));
    const Json article = f.document(QStringLiteral("contents/news-001"))["fields"];
    EXPECT_TRUE(article["timestamp"].contains("timestampValue"));
    EXPECT_TRUE(article["source"].contains("stringValue"));
    // The picture is stored and its address downloads without a sign-in, as the loader asks.
    const QString picture =
        QString::fromStdString(article["image_url"]["stringValue"].get<std::string>());
    // Asserted because the next line cuts the base URL off by length, which gives a usable path
    // only if the address begins with it.
    ASSERT_TRUE(picture.startsWith(f.client->baseUrl())) << picture.toStdString();
    const Reply image = f.client->get(picture.mid(f.client->baseUrl().size()));
    EXPECT_EQ(image.status, 200);
    // These are the first four bytes of every PNG file, so the answer must be the picture itself
    // and not an error page.
    EXPECT_TRUE(image.body.startsWith("\x89PNG"));
    const Json indices = f.document(QStringLiteral("live_stock_prices/vn_index"))["fields"];
    // VNINDEX has to be the first entry of the array. Its value is stored as a double and its
    // quantity as an integer, so a reader has to handle both typed forms.
    const Json &first = indices["data"]["arrayValue"]["values"][0]["mapValue"]["fields"];
    EXPECT_EQ(first["index"], (Json{{"stringValue", "VNINDEX"}}));
    EXPECT_TRUE(first["value"].contains("doubleValue"));
    EXPECT_TRUE(first["total_qty"].contains("integerValue"));
}

} // namespace
} // namespace tovra::sandbox::test

// The watch-list card: its month change against last month's closes and the live prices, what
// the card draws from the list, and the same card as the post editor's preview.

#include "core/i18n.h"
#include "core/registry/container.h"
#include "core/rx/subject.h"
#include "features/community/community_injector.h"
#include "features/community/editor/ui/create_post/cm_post_data_overview.h"
#include "features/community/feed/ui/newsfeed/media/cm_media_views.h"
#include "features/community/feed/ui/newsfeed/media/cm_watch_list_overview_notifier.h"
#include "features/community/feed/ui/widget/cm_figure_text.h"
#include "features/market/domain/model/close_price.h"
#include "features/market/fake_market_company_repository.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "widgets/theme/community_palette.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace tovra::community {
namespace {

using Notifier = CmWatchListOverviewNotifier;

// Builds a price snapshot from pairs of symbol and matched price. The two vectors belong together
// by position, so both have to grow in the same step. The result is const, so a new price means a
// new snapshot.
market::LivePrices pricesOf(const QList<std::pair<QString, qint64>> &matched)
{
    std::vector<QString> symbols;
    std::vector<market::LivePriceMap::Quote> quotes;
    for (const auto &[symbol, price] : matched) {
        auto stock = std::make_shared<market::Stock>();
        stock->matchedPrice = price;
        symbols.push_back(symbol);
        quotes.push_back(std::move(stock));
    }
    return std::make_shared<const market::LivePriceMap>(
        market::LivePriceMap::fromSnapshot(std::move(symbols), quotes));
}

TEST(CmWatchListOverviewNotifier, AveragesOverTheSymbolsWithAPositivePriceAndClose)
{
    const QStringList ab{u"AAA"_qs, u"BBB"_qs};
    struct Case
    {
        const char *what;
        QList<std::pair<QString, qint64>> live;
        Notifier::Closes closes;
        std::optional<double> change;
    };
    // Live prices are a thousand times the unit of the closes: 11'000 against a close of 10 is up
    // 10%. Up 10% and down 10% average to 0, and up 20% with no change gives 0.1. A symbol without
    // a quote, with a price of 0 or without a positive close is left out of the sum and of the
    // divisor. If none remains, there is no value at all.
    const Case cases[] = {
        {"one up, one down",
         {{u"AAA"_qs, 11'000}, {u"BBB"_qs, 9'000}},
         {{u"AAA"_qs, 10}, {u"BBB"_qs, 10}},
         0.0},
        {"both up",
         {{u"AAA"_qs, 12'000}, {u"BBB"_qs, 10'000}},
         {{u"AAA"_qs, 10}, {u"BBB"_qs, 10}},
         0.1},
        {"no quote is left out, not zero",
         {{u"AAA"_qs, 12'000}},
         {{u"AAA"_qs, 10}, {u"BBB"_qs, 10}},
         0.2},
        {"no match yet",
         {{u"AAA"_qs, 0}, {u"BBB"_qs, 9'000}},
         {{u"AAA"_qs, 10}, {u"BBB"_qs, 10}},
         -0.1},
        {"no close", {{u"AAA"_qs, 12'000}, {u"BBB"_qs, 9'000}}, {{u"AAA"_qs, 0}}, std::nullopt},
        {"nothing counts", {}, {{u"AAA"_qs, 10}}, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<double> change =
            Notifier::averageChange(ab, c.closes, *pricesOf(c.live));
        // Has to stop the test on a mismatch, since the expected value is read below as soon as a
        // change exists.
        ASSERT_EQ(change.has_value(), c.change.has_value()) << c.what;
        if (change) {
            EXPECT_NEAR(*change, *c.change, 1e-12) << c.what;
        }
    }
}

// Gives the cards a fake market whose close is 10 for every symbol, so a live price of 12'000 is
// up 20% throughout. Prices come from one subject that all notifiers of a test share.
class CmWatchListOverviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(u"vi"_qs));
        SizeConfig::init(QSizeF(400, 700));
        repository->lastMonthRequests = &requests;
        repository->lastMonthPrices = [this](const QStringList &symbols) {
            // Noted before the possible throw, so failed requests are counted as well.
            asked.append(symbols);
            if (failing)
                throw std::runtime_error("no prices");
            QHash<QString, market::ClosePrice> closes;
            for (const QString &symbol : symbols)
                closes.insert(symbol, market::ClosePrice{.price = 10});
            return closes;
        };
    }
    std::unique_ptr<Notifier> notifier()
    {
        return std::make_unique<Notifier>(repository, [this] { return live.stream(); });
    }

    std::shared_ptr<market::fakes::FakeMarketCompanyRepository> repository =
        std::make_shared<market::fakes::FakeMarketCompanyRepository>();
    // A behavior subject hands its latest value to a new listener, so prices added before a card
    // goes live still reach it.
    rx::BehaviorSubject<market::LivePrices> live;
    int requests = 0;
    QList<QStringList> asked;
    bool failing = false;
};

TEST_F(CmWatchListOverviewTest, FollowsThePricesAndAsksTheClosesOfOneSetOfSymbolsOnce)
{
    // No other test uses these symbols, so closes fetched elsewhere cannot stand in for the
    // request counted here.
    live.add(pricesOf({{u"WLA"_qs, 12'000}, {u"WLB"_qs, 10'000}}));
    auto first = notifier();
    int notified = 0;
    QObject::connect(first.get(), &CoreChangeNotifier::changed, [&] { ++notified; });
    first->goLive({u"WLB"_qs, u"WLA"_qs});
    test::drainEvents();
    // The symbols were given the other way round. They are asked for in sorted order, which lets
    // cards with the same set share one request.
    EXPECT_EQ(asked, (QList<QStringList>{{u"WLA"_qs, u"WLB"_qs}}));
    ASSERT_TRUE(first->value());
    EXPECT_NEAR(*first->value(), 0.1, 1e-12);
    EXPECT_EQ(notified, 1);

    // An equal average is no change; a new one is.
    live.add(pricesOf({{u"WLA"_qs, 10'000}, {u"WLB"_qs, 12'000}}));
    // The two prices swap their gains, 0 and 20% instead of 20% and 0, so the average is 0.1 again
    // and nobody is notified.
    EXPECT_EQ(notified, 1);
    live.add(pricesOf({{u"WLA"_qs, 11'000}, {u"WLB"_qs, 9'000}}));
    EXPECT_EQ(notified, 2);
    EXPECT_NEAR(*first->value(), 0.0, 1e-12);

    // Another card of the same symbols in another order reuses the closes.
    auto second = notifier();
    second->goLive({u"WLA"_qs, u"WLB"_qs});
    test::drainEvents();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(second->value());

    // Once disposed, a card hears nothing more.
    first->dispose();
    // Both prices are now twice the close, which is a change of 1.0 for the second card, while the
    // first card's count stays at 2.
    live.add(pricesOf({{u"WLA"_qs, 20'000}, {u"WLB"_qs, 20'000}}));
    EXPECT_EQ(notified, 2);
    EXPECT_NEAR(*second->value(), 1.0, 1e-12);
}

TEST_F(CmWatchListOverviewTest, AFollowedListReplacesTheOneBeforeAndAFailedRequestShowsNothing)
{
    live.add(pricesOf({{u"WLC"_qs, 12'000}, {u"WLD"_qs, 8'000}}));
    auto card = notifier();
    card->goLive({u"WLC"_qs});
    test::drainEvents();
    EXPECT_NEAR(*card->value(), 0.2, 1e-12);
    card->goLive({u"WLD"_qs});
    test::drainEvents();
    EXPECT_NEAR(*card->value(), -0.2, 1e-12);
    live.add(pricesOf({{u"WLC"_qs, 15'000}, {u"WLD"_qs, 9'000}}));
    // WLC at 15'000 would be up 50%. Only WLD counts now, and 9'000 against 10 is down 10%.
    EXPECT_NEAR(*card->value(), -0.1, 1e-12) << "the first list is still followed";

    failing = true;
    auto unknown = notifier();
    // A symbol not asked for before, so the request really goes out and fails.
    unknown->goLive({u"WLE"_qs});
    test::drainEvents();
    EXPECT_FALSE(unknown->value());
    // The failure is not kept: the next card asks again.
    failing = false;
    auto again = notifier();
    again->goLive({u"WLE"_qs});
    test::drainEvents();
    EXPECT_EQ(asked.count(QStringList{u"WLE"_qs}), 2);
}

// Takes only the direct children of the row, so widgets inside a logo are not counted. A card
// without the row gives an empty list, which also serves the case without symbols.
QList<QWidget *> logosOf(const CmWatchListOverview &card)
{
    auto *row = card.findChild<QWidget *>(u"CmWatchListSymbols"_qs);
    return row ? row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly) : QList<QWidget *>{};
}

TEST_F(CmWatchListOverviewTest, TheCardShowsTwoLogosAndACounterFromFourSymbols)
{
    struct Case
    {
        int symbols;
        int shown;
        const char *more;
    };
    // Up to three symbols each get a logo. From four on there are two logos and the counter, three
    // children in all, so 4 symbols show +2 and 10 show +8.
    const Case cases[] = {
        {0, 0, nullptr}, {1, 1, nullptr}, {3, 3, nullptr}, {4, 3, "+2"}, {10, 3, "+8"}};
    for (const Case &c : cases) {
        watch_list::WatchList list;
        for (int i = 0; i < c.symbols; ++i)
            list.stocks.append(u"S%1"_qs.arg(i));
        CmWatchListOverview card(list, {});
        EXPECT_EQ(logosOf(card).size(), c.shown) << c.symbols;
        auto *more = card.findChild<QLabel *>(u"CmWatchListMore"_qs);
        // fromUtf8 of a null pointer gives a null string, which equals the empty one used when
        // there is no counter.
        EXPECT_EQ(more ? more->text() : QString(), QString::fromUtf8(c.more)) << c.symbols;
    }
}

TEST_F(CmWatchListOverviewTest, TheCardShowsTheChangeInItsColourOnceThePricesCome)
{
    Container &registry = communityInjector();
    // The card takes its notifier from the registry, and this factory makes it one that runs on
    // the fixture's prices. It captures the fixture, so it has to be unregistered before the test
    // ends.
    registry.registerFactory<Notifier>([this] { return notifier(); });
    // Against the close of 10 these are down 1.23%, unchanged and up 5.2%.
    live.add(pricesOf({{u"WLF"_qs, 9'877}, {u"WLG"_qs, 10'000}, {u"WLH"_qs, 10'520}}));
    struct Case
    {
        const char *symbol;
        double change;
        const char *text;
        QRgb colour;
    };
    const Case cases[] = {{"WLF", -0.0123, "-1,23%", palette::community::kChangeDown},
                          {"WLG", 0.0, "0,00%", palette::community::kChangeZero},
                          {"WLH", 0.052, "5,20%", palette::community::kChangeUp}};
    for (const Case &c : cases) {
        watch_list::WatchList list;
        list.name = u"Ngân hàng"_qs;
        list.stocks = {QString::fromLatin1(c.symbol)};
        CmWatchListOverview card(list, {});
        // The closes arrive through the event loop, so the card has its figure only after this.
        test::drainEvents();
        ASSERT_TRUE(card.monthChange()) << c.symbol;
        EXPECT_NEAR(*card.monthChange(), c.change, 1e-12) << c.symbol;
        auto *change = card.findChild<FigureLabel *>(u"CmWatchListChange"_qs);
        ASSERT_NE(change, nullptr) << c.symbol;
        EXPECT_EQ(change->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(change->color(), QColor(c.colour)) << c.symbol;
    }

    // A new price changes the figure in place: nothing of the card is built again.
    watch_list::WatchList list;
    list.stocks = {u"WLF"_qs};
    CmWatchListOverview card(list, {});
    test::drainEvents();
    // The same pointers before and after show that no widget was replaced, added or removed.
    const QList<QWidget *> before = card.findChildren<QWidget *>();
    live.add(pricesOf({{u"WLF"_qs, 10'520}}));
    EXPECT_EQ(card.findChildren<QWidget *>(), before);
    auto *change = card.findChild<FigureLabel *>(u"CmWatchListChange"_qs);
    EXPECT_EQ(change->text(), u"5,20%"_qs);
    EXPECT_EQ(change->color(), QColor(palette::community::kChangeUp));
    registry.unregister<Notifier>();
}

TEST_F(CmWatchListOverviewTest, TheEditorsPreviewFollowsTheListsLiveMonthChange)
{
    Container &registry = communityInjector();
    registry.registerFactory<Notifier>([this] { return notifier(); });
    // Up 10% and down 5% average to 2.5%. With WLP at 9'000 below, it is down 10% and down 5%, so
    // -7.5%.
    live.add(pricesOf({{u"WLP"_qs, 11'000}, {u"WLQ"_qs, 9'500}}));
    watch_list::WatchList list;
    list.name = u"Ngân hàng"_qs;
    list.stocks = {u"WLP"_qs, u"WLQ"_qs};
    test::RecordingNavigation navigation;
    CmPostDataOverview preview(CmUiWatchListData{list}, {}, navigation);
    test::drainEvents();
    auto *card = preview.findChild<CmWatchListOverview *>();
    ASSERT_NE(card, nullptr);
    EXPECT_NE(preview.removeButton(), nullptr);
    // Looks the label up anew on each call and gives an empty text when there is none, so a
    // missing figure fails the comparison instead of crashing.
    const auto shown = [&] {
        auto *change = card->findChild<FigureLabel *>(u"CmWatchListChange"_qs);
        return change ? change->text() : QString();
    };
    EXPECT_EQ(shown(), u"2,50%"_qs);
    live.add(pricesOf({{u"WLP"_qs, 9'000}, {u"WLQ"_qs, 9'500}}));
    EXPECT_EQ(shown(), u"-7,50%"_qs);
    registry.unregister<Notifier>();
}

} // namespace
} // namespace tovra::community

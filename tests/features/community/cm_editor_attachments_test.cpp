// The post editor's attachments: the order picker's pages, refresh and one chosen order, the
// session card's scheduling rules, the preview of an order, and the recommendation's look by the
// live quote.

#include "core/i18n.h"
#include "core/registry/container.h"
#include "features/buysell/data/model/stock_order.h"
#include "features/buysell/domain/buy_sell_get_user_orders_use_case.h"
#include "features/buysell/kit/order_simple_card.h"
#include "features/community/community_injector.h"
#include "features/community/editor/ui/create_post/cm_ama_view_create.h"
#include "features/community/editor/ui/create_post/cm_create_post_pickers.h"
#include "features/community/editor/ui/create_post/cm_order_history_bloc.h"
#include "features/community/editor/ui/create_post/cm_transaction_history_screen.h"
#include "features/community/feed/ui/newsfeed/media/cm_order_cards.h"
#include "features/market/domain/model/stock.h"
#include "shared/layout/size_config.h"
#include "support/fake_clock.h"
#include "support/http_capture_server.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/shown_language.h"
#include "widgets/controls/tap_area.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/community_palette.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace tovra::community {
namespace {

/// The user's filled orders, `total` of them, ten a page.
class FakeOrderBook final : public buysell::BuySellRepository
{
public:
    // Without a co_return this throws at the call itself; no test here is meant to place an order.
    QCoro::Task<buysell::OrderSubmission> submitOrder(buysell::StockOrder, QString) override
    {
        throw std::logic_error("no orders placed here");
    }
    // Answers like a server that counts pages from 1. The arguments are recorded before a failure
    // is thrown, so a failed request shows in pages too.
    QCoro::Task<buysell::UserOrdersResponse>
    getUserOrders(std::optional<buysell::OrderStatus> status, int page,
                  buysell::UserOrdersFilter filter) override
    {
        pages.append(page);
        lastStatus = status;
        lastFilter = filter;
        if (failing)
            throw std::runtime_error("Máy chủ đang bận");
        buysell::UserOrdersResponse answer{.total = total};
        // With 23 orders, page 1 covers the indexes 0 to 9 and page 3 only 20 to 22. A total of 0,
        // or a page past the end, gives an empty list.
        for (int i = (page - 1) * 10; i < std::min(page * 10, total); ++i) {
            buysell::Order order;
            order.id = u"order-%1"_qs.arg(i + 1);
            order.stockSymbol = u"FPT"_qs;
            order.quotedPrice = 98'500;
            order.quantity = 100;
            order.status = buysell::OrderStatus::Filled;
            order.createdAt = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
            answer.items.append(order);
        }
        co_return answer;
    }
    QCoro::Task<buysell::Order> getOrderDetail(QString) override
    {
        throw std::logic_error("no details here");
    }
    QCoro::Task<> cancelUserOrders(QString) override { co_return; }

    // Two full pages and a short one of three.
    int total = 23;
    bool failing = false;
    QList<int> pages;
    std::optional<buysell::OrderStatus> lastStatus;
    buysell::UserOrdersFilter lastFilter;
};

// Gives the tests a bloc over the order book, either made directly or through the injector, from
// which the picker screen gets its own.
class CmOrderHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadTranslations(u"vi"_qs));
        SizeConfig::init(QSizeF(400, 700));
        // The factory refers to the fixture, so TearDown has to unregister it before the fixture
        // is gone.
        communityInjector().registerFactory<OrderHistoryBloc>([this] { return bloc(); });
    }
    void TearDown() override { communityInjector().unregister<OrderHistoryBloc>(); }
    // Each call makes a new bloc, but all of them share the book and the recorder, so pages and
    // dialogs add up over a whole test.
    std::unique_ptr<OrderHistoryBloc> bloc()
    {
        return std::make_unique<OrderHistoryBloc>(
            std::make_shared<buysell::BuySellGetUserOrdersUseCase>(book), navigation);
    }
    // Tells a list that was not loaded yet, -1, from one that was loaded and is empty, 0.
    static int held(const OrderHistoryBloc &bloc)
    {
        return bloc.state().data ? int(bloc.state().data->size()) : -1;
    }

    FakeOrderBook book;
    test::RecordingNavigation navigation;
};

// Loads 10, 20 and then all 23 orders, after which the footer says that there is no more. The
// refresh has to undo that: it replaces the list with page 1 instead of appending to it and makes
// the footer idle again.
TEST_F(CmOrderHistoryTest, PagesThroughTheFilledOrdersAndARefreshStartsAgain)
{
    std::unique_ptr<OrderHistoryBloc> history = bloc();
    RefreshController &controller = history->refreshController();
    history->add(OrderHistoryLoadingEvent{});
    test::drainEvents();
    EXPECT_EQ(held(*history), 10);
    EXPECT_TRUE(history->state().hasMore);
    EXPECT_EQ(book.lastStatus, buysell::OrderStatus::Filled);
    EXPECT_EQ(book.lastFilter.orderTypes, u"OrderType.LO,OrderType.MO"_qs);
    EXPECT_EQ(book.lastFilter.stockType, buysell::StockOrderType::StockNormal);

    const struct
    {
        int page;
        int held;
        bool more;
        tovra::LoadStatus footer;
    } pages[] = {{2, 20, true, tovra::LoadStatus::idle}, {3, 23, false, tovra::LoadStatus::noMore}};
    for (const auto &step : pages) {
        // Puts the footer into its loading state, as a pull would, before the event arrives; the
        // bloc then has to end that state with idle or noMore.
        controller.requestLoading();
        history->add(OrderHistoryLoadMoreEvent{step.page});
        test::drainEvents();
        EXPECT_EQ(held(*history), step.held) << step.page;
        EXPECT_EQ(history->state().hasMore, step.more) << step.page;
        EXPECT_EQ(controller.footerStatus(), step.footer) << step.page;
    }

    controller.requestRefresh();
    history->add(OrderHistoryRefreshEvent{});
    test::drainEvents();
    EXPECT_EQ(held(*history), 10);
    EXPECT_TRUE(history->state().hasMore);
    EXPECT_FALSE(controller.isRefresh());
    EXPECT_EQ(controller.footerStatus(), tovra::LoadStatus::idle) << "pulling up is offered again";
    // The refresh asks for page 1 once and does not fetch the later pages again.
    EXPECT_EQ(book.pages, (QList<int>{1, 2, 3, 1}));
}

TEST_F(CmOrderHistoryTest, AFailedPageShowsTheErrorKeepsTheListAndEndsThePull)
{
    std::unique_ptr<OrderHistoryBloc> history = bloc();
    RefreshController &controller = history->refreshController();
    history->add(OrderHistoryLoadingEvent{});
    test::drainEvents();
    // Switched on after the first page has arrived, so there is a list to keep.
    book.failing = true;
    controller.requestLoading();
    history->add(OrderHistoryLoadMoreEvent{2});
    test::drainEvents();
    // A refresh that fails must not empty the list either. Each of the two failures shows its own
    // dialog, and both pulls have to end or the controller would stay busy.
    controller.requestRefresh();
    history->add(OrderHistoryRefreshEvent{});
    test::drainEvents();
    EXPECT_EQ(held(*history), 10);
    EXPECT_TRUE(history->state().hasMore);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.isRefresh());
    ASSERT_EQ(navigation.dialogs.size(), 2u);
    EXPECT_EQ(navigation.dialogs.front().kind, test::RecordingNavigation::Dialog::Kind::exception);
}

TEST_F(CmOrderHistoryTest, ThePickerShowsOrderCardsOneChosenAndAPullDownFromPageOne)
{
    // The constructor starts the first load by itself; the test only has to let the events run.
    CmTransactionHistoryScreen picker([](const buysell::Order &) {}, navigation);
    picker.resize(400, 700);
    test::drainEvents();
    ASSERT_EQ(picker.rows().size(), 10);
    EXPECT_NE(picker.rows().first()->findChild<buysell::OrderSimpleCard *>(), nullptr);

    // Two taps in turn show that choosing one row gives up the other: after the second, row 5 is
    // selected and row 2 no longer is.
    for (const int tapped : {2, 5}) {
        picker.rows()[tapped]->tap();
        test::drainEvents();
        QList<int> chosen;
        for (int i = 0; i < picker.rows().size(); ++i)
            if (picker.rows()[i]->isSelected())
                chosen.append(i);
        EXPECT_EQ(chosen, QList<int>{tapped});
    }

    RefreshController &controller = picker.bloc().refreshController();
    // Unlike in the bloc's tests no event is added here: the picker reacts to the controller and
    // works out the page number itself.
    controller.requestLoading();
    test::drainEvents();
    EXPECT_EQ(picker.page(), 2);
    EXPECT_EQ(picker.rows().size(), 20);
    controller.requestRefresh();
    test::drainEvents();
    EXPECT_EQ(picker.page(), 1);
    EXPECT_EQ(picker.rows().size(), 10);
    // After the refresh the next pull has to ask for page 2 again, not page 3, so the picker's own
    // counter must have gone back to 1.
    controller.requestLoading();
    test::drainEvents();
    EXPECT_EQ(book.pages, (QList<int>{1, 2, 1, 2}));

    // The requests were compared before this point, because the second picker adds one more to the
    // same book.
    book.total = 0;
    CmTransactionHistoryScreen empty([](const buysell::Order &) {}, navigation);
    test::drainEvents();
    auto *text = empty.findChild<QLabel *>(u"CmTransactionEmpty"_qs);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), u"Hiện chưa có giao dịch nào"_qs);
}

TEST_F(CmOrderHistoryTest, TheEmptyPickerSpeaksTheChosenLanguage)
{
    book.total = 0;
    // The builder lets the events run before it hands the picker over, so the empty answer has
    // arrived and its text is in place when the languages are compared.
    test::expectBothLanguages({{"no trades yet", [this] {
                                    auto picker = std::make_unique<CmTransactionHistoryScreen>(
                                        [](const buysell::Order &) {}, navigation);
                                    test::drainEvents();
                                    return picker;
                                }}});
}

// Keeps one card over a stopped clock at 09:10 and a recorder that answers the date and time
// pickers. Each change the card reports is added to handed.
class CmAmaViewCreateTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(loadTranslations(u"vi"_qs)); }
    /// Picks `time` on the start or the end row; what the card holds after it.
    void pick(QCoro::Task<> (CmAmaViewCreate::*choose)(), QTime time)
    {
        // Has to be set before the card asks, since the recorder gives this answer as soon as the
        // picker would open.
        navigation.timeAnswer = time;
        test::runTask((card.*choose)());
    }
    QString lastMessage() const
    {
        return navigation.dialogs.empty() ? QString() : navigation.dialogs.back().message;
    }

    // 09:10 on the day of the session.
    test::FakeClock clock{QDateTime(QDate(2026, 5, 20), QTime(9, 10)).toMSecsSinceEpoch()};
    test::RecordingNavigation navigation;
    QList<CmUiAmaData> handed;
    // Declared last, because members are built in order and the card uses the clock, the recorder
    // and the list above.
    CmAmaViewCreate card{CmUiAmaData{}, navigation,
                         [this](const CmUiAmaData &data) { handed.append(data); }};
};

// Walks the rules in the order the card demands: a date before the start, a start before the end.
// The first two tries break that order, so they only show a message and hand nothing on.
TEST_F(CmAmaViewCreateTest, TheStartIsHalfAnHourAheadAndTheEndHalfAnHourAfterIt)
{
    test::runTask(card.chooseStart());
    EXPECT_EQ(lastMessage(), u"Vui lòng chọn Ngày diễn ra sự kiện."_qs);
    test::runTask(card.chooseEnd());
    EXPECT_EQ(lastMessage(), u"Vui lòng chọn giờ Bắt đầu trước."_qs);
    EXPECT_TRUE(handed.isEmpty());

    navigation.dateAnswer = QDate(2026, 5, 20);
    test::runTask(card.chooseDate());
    // 09:35 is 25 minutes after 09:10; on the same day a start is possible from 09:40.
    pick(&CmAmaViewCreate::chooseStart, QTime(9, 35));
    EXPECT_EQ(lastMessage(), u"Giờ Bắt đầu cần sau giờ hiện tại ít nhất 30 phút."_qs);
    EXPECT_FALSE(card.data().startTime);
    pick(&CmAmaViewCreate::chooseStart, QTime(19, 0));
    EXPECT_EQ(card.data().startTime, QDateTime(QDate(2026, 5, 20), QTime(19, 0)));

    // 29 minutes after the start is one too few, while 20:00 below is an hour after it.
    pick(&CmAmaViewCreate::chooseEnd, QTime(19, 29));
    EXPECT_EQ(lastMessage(), u"Thời gian Kết thúc cần sau thời gian Bắt đầu ít nhất 30 phút."_qs);
    EXPECT_FALSE(card.data().endTime);
    pick(&CmAmaViewCreate::chooseEnd, QTime(20, 0));
    EXPECT_EQ(card.data().endTime, QDateTime(QDate(2026, 5, 20), QTime(20, 0)));

    // A start after the chosen end is ignored without a word.
    const size_t messages = navigation.dialogs.size();
    // 20:15 lies behind the end at 20:00, so the start stays at 19:00. The number of dialogs taken
    // before shows that no message came up.
    pick(&CmAmaViewCreate::chooseStart, QTime(20, 15));
    EXPECT_EQ(card.data().startTime, QDateTime(QDate(2026, 5, 20), QTime(19, 0)));
    EXPECT_EQ(navigation.dialogs.size(), messages);

    card.topicField()->setText(u"Hỏi đáp về ngân hàng"_qs);
    // QLineEdit sends textEdited for typing only, not for setText(), so the test has to send it
    // for the card to notice the topic.
    Q_EMIT card.topicField()->textEdited(card.topicField()->text());
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_TRUE(cmUiPostDataIsValid(handed.last()));

    // Closing the day's picker without a day clears it.
    navigation.dateAnswer.reset();
    test::runTask(card.chooseDate());
    EXPECT_FALSE(card.data().date);
    // The topic and both times were given before, so the missing date alone makes the session
    // invalid again.
    EXPECT_FALSE(cmUiPostDataIsValid(handed.last()));
    EXPECT_EQ(card.dateRow()->findChild<QLabel *>()->text(), u"Chọn ngày diễn ra sự kiện"_qs);
}

// Checks where each number of the card comes from. The sell takes its sell price from the fill,
// 71500, and not from the quote, and its buy price from the summary. Its share is the order's
// value over cash and stock before it: 7000000 / (20000000 + 8000000) = 0.25.
TEST(CmTransactionOverview, TheEditorsCardReadsThePricesAndShareOfTheOrder)
{
    ASSERT_TRUE(loadTranslations(u"vi"_qs));
    SizeConfig::init(QSizeF(400, 700));
    buysell::Order sell;
    sell.orderBuySell = buysell::OrderBuySell::Sell;
    sell.stockSymbol = u"VNM"_qs;
    sell.quotedPrice = 70'000;
    sell.totalValue = 7'000'000;
    buysell::Transaction fill;
    fill.executionPrice = 71'500;
    sell.transactions = {fill};
    sell.orderSummary = buysell::OrderSummary{.buyPrice = qint64(65'000),
                                              .cashBalanceBefore = qint64(20'000'000),
                                              .stockBalanceBefore = 8'000'000.0};
    std::unique_ptr<CmTransactionOverview> card(CmTransactionOverview::createPost(sell));
    EXPECT_EQ(card->trade().side, OrderBuySell::Sell);
    EXPECT_EQ(card->trade().buyPrice, 65'000);
    EXPECT_EQ(card->trade().sellPrice, 71'500);
    ASSERT_TRUE(card->trade().share);
    EXPECT_DOUBLE_EQ(*card->trade().share, 0.25);
    EXPECT_EQ(card->findChild<QWidget *>(u"CmTradeButton"_qs), nullptr) << "no copy-trading bar";

    // Has neither fills nor a summary, so the buy price falls back to the quote. Sell price and
    // share stay unset here, where cmPostMediaOrder writes 0 for both.
    buysell::Order buy;
    buy.stockSymbol = u"VNM"_qs;
    buy.quotedPrice = 70'000;
    std::unique_ptr<CmTransactionOverview> bought(CmTransactionOverview::createPost(buy));
    EXPECT_EQ(bought->trade().buyPrice, 70'000);
    EXPECT_FALSE(bought->trade().sellPrice);
    EXPECT_FALSE(bought->trade().share);
}

TEST(CmAlertLook, TheCeilingAndFloorWinOverTheSignOfTheChange)
{
    namespace colors = palette::community;
    // The three fixed prices belong to one day: with 25000 as the unchanged price, a matched price
    // of 26750 is a change of 1750 and meets the ceiling, and 23250 is -1750 and meets the floor.
    const auto quote = [](qint64 matched, qint64 change) {
        market::Stock stock;
        stock.matchedPrice = matched;
        stock.ceiling = 26'750;
        stock.floor = 23'250;
        stock.priceChange = change;
        return stock;
    };
    struct Case
    {
        const char *what;
        std::optional<market::Stock> stock;
        const char *background;
        QRgb price;
    };
    // The first two rows also have a plus and a minus sign, so they would come out as up and down
    // if the sign were looked at before the limits.
    const Case cases[] = {
        {"ceiling", quote(26'750, 1'750), "bg_alert_card_ceil.png", colors::kAlertCeil},
        {"floor", quote(23'250, -1'750), "bg_alert_card_floor.png", colors::kAlertFloor},
        {"down", quote(24'000, -1'000), "bg_alert_card_down.png", colors::kAlertDown},
        {"up", quote(25'500, 500), "bg_alert_card_up.png", colors::kAlertUp},
        {"unchanged", quote(25'000, 0), "bg_alert_card_none.png", colors::kAlertNone},
        {"no quote", std::nullopt, "bg_alert_card_none.png", colors::kAlertNone},
    };
    for (const Case &c : cases) {
        // The lookup takes a pointer, and null means that no quote has arrived; it gives the same
        // look as an unchanged price.
        const CmAlertLook look = cmAlertLook(c.stock ? &*c.stock : nullptr);
        EXPECT_EQ(look.background, QString::fromLatin1(c.background)) << c.what;
        EXPECT_EQ(look.price, QColor(c.price)) << c.what;
    }
}

// Finds nothing for any query, which brings up the dialog's empty text, and keeps the queries in
// the order they were asked.
class RecordingGifSearch final : public CmGifSearch
{
public:
    QCoro::Task<QList<CmGifResult>> search(QString query, int) override
    {
        queries.append(query);
        co_return QList<CmGifResult>{};
    }
    QStringList queries;
};

TEST(CmGifPickerDialog, SpeaksTheChosenLanguageWhenNothingMatches)
{
    test::RecordingNavigation navigation;
    test::expectBothLanguages({{"no GIF found", [&] {
                                    // The search answers with an empty list, so once the events
                                    // have run the dialog shows its message for no results.
                                    auto dialog = std::make_unique<CmGifPickerDialog>(
                                        std::make_shared<RecordingGifSearch>(), navigation);
                                    test::drainEvents();
                                    return dialog;
                                }}});
}

// Follows the delay on a fake clock. The key at 300 ms restarts the wait, so the first text is
// never searched; the second goes out exactly 500 ms after it was set, not at 499.
TEST(CmGifPickerDialog, SearchesHalfASecondAfterTheLastKeyUnderTheServicesHint)
{
    test::FakeClock clock;
    test::RecordingNavigation navigation;
    auto search = std::make_shared<RecordingGifSearch>();
    CmGifPickerDialog dialog(search, navigation);
    EXPECT_EQ(dialog.searchField()->placeholderText(), u"Tìm kiếm GIPHY"_qs);
    EXPECT_EQ(search->queries, QStringList{QString()}); // the trending GIFs first
    dialog.searchField()->setText(u"tan"_qs);
    clock.advance(std::chrono::milliseconds(300));
    dialog.searchField()->setText(u"tang"_qs);
    clock.advance(std::chrono::milliseconds(499));
    EXPECT_EQ(search->queries.size(), 1);
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(search->queries, (QStringList{QString(), u"tang"_qs}));
}

// Sends a real request to a local server and reads the query back from the path that arrived, so
// the check covers the address as it is sent.
TEST(CmGifSearch, AsksTheServiceForGeneralAudienceGifsInEnglish)
{
    test::HttpCaptureServer service;
    // The variable is removed again before the search runs, so the service has to read it while it
    // is being built. Removing it also keeps the local address away from later tests.
    qputenv("TOVRA_GIF_SEARCH_URL", service.baseUrl().toUtf8());
    CmGifSearchImpl search;
    qunsetenv("TOVRA_GIF_SEARCH_URL");
    (void)test::runTask(search.search(u"tang"_qs, 24));
    ASSERT_EQ(service.requests.size(), 1);
    const QUrlQuery query(QUrl(QString::fromUtf8(service.requests.front().path)));
    EXPECT_EQ(query.queryItemValue(u"q"_qs), u"tang"_qs);
    EXPECT_EQ(query.queryItemValue(u"rating"_qs), u"g"_qs);
    EXPECT_EQ(query.queryItemValue(u"lang"_qs), u"en"_qs);
}

} // namespace
} // namespace tovra::community

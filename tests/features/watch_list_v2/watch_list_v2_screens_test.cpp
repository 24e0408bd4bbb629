/*
 * Shows the home's watch list block and the sheet that creates a list, and checks them through
 * their widgets and the bloc's state. Stored lists are held in memory, while the holdings, the
 * recent search and the stock groups answer with nothing, so what the block shows comes from the
 * lists a test stores. Companies are made up from the symbols asked for, apart from one symbol
 * that has none. The tests with prices send a snapshot to a `LiveStockBloc` of their own and then
 * let the event loop run. That bloc is declared before the block, so it outlives it.
 */
#include "core/i18n.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/watch_list/data/watch_list_repository.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/create_watch_list_bottom_sheet.h"
#include "features/watch_list_v2/ui/watch_list_v2_screen.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/run_task.h"
#include "support/screenshot_folder.h"
#include "support/shown_language.h"
#include "widgets/controls/popup_menu_builder.h"
#include "widgets/controls/popup_menu_route.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/controls/shadow_default_card.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace tovra::watch_list_v2 {
namespace {

using watch_list::WatchList;

// The one symbol whose company comes with warrant terms in `sources()`.
const QString kWarrant = QStringLiteral("CFPT2401");

// Creating a list is the only write that changes anything here: updates and deletions are accepted
// and dropped, and a list's detail is always empty.
class StoredLists final : public watch_list::WatchListRepository
{
public:
    QCoro::Task<QList<WatchList>> getWatchList() override
    {
        const QList<WatchList> copy = lists;
        co_return copy;
    }
    QCoro::Task<WatchList> getWatchListDetail(QString) override { co_return WatchList{}; }
    QCoro::Task<WatchList> createWatchList(WatchList list) override
    {
        // Recorded before the id is set, so `created` holds the list as the sheet sent it. The id
        // is made from the count after the append: the first is "id1".
        created.append(list);
        list.id = QStringLiteral("id") + QString::number(created.size());
        lists.append(list);
        co_return list;
    }
    QCoro::Task<> updateWatchList(WatchList) override { co_return; }
    QCoro::Task<> deleteWatchList(QString) override { co_return; }

    // Filled straight by the tests. The bloc does not learn of such a change until it reads the
    // lists again.
    QList<WatchList> lists;
    QList<WatchList> created;
};

class WatchListScreens : public ::testing::Test
{
protected:
    // The stock cards take their sizes from the layout scaling of a 375 x 812 page.
    static void SetUpTestSuite()
    {
        SizeConfig::initWindowSize(812);
        SizeConfig::init(QSizeF(375, 812));
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    }

    WatchListBlocSources sources()
    {
        return {.holdingsSymbols = []() -> QCoro::Task<QStringList> { co_return QStringList(); },
                .recentSearch = []() -> QCoro::Task<std::optional<WatchList>> {
                    co_return std::nullopt;
                },
                .saveRecentSearch = [](QStringList s) -> QCoro::Task<WatchList> {
                    co_return WatchList::fromSearch(s);
                },
                .companiesBySymbols =
                    [](QStringList symbols) -> QCoro::Task<QList<market::CompanySimple>> {
                    QList<market::CompanySimple> rows;
                    for (const QString &symbol : symbols) {
                        // "GONE" stands for a symbol without a company: it is left out of the
                        // answer, which is then shorter than the request.
                        if (symbol == "GONE")
                            continue;
                        market::CompanySimple row{.name = symbol + " corp", .symbol = symbol};
                        // Only the warrant has `cwDetail`; for other symbols it stays unset, which
                        // is how the tap test tells the two apart.
                        if (symbol == kWarrant)
                            row.cwDetail = market::CWDetail{.issuer = "SSI",
                                                            .underlyingAsset = "FPT",
                                                            .conversionRatio = "5:1"};
                        rows.append(row);
                    }
                    co_return rows;
                },
                .companiesByGroup = [](QString, int) -> QCoro::Task<QList<market::CompanySimple>> {
                    co_return QList<market::CompanySimple>{};
                }};
    }
    static void settle() { test::runTask(test::sleepFor(30)); }

    // The use cases are built from `repository`, and `bloc` from the use cases, so this order must
    // hold. On the way out `bloc` is destroyed first.
    StoredLists repository;
    watch_list::GetWatchListUseCase getUseCase{repository};
    watch_list::CreateWatchListUseCase createUseCase{repository};
    watch_list::DeleteWatchListUseCase deleteUseCase{repository};
    watch_list::UpdateWatchListUseCase updateUseCase{repository};
    test::RecordingNavigation navigation;
    WatchListBloc bloc{getUseCase,    createUseCase,
                       deleteUseCase, updateUseCase,
                       sources(),     [this]() -> NavigationServiceType & { return navigation; }};
};

TEST_F(WatchListScreens, CreateSheetCutsTheSuggestionRefusesBadNamesAndTheEleventhList)
{
    // Unset until the sheet calls `close`, so `EXPECT_FALSE(closed)` means that the sheet never
    // asked to close.
    std::optional<bool> closed;
    QString toast;
    CreateWatchListBottomSheet sheet(
        bloc, {.symbols = {"FPT"},
               .suggest = QString(35, QLatin1Char('n')),
               .close = [&closed](bool created) { closed = created; },
               .showFailure = [&toast](const QString &message) { toast = message; }});
    auto *name = sheet.findChild<QLineEdit *>(QStringLiteral("watchListName"));
    auto *create = sheet.findChild<RoundedTovraButton *>(QStringLiteral("watchListCreate"));
    ASSERT_TRUE(name && create);
    // The suggestion has 35 letters and is cut to the 30 a name may have, which the counter shows
    // as full.
    EXPECT_EQ(name->text().size(), 30);
    EXPECT_EQ(sheet.counterText(), "(30/30)");

    // The "#" makes the name invalid. The error shows as soon as the text is set, and the click on
    // create is then refused.
    name->setText(QStringLiteral("Top #1"));
    EXPECT_TRUE(sheet.showsError());
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_FALSE(closed);

    // Ten lists are as many as a user may have. They are put straight into the store, so the bloc
    // has to read them again before the sheet can count them.
    for (int i = 0; i < 10; ++i)
        repository.lists.append(WatchList{.id = QString::number(i), .name = "L"});
    bloc.add(GetWatchList{});
    settle();
    // A valid name with accented letters, digits and a space at its end: from here on only the
    // number of lists stands in the way.
    name->setText(QStringLiteral("Cổ phiếu 2026 "));
    EXPECT_FALSE(sheet.showsError());
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_FALSE(closed);
    // One more would make 11, so the message asks to drop 1.
    EXPECT_TRUE(toast.endsWith(QStringLiteral("bỏ bớt 1"))) << toast.toStdString();

    // With nine lists left, the same click on the same sheet creates the tenth.
    repository.lists.removeLast();
    bloc.add(GetWatchList{});
    settle();
    QTest::mouseClick(create, Qt::LeftButton);
    settle();
    EXPECT_EQ(closed, true);
    ASSERT_EQ(repository.created.size(), 1);
    // The space at the end is kept: the name is stored as typed.
    EXPECT_EQ(repository.created.first().name, "Cổ phiếu 2026 ");
    EXPECT_EQ(repository.created.first().stocks, QStringList{"FPT"});
}

TEST_F(WatchListScreens, HomeBlockShowsChipsAndOnlyTheCurrentListsKnownStocks)
{
    live_stock::LiveStockBloc prices;
    {
        // Without lists the block shows the quiz's invitation it is given.
        WatchListV2Screen block(bloc, prices, {.quizBanner = [] { return new QWidget; }});
        EXPECT_TRUE(block.findChild<QWidget *>(QStringLiteral("watchListQuizBanner")));
        // Stored after the block is built but before it is shown. The test adds no event of its
        // own, so the reading of the lists is left to the block.
        repository.lists = {
            WatchList{.id = "a", .name = "Ngân hàng", .stocks = {"VCB", "GONE", "TCB"}},
            WatchList{.id = "b", .name = "Công nghệ", .stocks = {"FPT"}}};
        block.show();
        settle();
        EXPECT_EQ(block.findChildren<QPushButton *>(QStringLiteral("watchListChip")).size(), 2);
        QStringList shown;
        for (const market::LiveStockCard *card : block.findChildren<market::LiveStockCard *>())
            shown.append(card->data().symbol);
        // Sorted so that the check does not hang on the order in which the cards are found. GONE
        // has no company and FPT belongs to the second list, so neither has a card.
        shown.sort();
        EXPECT_EQ(shown, (QStringList{"TCB", "VCB"}));
    }
    // Gone from the home, the block leaves the holder empty for the next one.
    settle();
    EXPECT_TRUE(bloc.state().data.isEmpty());
}

// The chips wider than the block drag sideways; a chip tapped where the edge cuts it becomes the
// current one and comes wholly into view.
TEST_F(WatchListScreens, TheChipsDragAndATappedChipStaysInView)
{
    live_stock::LiveStockBloc prices;
    // Six names of this length are wider together than the 375 wide block, which gives the strip
    // something to scroll.
    for (int i = 0; i < 6; ++i)
        repository.lists.append(WatchList{.id = QString::number(i),
                                          .name = QStringLiteral("Danh mục số %1").arg(i),
                                          .stocks = {"FPT"}});
    WatchListV2Screen block(bloc, prices, {});
    block.resize(375, 600);
    block.show();
    // The mouse events below go to the native window, so it has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&block));
    settle();
    const auto chips = block.findChildren<QPushButton *>(QStringLiteral("watchListChip"));
    ASSERT_EQ(chips.size(), 6);
    // From a chip up: the strip's content, the scroll area's viewport, then the scroll area
    // itself. With another nesting the cast gives null and the assertion below stops the test.
    auto *strip =
        qobject_cast<QScrollArea *>(chips.back()->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(strip, nullptr);
    ASSERT_GT(strip->horizontalScrollBar()->maximum(), 0);
    // Events sent to the window are passed to the widget under the point, as with a real mouse;
    // sent to a widget they would skip that choice. The block is the window here, so its
    // coordinates serve for both.
    QWindow *window = block.windowHandle();
    const QPoint row = strip->mapTo(&block, strip->rect().center());
    // The press lands 150 right of the strip's centre. Each step moves 60 to the left, from 90 at
    // the first to -450 at the tenth, so the drag covers 600 in all.
    QTest::mousePress(window, Qt::LeftButton, {}, row + QPoint(150, 0));
    for (int step = 1; step <= 10; ++step) {
        // A short wait lets the event loop run between moves, so the drag is spread over time and
        // does not come as one jump.
        QTest::qWait(16);
        QTest::mouseMove(window, row + QPoint(150 - 60 * step, 0));
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, row - QPoint(450, 0));
    // Waits past the double-click interval, so that the click further down cannot be paired with
    // this press.
    QTest::qWait(QApplication::doubleClickInterval() + 10);
    EXPECT_EQ(strip->horizontalScrollBar()->value(), strip->horizontalScrollBar()->maximum());
    ASSERT_NE(bloc.state().currentWatchListId, QStringLiteral("5")) << "the drag tapped a chip";

    // Back at the start, the chip cut by the edge is tapped where it shows.
    strip->horizontalScrollBar()->setValue(0);
    QPushButton *cut = nullptr;
    int index = 0;
    for (; index < chips.size(); ++index) {
        const QRect at(chips[index]->mapTo(strip->viewport(), QPoint()), chips[index]->size());
        // `right()` is the last pixel inside the rectangle. In a viewport 375 wide, a chip at 300
        // that is 75 wide ends at 374 and is whole; one pixel wider it ends at 375 and is cut.
        if (at.right() >= strip->viewport()->width() && at.left() < strip->viewport()->width()) {
            cut = chips[index];
            break;
        }
    }
    ASSERT_NE(cut, nullptr);
    // Four pixels in from the chip's left edge, because its middle may lie beyond the edge of the
    // strip.
    const QPoint shownPart = cut->mapTo(&block, QPoint(4, cut->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, shownPart);
    settle();
    // The lists have the ids 0 to 5 in the order of their chips, so the chip's index is also its
    // list's id.
    EXPECT_EQ(bloc.state().currentWatchListId, QString::number(index));
    // Looked up again, because a change of the current list may have replaced the chips and the
    // earlier pointers must not be relied on.
    const auto now = block.findChildren<QPushButton *>(QStringLiteral("watchListChip"));
    ASSERT_EQ(now.size(), 6);
    const QRect shown = QRect(now[index]->mapTo(strip->viewport(), QPoint()), now[index]->size());
    EXPECT_TRUE(strip->viewport()->rect().contains(shown))
        << "the tapped chip stays cut: at " << shown.x() << ".." << shown.right() << " of "
        << strip->viewport()->width();
}

// Hidden under another page, the rows follow no price; shown again they take the latest at once.
TEST_F(WatchListScreens, HiddenRowsFollowNoPriceAndCatchUpWithoutACountUp)
{
    // A snapshot with VCB alone. Rows show prices in thousands with two decimals and a comma, so
    // 90'100 reads "90,10".
    const auto quote = [](qint64 price) {
        market::Stock stock;
        stock.symbol = QStringLiteral("VCB");
        stock.matchedPrice = price;
        return std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
            {stock.symbol}, {std::make_shared<const market::Stock>(stock)}));
    };
    live_stock::LiveStockBloc prices;
    WatchListV2Screen block(bloc, prices, {});
    repository.lists = {WatchList{.id = "a", .name = "Ngân hàng", .stocks = {"VCB"}}};
    block.resize(375, 400);
    block.show();
    settle();
    prices.add(live_stock::UpdateLiveStockEvent{quote(90'100)});
    settle();
    auto *card = block.findChild<market::LiveStockCard *>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->priceText(), QStringLiteral("90,10"));

    // The card is kept across hiding and showing: the checks below read the same widget, not a new
    // one.
    block.hide();
    prices.add(live_stock::UpdateLiveStockEvent{quote(91'200)});
    settle();
    EXPECT_EQ(card->priceText(), QStringLiteral("90,10")) << "a hidden row follows no price";
    block.show();
    // Checked without settling after `show()`: the row has to take the latest price while it is
    // being shown, not on a later turn of the event loop.
    EXPECT_EQ(card->priceText(), QStringLiteral("91,20"));
    EXPECT_FALSE(card->isAnimating()) << "what moved unseen shows at once";
}

// A row shown before its first quote ("--") shows that quote's price as it is: there is no
// previous price to count up from.
TEST_F(WatchListScreens, TheFirstPriceOfARowShowsWithoutACountUp)
{
    live_stock::LiveStockBloc prices;
    WatchListV2Screen block(bloc, prices, {});
    repository.lists = {WatchList{.id = "a", .name = "Ngân hàng", .stocks = {"VCB"}}};
    block.resize(375, 400);
    block.show();
    settle();
    auto *card = block.findChild<market::LiveStockCard *>();
    ASSERT_TRUE(card);
    // The row exists as soon as its company is known, but has no quote until a snapshot arrives.
    // Without this check the price below might not be the first.
    ASSERT_FALSE(card->data().stock.has_value());
    market::Stock stock;
    stock.symbol = QStringLiteral("VCB");
    stock.matchedPrice = 90'100;
    prices.add(live_stock::UpdateLiveStockEvent{
        std::make_shared<const market::LivePriceMap>(market::LivePriceMap::fromSnapshot(
            {stock.symbol}, {std::make_shared<const market::Stock>(stock)}))});
    settle();
    EXPECT_EQ(card->priceText(), QStringLiteral("90,10"));
    EXPECT_FALSE(card->isAnimating()) << "the first price counts up from zero";
}

TEST_F(WatchListScreens, AListWithoutCompaniesShowsTheRowPlaceholdersAsTallAsTheirRows)
{
    live_stock::LiveStockBloc prices;
    // The only symbol has no company, so no row can take the place of the placeholders.
    repository.lists = {WatchList{.id = "a", .name = "Ngân hàng", .stocks = {"GONE"}}};
    WatchListV2Screen block(bloc, prices, {});
    block.resize(375, 812);
    block.show();
    settle();
    // Given the height it asks for, the block neither stretches nor squeezes the placeholders, so
    // their height can be compared with their own size hint.
    block.resize(375, block.sizeHint().height());
    settle();
    auto *skeleton = block.findChild<market::StockListSkeleton *>();
    ASSERT_TRUE(skeleton && skeleton->isVisible());
    const auto rows = skeleton->findChildren<market::LiveStockCardSkeleton *>();
    // Five placeholders stand there although the list holds one symbol: their number does not
    // follow the list.
    ASSERT_EQ(rows.size(), 5);
    for (const market::LiveStockCardSkeleton *row : rows)
        EXPECT_TRUE(row->findChild<ShadowDefaultCard *>()) << "each placeholder row is a card";
    EXPECT_EQ(skeleton->height(), skeleton->sizeHint().height());
    EXPECT_TRUE(block.findChildren<market::LiveStockCard *>().isEmpty());
    // The picture is for looking at; the result of saving it is not checked, so a failed save does
    // not fail the test.
    block.grab().save(test::screenshotFolder() + QStringLiteral("/watch_list_block_loading.png"));
}

TEST_F(WatchListScreens, TheQuizListOffersItsResultAgainAndOtherListsDoNot)
{
    ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    live_stock::LiveStockBloc prices;
    std::optional<watch_list::QuizResult> opened;
    WatchListV2Screen block(
        bloc, prices,
        {.openQuizResult = [&opened](const watch_list::QuizResult &result) { opened = result; }});
    watch_list::QuizResult result;
    result.riskAppetite = QStringLiteral("aggressive");
    // The quiz list comes first and so is the current one when the block opens. It has both the
    // quiz's id and a stored result.
    repository.lists = {WatchList{.id = QLatin1String(WatchList::kQuizId),
                                  .name = "Gợi ý",
                                  .stocks = {"FPT"},
                                  .quizResult = result},
                        WatchList{.id = "b", .name = "Công nghệ", .stocks = {"FPT"}}};
    block.show();
    settle();
    auto *again = block.findChild<RoundedTovraButton *>(QStringLiteral("watchListQuizResultAgain"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->args().title, QStringLiteral("Xem lại kết quả khảo sát"));
    QTest::mouseClick(again, Qt::LeftButton);
    ASSERT_TRUE(opened.has_value());
    // The callback gets the result stored with the list, not an empty one.
    EXPECT_EQ(opened->riskAppetite, QStringLiteral("aggressive"));

    const QList<QPushButton *> chips =
        block.findChildren<QPushButton *>(QStringLiteral("watchListChip"));
    ASSERT_EQ(chips.size(), 2);
    // The second chip is the ordinary list, which has no quiz result.
    chips.at(1)->click();
    settle();
    // `findChild` finds hidden widgets too, so null means that the button is gone and not merely
    // out of sight.
    EXPECT_EQ(block.findChild<RoundedTovraButton *>(QStringLiteral("watchListQuizResultAgain")),
              nullptr);
}

TEST_F(WatchListScreens, TappedWarrantOpensWithItsTermsAndAStockWithout)
{
    live_stock::LiveStockBloc prices;
    // Keyed by symbol, so the order in which the cards are clicked does not matter.
    QHash<QString, std::optional<market::CWDetail>> opened;
    WatchListV2Screen block(
        bloc, prices,
        {.openStock = [&](const QString &symbol, const std::optional<market::CWDetail> &terms) {
            opened.insert(symbol, terms);
        }});
    repository.lists = {WatchList{.id = "a", .name = "Theo dõi", .stocks = {"FPT", kWarrant}}};
    block.show();
    settle();
    for (market::LiveStockCard *card : block.findChildren<market::LiveStockCard *>())
        card->click();
    // Has to come before the checks below: `value()` gives an empty optional for a missing key, so
    // the FPT check would pass even if its card had never called back.
    ASSERT_EQ(opened.size(), 2);
    ASSERT_TRUE(opened.value(kWarrant).has_value());
    EXPECT_EQ(opened.value(kWarrant)->underlyingAsset, "FPT");
    EXPECT_FALSE(opened.value(QStringLiteral("FPT")).has_value());
}

TEST_F(WatchListScreens, PlusChipOpensThePopupWhoseEntriesCloseItFirst)
{
    live_stock::LiveStockBloc prices;
    QWidget window;
    window.resize(375, 812);
    int created = 0;
    int quizzes = 0;
    // The window owns the block and deletes it. The window is declared after `prices`, so the
    // block is gone before the prices are.
    auto *block = new WatchListV2Screen(
        bloc, prices,
        {.createWatchList = [&created] { ++created; }, .openQuiz = [&quizzes] { ++quizzes; }},
        &window);
    block->setGeometry(window.rect());
    window.show();
    settle();
    auto *popup = block->findChild<PopupMenuBuilder *>();
    ASSERT_NE(popup, nullptr);
    // The popup hangs from the plus chip, which has an icon and no text.
    auto *plus = qobject_cast<QPushButton *>(popup->anchor());
    ASSERT_NE(plus, nullptr);
    EXPECT_TRUE(plus->text().isEmpty());
    EXPECT_FALSE(plus->icon().isNull());

    for (const char *entryName : {"watchListAddEntry", "watchListSuggestEntry"}) {
        // The anchor is asked for on each round, so the click goes to the chip the popup has at
        // that moment.
        qobject_cast<QPushButton *>(popup->anchor())->click();
        ASSERT_NE(popup->route(), nullptr);
        auto *entry = popup->route()->findChild<QPushButton *>(QLatin1String(entryName));
        ASSERT_NE(entry, nullptr) << entryName;
        const bool suggestion = QLatin1String(entryName) == QLatin1String("watchListSuggestEntry");
        // The "new" badge belongs to the suggestion entry alone; the add entry must not have it.
        EXPECT_EQ(entry->findChild<QLabel *>(QStringLiteral("watchListNewBadge")) != nullptr,
                  suggestion);
        entry->click();
        // Waits until the popup has gone, as the next round has to open one of its own.
        EXPECT_TRUE(QTest::qWaitFor([popup] { return popup->route() == nullptr; }));
    }
    // One click on each entry, so each callback ran once and neither entry set off the other's.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(quizzes, 1);
}

TEST_F(WatchListScreens, TheCreateSheetSpeaksTheChosenLanguage)
{
    test::expectBothLanguages({
        {"create",
         [this] {
             // Handed over as a function that builds the sheet, so that it can be made after a
             // language is chosen. The callbacks do nothing, as the sheet is only looked at here.
             return std::make_unique<CreateWatchListBottomSheet>(
                 bloc, CreateWatchListBottomSheet::Args{.symbols = {"FPT"},
                                                        .suggest = QStringLiteral("Tech"),
                                                        .close = [](bool) {},
                                                        .showFailure = [](const QString &) {}});
         }},
    });
}

} // namespace
} // namespace tovra::watch_list_v2

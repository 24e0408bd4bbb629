/*
 * Builds the detail, edit and add screens and the update sheet of the watch list from real
 * notifiers and use cases, and records what would leave the feature. A saved change goes from a
 * screen through its notifier and UpdateWatchListUseCase into OneList, where written shows what
 * was stored. Snack bars, pops and requested screens end up in the recording navigation and
 * navigator. The screens get their member list from the factory memberList() and refer to members
 * of the fixture, so they must not outlive it.
 */
#include "core/i18n.h"
#include "core/rx/subject.h"
#include "features/watch_list/data/watch_list_repository.h"
#include "features/watch_list/domain/watch_list_use_cases.h"
#include "features/watch_list/navigation/watch_list_navigator.h"
#include "features/watch_list/ui/add/watch_list_add_stock_change_notifier.h"
#include "features/watch_list/ui/add/watch_list_add_stocks_screen.h"
#include "features/watch_list/ui/detail/watch_list_detail_change_notifier.h"
#include "features/watch_list/ui/detail/watch_list_detail_screen.h"
#include "features/watch_list/ui/edit/watch_list_edit_change_notifier.h"
#include "features/watch_list/ui/edit/watch_list_edit_screen.h"
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"
#include "features/watch_list/ui/sheet/update_watch_list_bottom_sheet.h"
#include "features/watch_list/ui/widgets/emoji_picker.h"
#include "recorded_stock_list.h"
#include "shared/layout/size_config.h"
#include "support/recording_navigation.h"
#include "support/shown_language.h"
#include "widgets/controls/rounded_tovra_button.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tovra::watch_list {
namespace {

// Holds a single list and answers with it whatever id is asked for. An update replaces it, while
// creating and deleting leave it as it is.
class OneList final : public WatchListRepository
{
public:
    QCoro::Task<QList<WatchList>> getWatchList() override { co_return QList<WatchList>{list}; }
    QCoro::Task<WatchList> getWatchListDetail(QString) override
    {
        const WatchList copy = list;
        co_return copy;
    }
    QCoro::Task<WatchList> createWatchList(WatchList created) override { co_return created; }
    QCoro::Task<> updateWatchList(WatchList updated) override
    {
        // Keeps each write and not just the latest, so a test can tell one save from two, and no
        // save from one that changes nothing.
        written.append(updated);
        list = updated;
        co_return;
    }
    QCoro::Task<> deleteWatchList(QString) override { co_return; }

    WatchList list;
    QList<WatchList> written;
};

// Notes each request as a word and an id or symbol, such as "add e", instead of opening a screen.
class RecordedNavigator final : public WatchListNavigator
{
public:
    void toAddStock(const WatchList &list) override { calls.append("add " + list.id); }
    void toEdit(const WatchList &list) override { calls.append("edit " + list.id); }
    void toStockDetail(const QString &symbol, const std::optional<market::CWDetail> &) override
    {
        calls.append("stock " + symbol);
    }
    QStringList calls;
};

class FirstGenerationScreens : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        SizeConfig::initWindowSize(812);
        SizeConfig::init(QSizeF(375, 812));
        ASSERT_TRUE(loadTranslations(QStringLiteral("vi")));
    }

    // Gives the screens the means to make their own member list. The lambda captures the fixture,
    // so requests and prices go through its members; the new screen is handed over as a raw
    // pointer for the caller to own.
    WatchListScreenFactory memberList()
    {
        return [this](const WatchList &list, WatchListScreen::Args args) {
            // Copied out first because args is moved in the same call that builds the notifier.
            // The order in which arguments are evaluated is not fixed, so reading args.mode there
            // could come after the move.
            const market::WatchStockMode mode = args.mode;
            return new WatchListScreen(std::make_unique<WatchListChangeNotifier>(
                                           std::make_unique<fixture::RecordedStockList>(calls),
                                           prices.stream(), list, mode),
                                       std::move(args));
        };
    }
    std::unique_ptr<WatchListDetailScreen> detail(WatchListDetailScreen::Args args)
    {
        // Takes the list out of args before the next statement moves args into the screen.
        auto notifier = std::make_unique<WatchListDetailChangeNotifier>(getDetail, args.watchList);
        auto screen = std::make_unique<WatchListDetailScreen>(
            std::move(args), WatchListDetailScreen::Services{std::move(notifier), navigator,
                                                             navigation, memberList()});
        screen->show();
        settle();
        return screen;
    }
    // Gives null when no child has both the type and the name.
    template<class T> static T *child(const QWidget &screen, const char *name)
    {
        return screen.findChild<T *>(QLatin1String(name));
    }
    static void click(QWidget *widget)
    {
        // A failed assertion returns from click() alone; the calling test records the failure and
        // goes on.
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        settle(5);
    }
    static void settle(int ms = 20) { test::runTask(test::sleepFor(ms)); }

    QStringList calls;
    rx::BehaviorSubject<market::LivePrices> prices{market::LivePrices{}};
    // Stands before the two use cases, which are built from it in the order of declaration.
    OneList repository;
    GetWatchListDetailUseCase getDetail{repository};
    UpdateWatchListUseCase update{repository};
    RecordedNavigator navigator;
    test::RecordingNavigation navigation;
};

TEST_F(FirstGenerationScreens, DetailIsReadOnlyForAQuizListAndEditableOtherwise)
{
    const WatchList quiz = WatchList::fromQuizResult(QuizResult{});
    auto readOnly = detail({.watchList = quiz});
    // isVisibleTo() tells whether the button would show if the screen did, so the result does not
    // depend on the state of the window.
    EXPECT_FALSE(
        child<RoundedTovraButton>(*readOnly, "watchListEditAction")->isVisibleTo(readOnly.get()));
    EXPECT_FALSE(
        child<RoundedTovraButton>(*readOnly, "watchListBottomAction")->isVisibleTo(readOnly.get()));

    // A list without symbols has nothing to edit, so only the bottom action is offered.
    auto empty = detail({.watchList = WatchList{.id = "e", .name = "E"}, .openAddStock = true});
    EXPECT_FALSE(
        child<RoundedTovraButton>(*empty, "watchListEditAction")->isVisibleTo(empty.get()));
    EXPECT_TRUE(
        child<RoundedTovraButton>(*empty, "watchListBottomAction")->isVisibleTo(empty.get()));
    // openAddStock takes effect only after kOpenAddStockMs. detail() has waited for about 20 ms,
    // so nothing has been requested yet; the wait below goes 20 ms past the delay and finds one
    // request.
    EXPECT_TRUE(navigator.calls.isEmpty());
    settle(WatchListDetailScreen::kOpenAddStockMs + 20);
    EXPECT_EQ(navigator.calls, QStringList{"add e"});
}

TEST_F(FirstGenerationScreens, DetailCopiesAnotherUsersListAndThenReturnsToTheTabs)
{
    int copies = 0;
    // With onCopy set the list counts as another user's, so the edit action is hidden although the
    // list has a symbol.
    auto screen = detail({.watchList = WatchList{.id = "o", .name = "O", .stocks = {"FPT"}},
                          .onCopy = [&copies] { ++copies; }});
    auto *bottom = child<RoundedTovraButton>(*screen, "watchListBottomAction");
    EXPECT_FALSE(
        child<RoundedTovraButton>(*screen, "watchListEditAction")->isVisibleTo(screen.get()));
    click(bottom);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(navigation.snackBars.contains("Sao chép thành công"));
    // One button has two roles. The first tap copies and changes its title; the next one leaves
    // the screen without copying again, so copies stays at 1.
    EXPECT_EQ(bottom->args().title, "Quay về Cộng đồng");
    click(bottom);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(navigation.calls.contains("popToPath main_tab_bar"))
        << navigation.calls.join('\n').toStdString();
}

TEST_F(FirstGenerationScreens, EditSelectsAllDeletesAfterConfirmingAndWritesOnDone)
{
    // Must be set before the screen is built, because the notifier starts from this list and the
    // detail use case reads it too.
    repository.list = WatchList{.id = "w", .name = "W", .stocks = {"A", "B", "C"}};
    WatchListEditScreen screen({std::make_unique<WatchListEditChangeNotifier>(
                                    update, getDetail, repository.list, navigation),
                                navigator, navigation, memberList()});
    screen.show();
    settle();
    auto *selectAll = child<QPushButton>(screen, "watchListSelectAll");
    auto *remove = child<QToolButton>(screen, "watchListEditDelete");

    // Nothing is selected yet, so this tap leads only to a message that asks for a choice.
    click(remove);
    EXPECT_TRUE(navigation.snackBars.contains("Vui lòng chọn mã cần xóa"));

    click(selectAll);
    EXPECT_TRUE(screen.isAllSelected());
    // Sets how the recording navigation answers a confirmation, so it has to be in place before
    // the tap that asks for one.
    navigation.confirmAnswer = false;
    click(remove);
    settle();
    EXPECT_EQ(screen.notifier().symbols().size(), 3) << "cancelled: nothing changes";

    // The cancelled deletion has kept A, B and C selected, which is why this tap clears them.
    click(selectAll); // all selected: it empties the selection
    EXPECT_TRUE(screen.selection().isEmpty());
    screen.members()->tapRow("B");
    navigation.confirmAnswer = true;
    click(remove);
    settle();
    EXPECT_EQ(screen.notifier().symbols(), (QStringList{"A", "C"}));
    EXPECT_TRUE(repository.written.isEmpty()) << "written only by Xong";

    click(selectAll);
    // After the deletion, all means the two symbols left; B must not remain in the selection.
    EXPECT_EQ(screen.selection(), (QStringList{"A", "C"}));
    EXPECT_TRUE(screen.isAllSelected());
    click(selectAll);

    click(child<QPushButton>(screen, "watchListEditDone"));
    settle();
    // The deletion changed only the notifier's symbols, and the Done button stores the result in a
    // single write.
    ASSERT_EQ(repository.written.size(), 1);
    EXPECT_EQ(repository.written.first().stocks, (QStringList{"A", "C"}));
    EXPECT_TRUE(navigation.snackBars.contains("Thao tác thành công"));
}

TEST_F(FirstGenerationScreens, UpdateSheetReportsTheChosenEmojiWithTheName)
{
    repository.list = WatchList{.id = "w", .name = "W", .stocks = {"A", "B", "C"}};
    std::optional<std::pair<QString, QString>> reported;
    UpdateWatchListBottomSheet sheet(
        repository.list, {.close = {}, .onUpdate = [&](const QString &icon, const QString &name) {
                              reported = {icon, name};
                          }});
    sheet.show();
    EXPECT_FALSE(sheet.isPickerShown());
    click(sheet.iconBox());
    ASSERT_TRUE(sheet.isPickerShown());
    auto cells = sheet.picker()->findChildren<QToolButton *>(QStringLiteral("emojiCell"));
    ASSERT_FALSE(cells.isEmpty());
    // Read before the tap, because choosing an emoji closes the picker and the check should not
    // depend on the cell still being there.
    const QString chosen = cells.at(3)->text();
    click(cells.at(3));
    EXPECT_FALSE(sheet.isPickerShown());
    click(child<RoundedTovraButton>(sheet, "watchListUpdate"));
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->first, chosen);
    // The name was never edited, so the sheet reports the one the list came with.
    EXPECT_EQ(reported->second, "W");
}

TEST_F(FirstGenerationScreens, AddRefusesMoreThanTwentyAndAppendsInChosenOrder)
{
    // Eighteen symbols and three choices make 21, one over the limit of 20. Without Y there are
    // exactly 20, which is still allowed.
    QStringList eighteen;
    for (int i = 0; i < 18; ++i)
        eighteen.append(QStringLiteral("S%1").arg(i));
    repository.list = WatchList{.id = "w", .name = "W", .stocks = eighteen};
    WatchListAddStocksScreen screen(
        {std::make_unique<WatchListAddStockChangeNotifier>(update, repository.list, navigation),
         navigation, memberList()});
    screen.show();
    settle();
    for (const char *symbol : {"X", "Y", "Z"})
        screen.members()->tapRow(symbol);
    settle(5);
    EXPECT_EQ(screen.chooseText(), "Chọn 3 mã");
    click(child<RoundedTovraButton>(screen, "watchListChoose"));
    EXPECT_TRUE(navigation.snackBars.contains("Bạn chỉ có thể thêm tối đa 20 mã"));
    // The whole choice is refused; the two symbols that would still fit are not stored on their
    // own.
    EXPECT_TRUE(repository.written.isEmpty());

    screen.notifier().removeSymbol("Y");
    settle(5);
    click(child<RoundedTovraButton>(screen, "watchListChoose"));
    settle();
    ASSERT_EQ(repository.written.size(), 1);
    // The newest choice comes first, so tapping X, Y and Z gives Z, Y, X. With Y removed, Z and X
    // follow the eighteen listed symbols, whose own order is unchanged.
    EXPECT_EQ(repository.written.first().stocks, eighteen + QStringList({"Z", "X"}));
}

TEST_F(FirstGenerationScreens, TheQuizListSpeaksTheChosenLanguage)
{
    // The factory goes through detail(), which shows the screen and lets it settle, so texts
    // filled in shortly after opening are covered too.
    test::expectBothLanguages({
        {"quiz list",
         [this]() -> std::unique_ptr<QWidget> {
             return detail({.watchList = WatchList::fromQuizResult(QuizResult{})});
         }},
    });
}

} // namespace
} // namespace tovra::watch_list

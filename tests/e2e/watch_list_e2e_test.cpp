// Watch lists kept as documents of the sandbox: written through the app-wide holder, still there
// after the application starts again.
#include "core/registry/container.h"
#include "e2e_pages.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/watch_list/ui/add/watch_list_add_stocks_screen.h"
#include "features/watch_list/ui/edit/watch_list_edit_screen.h"
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"
#include "features/watch_list_v2/domain/watch_list_rules.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_detail.h"
#include "features/watch_list_v2/ui/watch_list_item_row.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"

#include <QApplication>

namespace tovra::test {
namespace {

using watch_list::WatchList;
using watch_list_v2::WatchListBloc;

const QString kWatchListDemo = QStringLiteral("demo@tovra.vn");

class WatchListE2E : public PagesE2E
{
protected:
    static WatchListBloc &bloc()
    {
        return watch_list_v2::watchListV2Injector().get<WatchListBloc>();
    }

    /// The demo user's seeded lists (fixtures/documents.json).
    static bool seeded(const WatchList &list)
    {
        return list.id == QLatin1String("demo-watch-banks") ||
               list.id == QLatin1String("demo-watch-growth");
    }
    static QStringList seededSymbols() { return {"VCB", "TCB", "MBB", "ACB", "MWG", "PNJ", "FRT"}; }

    /// The stored lists the test made that the holder shows, once `done` holds for them.
    static QList<WatchList> storedWhen(const std::function<bool(const QList<WatchList> &)> &done)
    {
        QList<WatchList> lists;
        const bool reached = pagesWaitFor([&] {
            lists.clear();
            for (const WatchList &list : bloc().state().data)
                if (!list.isPseudo() && !seeded(list))
                    lists.append(list);
            return done(lists);
        });
        EXPECT_TRUE(reached);
        return lists;
    }

    static void load()
    {
        bloc().add(watch_list_v2::RefreshState{});
        bloc().add(watch_list_v2::GetPortfolio{});
    }
};

TEST_F(WatchListE2E, ListsAreCreatedEditedReorderedDeletedAndSurviveARestart)
{
    launch(kWatchListDemo);
    load();
    WatchList fresh;
    fresh.name = QStringLiteral("Ngân hàng");
    fresh.stocks = {"VCB", "TCB"};
    bloc().add(watch_list_v2::CreateWatchList{fresh});
    WatchList second =
        fresh.copyWith({.name = QStringLiteral("Công nghệ"), .symbols = QStringList{"FPT"}});
    bloc().add(watch_list_v2::CreateWatchList{second});
    QList<WatchList> lists = storedWhen([](const auto &l) { return l.size() == 2; });
    ASSERT_EQ(lists.size(), 2);
    const auto bank = std::find_if(lists.cbegin(), lists.cend(),
                                   [](const WatchList &l) { return l.name == "Ngân hàng"; });
    ASSERT_NE(bank, lists.cend());
    const QString bankId = bank->id;
    ASSERT_FALSE(bankId.isEmpty());

    // Rename and add two stocks, then remove one and move the first to the end.
    WatchList edited = bank->copyWith({.name = QStringLiteral("Ngân hàng lớn"),
                                       .symbols = QStringList{"VCB", "TCB", "MBB", "ACB"}});
    bloc().add(watch_list_v2::UpdateWatchList{edited});
    // Two writes in flight go on their own connections and may land in either order: the
    // second waits for the first, as a user's next edit does.
    storedWhen([&](const auto &l) {
        return std::any_of(l.cbegin(), l.cend(),
                           [&](const WatchList &list) { return list.stocks == edited.stocks; });
    });
    QStringList symbols = edited.stocks;
    symbols.removeAll("MBB");
    symbols = watch_list_v2::moveMember(symbols, 0, int(symbols.size()));
    bloc().add(watch_list_v2::UpdateWatchList{edited.copyWith({.symbols = symbols})});
    lists = storedWhen([&](const auto &l) {
        return std::any_of(l.cbegin(), l.cend(), [&](const WatchList &list) {
            return list.id == bankId && list.stocks == QStringList{"TCB", "ACB", "VCB"};
        });
    });
    EXPECT_EQ(bloc().watchListCount(), 2 + 2);

    // Delete the other list.
    const auto tech = std::find_if(lists.cbegin(), lists.cend(),
                                   [&](const WatchList &l) { return l.id != bankId; });
    ASSERT_NE(tech, lists.cend());
    bloc().add(watch_list_v2::DeleteWatchList{{tech->id}});
    storedWhen([](const auto &l) { return l.size() == 1; });

    // Start the application again over the same sandbox data.
    m_app.reset();
    shutDownApp();
    launch(kWatchListDemo);
    load();
    lists = storedWhen([](const auto &l) { return l.size() == 1; });
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.first().id, bankId);
    EXPECT_EQ(lists.first().name, "Ngân hàng lớn");
    EXPECT_EQ(lists.first().stocks, (QStringList{"TCB", "ACB", "VCB"}));
    // The holdings list leads and is the one selected.
    EXPECT_EQ(bloc().state().currentWatchListId, QLatin1String(WatchList::kPorfolioId));
    QStringList followed = bloc().followedSymbols();
    QStringList expected = seededSymbols() + QStringList{"TCB", "ACB", "VCB"};
    followed.sort();
    expected.sort();
    EXPECT_EQ(followed, expected);

    // Logging out leaves nothing of this user's lists to the next one.
    ASSERT_TRUE(runTask(locator().get<AppChangeNotifier>().logout()));
    EXPECT_TRUE(bloc().state().data.isEmpty());
    EXPECT_EQ(bloc().watchListCount(), 0);
    EXPECT_TRUE(bloc().followedSymbols().isEmpty());
    // The login page's start-up message reaches the application state before teardown.
    ASSERT_TRUE(pagesWaitFor(
        [&] { return topPageIs("tovra::authentication::LoginScreen") && topPage()->isVisible(); }));
    drainEvents();
}

TEST_F(WatchListE2E, TheHoldingsListLeadsWithWhatTheUserOwns)
{
    launch(kWatchListDemo);
    load();
    QStringList held;
    const bool shown = pagesWaitFor([&] {
        const QList<WatchList> &lists = bloc().state().data;
        if (lists.isEmpty() || !lists.first().isFromPorfolio())
            return false;
        held = lists.first().stocks;
        return true;
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(held, (QStringList{"FPT", "VNM", "HPG", "MWG"})); // the portfolio's order
}

TEST_F(WatchListE2E, AStockIsAddedBySearchAndTheMembersReorderedThroughTheScreens)
{
    launch(kWatchListDemo);
    load();
    WatchList fresh;
    fresh.name = QStringLiteral("Phòng thủ");
    fresh.stocks = {"VCB", "FPT"};
    bloc().add(watch_list_v2::CreateWatchList{fresh});
    QList<WatchList> lists = storedWhen([](const auto &l) { return l.size() == 1; });
    ASSERT_EQ(lists.size(), 1);
    const QString id = lists.first().id;

    // All lists, then the list's detail.
    open(QStringLiteral("/watch_list_v2/all"));
    watch_list_v2::WatchListItemRow *row = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        for (auto *each : topPage()->findChildren<watch_list_v2::WatchListItemRow *>())
            if (each->property("watchListId").toString() == id && each->isVisible())
                row = each;
        return row != nullptr;
    }));
    pagesTap(row);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::watch_list_v2::WatchListDetail"); }));
    auto *detail = qobject_cast<watch_list_v2::WatchListDetail *>(topPage());

    // Add a stock found by the search.
    open(QStringLiteral("/watch_list/add"), lists.first(),
         "tovra::watch_list::WatchListAddStocksScreen");
    auto *add = qobject_cast<watch_list::WatchListAddStocksScreen *>(topPage());
    ASSERT_NE(add, nullptr);
    pagesType(add->members()->searchField()->input(), QStringLiteral("HPG"));
    ASSERT_TRUE(pagesWaitFor([&] {
        return add->members()->notifier().companySymbols().contains(QStringLiteral("HPG"));
    }));
    add->members()->tapRow(QStringLiteral("HPG"));
    pagesTap(add->findChild<RoundedTovraButton *>(QStringLiteral("watchListChoose")));
    lists = storedWhen([](const auto &l) {
        return l.size() == 1 && l.first().stocks == QStringList{"VCB", "FPT", "HPG"};
    });

    // Move the first member to the end, then save.
    open(QStringLiteral("/watch_list/edit"), lists.first(),
         "tovra::watch_list::WatchListEditScreen");
    auto *edit = qobject_cast<watch_list::WatchListEditScreen *>(topPage());
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return edit->members()->shownSymbols().size() == 3; }));
    edit->members()->dropRow(0, 3);
    pagesTap(edit->findChild<QAbstractButton *>(QStringLiteral("watchListEditDone")));
    lists = storedWhen([](const auto &l) {
        return l.size() == 1 && l.first().stocks == QStringList{"FPT", "HPG", "VCB"};
    });
    // The detail below took the stored list back.
    ASSERT_TRUE(pagesWaitFor([&] {
        return detail->watchList().stocks == QStringList{"FPT", "HPG", "VCB"};
    }));
}

// The rename sheet holds the keyboard: its name field has the focus as it opens, and a Space
// typed there goes into the name instead of switching the detail beneath out of edit mode.
TEST_F(WatchListE2E, TheRenameSheetTakesTheKeysTypedWhileItIsOpen)
{
    launch(kWatchListDemo);
    load();
    WatchList fresh;
    fresh.name = QStringLiteral("Phòng thủ");
    fresh.stocks = {"VCB"};
    bloc().add(watch_list_v2::CreateWatchList{fresh});
    QList<WatchList> lists = storedWhen([](const auto &l) { return l.size() == 1; });
    ASSERT_EQ(lists.size(), 1);
    const QString id = lists.first().id;

    open(QStringLiteral("/watch_list_v2/all"));
    watch_list_v2::WatchListItemRow *row = nullptr;
    ASSERT_TRUE(pagesWaitFor([&] {
        for (auto *each : topPage()->findChildren<watch_list_v2::WatchListItemRow *>())
            if (each->property("watchListId").toString() == id && each->isVisible())
                row = each;
        return row != nullptr;
    }));
    pagesTap(row);
    ASSERT_TRUE(pagesWaitFor([&] { return topPageIs("tovra::watch_list_v2::WatchListDetail"); }));
    auto *detail = qobject_cast<watch_list_v2::WatchListDetail *>(topPage());
    pagesTap(detail->findChild<QWidget *>(QStringLiteral("watchListModeAction")));
    ASSERT_TRUE(detail->isEditMode());
    pagesTap(detail->findChild<QWidget *>(QStringLiteral("watchListRename")));
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; }));
    QLineEdit *name = topOverlay()->findChild<QLineEdit *>();
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return QApplication::focusWidget() == name; }))
        << "the name field has no focus as the sheet opens";

    name->selectAll();
    pagesTypeIntoFocus(m_app.get(), QStringLiteral("Ngan hang lon"));
    EXPECT_TRUE(detail->isEditMode()) << "a key reached the detail beneath the sheet";
    EXPECT_EQ(name->text(), QStringLiteral("Ngan hang lon"));
    pagesTap(topOverlay()->findChild<QWidget *>(QStringLiteral("watchListCreate")));
    storedWhen([](const auto &l) {
        return l.size() == 1 && l.first().name == QStringLiteral("Ngan hang lon");
    });
}

// A sheet left open when the application closes (as an earlier test may leave one) holds no key
// of the window the application opens next.
TEST_F(WatchListE2E, ASheetLeftOpenTakesNoKeysOfTheNextWindow)
{
    launch(kWatchListDemo);
    watch_list_v2::watchListV2Injector().create<watch_list_v2::WatchListV2Navigator>()->toRename(
        QStringLiteral("Phòng thủ"), [](const QString &) {}, nullptr);
    ASSERT_TRUE(pagesWaitFor([&] { return topOverlay() != nullptr; }));
    finishRequestsInFlight();
    m_app.reset();

    launch();
    open(QStringLiteral("login"));
    QLineEdit *email = pagesField(topPage(), QStringLiteral("loginEmailField"));
    ASSERT_NE(email, nullptr);
    ASSERT_TRUE(waitForKeysToLand(*m_app));
    // What the field remembers is replaced by what is typed.
    email->setFocus();
    QTest::keyClick(email, Qt::Key_A, Qt::ControlModifier);
    pagesTypeIntoFocus(m_app.get(), QStringLiteral("an@tovra.vn"));
    EXPECT_EQ(email->text(), QStringLiteral("an@tovra.vn"));
}

} // namespace
} // namespace tovra::test

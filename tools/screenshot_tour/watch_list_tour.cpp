/*
 * Drives the watch-list pages in one pass, opening each through its navigator or link, tapping
 * widgets found by type or object name, and saving the window after each wait. The steps share one
 * bloc and one route stack: lists created at the start feed the later pages, and the helpers act
 * on whichever route is on top. Order therefore matters. Sheets and dialogs are popped once saved,
 * while full pages stay stacked until the end.
 */
#include "watch_list_tour.h"

#include "core/launch.h"
#include "core/registry/container.h"
#include "features/market/stock_kit/market_stocks/live_stock_card.h"
#include "features/market/stock_kit/market_stocks/stock_search_field.h"
#include "features/watch_list/ui/add/watch_list_add_stocks_screen.h"
#include "features/watch_list/ui/detail/watch_list_detail_screen.h"
#include "features/watch_list/ui/edit/watch_list_edit_screen.h"
#include "features/watch_list/ui/member_list/watch_list_change_notifier.h"
#include "features/watch_list_v2/navigation/watch_list_v2_navigator.h"
#include "features/watch_list_v2/ui/bloc/watch_list_bloc.h"
#include "features/watch_list_v2/ui/watch_list_item_row.h"
#include "features/watch_list_v2/ui/watch_list_v2_screen.h"
#include "features/watch_list_v2/watch_list_v2_injector.h"
#include "widgets/controls/rounded_tovra_button.h"
#include "widgets/navigation/navigation_service.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace tovra::tour {

namespace {

using watch_list::WatchList;

// Content of the topmost route, or null when the stack is empty: with three routes it asks for
// index 2.
QWidget *tourTop(NavigationService &navigation)
{
    const int top = navigation.routeCount() - 1;
    return top < 0 ? nullptr : navigation.routeContent(top);
}

// Accepts the null that findChild() returns for a missing button, so the tour goes on and saves
// the page as it stands instead of crashing.
void tourTap(QAbstractButton *button)
{
    if (button)
        button->click();
}

// Copies the lists out of the bloc's current state in their order there, leaving out pseudo lists.
// The result is a snapshot: lists added later do not appear in it.
QList<WatchList> tourStoredLists(const watch_list_v2::WatchListBloc &bloc)
{
    QList<WatchList> stored;
    for (const WatchList &list : bloc.state().data)
        if (!list.isPseudo())
            stored.append(list);
    return stored;
}

/// The block scrolls with a page like the home's, so its cards keep their height.
QWidget *tourBlockPage(watch_list_v2::WatchListBloc &bloc, live_stock::LiveStockBloc &prices)
{
    auto *page = new QScrollArea;
    page->setObjectName(QStringLiteral("tourWatchListBlockPage"));
    page->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and scrolls once its minimum height exceeds the
    // viewport.
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // As the home wires it, so the '+' popup's entry opens the create-list sheet.
    const watch_list_v2::WatchListV2Screen::Args args{.createWatchList = [] {
        // The navigator is created at each click, so the callback captures nothing.
        launch(nullptr, watch_list_v2::watchListV2Injector()
                            .create<watch_list_v2::WatchListV2Navigator>()
                            ->toCreateWatchList());
    }};
    column->addWidget(new watch_list_v2::WatchListV2Screen(bloc, prices, args));
    // The stretch takes the spare height below, so a short block stays at the top instead of being
    // pulled apart.
    column->addStretch(1);
    page->setWidget(content);
    return page;
}

} // namespace

void tourWatchLists(NavigationService &navigation, live_stock::LiveStockBloc &prices,
                    QWidget &window,
                    const std::function<void(QWidget &, const QString &, const QString &)> &save,
                    const std::function<void(int ms)> &settle)
{
    const int before = navigation.routeCount();
    auto &bloc = watch_list_v2::watchListV2Injector().get<watch_list_v2::WatchListBloc>();
    auto block = navigation.pushPage(tourBlockPage(bloc, prices));
    // The lists need time to load before they are counted; an empty state read too early would
    // look like a user without lists and add the samples again.
    settle(2500);
    // The limit is two, so a user with a single list also gets both samples and ends with three
    // once they are stored.
    if (tourStoredLists(bloc).size() < 2) {
        bloc.add(watch_list_v2::CreateWatchList{WatchList{
            .name = QStringLiteral("Ngân hàng"), .stocks = {"VCB", "TCB", "MBB", "ACB", "CTG"}}});
        bloc.add(watch_list_v2::CreateWatchList{
            WatchList{.name = QStringLiteral("Công nghệ"), .stocks = {"FPT", "CMG", "ELC"}}});
        settle(2500);
    }
    save(window, QStringLiteral("watch_list_block"),
         QStringLiteral("home watch-list block in a scrolling page, live sandbox data"));
    if (auto *plus = window.findChild<QPushButton *>(QStringLiteral("watchListPlus"))) {
        plus->click();
        settle(400);
        save(window, QStringLiteral("watch_list_block"), QStringLiteral("the '+' popup"));
        tourTap(window.findChild<QPushButton *>(QStringLiteral("watchListAddEntry")));
        settle(600);
        save(window, QStringLiteral("watch_list_block"), QStringLiteral("its create-list sheet"));
        // The extra one spares the block's own route: with one route before the tour, the block
        // makes two and the sheet three, and popping stops at two.
        while (navigation.routeCount() > before + 1)
            navigation.pop();
        settle(300);
    }

    const auto navigator =
        watch_list_v2::watchListV2Injector().create<watch_list_v2::WatchListV2Navigator>();
    navigator->showAll();
    settle(800);
    save(window, QStringLiteral("/watch_list_v2/all"), QStringLiteral("all lists"));
    if (QWidget *all = tourTop(navigation)) {
        tourTap(all->findChild<RoundedTovraButton *>(QStringLiteral("watchListModeAction")));
        settle(200);
        const auto rows = all->findChildren<watch_list_v2::WatchListItemRow *>();
        // Only the first visible row is ticked; rows that are hidden would not show in the
        // picture.
        for (auto *row : rows)
            if (row->isVisible()) {
                tourTap(row);
                break;
            }
        settle(400);
        save(window, QStringLiteral("/watch_list_v2/all"),
             QStringLiteral("delete mode, one ticked"));
        // The dialog is opened directly and popped without an answer, so the lists remain for the
        // detail steps below.
        navigator->confirmDelete(std::nullopt, std::nullopt, {}, nullptr);
        settle(500);
        save(window, QStringLiteral("delete_wl_confirm_dialog"), QStringLiteral("delete lists"));
        navigation.pop();
        settle(300);
    }

    // Read again because the samples may have been added since the first count. If it is still
    // empty, the detail, rename and first-generation steps are skipped, while the add-stock and
    // create sheets are shown anyway.
    const QList<WatchList> stored = tourStoredLists(bloc);
    if (!stored.isEmpty()) {
        navigator->toDetail(stored.first());
        settle(2000);
        save(window, QStringLiteral("watch_list_detail"), QStringLiteral("live cards"));
        if (QWidget *detail = tourTop(navigation)) {
            tourTap(detail->findChild<RoundedTovraButton *>(QStringLiteral("watchListModeAction")));
            settle(300);
            // As in the list of lists, one visible card is enough; its status button does the
            // ticking.
            for (auto *card : detail->findChildren<market::LiveStockCard *>())
                if (card->isVisible()) {
                    tourTap(card->statusButton());
                    break;
                }
            settle(400);
            save(window, QStringLiteral("watch_list_detail"),
                 QStringLiteral("edit mode, one ticked"));
        }
        // The sheet lies over the detail page and is popped without submitting, so the list keeps
        // its name for the later steps.
        navigator->toRename(stored.first().name, {}, nullptr);
        settle(600);
        save(window, QStringLiteral("edit_wl_name_bottom_sheet"), QStringLiteral("rename sheet"));
        navigation.pop();
        settle(300);
    }
    navigator->toAddStock({QStringLiteral("VCB")});
    settle(800);
    save(window, QStringLiteral("add_stock_bottom_sheet"),
         QStringLiteral("add VCB: lists holding it are faded"));
    navigation.pop();
    settle(300);
    // The '#' in the suggested name is what brings up the special-character error.
    auto sheet = navigator->toCreateWatchList(QStringLiteral("Ngân hàng #1"));
    settle(800);
    save(window, QStringLiteral("watch_list_create"),
         QStringLiteral("create-list sheet, special-character error"));
    navigation.pop();
    settle(300);

    // The first generation, on the first stored list.
    if (!stored.isEmpty()) {
        const WatchList &list = stored.first();
        // This link takes the list wrapped in the screen's Args, whereas the edit and add links
        // below take the bare WatchList.
        launch(nullptr,
               navigation.pushLink(QStringLiteral("/watch_list"),
                                   watch_list::WatchListDetailScreen::Args{.watchList = list}));
        settle(2000);
        save(window, QStringLiteral("/watch_list"), QStringLiteral("first-generation detail"));
        launch(nullptr, navigation.pushLink(QStringLiteral("/watch_list/edit"), list));
        settle(1500);
        // The cast gives null when the top route is missing or is another screen, and the edit
        // steps are then skipped.
        if (auto *edit = qobject_cast<watch_list::WatchListEditScreen *>(tourTop(navigation))) {
            tourTap(edit->findChild<QPushButton *>(QStringLiteral("watchListSelectAll")));
            settle(300);
            save(window, QStringLiteral("/watch_list/edit"), QStringLiteral("all selected"));
            tourTap(edit->findChild<QPushButton *>(QStringLiteral("watchListEditTitle")));
            settle(600);
            // The top is looked up again because the tap on the title puts the update sheet above
            // the edit screen.
            if (QWidget *update = tourTop(navigation)) {
                tourTap(update->findChild<QToolButton *>(QStringLiteral("watchListIconBox")));
                settle(400);
            }
            save(window, QStringLiteral("update_watch_list_bottom_sheet"),
                 QStringLiteral("icon and name, emoji picker open"));
            navigation.pop();
            settle(300);
        }
        launch(nullptr, navigation.pushLink(QStringLiteral("/watch_list/add"), list));
        settle(1500);
        if (auto *add = qobject_cast<watch_list::WatchListAddStocksScreen *>(tourTop(navigation))) {
            const QStringList shown = add->members()->notifier().companySymbols();
            // mid() returns fewer symbols when the list shows fewer than three, so a short list is
            // no special case.
            for (const QString &symbol : shown.mid(0, 3))
                add->members()->tapRow(symbol);
            settle(600);
            save(window, QStringLiteral("/watch_list/add"), QStringLiteral("three chosen"));
        }
    }
    // Takes down the pages left stacked above, the block included, and returns the stack to the
    // size it had on entry.
    while (navigation.routeCount() > before)
        navigation.pop();
    settle(100);
}

} // namespace tovra::tour

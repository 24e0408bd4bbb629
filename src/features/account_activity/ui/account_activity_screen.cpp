/*
 * Builds the account history screen: an app bar with a filter button, a tab bar and a stack with
 * one slot for each tab. A tab change goes first to the notifier and then to showTab, which has
 * buildPage make the page on the first visit and reuses it afterwards. The list pages pair a
 * PagedHistoryNotifier, given a stream and a fetch coroutine, with a HistoryListView whose rows
 * callback turns the loaded items into cards. Taps on deposit, withdrawal, order and dividend
 * entries go to the navigator. Callbacks hold that navigator by reference, so it must outlive the
 * screen.
 */
#include "features/account_activity/ui/account_activity_screen.h"
#include "features/deposit_withdraw/kit/deposit_simple_card.h"
#include "features/deposit_withdraw/kit/deposit_withdraw_simple_card_skeleton.h"
#include "features/deposit_withdraw/kit/dividend_simple_card.h"
#include "features/deposit_withdraw/kit/withdraw_simple_card.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "core/registry/container.h"
#include "features/account_activity/navigation/account_activity_hooks.h"
#include "features/account_activity/navigation/account_activity_navigator.h"
#include "features/account_activity/ui/account_activity_change_notifier.h"
#include "features/account_activity/ui/history_list_view.h"
#include "features/account_activity/ui/paged_history_notifier.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/deposit_withdraw/deposit_withdraw_injector.h"
#include "features/deposit_withdraw/domain/dw_order_use_cases.h"
#include "features/portfolio/domain/portfolio_use_cases.h"
#include "features/portfolio/portfolio_injector.h"
#include "platform/api/api_exception.h"
#include "widgets/controls/tap_area.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/tovra_tab_bar.h"
#include "widgets/navigation/navigation_service_type.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tovra::account_activity {

namespace {

using account_tab::AccountTracking;
using deposit_withdraw::DepositDetail;
using deposit_withdraw::Dividend;
using deposit_withdraw::WithdrawDetail;

// Read when a list is built: the translations load after the program starts.
QString emptyText()
{
    return i18n(QStringLiteral("empty_transactions"));
}

// Loads one page of deposits. The filter is taken by value, so the coroutine frame owns its copy
// while it waits and a later filter change can't alter a request under way. Of the two status
// fields it reads depositStatus, which is empty when the sheet's "all" chip is chosen.
QCoro::Task<HistoryPage<DepositDetail>> fetchDeposits(int page, DepositWithdrawFilterDto filter)
{
    const auto useCase = deposit_withdraw::depositWithdrawInjector()
                             .create<deposit_withdraw::DwGetDepositOrdersUseCase>();
    auto asking = useCase->call(
        {.page = page, .status = filter.depositStatus, .from = filter.from, .to = filter.to});
    // useCase is a local of the coroutine, so it stays in the frame until the answer is in.
    const deposit_withdraw::DepositOrdersResponse answer = co_await std::move(asking);
    co_return HistoryPage<DepositDetail>{answer.total, answer.items};
}

// Takes the same path as fetchDeposits. One filter type serves both tabs with a status field for
// each kind, and this one reads withdrawStatus.
QCoro::Task<HistoryPage<WithdrawDetail>> fetchWithdrawals(int page, DepositWithdrawFilterDto filter)
{
    const auto useCase = deposit_withdraw::depositWithdrawInjector()
                             .create<deposit_withdraw::DwGetWithdrawalOrdersUseCase>();
    auto asking = useCase->call(
        {.page = page, .status = filter.withdrawStatus, .from = filter.from, .to = filter.to});
    const deposit_withdraw::WithdrawalOrdersResponse answer = co_await std::move(asking);
    co_return HistoryPage<WithdrawDetail>{answer.total, answer.items};
}

// Dividends arrive in one answer, so the page number and the bool are ignored and are there to fit
// the fetch signature. The total is the size of the list: 7 dividends give a total of 7 with 7
// items. Another page number would bring the same list again, so the dividend tab sets pullUp to
// false.
QCoro::Task<HistoryPage<Dividend>> fetchDividends(int, bool)
{
    const auto useCase = deposit_withdraw::depositWithdrawInjector()
                             .create<deposit_withdraw::DwGetDividendsUseCase>();
    auto asking = useCase->call();
    const QList<Dividend> answer = co_await std::move(asking);
    co_return HistoryPage<Dividend>{answer.size(), answer};
}

// A failed page is the list's error with its retry, never an empty history.
QCoro::Task<HistoryPage<portfolio::Transaction>> fetchTransactions(int page,
                                                                   TransactionFilterDto filter)
{
    auto &useCase = portfolio::portfolioInjector().get<portfolio::TransactionsUseCase>();
    auto asking = useCase.call({.page = page, .from = filter.from, .to = filter.to});
    const BaseResponse<portfolio::TransactionsResponse> answer = co_await std::move(asking);
    // Tested before the dereference below. A response without data becomes an exception that
    // carries its status code and reaches whoever awaits this task.
    if (!answer.data())
        throw ApiException(QStringLiteral("cash_history_load_failed"), answer.statusCode());
    co_return HistoryPage<portfolio::Transaction>{answer.data()->total, answer.data()->items};
}

// Unpacks an event payload, or gives nullopt when it holds something else. canConvert alone would
// also accept a type that merely converts to Item, so the stored type has to match exactly. An
// invalid QVariant fails the first test and a QString payload gives nullopt too.
template<class Item> std::optional<Item> payloadOf(const QVariant &payload)
{
    if (!payload.canConvert<Item>() || payload.metaType() != QMetaType::fromType<Item>())
        return std::nullopt;
    return payload.value<Item>();
}

// Compares ids and nothing else, so an order whose status has changed still matches its older
// copy.
template<class Item> bool sameId(const Item &a, const Item &b)
{
    return a.id == b.id;
}

/// The dividends have no filter: one value starts their first load.
rx::Stream<bool> loadOnce()
{
    // The value is sent while the subscription is being made, before the Subscription is returned,
    // so an observer must be ready for data at that moment. The returned Subscription is empty
    // because nothing is left to cancel.
    return rx::Stream<bool>([](std::shared_ptr<const rx::Observer<bool>> observer) {
        observer->data(true);
        return rx::Subscription();
    });
}

// A plain function, so that its address can serve as the skeleton builder of the deposit,
// withdrawal and dividend lists. The parent owns the new widget.
QWidget *moneyCardSkeleton(QWidget *parent)
{
    return new deposit_withdraw::DepositWithdrawSimpleCardSkeleton(parent);
}

QLabel *groupHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ThemeModel::current().titleSmall.withWeight(700).font());
    return label;
}

} // namespace

// Builds the frame, then one empty slot for each tab, then connects the signals, and shows the
// first tab last. showTab needs the slots to be there, so the loop has to come before it.
AccountActivityScreen::AccountActivityScreen(AccountActivityNavigator &navigator, int initialIndex,
                                             QWidget *parent)
    : QWidget(parent)
    , m_notifier(new AccountActivityChangeNotifier(navigator, initialIndex, this))
    , m_tabs(new TovraTabBar(accountActivityTabTitles(), true, this))
    , m_filter(nullptr)
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("accountActivityScreen"));
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new TovraAppBar({.title = i18n(QStringLiteral("account.account_activity")),
                                 .onBack = [&navigator] { navigator.navigation().pop(); }},
                                this);
    auto *filterButton = new TapArea([this] { launch(this, m_notifier->openFilter()); });
    filterButton->setObjectName(QStringLiteral("accountActivityFilter"));
    filterButton->setCursor(Qt::PointingHandCursor);
    filterButton->setFixedSize(44, 44);
    // The 22 pixel icon sits centred in the 44 pixel button: 11 + 22 + 11 = 44. It lets mouse
    // events through, otherwise a press on the icon would not land on the button below it.
    auto *icon = new QLabel(filterButton);
    icon->setPixmap(QIcon(assetsDir() + QStringLiteral("/icons/filter.svg")).pixmap(22, 22));
    icon->setGeometry(11, 11, 22, 22);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The app bar gets this fixed slot and not the button itself. When the button is hidden on a
    // tab without a filter, the slot keeps its 44 pixels and the title has the same room as
    // before.
    auto *filterSlot = new QWidget;
    filterSlot->setFixedSize(44, 44);
    filterButton->setParent(filterSlot);
    bar->addAction(filterSlot);
    m_filter = filterButton;
    outer->addWidget(bar);
    m_tabs->setObjectName(QStringLiteral("accountActivityTabs"));
    outer->addWidget(m_tabs);
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    fillBackground(*line, theme.dividerColor);
    outer->addWidget(line);
    outer->addWidget(m_stack, 1);

    // Each pass adds one slot and one null entry, so a tab, its slot in m_stack and its entry in
    // m_pages share one index. showTab relies on that; add or remove slots and entries together.
    for (qsizetype i = 0; i < accountActivityTabs().size(); ++i) {
        auto *slot = new QWidget(m_stack);
        auto *slotLayout = new QVBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        m_stack->addWidget(slot);
        m_pages.append(nullptr);
    }
    // The button is captured as a plain pointer. It hangs below the screen in the widget tree, and
    // those children are deleted after the destructor body, so it still exists when dispose()
    // runs.
    m_notifier->listenStream(m_notifier->hasFilterButtonStream().listen(
        [filterButton](bool visible) { filterButton->setVisible(visible); }));
    // The notifier learns of the new tab before the page is shown, so a page built by showTab
    // finds the selection up to date.
    connect(m_tabs, &TovraTabBar::currentChanged, this, [this](int index) {
        m_notifier->selectTab(index);
        showTab(index);
    });
    // The first page must appear whether or not setCurrentIndex emits currentChanged, for instance
    // when that index is already current. If it does emit, the direct showTab call finds the page
    // built and just selects it again.
    m_tabs->setCurrentIndex(initialIndex);
    showTab(initialIndex);
}

// Deleting the stack by hand also takes it out of the screen's child list, so the base destructor
// doesn't delete it a second time. The slots and the pages in them go with it.
AccountActivityScreen::~AccountActivityScreen()
{
    // The pages go before the holder whose streams they listen to.
    delete m_stack;
    m_notifier->dispose();
}

// An index outside the tabs gives nullptr as well, where QList::at would assert.
QWidget *AccountActivityScreen::page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

// Ignores an index outside the tabs, such as -1. The first call with index 3 finds a null entry,
// builds the page, puts it in slot 3 and records it; the next one just switches the stack, so the
// page keeps its loaded items.
void AccountActivityScreen::showTab(int index)
{
    if (index < 0 || index >= m_pages.size())
        return;
    if (!m_pages.at(index)) {
        QWidget *built = buildPage(index);
        // Adding the page to the slot's layout makes the slot its parent, and with that its owner.
        m_stack->widget(index)->layout()->addWidget(built);
        m_pages[index] = built;
    }
    m_stack->setCurrentIndex(index);
}

// Makes a new page on every call and doesn't look at m_pages, so call it through showTab, which
// does. The rows callbacks capture state as a plain pointer, so it has to live as long as the view
// may call them.
QWidget *AccountActivityScreen::buildPage(int index)
{
    AccountActivityNavigator &navigator = m_notifier->navigator();
    const AccountActivityHooks &hooks = accountActivityHooks();
    switch (index) {
    case kDepositTab: {
        // The stream's value type must be the filter type that the fetch function takes. The last
        // argument ties an event name to the function that unpacks its payload and the one that
        // matches it to a listed order.
        auto *state = new PagedHistoryNotifier<DepositDetail, DepositWithdrawFilterDto>(
            m_notifier->depositFilterStream(), &fetchDeposits,
            {{QStringLiteral("did_update_deposit_detail"), &payloadOf<DepositDetail>,
              &sameId<DepositDetail>}});
        auto *view = new HistoryListView(
            state, {.skeleton = &moneyCardSkeleton,
                    .rows =
                        [state, &navigator](QVBoxLayout *column, QWidget *content) {
                            // The loop variable refers to an item of the current list, while the
                            // tap callback runs much later, when that list may have been replaced.
                            // The callback therefore captures a copy of the order.
                            for (const DepositDetail &order : state->items())
                                column->addWidget(new deposit_withdraw::DepositSimpleCard(
                                    order,
                                    [order, &navigator] {
                                        AccountTracking::trackHistoryCardClick(
                                            depositStatusEnumText(order.status),
                                            QStringLiteral("deposit"));
                                        navigator.toDepositDetail(order);
                                    },
                                    content));
                        },
                    .emptyText = emptyText()});
        view->setObjectName(QStringLiteral("depositHistory"));
        return view;
    }
    // Built like the deposit tab but on its own filter stream, so the two tabs can be filtered
    // differently.
    case kWithdrawTab: {
        auto *state = new PagedHistoryNotifier<WithdrawDetail, DepositWithdrawFilterDto>(
            m_notifier->withdrawFilterStream(), &fetchWithdrawals,
            {{QStringLiteral("did_update_withdraw_detail"), &payloadOf<WithdrawDetail>,
              &sameId<WithdrawDetail>}});
        auto *view = new HistoryListView(
            state, {.skeleton = &moneyCardSkeleton,
                    .rows =
                        [state, &navigator](QVBoxLayout *column, QWidget *content) {
                            for (const WithdrawDetail &order : state->items())
                                column->addWidget(new deposit_withdraw::WithdrawSimpleCard(
                                    order,
                                    [order, &navigator] {
                                        AccountTracking::trackHistoryCardClick(
                                            withdrawStatusEnumText(order.status),
                                            QStringLiteral("withdraw"));
                                        navigator.toWithdrawalDetail(order);
                                    },
                                    content));
                        },
                    .emptyText = emptyText()});
        view->setObjectName(QStringLiteral("withdrawHistory"));
        return view;
    }
    case kOrdersTab:
        // The order page comes ready made from the hooks; this screen supplies just the action for
        // a chosen order.
        return hooks.ordersPage(
            [&navigator](const buysell::Order &order) { navigator.toOrderDetail(order); });
    case kDividendsTab: {
        auto *state = new PagedHistoryNotifier<Dividend, bool>(
            loadOnce(), &fetchDividends,
            {{QStringLiteral("didUpdateDividendList"), &payloadOf<Dividend>, &sameId<Dividend>}});
        auto *view = new HistoryListView(
            state,
            {.skeleton = &moneyCardSkeleton,
             .rows =
                 [state, &navigator](QVBoxLayout *column, QWidget *content) {
                     // Splits the items into two groups and keeps their order within each. The
                     // conditional picks the list itself, not a copy, so append changes the right
                     // one. Whatever isn't Pending counts as received: Pending, another status,
                     // Pending gives 2 and 1.
                     QList<Dividend> pending;
                     QList<Dividend> received;
                     for (const Dividend &dividend : state->items())
                         (dividend.status == deposit_withdraw::DividendStatus::Pending ? pending
                                                                                       : received)
                             .append(dividend);
                     // An empty group adds neither heading nor spacing. Capturing by reference
                     // works here because the lambda is used before the rows callback returns; the
                     // tap callbacks inside outlive it and so copy their dividend.
                     const auto group = [&](const QString &key, const QList<Dividend> &list) {
                         if (list.isEmpty())
                             return;
                         column->addWidget(groupHeading(i18n(key), content));
                         for (const Dividend &dividend : list)
                             column->addWidget(new deposit_withdraw::DividendSimpleCard(
                                 dividend,
                                 [dividend, &navigator] { navigator.toDividendsDetail(dividend); },
                                 content));
                         column->addSpacing(8);
                     };
                     group(QStringLiteral("pending"), pending);
                     group(QStringLiteral("received"), received);
                 },
             .emptyText = emptyText(),
             .pullUp = false});
        view->setObjectName(QStringLiteral("dividendHistory"));
        return view;
    }
    default:
        break;
    }
    // Reached for any index without a case above, which makes the transaction list the fallback
    // page. It passes no update event, unlike the deposit, withdrawal and dividend lists.
    auto *state = new PagedHistoryNotifier<portfolio::Transaction, TransactionFilterDto>(
        m_notifier->transactionFilterStream(), &fetchTransactions);
    // The rows callback refers to the hooks object itself, which must therefore stay alive as long
    // as this view.
    auto *view = new HistoryListView(
        state, {.skeleton = hooks.transactionSkeleton,
                .rows =
                    [state, &hooks](QVBoxLayout *column, QWidget *content) {
                        for (const portfolio::Transaction &row : state->items())
                            column->addWidget(hooks.transactionCard(row, content));
                    },
                .emptyText = emptyText()});
    view->setObjectName(QStringLiteral("transactionHistory"));
    return view;
}

} // namespace tovra::account_activity

/*
 * Keeps a page of receiving accounts in step with a shared list. The notifier takes lists from a
 * stream subscription and from pull-to-refresh, and both go through show(), which stores the list
 * and signals the change. The screen answers that signal by rebuilding its rows from the notifier.
 * An empty list, from either source, also leaves the page.
 */
#include "features/deposit_withdraw/ui/user_accounts_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/deposit_withdraw/domain/dw_account_use_cases.h"
#include "features/deposit_withdraw/navigation/dw_navigators.h"
#include "features/deposit_withdraw/ui/dw_account_row.h"
#include "features/deposit_withdraw/ui/dw_ui_parts.h"
#include "widgets/lists/refresh_controller.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/lists/smart_refresher.h"
#include "widgets/navigation/navigation_service_type.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovra::deposit_withdraw {

UserAccountsChangeNotifier::UserAccountsChangeNotifier(
    UserAccountsNavigator &navigator, std::unique_ptr<UserAccountUseCases> useCases,
    NavigationServiceType &navigation, QObject *parent)
    : CoreChangeNotifier(parent)
    , m_navigator(navigator)
    , m_useCases(std::move(useCases))
    , m_navigation(navigation)
    , m_refresh(new RefreshController(this))
{
    // Errors of the shared list are not this page's to show.
    listenStream(m_useCases->getListUserAccountStream().listen(
        [this](const QList<AccountBackend> &accounts) { show(accounts); }));
}

UserAccountsChangeNotifier::~UserAccountsChangeNotifier() = default;

void UserAccountsChangeNotifier::show(const QList<AccountBackend> &accounts)
{
    m_accounts = accounts;
    notifyListeners();
    // Popping comes after the store and the signal, so nothing here touches members once the page
    // is leaving.
    if (accounts.isEmpty())
        m_navigator.pop();
}

QCoro::Task<> UserAccountsChangeNotifier::refreshData()
{
    // The page can be closed while the request is out. The guarded pointer tells whether the
    // notifier still exists, and the local reference reaches the dialog without going through
    // `this`.
    const QPointer<UserAccountsChangeNotifier> self(this);
    NavigationServiceType &navigation = m_navigation;
    try {
        auto task = m_useCases->getListUserAccount();
        const QList<AccountBackend> accounts = co_await std::move(task);
        if (!self)
            co_return;
        // The pull is settled before show(), which pops the page when the list is empty.
        m_refresh->refreshCompleted();
        show(accounts);
    } catch (...) {
        // A failed request ends the pull too, and the rows on screen stay as they were. The dialog
        // is shown even if the notifier is gone.
        if (self)
            m_refresh->refreshCompleted();
        navigation.showExceptionDialog(std::current_exception());
    }
}

UserAccountsScreen::UserAccountsScreen(UserAccountsChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier)
{
    QVBoxLayout *outer = dwPage(*this, i18n(QStringLiteral("dw_withdraw_accounts")), false,
                                [this] { m_notifier.navigator().pop(); });
    auto *page = new ScrollPage({.margins = QMargins(16, 24, 16, 24), .spacing = 0}, this);
    page->setObjectName(QStringLiteral("userAccountsPage"));
    outer->addWidget(page, 1);
    new SmartRefresher(page, m_notifier.refreshController());
    connect(&m_notifier.refreshController(), &RefreshController::refreshRequested, this,
            [this] { launch(this, m_notifier.refreshData()); });
    QVBoxLayout *column = page->column();
    column->addWidget(makeAddWithdrawAccountButton([this] { m_notifier.navigator().toAddAcount(); },
                                                   false, page->content()));
    column->addSpacing(24);
    m_rows = new QWidget(page->content());
    auto *rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    column->addWidget(m_rows);
    column->addStretch();
    connect(&m_notifier, &CoreChangeNotifier::changed, this, [this] { render(); });
    // The stream may have delivered before this screen connected, so the first paint reads the
    // notifier instead of waiting for a signal.
    render();
}

void UserAccountsScreen::render()
{
    QLayout *rows = m_rows->layout();
    // takeAt() gives up the layout item but does not delete its widget, so both are deleted here;
    // it returns null once the layout is empty.
    while (QLayoutItem *item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!m_notifier.accounts())
        return;
    // The id is copied into the callback because `account` refers into a list that the next update
    // replaces.
    for (const AccountBackend &account : *m_notifier.accounts()) {
        rows->addWidget(makeDwAccountRow(
            account, [this, id = account.id] { m_notifier.navigator().toAccountDetail(id); },
            m_rows));
    }
}

} // namespace tovra::deposit_withdraw

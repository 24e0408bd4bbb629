#pragma once

#include <QWidget>

class QStackedWidget;

namespace tovra {
class TovraTabBar;
}

namespace tovra::account_activity {

class AccountActivityChangeNotifier;
class AccountActivityNavigator;

/// "Lịch sử tài khoản": the tabs of deposits, withdrawals, orders, dividends and (with
/// "premium") cash transactions, and the filter button of the filtered tabs. A page is built
/// when its tab is first shown and stays while the screen is open.
class AccountActivityScreen final : public QWidget
{
    Q_OBJECT

public:
    AccountActivityScreen(AccountActivityNavigator &navigator, int initialIndex,
                          QWidget *parent = nullptr);
    ~AccountActivityScreen() override;

    [[nodiscard]] AccountActivityChangeNotifier &notifier() { return *m_notifier; }
    [[nodiscard]] TovraTabBar *tabBar() const { return m_tabs; }
    [[nodiscard]] QWidget *filterButton() const { return m_filter; }
    /// The page of `index`, none before its tab was shown.
    [[nodiscard]] QWidget *page(int index) const;

private:
    void showTab(int index);
    [[nodiscard]] QWidget *buildPage(int index);

    AccountActivityChangeNotifier *m_notifier;
    TovraTabBar *m_tabs;
    QWidget *m_filter;
    QStackedWidget *m_stack;
    QList<QWidget *> m_pages;
};

} // namespace tovra::account_activity

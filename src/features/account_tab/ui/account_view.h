#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
class ScrollPage;
} // namespace tovra

namespace tovra::account_tab {

class AccountViewModel;
class AccountBanner;
struct AccountTabHooks;

/// The account tab: the banner, the menu, the footer and, for the support-chat group, the
/// floating chat button. Its holder lives as long as the page.
class AccountView final : public QWidget
{
    Q_OBJECT

public:
    AccountView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                QWidget *parent = nullptr);
    ~AccountView() override;

    [[nodiscard]] AccountViewModel &viewModel() { return *m_viewModel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void placeChat();

    AccountViewModel *m_viewModel;
    ScrollPage *m_page;
    AccountBanner *m_banner;
    QWidget *m_rows;
    QWidget *m_chat = nullptr;
};

} // namespace tovra::account_tab

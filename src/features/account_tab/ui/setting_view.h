#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

class SettingViewModel;
struct AccountTabHooks;

/// The settings: the password change and the account management.
class SettingView final : public QWidget
{
    Q_OBJECT

public:
    SettingView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                QWidget *parent = nullptr);
    ~SettingView() override;

    [[nodiscard]] SettingViewModel &viewModel() { return *m_viewModel; }

private:
    SettingViewModel *m_viewModel;
};

} // namespace tovra::account_tab

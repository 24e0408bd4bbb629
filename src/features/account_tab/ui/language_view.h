#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

class LanguageViewModel;
struct AccountTabHooks;

/// The two languages of the application; a confirmed choice applies and closes.
class LanguageView final : public QWidget
{
    Q_OBJECT

public:
    LanguageView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                 QWidget *parent = nullptr);
    ~LanguageView() override;

    [[nodiscard]] LanguageViewModel &viewModel() { return *m_viewModel; }
    /// Taps row `index` as a user would.
    void tapRow(int index);

private:
    void render();

    const AccountTabHooks &m_hooks;
    NavigationServiceType &m_navigation;
    LanguageViewModel *m_viewModel;
    QWidget *m_rows;
    QWidget *m_loading;
};

} // namespace tovra::account_tab

/*
 * Builds the settings page with two rows, one for the password and one for managing the account.
 * Each tap is tracked and then handed to the SettingViewModel, which pushes the matching route.
 * The view creates that model as its own child and disposes of it when destroyed.
 */
#include "features/account_tab/ui/setting_view.h"

#include "core/i18n.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/account_tab/ui/account_page.h"
#include "features/account_tab/ui/account_rows.h"
#include "features/account_tab/ui/setting_view_model.h"

#include <QVBoxLayout>

namespace tovra::account_tab {

SettingView::SettingView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                         QWidget *parent)
    : QWidget(parent), m_viewModel(new SettingViewModel(hooks, navigation, this))
{
    setObjectName(QStringLiteral("settingView"));
    QVBoxLayout *column =
        accountPage(*this, i18n(QStringLiteral("account.setting_security")), navigation);
    column->addWidget(makeAccountBand(8, this));
    const QString changePassword = i18n(QStringLiteral("change_password"));
    column->addWidget(makeAccountRow({.title = changePassword,
                                      .onTap =
                                          [this, changePassword] {
                                              AccountTracking::trackSettingCardClick(
                                                  changePassword);
                                              m_viewModel->toChangePassword();
                                          }},
                                     this));
    const QString manage = i18n(QStringLiteral("account_manage"));
    column->addWidget(makeAccountRow({.title = manage,
                                      .divider = false,
                                      .onTap =
                                          [this, manage] {
                                              AccountTracking::trackSettingCardClick(manage);
                                              // Passes the model itself along with the route, so
                                              // the model, and with it this view, should stay
                                              // alive while the pushed page needs them.
                                              m_viewModel->toManageAccount();
                                          }},
                                     this));
    column->addStretch(1);
}

SettingView::~SettingView()
{
    // The body of the destructor runs before the child objects are deleted, so the model is still
    // valid here.
    m_viewModel->dispose();
}

} // namespace tovra::account_tab

/*
 * Offers two account actions, deactivation and deletion, as rows of a page. The view model is
 * borrowed from the caller, not owned, and supplies the navigation for the page. A tap is tracked
 * first and then forwarded to the model, which does all the asking and sending.
 */
#include "features/account_tab/ui/manage_account_screen.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/account_tab/domain/account_tracking.h"
#include "features/account_tab/ui/account_page.h"
#include "features/account_tab/ui/account_rows.h"
#include "features/account_tab/ui/setting_view_model.h"

#include <QPointer>
#include <QVBoxLayout>

namespace tovra::account_tab {

ManageAccountScreen::ManageAccountScreen(SettingViewModel &viewModel, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("manageAccountScreen"));
    QVBoxLayout *column =
        accountPage(*this, i18n(i18n(QStringLiteral("account_manage"))), viewModel.navigation());
    column->addWidget(makeAccountBand(8, this));
    // The model can be destroyed while this page is open. The QPointer then turns null, and a tap
    // is still tracked but does nothing else.
    const QPointer<SettingViewModel> model(&viewModel);
    const QString deactivate = i18n(QStringLiteral("deactivate_account"));
    column->addWidget(makeAccountRow({.title = deactivate,
                                      .onTap =
                                          [model, deactivate] {
                                              AccountTracking::trackSettingCardClick(deactivate);
                                              // The task is launched on the model, not on this
                                              // screen, since it is the model's coroutine.
                                              if (model)
                                                  launch(model, model->confirmDeactivateAccount());
                                          }},
                                     this));
    const QString remove = i18n(QStringLiteral("delete_account"));
    column->addWidget(makeAccountRow({.title = remove,
                                      .divider = false,
                                      .onTap =
                                          [model, remove] {
                                              AccountTracking::trackSettingCardClick(remove);
                                              // Only opens the reasons page; nothing is sent from
                                              // here.
                                              if (model)
                                                  model->toDeleteReport();
                                          }},
                                     this));
    column->addStretch(1);
}

} // namespace tovra::account_tab

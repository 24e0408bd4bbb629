#pragma once

#include "core/bases/core_change_notifier.h"
#include "features/account/data/user_backend.h"

#include <QWidget>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

struct AccountTabHooks;

/// The identity record shown and whether an update request is already waiting; both are read
/// again when a request was sent.
class UserInformationViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    UserInformationViewModel(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                             account::UserBackend record, QObject *parent = nullptr);
    ~UserInformationViewModel() override;

    [[nodiscard]] const account::UserBackend &record() const { return m_record; }
    [[nodiscard]] bool isSendUpdateInfoRequest() const { return m_pending; }
    /// The block message while a request waits, else the update form.
    void requestUpdateAccount();
    void dispose() override;

private:
    void getUpdateInfoAllowable();
    void getUserBackend();

    const AccountTabHooks &m_hooks;
    NavigationServiceType &m_navigation;
    account::UserBackend m_record;
    bool m_pending = false;
};

/// "Thông tin cá nhân": the banner and the record's main fields.
class UserInformationView final : public QWidget
{
    Q_OBJECT

public:
    UserInformationView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                        account::UserBackend record, QWidget *parent = nullptr);
    ~UserInformationView() override;

    [[nodiscard]] UserInformationViewModel &viewModel() { return *m_viewModel; }

private:
    void render();

    UserInformationViewModel *m_viewModel;
    QWidget *m_rows;
};

} // namespace tovra::account_tab

#pragma once

#include <QWidget>

namespace tovra::account_tab {

class SettingViewModel;

/// "Quản lý tài khoản": deactivate the account, or ask for its deletion.
class ManageAccountScreen final : public QWidget
{
    Q_OBJECT

public:
    explicit ManageAccountScreen(SettingViewModel &viewModel, QWidget *parent = nullptr);
};

} // namespace tovra::account_tab

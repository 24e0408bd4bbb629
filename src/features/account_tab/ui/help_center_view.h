#pragma once

#include <QWidget>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::account_tab {

struct AccountTabHooks;

/// The terms, the privacy policy, the signed contract (verified users) and the support
/// contacts.
class HelpCenterView final : public QWidget
{
    Q_OBJECT

public:
    HelpCenterView(const AccountTabHooks &hooks, NavigationServiceType &navigation,
                   QWidget *parent = nullptr);
};

} // namespace tovra::account_tab

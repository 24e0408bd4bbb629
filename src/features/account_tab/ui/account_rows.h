#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tovra::account_tab {

struct MenuModel;

// The rows and bands the account screens share.

/// A band of `height` points in the canvas colour between groups.
[[nodiscard]] QWidget *makeAccountBand(int height, QWidget *parent);

/// A row of the account menu: the icon, the translated title, the "Mới" badge, the chevron;
/// a divider under it when `divider`.
[[nodiscard]] QWidget *makeAccountMenuRow(const MenuModel &menu, bool divider, QWidget *parent);

struct AccountRowArgs
{
    QString title;
    /// An asset path under the assets folder; none when empty.
    QString icon;
    /// A short text at the right in the theme primary.
    QString trailingText;
    bool chevron = true;
    bool divider = true;
    std::function<void()> onTap;
    /// Stands at the right end in place of the chevron.
    QWidget *trailing = nullptr;
    /// A second line in the unselected-control colour.
    QString subtitle;
};

/// A row of the settings, help and management screens.
[[nodiscard]] QWidget *makeAccountRow(AccountRowArgs args, QWidget *parent);

} // namespace tovra::account_tab

#pragma once

class QWidget;

namespace tovra {
class RouteTable;
}

namespace tovra::account_tab {

/// The main tab bar's account page.
[[nodiscard]] QWidget *makeAccountView(QWidget *parent);

/// Installs the settings, password, language, management, help and user information pages.
void registerAccountTabPages(RouteTable &table);

} // namespace tovra::account_tab

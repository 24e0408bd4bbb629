/*
 * Declares the screen and the services it runs on. It owns the notifier and borrows the navigation
 * service; its lasting widgets are made in the constructor and refreshed from the notifier by
 * render().
 */
#pragma once

#include "features/watch_list/ui/member_list/watch_list_screen.h"

#include <QWidget>

#include <memory>

class QHBoxLayout;

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
} // namespace tovra

namespace tovra::watch_list {

class WatchListAddStockChangeNotifier;

/// Picks new members for a list from the market, with the chosen ones as removable chips.
class WatchListAddStocksScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Services
    {
        std::unique_ptr<WatchListAddStockChangeNotifier> notifier;
        // Not owned; it must outlive the screen.
        NavigationServiceType &navigation;
        WatchListScreenFactory memberList;
    };

    explicit WatchListAddStocksScreen(Services services, QWidget *parent = nullptr);
    // Defined in the source file, where the notifier is a complete type, as unique_ptr needs to
    // delete it.
    ~WatchListAddStocksScreen() override;

    [[nodiscard]] WatchListScreen *members() const { return m_members; }
    [[nodiscard]] WatchListAddStockChangeNotifier &notifier() const { return *m_services.notifier; }
    [[nodiscard]] QString chooseText() const;

private:
    void render();

    Services m_services;
    WatchListScreen *m_members = nullptr;
    QWidget *m_bottom = nullptr;
    QHBoxLayout *m_chips = nullptr;
    RoundedTovraButton *m_choose = nullptr;
};

} // namespace tovra::watch_list

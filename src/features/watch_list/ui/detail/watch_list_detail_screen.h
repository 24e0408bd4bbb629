#pragma once

#include "features/watch_list/data/model/watch_list.h"
#include "features/watch_list/ui/member_list/watch_list_screen.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace tovra {
class NavigationServiceType;
class RoundedTovraButton;
class TovraAppBar;
} // namespace tovra

namespace tovra::watch_list {

class WatchListDetailChangeNotifier;
class WatchListNavigator;

/// One stored list with live quotes (first generation). A list built from a quiz result is
/// read-only; with `onCopy` the list is another user's and the bottom button copies it.
class WatchListDetailScreen final : public QWidget
{
    Q_OBJECT

public:
    /// Also the argument of "/watch_list".
    struct Args
    {
        WatchList watchList;
        /// Opens the add screen 300 ms after the start (a list just created).
        bool openAddStock = false;
        std::function<void()> onCopy;
        bool isCopied = false;
    };

    struct Services
    {
        std::unique_ptr<WatchListDetailChangeNotifier> notifier;
        WatchListNavigator &navigator;
        NavigationServiceType &navigation;
        WatchListScreenFactory memberList;
    };

    WatchListDetailScreen(Args args, Services services, QWidget *parent = nullptr);
    ~WatchListDetailScreen() override;

    [[nodiscard]] bool isEditable() const { return m_editable; }
    [[nodiscard]] bool isCopied() const { return m_copied; }

    static constexpr int kOpenAddStockMs = 300;

private:
    void render();
    void bottomAction();
    void back();

    Args m_args;
    Services m_services;
    const bool m_editable;
    bool m_copied;
    TovraAppBar *m_bar = nullptr;
    QWidget *m_edit = nullptr;
    WatchListScreen *m_members = nullptr;
    RoundedTovraButton *m_bottom = nullptr;
};

} // namespace tovra::watch_list

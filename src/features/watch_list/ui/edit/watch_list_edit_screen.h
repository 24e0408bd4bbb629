#pragma once

#include "features/watch_list/ui/member_list/watch_list_screen.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace tovra {
class NavigationServiceType;
}

namespace tovra::watch_list {

class WatchListEditChangeNotifier;
class WatchListNavigator;

/// Reorders, selects and removes a list's members and renames it; "Xong" writes the list.
class WatchListEditScreen final : public QWidget
{
    Q_OBJECT

public:
    struct Services
    {
        std::unique_ptr<WatchListEditChangeNotifier> notifier;
        WatchListNavigator &navigator;
        NavigationServiceType &navigation;
        WatchListScreenFactory memberList;
    };

    explicit WatchListEditScreen(Services services, QWidget *parent = nullptr);
    ~WatchListEditScreen() override;

    [[nodiscard]] const QStringList &selection() const { return m_selection; }
    [[nodiscard]] bool isAllSelected() const;
    [[nodiscard]] WatchListScreen *members() const { return m_members; }
    [[nodiscard]] WatchListEditChangeNotifier &notifier() const { return *m_services.notifier; }
    void toggleSelectAll();
    void deleteSelected();
    /// After a confirmed delete: the selection empties and its symbols leave the edited ones.
    void removeSymbols(const QStringList &symbols);

private:
    void render();

    Services m_services;
    QStringList m_selection;
    QPushButton *m_title = nullptr;
    WatchListScreen *m_members = nullptr;
    QLabel *m_selectAllMark = nullptr;
    QLabel *m_selectAllText = nullptr;
};

} // namespace tovra::watch_list

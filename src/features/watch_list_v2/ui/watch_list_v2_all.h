#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
class TovraAppBar;
} // namespace tovra

namespace tovra::watch_list_v2 {

class WatchListBloc;
struct WatchListState;

/// All stored lists with their sizes; a tap opens one, and a delete mode ticks lists and
/// deletes them after a confirmation. Ticks survive leaving the mode.
class WatchListV2All final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        std::function<void()> onBack;
        std::function<void()> createWatchList;
        std::function<void(const watch_list::WatchList &list)> openDetail;
        /// Asks the user; `onConfirmed` runs only on a yes.
        std::function<void(std::function<void()> onConfirmed)> confirmDelete;
    };

    WatchListV2All(WatchListBloc &bloc, Args args, QWidget *parent = nullptr);

    [[nodiscard]] bool isDeleteMode() const { return m_deleteMode; }
    [[nodiscard]] bool isDeleteActive() const { return !m_ticked.isEmpty(); }
    [[nodiscard]] bool isPicked(const QString &id) const;
    [[nodiscard]] QString titleText() const;

private:
    void render(const WatchListState &state);
    void renderRows(const WatchListState &state);
    void toggleDeleteMode();
    void toggle(const watch_list::WatchList &list);
    void deleteTicked();

    WatchListBloc &m_bloc;
    Args m_args;
    bool m_deleteMode = false;
    /// Ticked lists in ticking order.
    QList<watch_list::WatchList> m_ticked;
    TovraAppBar *m_bar = nullptr;
    RoundedTovraButton *m_modeAction = nullptr;
    QVBoxLayout *m_rows = nullptr;
    RoundedTovraButton *m_delete = nullptr;
    qsizetype m_titleCount = -1;
};

} // namespace tovra::watch_list_v2

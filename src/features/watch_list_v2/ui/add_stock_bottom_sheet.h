#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::watch_list_v2 {

class WatchListBloc;
struct WatchListState;

/// Adds the given symbols (one, from a stock screen) to the ticked lists at once. A list that
/// holds the symbol already shows ticked and faded and takes no taps; a list that would pass 20
/// symbols stops the whole action with a toast.
class AddStockBottomSheet final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QStringList symbols;
        /// Closes the sheet: true after sending, false from its close icon.
        std::function<void(bool added)> close;
        std::function<void()> createWatchList;
        std::function<void(const QString &message)> showFailure;
        /// Removes the failure toast; called when the sheet goes.
        std::function<void()> closeFailure;
    };

    AddStockBottomSheet(WatchListBloc &bloc, Args args, QWidget *parent = nullptr);
    ~AddStockBottomSheet() override;

    [[nodiscard]] bool isPickActive() const { return !m_ticked.isEmpty(); }
    [[nodiscard]] bool isPicked(const QString &id) const;

private:
    void render(const WatchListState &state);
    void toggle(const watch_list::WatchList &list);
    void actionButton();

    WatchListBloc &m_bloc;
    Args m_args;
    /// Ticked lists in ticking order.
    QList<watch_list::WatchList> m_ticked;
    QVBoxLayout *m_rows = nullptr;
    RoundedTovraButton *m_add = nullptr;
};

} // namespace tovra::watch_list_v2

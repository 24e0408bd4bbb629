#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QWidget>

#include <memory>

namespace tovra {
class RoundedTovraButton;
}

namespace tovra::quiz {

class QuizNavigator;
class QuizWatchListViewModel;

/// The suggested list's symbols with their live prices; until it is stored, a button saves it.
class QuizWatchListScreen final : public QWidget
{
    Q_OBJECT

public:
    QuizWatchListScreen(watch_list::WatchList watchList, bool isWatchListSaved,
                        QuizNavigator &navigator, QWidget *parent = nullptr);
    ~QuizWatchListScreen() override;

    /// None once the list is stored.
    [[nodiscard]] RoundedTovraButton *saveButton() const { return m_save; }
    [[nodiscard]] const watch_list::WatchList &watchList() const { return m_watchList; }
    void save();

private:
    watch_list::WatchList m_watchList;
    RoundedTovraButton *m_save = nullptr;
    std::unique_ptr<QuizWatchListViewModel> m_saving;
};

} // namespace tovra::quiz

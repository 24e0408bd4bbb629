#pragma once

#include "core/bases/core_change_notifier.h"
#include "core/registry/per_request.h"
#include "features/watch_list/data/model/watch_list.h"

#include <functional>
#include <memory>

namespace tovra::quiz {

class QuizNavigator;

/// Saves the suggested list; one per save.
class QuizWatchListViewModel final : public CoreChangeNotifier
{
    Q_OBJECT

public:
    using UpdateWatchList = std::function<QCoro::Task<>(watch_list::WatchList list)>;

    QuizWatchListViewModel(UpdateWatchList updateWatchList,
                           std::unique_ptr<QuizNavigator> navigator, QObject *parent = nullptr);
    ~QuizWatchListViewModel() override;

    /// Under the loading overlay; then every quiz page closes and "didUpdateWatchList" names the
    /// list. A failure shows the exception dialog and closes nothing.
    [[nodiscard]] QCoro::Task<> saveWatchList(watch_list::WatchList watchList);

private:
    UpdateWatchList m_updateWatchList;
    std::shared_ptr<QuizNavigator> m_navigator;
};

PerRequest registryKind(const QuizWatchListViewModel *);

} // namespace tovra::quiz

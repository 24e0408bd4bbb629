#pragma once

#include "features/watch_list/data/model/watch_list.h"

#include <QCoroTask>

namespace tovra {
class NavigationServiceType;
}

namespace tovra::watch_list {

class UpdateWatchListUseCase;

/// How the first-generation screens save: under the loading overlay, then "didUpdateWatchList"
/// is posted, the screen popped and "Thao tác thành công" shown. A failure shows the exception
/// dialog and leaves the screen open. True when saved.
[[nodiscard]] QCoro::Task<bool> saveWatchList(UpdateWatchListUseCase &update,
                                              NavigationServiceType &navigation, WatchList list);

} // namespace tovra::watch_list

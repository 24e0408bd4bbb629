#pragma once

#include <QtGlobal>

namespace tovra::watch_list {

/// What the member list does: show live quotes, reorder and select members, or pick new ones.
enum class WatchStockMode : quint8 { live_price, sorting, adding };

} // namespace tovra::watch_list

#pragma once

#include <QtGlobal>

namespace tovra::market {

/// What a watch list's member row does: show live quotes, reorder and select members, or pick
/// new ones.
enum class WatchStockMode : quint8 { live_price, sorting, adding };

} // namespace tovra::market

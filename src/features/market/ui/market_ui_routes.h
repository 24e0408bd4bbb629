#pragma once

#include "features/market/ui/stock_detail_v2/colors/stock_color_picker_args.h"
#include "widgets/navigation/route_key.h"
#include "widgets/navigation/route_names.h"

namespace tovra::market {

// The screens library's own routes; its argument types live beside its screens.
inline constexpr RouteKey<StockColorPickerArgs> kColorPatternPickerRoute{
    routes::kColorPatternPicker};

} // namespace tovra::market

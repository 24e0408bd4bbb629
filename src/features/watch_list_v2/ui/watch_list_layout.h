#pragma once

class QLayout;

namespace tovra::watch_list_v2 {

/// Empties a layout the screens rebuild; a tapped row may be mid-emission, so its widget is
/// hidden and detached at once and deleted later.
void clearWatchListLayout(QLayout *layout);

} // namespace tovra::watch_list_v2

#pragma once

#include "widgets/controls/figure_label.h"

namespace tovra::community {

/// One line of text that changes while it is shown (a live price, a change, a countdown). The
/// layout around it is asked again only when a text needs more room than it had, since asking it
/// relays the whole feed.
[[nodiscard]] tovra::FigureLabel *cmFigureText(const tovra::TextStyle &style, QWidget *parent);

} // namespace tovra::community

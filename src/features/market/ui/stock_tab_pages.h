#pragma once

class QWidget;

namespace tovra::market {

/// One tab of a stock page: `content` scrolling vertically on the page's white.
[[nodiscard]] QWidget *stockTabPage(QWidget *content);

/// The community tab until the community's posts exist.
[[nodiscard]] QWidget *stockCommunityPlaceholder(QWidget *parent);

} // namespace tovra::market

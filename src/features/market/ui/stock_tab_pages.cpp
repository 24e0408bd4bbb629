/*
 * Supplies the common frame of the stock tabs, a scroll page with a white viewport around the
 * given content, and the empty-state view that stands in for the community tab.
 */
#include "features/market/ui/stock_tab_pages.h"

#include "core/i18n.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/states/empty_state_list_view.h"
#include "widgets/theme/fill_background.h"

namespace tovra::market {

QWidget *stockTabPage(QWidget *content)
{
    auto *scroll = new ScrollPage({});
    // The page around may wear the company's colour; the tabs stand on white.
    fillBackground(*scroll->viewport(), Qt::white);
    scroll->setContent(content);
    return scroll;
}

QWidget *stockCommunityPlaceholder(QWidget *parent)
{
    auto *placeholder = new EmptyStateListView(
        {.message = i18n(QStringLiteral("stock_community_placeholder"))}, parent);
    placeholder->setObjectName(QStringLiteral("StockCommunityPlaceholder"));
    // Keeps a layout from squeezing the message below 320 pixels.
    placeholder->setMinimumHeight(320);
    return placeholder;
}

} // namespace tovra::market

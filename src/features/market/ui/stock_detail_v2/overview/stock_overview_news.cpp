/*
 * Fills a column with a heading and one card for each news article held by the notifier. Each
 * change signal runs render, which compares the notifier's list with the copy it last showed and
 * leaves the widgets alone when the two match.
 */
#include "features/market/ui/stock_detail_v2/overview/stock_overview_news.h"

#include "core/i18n.h"
#include "core/launch.h"
#include "features/market/ui/market_news/market_place_news_card_article.h"
#include "features/market/ui/stock_detail_v2/stock_change_notifier.h"
#include "platform/device/url_app_helper.h"
#include "widgets/controls/control_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

StockOverviewNews::StockOverviewNews(StockChangeNotifier &notifier, QWidget *parent)
    : QWidget(parent), m_notifier(notifier), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("StockOverviewNews"));
    m_column->setContentsMargins(0, 8, 0, 8);
    m_column->setSpacing(8);
    connect(&m_notifier, &CoreChangeNotifier::changed, this, &StockOverviewNews::render);
    render();
}

void StockOverviewNews::render()
{
    // m_built lets the first pass through when the list is empty and so equals the empty m_shown;
    // without it the "Have no news" line would not be built.
    if (m_built && m_shown == m_notifier.news)
        return;
    m_built = true;
    m_shown = m_notifier.news;
    // takeAt only detaches the layout item. The widget is still a child of this one, so both have
    // to be deleted, or old cards would stay on screen.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto *title = new QLabel(
        i18n(m_shown.isEmpty() ? QStringLiteral("Have no news") : QStringLiteral("Recent news")),
        this);
    title->setFont(m_shown.isEmpty() ? ctl::bodyMedium() : ctl::titleMedium());
    if (m_shown.isEmpty())
        title->setAlignment(Qt::AlignCenter);
    m_column->addWidget(title);
    for (const auto &article : m_shown) {
        // The tap handler keeps its own copies of the two strings, so it does not depend on
        // m_shown, which a later render replaces.
        const QString source = article.source.toString();
        const QString headline = article.title;
        m_column->addWidget(new MarketPlaceNewsCardArticle(
            {.article = article,
             .stocks = {},
             .onTap = [source, headline] { launch(nullptr, UrlAppHelper::open(source, headline)); },
             .onStockTap = [](const Stock &) {}},
            this));
    }
}

} // namespace tovra::market

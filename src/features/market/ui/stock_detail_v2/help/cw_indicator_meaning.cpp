/*
 * Lays out a fixed centred title over a scrolling HTML text, and supplies the two help pages whose
 * HTML callers pass to the constructor along with a title.
 */
#include "features/market/ui/stock_detail_v2/help/cw_indicator_meaning.h"

#include "features/market/ui/help_pages.h"
#include "features/market/ui/stock_detail_v2/help/meaning_dialog_parts.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

CWIndicatorMeaning::CWIndicatorMeaning(const QString &html, const QString &title, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("title"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(ThemeModel::current().titleMedium.withWeight(700).styleSheet());
    layout->addWidget(heading);
    auto *scroll = new ScrollPage({}, this);
    // The text goes inside the scroll page while the heading stays in the outer layout, so the
    // title does not move with it.
    scroll->setContent(makeMeaningText(html, scroll));
    // The stretch of 1 gives the scroll page the height the heading leaves over.
    layout->addWidget(scroll, 1);
}

QString cwIndicatorsHtml()
{
    return helpPage(QStringLiteral("cw_indicators.html"));
}

QString cwDescriptionHtml()
{
    return helpPage(QStringLiteral("cw_description.html"));
}

} // namespace tovra::market

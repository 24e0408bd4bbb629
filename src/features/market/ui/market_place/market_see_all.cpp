/*
 * Appends the "see all" label and arrow to a header line that the caller has laid out.
 */
#include "features/market/ui/market_place/market_see_all.h"

#include "core/i18n.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/theme_model.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSvgWidget>

namespace tovra::market {

// The parent owns both widgets; the line only places them. No click handler is attached here, so
// they are display only. They go after whatever the line already holds.
void addMarketSeeAll(QBoxLayout &line, QWidget *parent)
{
    auto *all = new QLabel(i18n("market_see_all"), parent);
    QFont font = ThemeModel::current().bodyMedium.font();
    font.setBold(true);
    all->setFont(font);
    all->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kTextMuted)));
    line.addWidget(all);
    line.addSpacing(10);
    auto *arrow = new QSvgWidget(assetsDir() + QStringLiteral("/icons/to_arrow.svg"), parent);
    arrow->setFixedSize(16, 16);
    line.addWidget(arrow);
}

} // namespace tovra::market

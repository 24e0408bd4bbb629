/*
 * Lays out a title label with an optional information button right beside it; an empty `onInfo`
 * leaves the button out, so no dead control shows.
 */
#include "features/market/ui/stock_detail_v2/stock_section_title.h"

#include "widgets/controls/control_style.h"
#include "widgets/controls/info_button.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tovra::market {

QWidget *stockSectionTitle(const QString &text, std::function<void()> onInfo, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 12, 0, 4);
    layout->setSpacing(2);
    auto *label = new QLabel(text, row);
    label->setObjectName(QStringLiteral("StockSectionTitle"));
    label->setFont(ctl::titleMedium());
    layout->addWidget(label);
    if (onInfo)
        layout->addWidget(
            new InfoButton(std::move(onInfo), std::nullopt, 16, QMargins(4, 8, 4, 4), row));
    // Takes the spare width, which keeps the title and button together at the left.
    layout->addStretch(1);
    return row;
}

} // namespace tovra::market

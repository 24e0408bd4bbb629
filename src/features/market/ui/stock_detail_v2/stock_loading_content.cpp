/*
 * Builds the loading picture as a plain widget tree: the loader animation over a word-wrapped
 * waiting text, owned by the returned widget.
 */
#include "features/market/ui/stock_detail_v2/stock_loading_content.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/stock_loader_animation.h"
#include "widgets/controls/control_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::market {

QWidget *stockLoadingContent(QWidget *parent)
{
    auto *content = new QWidget(parent);
    content->setObjectName(QStringLiteral("StockLoadingScreen"));
    auto *column = new QVBoxLayout(content);
    column->setSpacing(12);
    column->addStretch(1);
    column->addWidget(new StockLoaderAnimation(content), 0, Qt::AlignCenter);
    auto *text = new QLabel(i18n(QStringLiteral("stock_loading_wait")), content);
    text->setObjectName(QStringLiteral("StockLoadingText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFont(ctl::bodyMedium());
    column->addWidget(text);
    // Twice the stretch above, so the group sits higher than the middle: of 300 spare pixels, 100
    // go above and 200 below.
    column->addStretch(2);
    return content;
}

} // namespace tovra::market

/*
 * Builds the shell for the detail pages: an app bar with a close button above a ScrollPage that
 * takes the remaining height. The frame adds no rows itself; a page fills the scrolling column or,
 * as OrderDetailScreen does, hands a new content widget to scroll(). orderDetailSymbol makes the
 * heading such a page puts on top.
 */
#include "features/buysell/ui/order_history/order_detail_page_frame.h"

#include "shared/layout/size_config.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/lists/scroll_page.h"
#include "widgets/theme/fill_background.h"
#include "widgets/theme/theme_model.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tovra::buysell {

OrderDetailPageFrame::OrderDetailPageFrame(const QString &title, std::function<void()> onClose,
                                           QWidget *parent)
    : QWidget(parent)
{
    const ThemeData &theme = ThemeModel::current();
    fillBackground(*this, theme.scaffoldBackgroundColor);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *bar = new TovraAppBar({.title = title,
                                 .onBack = std::move(onClose),
                                 .leading = AppBarBackButton::Kind::close,
                                 .titleStyle = theme.titleMedium.withWeight(700),
                                 .divider = true},
                                this);
    bar->setObjectName(QStringLiteral("orderDetailAppBar"));
    page->addWidget(bar);
    // The conversion to int drops the fraction, so a padding of 16.8 becomes 16. OrderDetailScreen
    // copies its margins from column(), so a change here reaches that page too.
    const int side = int(SizeConfig::horizontalPadding());
    const int vertical = int(SizeConfig::verticalPadding());
    m_scroll =
        new ScrollPage({.margins = QMargins(side, vertical, side, vertical), .spacing = 12}, this);
    page->addWidget(m_scroll, 1);
}

// Asks the ScrollPage at each call instead of keeping a pointer, since its content can be replaced
// through scroll().
QWidget *OrderDetailPageFrame::content() const
{
    return m_scroll->content();
}

QVBoxLayout *OrderDetailPageFrame::column() const
{
    return m_scroll->column();
}

QWidget *orderDetailSymbol(const QString &symbol, QWidget *parent)
{
    auto *label = new QLabel(symbol, parent);
    label->setObjectName(QStringLiteral("orderDetailSymbol"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(ThemeModel::current().displaySmall.withWeight(700).styleSheet());
    return label;
}

} // namespace tovra::buysell

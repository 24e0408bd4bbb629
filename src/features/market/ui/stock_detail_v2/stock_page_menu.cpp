/*
 * Puts a small shadowed card on a widget meant to cover the whole page. A click on the entry runs
 * the appearance callback, and a press outside the card runs the dismiss callback. The menu does
 * not hide itself; the callbacks leave that to its owner.
 */
#include "features/market/ui/stock_detail_v2/stock_page_menu.h"

#include "core/i18n.h"
#include "widgets/controls/control_style.h"
#include "widgets/controls/tovra_app_bar.h"
#include "widgets/theme/palette.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QToolButton>

namespace tovra::market {

StockPageMenu::StockPageMenu(std::function<void()> onAppearance, std::function<void()> onDismiss,
                             QWidget *parent)
    : QWidget(parent), m_onDismiss(std::move(onDismiss))
{
    setObjectName(QStringLiteral("StockPageMenu"));
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("StockPageMenuCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the white rounded background on the card and off the button inside it.
    m_card->setStyleSheet(
        QStringLiteral("#StockPageMenuCard { background: white; border-radius: 8px; }"));
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor::fromRgba(palette::kShadowMenu));
    m_card->setGraphicsEffect(shadow);
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(8, 4, 8, 4);
    auto *entry = new QToolButton(m_card);
    entry->setObjectName(QStringLiteral("StockChartAppearance"));
    entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    entry->setIcon(QIcon(assetsDir() + QStringLiteral("/icons/stock/ic_settings.svg")));
    entry->setText(i18n(QStringLiteral("stock_chart_look")));
    entry->setFont(ctl::bodyMedium());
    entry->setAutoRaise(true);
    entry->setCursor(Qt::PointingHandCursor);
    connect(entry, &QToolButton::clicked, this, [onAppearance = std::move(onAppearance)] {
        if (onAppearance)
            onAppearance();
    });
    m_entry = entry;
    row->addWidget(entry);
    // No layout sizes the card, so it takes its size here; resizeEvent needs that width.
    m_card->adjustSize();
}

void StockPageMenu::resizeEvent(QResizeEvent *)
{
    // Keeps 8 pixels free at the right: a menu 400 wide with a card of 150 puts it at x = 242.
    m_card->move(width() - m_card->width() - 8, TovraAppBar::kHeight);
}

void StockPageMenu::mousePressEvent(QMouseEvent *event)
{
    // Card geometry and event position are both in this widget's coordinates, so they compare
    // directly.
    if (!m_card->geometry().contains(event->position().toPoint()) && m_onDismiss)
        m_onDismiss();
}

} // namespace tovra::market

/*
 * Shows one of three stacked pages behind a row of chip buttons and animates the stack to the
 * height of the page in view. A chip click goes through select, which switches the page, restyles
 * the chips and then has followPageHeight measure the new page. The tab also filters its pages'
 * events, so a layout request from the page in view ends in the same measurement.
 */
#include "features/market/ui/stock_detail_v2/overview/stock_overview_tab.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/overview/stock_over_view_indexs.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_event.h"
#include "features/market/ui/stock_detail_v2/overview/stock_overview_news.h"
#include "features/market/ui/stock_detail_v2/stock_detail_palette.h"
#include "widgets/controls/control_style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tovra::market {

namespace {

/// Reports its page's size changes so the tab can follow the page's height.
class OverviewPageStack final : public QStackedWidget
{
public:
    using QStackedWidget::QStackedWidget;
    // By default the stack's hint covers its largest page, which would leave blank space under a
    // shorter one.
    [[nodiscard]] QSize sizeHint() const override
    {
        return currentWidget() ? currentWidget()->sizeHint() : QStackedWidget::sizeHint();
    }
    // Without this the minimum would come from the largest page, hidden ones included.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, 0}; }
};

} // namespace

StockOverviewTab::StockOverviewTab(StockChangeNotifier &notifier, StockOverviewActions actions,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StockOverviewTab"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    auto *chips = new QHBoxLayout();
    chips->setSpacing(8);
    for (const char *key : {"Indexs", "Events", "news"}) {
        auto *chip = new QPushButton(i18n(QLatin1String(key)), this);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(ctl::bodySmall());
        // Read before the append, so it equals the chip's own position. The chips and the pages
        // added below must keep the same order: 0, 1 and 2 pick the first, second and third page.
        const int index = int(m_chips.size());
        connect(chip, &QPushButton::clicked, this, [this, index] { select(index); });
        chips->addWidget(chip);
        m_chips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_pages = new OverviewPageStack(this);
    m_pages->addWidget(new StockOverViewIndexs(notifier, std::move(actions), m_pages));
    m_pages->addWidget(new StockOverviewEvent(notifier, m_pages));
    m_pages->addWidget(new StockOverviewNews(notifier, m_pages));
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->installEventFilter(this);
    column->addWidget(m_pages);
    column->addStretch(1);

    m_height = new QVariantAnimation(this);
    m_height->setDuration(kHeightMs);
    connect(m_height, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_pages->setFixedHeight(value.toInt()); });
    // Has to come last, because select uses the chips, the pages and the animation.
    select(0);
}

QWidget *StockOverviewTab::currentPage() const
{
    return m_pages->currentWidget();
}

void StockOverviewTab::select(int index)
{
    m_selectedIndex = index;
    // The switch comes before followPageHeight, which measures whatever page is current.
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < m_chips.size(); ++i) {
        const QColor color = i == index ? ctl::primaryColor() : ctl::disabledColor();
        m_chips[i]->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 14px;"
                           " padding: 4px 14px; background: %2; }")
                .arg(color.name(QColor::HexArgb),
                     i == index ? QColor(kStockChipFill).name() : QStringLiteral("white")));
    }
    followPageHeight();
}

void StockOverviewTab::followPageHeight()
{
    // The page keeps the stack's width: resizing it to its own hint would widen it past the
    // stack, which clips its right side, as the stack lays its pages out again only on resize.
    QWidget *page = m_pages->currentWidget();
    // heightForWidth gives -1 for a page whose height does not depend on its width; the height of
    // the size hint is used then.
    const int forWidth = page->heightForWidth(m_pages->width());
    const int target = forWidth > 0 ? forWidth : page->sizeHint().height();
    // A price tick lays the page out again at the height it has: nothing to follow.
    const bool moving = m_height->state() == QAbstractAnimation::Running;
    // During a move the target is compared with the animation's end, not with the passing height.
    // Going from 300 to 500, a request that arrives at 400 and still asks for 500 is ignored;
    // comparing with 400 would restart the animation on every request.
    if (moving ? m_height->endValue().toInt() == target : m_pages->height() == target)
        return;
    m_height->stop();
    // Starts from the height reached so far, so a new target in the middle of a move causes no
    // jump.
    m_height->setStartValue(m_pages->height());
    m_height->setEndValue(target);
    m_height->start();
}

bool StockOverviewTab::eventFilter(QObject *watched, QEvent *event)
{
    // Requests from hidden pages can be skipped, since select measures a page when it comes into
    // view. The event is not consumed, so the page still does its own layout.
    if (watched == m_pages->currentWidget() && event->type() == QEvent::LayoutRequest)
        followPageHeight();
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra::market

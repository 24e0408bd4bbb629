/*
 * Shows industry tiles in a sideways row that moves on by itself. restartTimer() arms one shot of
 * autoStep(), which either arms the next shot at once or starts the m_step timeline, whose end
 * arms it. Every way out of autoStep() has to lead back to restartTimer(), or the row stands still
 * until the user scrolls it. The timeline moves the row through the scroll bar, the same value a
 * drag changes.
 */
#include "features/market/ui/market_industry/market_place_industries.h"

#include "features/market/ui/market_industry/market_place_industry_tile.h"
#include "shared/layout/size_config.h"
#include "widgets/animation/on_screen.h"
#include "widgets/lists/sideways_strip.h"
#include "widgets/navigation/modal_barrier.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimeLine>

#include <cmath>

namespace tovra::market {

namespace {

constexpr int kSide = 16;
constexpr int kGap = 12;
constexpr int kBelow = 8;

QSize tileSize()
{
    const int width = int(SizeConfig::screenWidth() / 3);
    // Multiplied before dividing, as 105 / 116 alone is 0 in integers: a width of 120 gives 12600
    // / 116 = 108.
    return QSize(width, width * 105 / 116);
}

} // namespace

MarketPlaceIndustries::MarketPlaceIndustries(std::function<void(const Industry &)> onTap,
                                             QWidget *parent)
    : QScrollArea(parent), m_onTap(std::move(onTap)), m_step(new QTimeLine(kStepDurationMs, this))
{
    setObjectName(QStringLiteral("MarketPlaceIndustries"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setFixedHeight(tileSize().height() + kBelow);

    auto *content = new QWidget(this);
    content->setAutoFillBackground(false);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(kSide, 0, kSide, kBelow);
    m_row->setSpacing(kGap);
    m_row->addStretch(1);
    setWidget(content);
    makeSideways(this);

    m_step->setUpdateInterval(kStepFrameMs);
    m_step->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_step, &QTimeLine::valueChanged, this, [this](qreal progress) {
        // A step from 100 to 460 stands at 280 when the eased progress is 0.5.
        horizontalScrollBar()->setValue(m_stepFrom +
                                        int(std::lround((m_stepTo - m_stepFrom) * progress)));
    });
    // A drag restarts the wait; the row's own step restarts it once, when it ends.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_step->state() != QTimeLine::Running)
            restartTimer();
    });
    connect(m_step, &QTimeLine::finished, this, &MarketPlaceIndustries::restartTimer);
    // Armed before there are tiles; autoStep() finds nothing to scroll and keeps waiting.
    restartTimer();
}

void MarketPlaceIndustries::setIndustries(const QList<Industry> &industries)
{
    // The tiles go at once, and with them the Industry that m_onTap gets by reference, so that
    // callback must be done with it before it calls this.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    const QSize size = tileSize();
    for (const Industry &industry : industries) {
        auto *tile = new MarketPlaceIndustryTile(industry, size, widget());
        connect(tile, &QAbstractButton::clicked, this, [this, tile] {
            if (m_onTap)
                m_onTap(tile->industry());
        });
        // The count before the append is the new tile's position, which keeps the stretch last.
        m_row->insertWidget(int(m_tiles.size()), tile);
        m_tiles.append(tile);
    }
}

void MarketPlaceIndustries::restartTimer()
{
    m_timer = clock().singleShot(kStepInterval, [this] { autoStep(); });
}

void MarketPlaceIndustries::autoStep()
{
    // A row nobody sees (another tab, a minimised window) or watches (a dialog above it) keeps
    // its place and its rhythm.
    if (!isOnScreen(*this) || ModalBarrier::isCovered(*this)) {
        restartTimer();
        return;
    }
    QScrollBar *bar = horizontalScrollBar();
    const int offset = bar->value();
    // With a screen width of 400 and a maximum of 900 the row goes 0, 400, 800, 900 and back to 0.
    const int target = offset != bar->maximum()
                           ? std::min(offset + int(SizeConfig::screenWidth()), bar->maximum())
                           : bar->minimum();
    if (target == offset) {
        restartTimer(); // a row that fits never moves, but keeps its rhythm
        return;
    }
    // QTimeLine does not start again while it runs. Both ends are set before start(), because the
    // value handler reads them.
    m_step->stop();
    m_stepFrom = offset;
    m_stepTo = target;
    m_step->start();
}

} // namespace tovra::market

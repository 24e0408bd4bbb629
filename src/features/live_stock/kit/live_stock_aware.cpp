/*
 * Keeps one built child in step with the matched price of one symbol. Each state change of the
 * bloc asks for a check, a timer merges these requests, and the check compares the current price
 * with the one last built. A changed price leads to a rebuild when the control is on screen;
 * otherwise it is marked stale and the next paint asks for another check.
 */
#include "features/live_stock/kit/live_stock_aware.h"

#include "core/clock.h"
#include "features/live_stock/kit/live_stock_bloc.h"
#include "widgets/animation/on_screen.h"

#include <QVBoxLayout>

namespace tovra::live_stock {

namespace {

std::optional<qint64> matchedPriceOf(const market::Stock *quote)
{
    return quote ? std::optional<qint64>(quote->matchedPrice) : std::nullopt;
}

} // namespace

LiveStockAware::LiveStockAware(LiveStockBloc &bloc, QString symbol, Builder builder,
                               QWidget *parent)
    : QWidget(parent)
    , m_bloc(bloc)
    , m_symbol(std::move(symbol))
    , m_builder(std::move(builder))
    , m_frame(std::make_unique<TimerHandle>())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    connect(&m_bloc, &CoreBlocBase::stateChanged, this, [this] { scheduleCheck(); });
    rebuild(m_bloc.state()->find(m_symbol));
}

LiveStockAware::~LiveStockAware() = default;

void LiveStockAware::scheduleCheck()
{
    // Three maps arriving within 16 ms start one timer; the check then reads the newest map, so
    // the skipped requests lose nothing.
    if (m_frame->isActive())
        return;
    QPointer<LiveStockAware> self(this);
    *m_frame = clock().singleShot(std::chrono::milliseconds(kFrameMs), [self] {
        if (self)
            self->checkPrice();
    });
}

void LiveStockAware::checkPrice()
{
    const market::Stock *quote = m_bloc.state()->find(m_symbol);
    // An absent symbol compares as nullopt, so nullopt to 0 counts as a change while nullopt to
    // nullopt does not.
    if (matchedPriceOf(quote) == m_builtPrice)
        return;
    // A control nobody sees (another tab, a minimised window, a row scrolled away) is built
    // again when it is next painted, not at every price.
    if (!isOnScreen(*this)) {
        m_stale = true;
        return;
    }
    rebuild(quote);
}

void LiveStockAware::paintEvent(QPaintEvent *)
{
    if (!m_stale)
        return;
    // Cleared before the check, which sets it again if the control is still off screen. The
    // rebuild waits for the timer because it swaps child widgets, which must not happen during
    // painting.
    m_stale = false;
    scheduleCheck();
}

void LiveStockAware::rebuild(const market::Stock *quote)
{
    m_builtPrice = matchedPriceOf(quote);
    if (m_child) {
        layout()->removeWidget(m_child);
        // Hidden at once, since deleteLater() leaves the old child alive until the event loop
        // runs.
        m_child->hide();
        m_child->deleteLater();
    }
    m_child = m_builder ? m_builder(this, quote) : nullptr;
    if (m_child)
        layout()->addWidget(m_child);
}

} // namespace tovra::live_stock

/*
 * Turns the contest clock into widgets: tick() derives the period and the remaining time, then
 * rebuild() swaps in what the builder returns. The constructor ticks once, so content exists
 * before the first show, and MoxConfig must be available from the injector by then. The one-second
 * timer starts with the first show.
 */
#include "features/mox/ui/controls/mox_countdown_v2.h"

#include "core/registry/container.h"
#include "features/mox/domain/mox_config.h"
#include "features/mox/mox_injector.h"
#include "features/mox/ui/controls/mox_ui_kit.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tovra::mox {

MoxCountdownV2::MoxCountdownV2(Builder builder, QWidget *parent)
    : QWidget(parent), m_builder(std::move(builder)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    tick();
}

void MoxCountdownV2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times; the flag keeps it to one timer.
    if (m_started)
        return;
    m_started = true;
    // After the first frame, as the countdown's own timer starts.
    QTimer::singleShot(0, this, [this] {
        m_timer = clock().periodic(std::chrono::seconds(1), [this] { tick(); });
    });
}

void MoxCountdownV2::tick()
{
    const MoxConfig &config = moxInjector().get<MoxConfig>();
    m_state = moxCountdownTick(config, config.nowTime(), m_state);
    // The timer stops here, yet rebuild() still runs once more to draw the closed state.
    if (m_state.period == MoxPeriod::after)
        m_timer.cancel();
    rebuild();
}

void MoxCountdownV2::rebuild()
{
    QWidget *next = m_builder(m_state.period, m_state.remaining, this);
    if (m_content) {
        m_column->removeWidget(m_content);
        retireMoxWidget(m_content);
    }
    m_content = next;
    if (m_content)
        m_column->addWidget(m_content);
}

} // namespace tovra::mox

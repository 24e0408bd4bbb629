#include "features/portfolio/ui/portfolio_render_when_seen.h"

#include "core/bases/core_change_notifier.h"
#include "widgets/animation/on_screen.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tovra::portfolio {

PortfolioRenderWhenSeen::PortfolioRenderWhenSeen(QWidget &block, CoreChangeNotifier &state,
                                                 std::function<void()> render)
    : QObject(&block), m_block(block), m_render(std::move(render))
{
    m_block.installEventFilter(this);
    connect(&state, &CoreChangeNotifier::changed, this, &PortfolioRenderWhenSeen::changed);
}

void PortfolioRenderWhenSeen::changed()
{
    if (!isOnScreen(m_block)) {
        m_held = true;
        return;
    }
    m_held = false;
    m_render();
}

bool PortfolioRenderWhenSeen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != &m_block || !m_held)
        return false;
    if (event->type() == QEvent::Show) {
        // Before the first frame, so the figures are right the moment the block shows.
        m_held = false;
        m_render();
    } else if (event->type() == QEvent::Paint) {
        // Scrolled or slid into view: a render may rebuild rows, which is not done mid-paint.
        m_held = false;
        QTimer::singleShot(0, this, [this] { m_render(); });
    }
    return false;
}

} // namespace tovra::portfolio

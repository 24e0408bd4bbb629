/*
 * Shows or blanks a title as the bar around it collapses or expands. A Show event runs attach(),
 * which finds the scroll bar to listen to and ends in evaluate(); from then on each scroll
 * movement calls evaluate() again.
 */
#include "features/saving_product/ui/widget/sv_app_bar_title.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace tovra::saving_product {

namespace {

constexpr int kVisibilityReportMs = 150;

} // namespace

SvAppBarTitle::SvAppBarTitle(const QString &title, std::function<void(bool)> onVisibility,
                             QWidget *parent)
    : QLabel(parent), m_title(title), m_onVisibility(std::move(onVisibility))
{
    setObjectName(QStringLiteral("sv_app_bar_title"));
    setAlignment(Qt::AlignCenter);
}

bool SvAppBarTitle::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Show)
        attach();
    return handled;
}

void SvAppBarTitle::attach()
{
    QScrollBar *position = nullptr;
    for (QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(above)) {
            position = scroll->verticalScrollBar();
            break;
        }
    }
    // Reconnecting only when the scroll bar differs keeps repeated showings from stacking
    // connections, each of which would evaluate once more per scroll step.
    if (position != m_position) {
        disconnect(m_listening);
        m_position = position;
        if (position)
            m_listening =
                connect(position, &QScrollBar::valueChanged, this, [this] { evaluate(); });
    }
    // Needed even with the same scroll bar or none, since the enclosing bar may have changed and
    // connecting emits no value.
    evaluate();
}

void SvAppBarTitle::evaluate()
{
    const SvCollapsingBarSettings *settings = nullptr;
    for (QWidget *above = parentWidget(); above && !settings; above = above->parentWidget())
        settings = dynamic_cast<const SvCollapsingBarSettings *>(above);
    bool collapsed = true;
    if (settings) {
        const double extent = settings->currentExtent();
        // With a least height of 56, an extent of 56 is collapsed and 56.5 is not; NaN counts as
        // expanded.
        collapsed = !std::isnan(extent) && extent <= settings->minExtent();
    }
    if (collapsed == m_visible)
        return;
    m_visible = collapsed;
    setText(m_visible ? m_title : QString());
    // Changes at 0 and 100 ms give two reports, at 150 and 250 ms, both with the latest value.
    // Having `this` as context drops a pending report when the label is destroyed.
    QTimer::singleShot(kVisibilityReportMs, this, [this] {
        if (m_onVisibility)
            m_onVisibility(m_visible);
    });
}

} // namespace tovra::saving_product

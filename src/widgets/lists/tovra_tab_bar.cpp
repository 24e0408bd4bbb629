/*
 * Draws a row of text tabs, lets the mouse pick or drag them, and reports a new selection through
 * currentChanged. relayout stores the tab rectangles in content coordinates, and tabRect shifts
 * them by m_scroll into widget coordinates for painting, hit testing and the underline. The
 * underline has its own rectangle, m_indicator, which m_slide animates after a selection; code
 * that scrolls or lays out the row sets it directly.
 */
#include "widgets/lists/tovra_tab_bar.h"

#include "widgets/controls/control_style.h"
#include "widgets/lists/page_view.h"
#include "widgets/theme/theme_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>
#include <utility>

namespace tovra {

namespace {
constexpr int kTabHeight = 44;
constexpr int kTabPadding = 16;
constexpr double kTabIndicator = 2;
constexpr int kTabSlideMs = 200;
constexpr double kTabDragSlop = 8;
} // namespace

TovraTabBar::TovraTabBar(QStringList tabs, bool scrollable, QWidget *parent)
    : QWidget(parent), m_scrollable(scrollable), m_slide(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kTabHeight);
    setCursor(Qt::PointingHandCursor);
    m_slide->setDuration(kTabSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_indicator = v.toRectF();
        update();
    });
    setTabs(std::move(tabs));
}

void TovraTabBar::setTabs(QStringList tabs)
{
    m_tabs = std::move(tabs);
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs a range
    // that is not reversed. A selection moved by this clamp emits no currentChanged.
    m_current = std::clamp(m_current, 0, std::max(0, static_cast<int>(m_tabs.size()) - 1));
    relayout();
    m_indicator = tabRect(m_current);
    update();
}

// An unchanged index returns early, so a slot that sets the same index back causes no loop. The
// row scrolls before tabRect is read, because the slide's target depends on m_scroll.
void TovraTabBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_tabs.size() || index == m_current)
        return;
    m_current = index;
    ensureVisible(index);
    m_slide->stop();
    m_slide->setStartValue(m_indicator);
    m_slide->setEndValue(tabRect(index));
    m_slide->start();
    update();
    Q_EMIT currentChanged(index);
}

// A tab at content x 300 with m_scroll 120 is at 180 in the widget. An index out of range gives an
// empty rectangle, for which no underline is painted.
QRectF TovraTabBar::tabRect(int index) const
{
    if (index < 0 || index >= m_rects.size())
        return {};
    return m_rects[index].translated(-m_scroll, 0);
}

int TovraTabBar::tabAt(const QPoint &point) const
{
    for (int i = 0; i < m_rects.size(); ++i) {
        if (tabRect(i).contains(point))
            return i;
    }
    return -1;
}

void TovraTabBar::setAccent(QColor accent)
{
    m_accent = accent;
    update();
}

void TovraTabBar::setLabelColors(QColor selected, QColor unselected, QFont::Weight selectedWeight)
{
    m_selectedLabel = selected;
    m_unselectedLabel = unselected;
    m_selectedWeight = selectedWeight;
    update();
}

QColor TovraTabBar::accent() const
{
    // An invalid colour means no accent was set, so the primary colour is looked up at each call.
    return m_accent.isValid() ? m_accent : ctl::primaryColor();
}

QSize TovraTabBar::sizeHint() const
{
    return {375, kTabHeight};
}

void TovraTabBar::relayout()
{
    m_rects.clear();
    const int count = static_cast<int>(m_tabs.size());
    if (count == 0)
        return;
    const QFontMetrics metrics(ThemeModel::current().tabBar.labelStyle.font());
    double x = 0;
    for (const QString &tab : std::as_const(m_tabs)) {
        // A scrollable tab with text 40 wide takes 40 + 2 * 16 = 72 pixels; three fixed tabs in a
        // bar of 375 take 125 each.
        const double w = m_scrollable ? metrics.horizontalAdvance(tab) + 2 * kTabPadding
                                      : static_cast<double>(width()) / count;
        m_rects.append(QRectF(x, 0, w, kTabHeight));
        x += w;
    }
    // Tabs wider than the bar take their drags; a page view around leaves them to it.
    setProperty(PageView::kHoldsDrag, m_scrollable && x > width());
}

void TovraTabBar::ensureVisible(int index)
{
    if (!m_scrollable || m_rects.isEmpty())
        return;
    const double total = m_rects.last().right();
    const QRectF r = m_rects[index];
    // Centres the tab as far as the ends allow. With a bar of 375 and tabs totalling 600, a tab
    // centred at 300 gives 112.5; one centred at 50 would give -137.5 and stays at 0. The greatest
    // scroll is 225.
    m_scroll = std::clamp(r.center().x() - width() / 2.0, 0.0, std::max(0.0, total - width()));
}

void TovraTabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
    ensureVisible(m_current);
    // The running slide aims at a rectangle from the old width, so it is stopped and the underline
    // jumps to the new place.
    m_slide->stop();
    m_indicator = tabRect(m_current);
}

void TovraTabBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), ctl::scaffoldBackgroundColor());
    const auto &style = ThemeModel::current().tabBar;
    for (int i = 0; i < m_tabs.size(); ++i) {
        const bool selected = i == m_current;
        const TextStyle text = selected ? style.labelStyle : style.unselectedLabelStyle;
        QFont font = text.font();
        if (selected)
            font.setWeight(m_selectedWeight);
        painter.setFont(font);
        // A colour from setLabelColors wins; otherwise the selected label takes the accent and the
        // rest the common unselected colour.
        const QColor own = selected ? m_selectedLabel : m_unselectedLabel;
        painter.setPen(own.isValid() ? own : selected ? accent() : ctl::unselectedControlColor());
        painter.drawText(tabRect(i), Qt::AlignCenter, m_tabs[i]);
    }
    if (!m_indicator.isEmpty()) {
        // The underline is inset by 8 pixels on each side, so a tab 72 wide gets a bar of 56.
        const QRectF bar(m_indicator.left() + kTabPadding / 2.0, height() - kTabIndicator,
                         m_indicator.width() - kTabPadding, kTabIndicator);
        painter.fillRect(bar, accent());
    }
}

void TovraTabBar::mousePressEvent(QMouseEvent *event)
{
    // The drag is measured from the press and from the scroll at that moment, so clamped or
    // skipped moves add up no error.
    m_pressX = event->position().x();
    m_pressScroll = m_scroll;
    m_dragged = false;
    event->accept();
}

void TovraTabBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_scrollable || m_rects.isEmpty() || !(event->buttons() & Qt::LeftButton))
        return;
    const double dx = event->position().x() - m_pressX;
    // Once past the slop, m_dragged stays set even if the mouse returns to its start, and the
    // release then picks no tab.
    if (!m_dragged && std::abs(dx) < kTabDragSlop)
        return;
    m_dragged = true;
    const double total = m_rects.last().right();
    m_scroll = std::clamp(m_pressScroll - dx, 0.0, std::max(0.0, total - width()));
    m_indicator = tabRect(m_current);
    update();
}

void TovraTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (std::exchange(m_dragged, false))
        return; // a drag picks no tab
    const int tab = tabAt(event->position().toPoint());
    if (tab >= 0)
        setCurrentIndex(tab);
}

void TovraTabBar::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollable || m_rects.isEmpty()) {
        // A row that cannot scroll passes the wheel on to its parent.
        event->ignore();
        return;
    }
    const double total = m_rects.last().right();
    const int delta =
        event->angleDelta().x() != 0 ? event->angleDelta().x() : event->angleDelta().y();
    // A sideways turn takes precedence over a vertical one. One notch of 120 moves the row by 60
    // pixels, towards the start when positive.
    m_scroll = std::clamp(m_scroll - delta / 2.0, 0.0, std::max(0.0, total - width()));
    m_indicator = tabRect(m_current);
    update();
}

} // namespace tovra

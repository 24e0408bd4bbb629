/*
 * Lays out the period buttons in a horizontally scrolling strip without scroll bars and keeps
 * track of the selected position. setArgs compares the new values with the old and rebuilds the
 * buttons, repaints them or does neither. A click goes through select, which informs the owner,
 * recolours the buttons and scrolls the strip towards one of its ends. The strip starts fully
 * transparent and fades in after a delay.
 */
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_widget.h"

#include "core/i18n.h"
#include "features/market/ui/stock_detail_v2/chart/chart_time_frame_button.h"
#include "shared/layout/size_config.h"
#include "widgets/animation/motion_curves.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace tovra::market {

ChartTimeFrameWidget::ChartTimeFrameWidget(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_scroll(new QScrollArea(this))
    , m_strip(new QWidget)
    , m_row(new QHBoxLayout(m_strip))
    , m_scrollAnimation(new QVariantAnimation(this))
{
    setFixedHeight(int(std::lround(SizeConfig::calculateVertical(28))));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    // The scroll area takes ownership of the strip, which was created without a parent.
    m_scroll->setWidget(m_strip);
    m_row->setContentsMargins(16, 0, 16, 0);
    m_row->setSpacing(0);

    m_scrollAnimation->setDuration(kScrollMs);
    m_scrollAnimation->setEasingCurve(fastOutSlowIn());
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) {
                m_scroll->horizontalScrollBar()->setValue(value.toInt());
            });

    auto *fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0);
    setGraphicsEffect(fade);
    // The timer is bound to this widget, so it does not fire once the widget is gone. With the
    // delay of 500 ms and the fade of 200 ms the strip is opaque after about 700 ms.
    QTimer::singleShot(kRevealDelayMs, this, [this] { reveal(); });
    rebuildButtons();
}

void ChartTimeFrameWidget::setArgs(Args args)
{
    // The block re-renders at every quote; the buttons stay unless what they show changed.
    const bool sameButtons = args.codes == m_args.codes && args.isLive == m_args.isLive &&
                             args.backgroundColor == m_args.backgroundColor;
    const bool sameColors = args.chartColor == m_args.chartColor;
    // The callback is replaced even when the buttons stay: their click handlers go through select,
    // which reads onChange from m_args at the time of the click.
    m_args = std::move(args);
    if (!sameButtons)
        rebuildButtons();
    else if (!sameColors)
        paintButtons();
}

void ChartTimeFrameWidget::reveal()
{
    // Cleared when the fade begins, not when it ends.
    m_hidden = false;
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (fade == nullptr)
        return;
    auto *animation = new QPropertyAnimation(fade, "opacity", this);
    animation->setDuration(kFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Once opaque the effect only gets in the way: it draws the strip from a cached picture
    // that the buttons' own repaints do not always refresh, which left the row blank.
    connect(animation, &QAbstractAnimation::finished, this, [this] { setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChartTimeFrameWidget::rebuildButtons()
{
    // Deleting a button also takes its item out of the row, so the loop below finds just spacing
    // and stretch. takeAt hands over ownership, hence the delete there.
    for (auto *button : std::as_const(m_buttons))
        delete button;
    m_buttons.clear();
    while (m_row->count() > 0)
        delete m_row->takeAt(0);

    QPalette palette = m_strip->palette();
    palette.setColor(QPalette::Window, m_args.backgroundColor);
    m_strip->setPalette(palette);
    m_strip->setAutoFillBackground(true);
    // The viewport shows wherever the strip does not cover it, so it gets the same background.
    m_scroll->viewport()->setPalette(palette);

    for (int i = 0; i < m_args.codes.size(); ++i) {
        // The live label belongs to the first position alone and replaces that code's own text.
        const bool live = i == 0 && m_args.isLive;
        // A code that is also a translation key shows its translation.
        const QString label = i18n(live ? QStringLiteral("Today") : m_args.codes.at(i));
        auto *button = new ChartTimeFrameButton(label, live, m_strip);
        m_row->addSpacing(4);
        m_row->addWidget(button, 0, Qt::AlignCenter);
        m_row->addSpacing(4);
        // The captured index is the position in codes; it stays right because a change of codes
        // recreates the buttons.
        connect(button, &QAbstractButton::clicked, this, [this, i] { select(i); });
        m_buttons.append(button);
    }
    m_row->addStretch(1);
    m_strip->adjustSize();
    // The buttons get their size before paintButtons, since setColors places the live dot by the
    // button's current height.
    for (auto *button : std::as_const(m_buttons))
        button->resize(button->sizeHint());
    paintButtons();
}

void ChartTimeFrameWidget::paintButtons()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons.at(i)->setColors(m_args.chartColor, m_args.backgroundColor, i == m_selected);
}

void ChartTimeFrameWidget::select(int position)
{
    // Called before m_selected changes, so a callback that reads selectedPosition still gets the
    // previous position.
    if (m_args.onChange)
        m_args.onChange(position);
    m_selected = position;
    paintButtons();
    adjustScroll();
}

void ChartTimeFrameWidget::adjustScroll()
{
    // Dividing by 2.0 keeps the half: of 7 codes, position 3 is below 3.5 and scrolls to the
    // start, position 4 to the end. Of 6 codes, position 3 already scrolls to the end.
    m_scrollsToEnd = m_selected >= m_args.codes.size() / 2.0;
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    m_scrollAnimation->stop();
    // Starting from the bar's current value lets a new tap take over a scroll in progress without
    // a jump.
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(m_scrollsToEnd ? bar->maximum() : 0);
    m_scrollAnimation->start();
}

} // namespace tovra::market

#include "screens/tutorial/spotlight_overlay.h"

#include "screens/tutorial/center_aware.h"
#include "screens/tutorial/center_notifier.h"
#include "screens/tutorial/hint_popup.h"
#include "screens/tutorial/hint_popup_layout.h"
#include "screens/tutorial/inverted_clipper.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace tovra::screens {

namespace {

/// Repaints `area` (in `parent`'s coordinates) of every widget under `parent` drawn before
/// `above`, or of all of them when `above` is null. A parent's own repaint leaves alone the
/// children that fill their background themselves (a tab bar), so each is told directly.
void repaintBeneath(QWidget *parent, const QRegion &area, const QWidget *above)
{
    for (QObject *object : parent->children()) {
        if (object == above)
            return;
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || !child->isVisible())
            continue;
        const QRegion inChild = area.intersected(child->geometry()).translated(-child->pos());
        if (inChild.isEmpty())
            continue;
        child->update(inChild);
        repaintBeneath(child, inChild, nullptr);
    }
}

} // namespace

SpotlightOverlay::SpotlightOverlay(QWidget *host, OnFinish onFinish,
                                   std::function<void()> onTourEnd)
    : QWidget(host)
    , m_host(host)
    , m_onFinish(std::move(onFinish))
    , m_onTourEnd(std::move(onTourEnd))
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_popup = new HintPopup(QString(), QString(), {}, this);
    m_popup->hide();
    if (m_host) {
        m_host->installEventFilter(this);
        setGeometry(m_host->rect());
    }
    hide();
}

SpotlightOverlay::~SpotlightOverlay()
{
    disconnect(m_centerConnection);
}

void SpotlightOverlay::begin(std::vector<CenterTargetKey> keys, QHash<QString, PopupData> popups)
{
    m_targetKeys = std::move(keys);
    m_popups = std::move(popups);
    // Targets lay out after the first frame; the tour waits for them, and stops if it is gone.
    // Dialogs that came first (terms update, education introduction) are closed before it shows.
    QTimer::singleShot(kStartDelayMs, this, [this] {
        if (m_startGate)
            m_startGate(this, [this] { start(); });
        else
            start();
    });
}

void SpotlightOverlay::start()
{
    if (!m_targetKeys.empty())
        CenterAware::relayout(m_targetKeys.front());
    m_showing = true;
    listenCurrent();
}

std::optional<SpotlightHole> SpotlightOverlay::currentHole() const
{
    if (!m_showing || !m_center || !m_center->value() || m_index >= int(m_targetKeys.size()))
        return std::nullopt;
    return holeFor(m_targetKeys[std::size_t(m_index)], mapFrom(window(), *m_center->value()));
}

std::optional<QRectF> SpotlightOverlay::holeRect() const
{
    const auto hole = currentHole();
    if (!hole)
        return std::nullopt;
    return InvertedClipper(hole->center, hole->height, hole->width).hole();
}

void SpotlightOverlay::listenCurrent()
{
    disconnect(m_centerConnection);
    m_center.reset();
    if (m_index < int(m_targetKeys.size())) {
        m_center = CenterAware::get(m_targetKeys[std::size_t(m_index)]);
        m_centerConnection =
            connect(m_center.get(), &CenterNotifier::changed, this, [this] { refresh(); });
    }
    refresh();
}

void SpotlightOverlay::refresh()
{
    if (!m_showing) {
        hide();
        return;
    }
    if (m_host)
        setGeometry(m_host->rect());
    const QRegion dimmedBefore = !isVisible()       ? QRegion()
                                 : mask().isEmpty() ? QRegion(rect())
                                                    : mask();
    const auto hole = currentHole();
    if (!hole) {
        clearMask();
        m_popup->hide();
    } else {
        const InvertedClipper clipper(hole->center, hole->height, hole->width);
        QPainterPath opening;
        opening.addRoundedRect(clipper.hole(), InvertedClipper::kCornerRadius,
                               InvertedClipper::kCornerRadius);
        setMask(QRegion(rect()).subtracted(QRegion(opening.toFillPolygon().toPolygon())));
        const CenterTargetKey key = m_targetKeys[std::size_t(m_index)];
        const PopupData data = m_popups.value(key.name);
        m_popup->setTexts(data.hintText, data.buttonText);
        m_popup->setOnPressed([this, key] { nextThenFinish(key); });
        const QSize card = m_popup->cardSize(HintPopupLayout::maxCardSize(QSizeF(size())));
        const HintPopupLayout layout{hole->center, hole->height};
        m_popup->setGeometry(QRect(layout.position(QSizeF(size()), QSizeF(card)).toPoint(), card));
        m_popup->show();
        m_popup->raise();
    }
    show();
    raise();
    update();
    // Where the dim came or went, what lies beneath is drawn again at once, not only once the
    // pointer passes over it.
    const QRegion dimmedAfter = mask().isEmpty() ? QRegion(rect()) : mask();
    if (QWidget *beneath = parentWidget(); beneath && dimmedAfter != dimmedBefore)
        repaintBeneath(beneath, (dimmedBefore ^ dimmedAfter).translated(pos()), this);
}

void SpotlightOverlay::showNextSpotlight()
{
    if (m_index < int(m_targetKeys.size()) - 1) {
        ++m_index;
        CenterAware::relayout(m_targetKeys[std::size_t(m_index)]);
        listenCurrent();
        return;
    }
    m_showing = false;
    refresh();
    if (m_onTourEnd)
        m_onTourEnd();
}

// The host may delete the overlay when the tour ends, so the callback is kept aside first.
void SpotlightOverlay::nextThenFinish(const CenterTargetKey &key)
{
    const OnFinish onFinish = m_onFinish;
    const CenterTargetKey finished = key;
    showNextSpotlight();
    if (onFinish)
        onFinish(finished);
}

void SpotlightOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto hole = currentHole();
    if (!hole) {
        painter.fillRect(rect(), kBarrierColor);
        return;
    }
    const InvertedClipper clipper(hole->center, hole->height, hole->width);
    painter.fillPath(clipper.clip(QRectF(rect())), kBarrierColor);
}

void SpotlightOverlay::hideEvent(QHideEvent *event)
{
    // The page beneath shows again where the dim was, its filled parts too.
    if (QWidget *beneath = parentWidget())
        repaintBeneath(beneath, (mask().isEmpty() ? QRegion(rect()) : mask()).translated(pos()),
                       this);
    QWidget::hideEvent(event);
}

void SpotlightOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void SpotlightOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_showing)
        return;
    if (m_index >= int(m_targetKeys.size()) || !currentHole()) {
        showNextSpotlight();
        return;
    }
    onBarrierTap(m_targetKeys[std::size_t(m_index)]);
}

bool SpotlightOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize && m_showing)
        refresh();
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra::screens

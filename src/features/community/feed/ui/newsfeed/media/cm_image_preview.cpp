/*
 * Lays an image over a whole window and turns pointer, wheel, pinch and key input into zoom, pan
 * and pull. The input handlers change the shared m_scale, m_pan and m_pull and ask for a repaint;
 * painting derives the positions of picture and page from them. At the initial zoom a drag writes
 * m_pull, and its release hands that value to an animation that springs back or slides on and
 * closes. The pan limits depend on zoom and widget size, so code that changes either must clamp or
 * reset the pan. Closing schedules the widget's own deletion.
 */
#include "features/community/feed/ui/newsfeed/media/cm_image_preview.h"

#include "features/community/feed/ui/newsfeed/cm_post_helpers.h"
#include "shared/layout/size_config.h"
#include "widgets/controls/tap_area.h"
#include "widgets/images/network_image_loader.h"
#include "widgets/states/platform_loading_indicator.h"
#include "widgets/theme/community_palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace tovra::community {

namespace {

// The pull of the page: it follows the pointer at this rate, closes when released past this
// share of the window's shorter side, shrinks to no less than this and rounds its corners.
constexpr double kPullSensitivity = 0.7;
constexpr double kPullMaxTransform = 0.4;
constexpr double kPullMinScale = 0.85;
constexpr double kPullRadiusFrom = 7;
constexpr double kPullRadiusTo = 30;
constexpr int kSettleMs = 200;
/// A press that moves less than this is a tap.
constexpr double kDragSlop = 4;

} // namespace

CmImagePreview::CmImagePreview(QString url, QString tagSuffix, QWidget *window)
    : QWidget(window)
    , m_url(std::move(url))
    , m_close(new TapArea([this] { onCloseTap(); }, this))
    , m_spinner(new PlatformLoadingIndicator(20, QColor(Qt::white), this))
{
    setObjectName(QStringLiteral("CmImagePreview_") + tagSuffix);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents);
    m_close->setObjectName(QStringLiteral("CmImagePreviewClose"));
    m_close->setFixedSize(36, 36);
    auto *cross = new QSvgWidget(cmAsset(QStringLiteral("ic_close.svg")), m_close);
    cross->setGeometry(8, 8, 20, 20);
    m_close->setStyleSheet(QStringLiteral("background: white; border-radius: 18px;"));
    m_close->setAttribute(Qt::WA_StyledBackground);
    // The request carries no width limit, unlike the one CmCachedImage makes. The spinner goes
    // whatever the result is; with a null image just the backdrop is painted.
    NetworkImageLoader::shared().load({.url = m_url}, this, [this](const ImageResult &result) {
        m_image = result.image;
        m_spinner->hide();
        update();
    });
}

CmImagePreview *CmImagePreview::push(QWidget *from, const QString &url, const QString &tagSuffix)
{
    QWidget *window = from->window();
    // The window becomes the parent and close() schedules the deletion, so the returned pointer is
    // not the caller's to delete. Focus is taken below so that Escape arrives here.
    auto *preview = new CmImagePreview(url, tagSuffix, window);
    preview->setGeometry(window->rect());
    preview->show();
    preview->raise();
    preview->setFocus();
    return preview;
}

bool CmImagePreview::isCloseShown() const
{
    // Asks for the button's own flag, so the answer does not depend on the window being on screen.
    return !m_close->isHidden();
}

double CmImagePreview::pullProgress() const
{
    // In a 1000 by 600 window the reach is 0.4 * 600 = 240. As the pull is 0.7 of the pointer's
    // travel, the pointer has to move about 343 to get there. The floor of 1 keeps the division
    // valid for an empty widget.
    const double reach = kPullMaxTransform * std::max(1, std::min(width(), height()));
    return std::min(1.0, std::hypot(m_pull.x(), m_pull.y()) / reach);
}

QRectF CmImagePreview::fittedRect() const
{
    if (m_image.isNull())
        return {};
    // A 1600 by 900 image in an 800 by 600 window fits as 800 by 450, with 75 free above and
    // below.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

QRectF CmImagePreview::imageRect() const
{
    const QRectF fitted = fittedRect();
    if (fitted.isEmpty())
        return {};
    const QSizeF size = fitted.size() * m_scale;
    const QPointF centre = QRectF(rect()).center() + m_pan;
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void CmImagePreview::clampPan()
{
    // A zoomed picture keeps the window covered where it is larger than the window, and
    // centred where it is smaller.
    const QSizeF size = fittedRect().size() * m_scale;
    // Half the overhang on each axis: at zoom 2.5 a fitted 800 by 450 picture is 2000 by 1125, so
    // in an 800 by 600 window the pan may reach 600 sideways and 262.5 up or down. Without an
    // image the size is empty and the pan becomes zero.
    const double freeX = std::max(0.0, (size.width() - width()) / 2);
    const double freeY = std::max(0.0, (size.height() - height()) / 2);
    m_pan = QPointF(std::clamp(m_pan.x(), -freeX, freeX), std::clamp(m_pan.y(), -freeY, freeY));
}

void CmImagePreview::zoomTo(double scale, QPointF anchor)
{
    // From zoom 1 to 2.5, with the anchor 100 right of the centre and no pan, the new pan is 100 -
    // 100 * 2.5 = -150; the point now 250 from the picture's centre lands on 100 again. The
    // formula needs the old m_scale, so that is replaced afterwards. The clamp may still shift the
    // point near an edge.
    const double next = std::clamp(scale, 1.0, kMaxScale);
    const QPointF centre = QRectF(rect()).center();
    // The picture point under the anchor stays under it.
    m_pan = anchor - centre - (anchor - centre - m_pan) * (next / m_scale);
    m_scale = next;
    clampPan();
    update();
}

void CmImagePreview::onCloseTap()
{
    if (isZoomed()) {
        m_scale = 1;
        m_pan = {};
        update();
        return;
    }
    close();
}

void CmImagePreview::close()
{
    hide();
    // Deferred, because a handler of this widget or of its close button may still be on the call
    // stack.
    deleteLater();
}

void CmImagePreview::settle(bool away)
{
    if (m_settle)
        m_settle->stop();
    m_settle = new QVariantAnimation(this);
    m_settle->setDuration(kSettleMs);
    m_settle->setEasingCurve(QEasingCurve::OutCubic);
    const QPointF from = m_pull;
    // Three times the pull sends the page on in the direction of the drag: (0, 240) ends at (0,
    // 720).
    const QPointF to = away ? from * 3 : QPointF();
    m_settle->setStartValue(from);
    m_settle->setEndValue(to);
    connect(m_settle, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_pull = value.toPointF();
        update();
    });
    connect(m_settle, &QVariantAnimation::finished, this, [this, away] {
        // Cleared because the animation deletes itself once stopped, and because mousePressEvent
        // refuses presses while this pointer is set.
        m_settle = nullptr;
        if (away)
            close();
    });
    m_settle->start(QAbstractAnimation::DeleteWhenStopped);
}

void CmImagePreview::resizeEvent(QResizeEvent *)
{
    const int h = int(SizeConfig::horizontalPadding());
    const int v = int(SizeConfig::verticalPadding());
    m_close->move(width() - m_close->width() - h, v + 8);
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    clampPan();
}

void CmImagePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const double progress = pullProgress();
    // The page below shows through while the preview is pulled away.
    const double pageScale = 1 - (1 - kPullMinScale) * progress;
    const QPointF centre = QRectF(rect()).center();
    // Scales about the window's centre, then shifts by the pull. At progress 0.5 the page has
    // 0.925 of its size, the backdrop an alpha of 0.7 and the corners a radius of 18.5.
    painter.translate(centre + m_pull);
    painter.scale(pageScale, pageScale);
    painter.translate(-centre);
    QColor backdrop(palette::community::kPreviewBackdrop);
    backdrop.setAlphaF(1 - 0.6 * progress);
    QPainterPath page;
    const double radius =
        m_pull.isNull() ? 0 : kPullRadiusFrom + (kPullRadiusTo - kPullRadiusFrom) * progress;
    page.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(page, backdrop);
    if (m_image.isNull())
        return;
    painter.setClipPath(page);
    painter.drawImage(imageRect(), m_image);
}

void CmImagePreview::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CmImagePreview::mousePressEvent(QMouseEvent *event)
{
    // Presses are ignored while the page settles, so that pointer and animation do not both write
    // m_pull. A set m_pressAt marks a drag in progress for the move and release handlers.
    if (event->button() != Qt::LeftButton || m_settle)
        return;
    m_pressAt = event->position();
    m_lastAt = event->position();
    m_pulling = false;
}

void CmImagePreview::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt)
        return;
    const QPointF delta = event->position() - m_lastAt;
    m_lastAt = event->position();
    if (isZoomed()) {
        m_pan += delta;
        clampPan();
        update();
        return;
    }
    // Measured from the press rather than summed up step by step. Once past the slop, moving back
    // near the start keeps pulling.
    const QPointF moved = event->position() - *m_pressAt;
    if (!m_pulling && std::hypot(moved.x(), moved.y()) < kDragSlop)
        return;
    m_pulling = true;
    // Gone for the rest of the preview, even when the page springs back.
    m_close->hide();
    m_pull = moved * kPullSensitivity;
    update();
}

void CmImagePreview::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressAt)
        return;
    m_pressAt.reset();
    if (!m_pulling)
        return;
    m_pulling = false;
    settle(pullProgress() >= 1);
}

void CmImagePreview::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click arrives here and not in mousePressEvent, so m_pressAt
    // stays empty and holding the button starts no drag.
    zoomTo(isZoomed() ? 1 : 2.5, event->position());
}

void CmImagePreview::wheelEvent(QWheelEvent *event)
{
    if (m_pulling)
        return;
    // A wheel step of 120 multiplies the zoom by about 1.2, and the opposite step undoes it unless
    // a limit cut the first.
    zoomTo(m_scale * std::pow(1.0015, event->angleDelta().y()), event->position());
    event->accept();
}

bool CmImagePreview::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports an increment: 0.05 enlarges by 5 percent.
            zoomTo(m_scale * (1 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace tovra::community

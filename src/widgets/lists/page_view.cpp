/*
 * Shows pages side by side around a fractional position, where 1.5 is halfway between slots 1 and
 * 2. Jumps, animation frames and drags go through setPosition(), which clamps, calls layoutPages()
 * and reports a new page. layoutPages() builds pages as their slots come near and drops them when
 * they leave. During an animation it can show pixmaps of the pages instead, so that a frame moves
 * finished pictures. Mouse input arrives through event filters on the pages and the view's own
 * handlers, both feeding beginDrag(), dragTo() and endDrag().
 */
#include "widgets/lists/page_view.h"

#include "widgets/animation/motion_curves.h"
#include "widgets/animation/paced_animation.h"
#include "widgets/lists/page_controller.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tovra {

namespace {
constexpr double kPageDragSlop = 8;
constexpr double kPageFlingVelocity = 2.0; // pages per second
constexpr int kPageWheelGateMs = 350;

// Maps a slot of a looping view to a page, also left of zero, where % gives a negative result:
// slot -1 of 5 pages gives -1, then 4.
int pageIndexFor(int slot, int count)
{
    return ((slot % count) + count) % count;
}

/// The part of `image` that is not all `background`, in its device-independent pixels: a
/// banner's margins need no repaint while it slides.
QRect contentOf(const QImage &image, QRgb background, qreal ratio)
{
    // Pixels are compared as whole 32-bit values, so the image must be in a 32-bit format and the
    // background must carry the same alpha as its pixels.
    const auto rowBlank = [&](int y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        return std::all_of(line, line + image.width(), [&](QRgb p) { return p == background; });
    };
    const auto columnBlank = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] != background)
                return false;
        }
        return true;
    };
    int top = 0;
    int bottom = image.height() - 1;
    while (top <= bottom && rowBlank(top))
        ++top;
    // A fully blank image ends here. Past this point some pixel differs, which is what stops the
    // loops below without a bounds check.
    if (top > bottom)
        return {};
    while (rowBlank(bottom))
        --bottom;
    int left = 0;
    int right = image.width() - 1;
    while (columnBlank(left, top, bottom))
        ++left;
    while (columnBlank(right, top, bottom))
        --right;
    // The far edges are exclusive, hence the + 1, and the result is rounded outwards so no content
    // is lost. At ratio 1.5, columns 10 to 19 become 6.67 to 13.33 and then 6 to 14.
    const QRectF device(QPointF(left, top), QPointF(right + 1, bottom + 1));
    const QRectF logical(device.topLeft() / ratio, device.bottomRight() / ratio);
    return logical.toAlignedRect();
}
} // namespace

PageView::PageView(PageController &controller, QWidget *parent)
    : PageView(controller, Options{}, parent)
{}

PageView::PageView(PageController &controller, Options options, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_options(options)
    , m_animation(new PacedAnimation(kMotionFramesPerSecond, this))
    , m_wheelGate(new QTimer(this))
{
    m_controller.m_view = this;
    // The attribute tells Qt not to clear the widget first, so paintEvent() has to fill what the
    // pictures do not cover.
    if (m_options.background.isValid())
        setAttribute(Qt::WA_OpaquePaintEvent);
    m_position = m_controller.initialPage();
    m_wheelGate->setSingleShot(true);
    m_wheelGate->setInterval(kPageWheelGateMs);
    // The curve turns linear progress into eased progress: from 1 to 2 at an eased 0.25, the
    // position is 1.25.
    connect(m_animation, &PacedAnimation::frame, this, [this] {
        const double eased = m_curve.valueForProgress(m_animation->progress());
        setPosition(m_animationFrom + (m_animationTo - m_animationFrom) * eased);
    });
    // One more layout after the last frame: with the animation no longer running, the real pages
    // replace the pictures.
    connect(m_animation, &PacedAnimation::finished, this, [this] { layoutPages(); });
}

PageView::~PageView() = default;

void PageView::setPages(int count, PageBuilder builder)
{
    // Pages and pictures are keyed by slot, so those of the old builder must go before the new one
    // fills the same slots.
    for (QWidget *page : std::as_const(m_pages))
        delete page;
    m_pages.clear();
    m_pictures.clear();
    m_count = std::max(0, count);
    m_builder = std::move(builder);
    // Needs the new count, since clamping depends on it. A position left between two pages is
    // settled on one.
    m_position = clampPosition(std::round(m_position));
    // An outer PageView reads this property in dragClaimedBeneath(). A view with a single page
    // does not claim the drag, so the outer one can still swipe over it.
    setProperty(kHoldsDrag, m_options.userSwipes && m_count > 1);
    layoutPages();
    // Recorded without a signal: pageChanged tells of later moves, not of the page shown first.
    m_reported = m_count > 0 ? currentPage() : -1;
}

void PageView::setPageTransform(PageTransform transform)
{
    m_transform = std::move(transform);
    layoutPages();
}

int PageView::currentPage() const
{
    if (m_count == 0)
        return 0;
    // The page changes at the halfway point: 1.4 is page 1, 1.5 is page 2. A looping position of
    // -0.6 among 4 pages rounds to slot -1, which is page 3.
    return pageIndexFor(static_cast<int>(std::lround(m_position)), m_count);
}

double PageView::positionForPage(int page) const
{
    if (!m_options.loop || m_count == 0)
        return page;
    // The nearest position showing that page, so a looping view takes the short way.
    const double base = std::floor(m_position / m_count) * m_count + page;
    // With 5 pages at position 4, page 0 has base 0 and candidates -5 and 5. Position 5 is one
    // step away and wins, so the view moves forward instead of back over four pages.
    double best = base;
    for (const double candidate : {base - m_count, base + m_count}) {
        if (std::abs(candidate - m_position) < std::abs(best - m_position))
            best = candidate;
    }
    return best;
}

void PageView::jumpToPage(int page)
{
    // Stopped first, or the next frame would overwrite the jump.
    m_animation->stop();
    setPosition(positionForPage(page));
}

void PageView::animateToPosition(double position, int durationMs, QEasingCurve curve)
{
    // Stopping before the curve and end points change keeps a running animation from mixing old
    // and new values. The new one starts at the current position, so an interrupted slide goes on
    // from where it is.
    m_animation->stop();
    const double target = clampPosition(position);
    if (durationMs <= 0 || !isVisible()) {
        setPosition(target);
        return;
    }
    m_animation->setDuration(durationMs);
    m_curve = curve;
    m_animationFrom = m_position;
    m_animationTo = target;
    m_animation->start();
}

double PageView::clampPosition(double position) const
{
    // A looping view has no ends and its position may grow past the count or below zero; an empty
    // view stays at 0.
    if (m_options.loop || m_count == 0)
        return m_count == 0 ? 0 : position;
    return std::clamp(position, 0.0, static_cast<double>(m_count - 1));
}

void PageView::setPosition(double position)
{
    const double clamped = clampPosition(position);
    // Stays set from the first real move on, after which layoutPages() also prepares the
    // neighbours for neighboursOnFirstMove.
    if (clamped != m_position)
        m_moved = true;
    m_position = clamped;
    layoutPages();
    const int page = currentPage();
    if (page != m_reported && m_count > 0) {
        // Stored before the signal, so a listener that moves the view again does not cause the
        // same page to be reported twice.
        m_reported = page;
        Q_EMIT pageChanged(page);
    }
}

double PageView::pageWidth() const
{
    return width() * m_options.viewportFraction;
}

void PageView::layoutPages()
{
    if (m_count == 0 || !m_builder)
        return;
    // At least one pixel, because the slot range divides by it.
    const double pw = std::max(1.0, pageWidth());
    const double left = (width() - pw) / 2;
    // Slots partly in view, and one more on each side so a drag never shows a gap.
    const int beside = m_options.neighboursOnFirstMove && !m_moved ? 0 : 1;
    // With width 400 and pages of 320, left is 40. At position 2 slots 1 to 3 are partly in view,
    // and one more on each side makes 0 to 4. A page that merely touches the edge does not count
    // as in view.
    int first = static_cast<int>(std::floor(m_position - left / pw - 1)) + 1 - beside;
    int last = static_cast<int>(std::ceil(m_position + (width() - left) / pw)) - 1 + beside;
    if (!m_options.loop) {
        first = std::max(first, 0);
        last = std::min(last, m_count - 1);
    }
    const bool animating = m_animation->isRunning();
    const bool moving = m_dragging || animating;
    const bool pictures = m_options.picturesWhileAnimating && animating && !m_dragging;
    // Kept as it was in the last frame, because placing the pictures below changes m_pictures, and
    // scrollPictures() needs both states.
    const QHash<int, Picture> before = pictures ? m_pictures : QHash<int, Picture>();
    QRegion changed;
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it.key() < first || it.key() > last) {
            it.value()->hide();
            if (const auto picture = m_pictures.constFind(it.key()); picture != m_pictures.cend()) {
                changed += picture->shown();
                m_pictures.erase(picture);
            }
            // A page that keeps itself alive only hides; it is shown again where it was.
            if (it.value()->property(kKeepAlive).toBool()) {
                ++it;
                continue;
            }
            // Deletion is deferred because this can run from eventFilter() while the page is still
            // receiving the mouse move that pushed it out.
            it.value()->deleteLater();
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    for (int slot = first; slot <= last; ++slot) {
        QWidget *page = m_pages.value(slot, nullptr);
        if (!page) {
            // The builder gets the page index, not the slot. In a loop of 3 pages, slots 2 and 5
            // are two separate widgets for page 2.
            page = m_builder(pageIndexFor(slot, m_count), this);
            if (!page)
                continue;
            page->setParent(this);
            watch(page);
            m_pages.insert(slot, page);
        }
        // Rounded apart, so that every page of a frame moves by the same whole pixels.
        const double x = std::round(left + slot * pw) - std::round(m_position * pw);
        const QRect area(static_cast<int>(x), 0, static_cast<int>(std::round(pw)), height());
        // The transform also gets the signed distance from the current position in pages: slot 3
        // at position 2.25 gives 0.75.
        const QRect place = m_transform ? m_transform(area, slot - m_position) : area;
        if (pictures) {
            changed += placePicture(slot, page, area, place);
            continue;
        }
        page->setGeometry(place);
        // A page beside the view waits hidden until the pages move: shown, it would lay out and
        // follow live data for nobody.
        page->setVisible(moving || area.intersects(rect()));
    }
    if (pictures)
        changed = scrollPictures(before, changed);
    // A frame repaints where the pictures' content was and is: one that moves no picture by a
    // whole pixel (the slow end of a slide) draws nothing.
    if (!pictures && !m_pictures.isEmpty())
        update();
    else if (!changed.isEmpty())
        update(changed);
    // Cleared after the check above, which takes leftover pictures as the sign that the last frame
    // drew them and needs a full repaint.
    if (!pictures)
        m_pictures.clear();
}

// Returns the region still to be drawn. When the pictures did not move by one common horizontal
// shift, it scrolls nothing and returns `changed` as it came.
QRegion PageView::scrollPictures(const QHash<int, Picture> &before, const QRegion &changed)
{
    // The pictures of a frame all move by one shift: the window moves what they showed there
    // itself, and only what a picture newly shows or no longer covers is drawn again.
    std::optional<QPoint> shift;
    QRegion shownBefore;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it->pixmap.isNull())
            continue;
        shownBefore += it->shown();
        const auto now = m_pictures.constFind(it.key());
        if (now == m_pictures.cend() || now->pixmap.isNull())
            continue;
        const QPoint moved = now->origin() - it->origin();
        // A page transform can move pictures by different amounts, and a single scroll cannot
        // reproduce that.
        if (shift && *shift != moved)
            return changed;
        shift = moved;
    }
    if (!shift || shift->isNull() || shift->y() != 0 || !isVisible())
        return changed;
    QRegion shownAfter;
    for (const Picture &picture : std::as_const(m_pictures))
        shownAfter += picture.shown();
    const QRect band = (shownBefore + shownAfter).boundingRect() & rect();
    // Scrolling with a rectangle moves pixels but no child widgets, and Qt itself schedules the
    // strip exposed at the edge.
    scroll(shift->x(), 0, band);
    // The exclusive or keeps what is shown in just one of the two states. A picture that moved
    // from 100 to 90 with its content unchanged cancels out; one that appeared or vanished
    // remains.
    return (shownBefore.translated(*shift) ^ shownAfter) & band;
}

// Centres the pixmap in its place, even if it is larger: a 400 wide pixmap in a 300 wide place at
// x 50 starts at 0, and its 50 pixels on each side are cut off by the place.
QPoint PageView::Picture::origin() const
{
    const QSize size = pixmap.deviceIndependentSize().toSize();
    return {place.x() + (place.width() - size.width()) / 2,
            place.y() + (place.height() - size.height()) / 2};
}

QRect PageView::Picture::shown() const
{
    if (pixmap.isNull())
        return {};
    const QRect drawn = QRect(origin(), pixmap.deviceIndependentSize().toSize()) & place;
    // The content is relative to the pixmap and has to be moved to view coordinates before the two
    // can be intersected.
    return drawn & content.translated(origin());
}

QRegion PageView::placePicture(int slot, QWidget *page, const QRect &area, const QRect &place)
{
    // Creates an entry without a pixmap for a slot not yet in view; the pixmap follows when its
    // place reaches the view. The old region must be read before the place changes.
    Picture &picture = m_pictures[slot];
    const QRect before = picture.shown();
    picture.place = place;
    page->hide();
    const auto moved = [&] {
        // The old and the new region together, so the picture is erased where it was and drawn
        // where it is.
        const QRect after = picture.shown();
        return after == before ? QRegion() : QRegion(before) + after;
    };
    // Taken once the page comes into view, at the slot's whole area; drawn centred in the page's
    // place, so a page that centres its content looks as it would laid out there.
    if (!picture.pixmap.isNull() || !place.intersects(rect()))
        return moved();
    page->setGeometry(area);
    const qreal ratio = devicePixelRatioF();
    // Allocated in device pixels and then marked with the ratio, which keeps it sharp on a scaled
    // screen and lets painting use logical sizes.
    picture.pixmap = QPixmap(area.size() * ratio);
    picture.pixmap.setDevicePixelRatio(ratio);
    picture.pixmap.fill(m_options.background.isValid() ? m_options.background
                                                       : QColor(Qt::transparent));
    page->render(&picture.pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    // Without a background colour there is nothing to compare margins with, so the whole area
    // counts as content.
    picture.content =
        m_options.background.isValid()
            ? contentOf(picture.pixmap.toImage().convertToFormat(QImage::Format_RGB32),
                        m_options.background.rgb() | 0xff000000u, ratio)
            : QRect(QPoint(), area.size());
    return moved();
}

void PageView::paintEvent(QPaintEvent *)
{
    // Visible pages are child widgets and paint themselves; this draws the pictures and the
    // background.
    if (m_pictures.isEmpty() && !m_options.background.isValid())
        return;
    QPainter painter(this);
    QRegion uncovered(rect());
    for (const Picture &picture : std::as_const(m_pictures)) {
        if (picture.pixmap.isNull())
            continue;
        const QRect drawn =
            QRect(picture.origin(), picture.pixmap.deviceIndependentSize().toSize()) &
            picture.place;
        // The source rectangle is in device pixels. If the place cuts a picture at origin 0 to x
        // 50 and width 300, at ratio 2 the source starts at 100 and is 600 wide.
        painter.drawPixmap(
            drawn, picture.pixmap,
            QRectF(QPointF(drawn.topLeft() - picture.origin()) * picture.pixmap.devicePixelRatio(),
                   QSizeF(drawn.size()) * picture.pixmap.devicePixelRatio()));
        uncovered -= drawn;
    }
    // Only what the pictures leave open is filled: a frame touches each pixel once.
    if (m_options.background.isValid()) {
        for (const QRect &gap : uncovered)
            painter.fillRect(gap, m_options.background);
    }
}

void PageView::tapPictureAt(const QPointF &global)
{
    const QPoint at = mapFromGlobal(global).toPoint();
    // The pictures may have given way to the pages while the press was held.
    QWidget *target = childAt(at);
    QPointF local = target ? target->mapFrom(this, QPointF(at)) : QPointF();
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
        QWidget *page = m_pages.value(it.key(), nullptr);
        if (!page || it->pixmap.isNull() || !it->place.contains(at))
            continue;
        // The pixmap was taken with the page at the same size, so a point in the picture is the
        // same point in the page.
        const QPoint inPage = at - it->origin();
        QWidget *child = page->childAt(inPage);
        // A tap beside the page's children goes to the page itself.
        target = child ? child : page;
        local = target->mapFrom(page, QPointF(inPage));
        break;
    }
    if (!target)
        return;
    // The page under the picture gets the tap it would have had laid out; one it ignores and
    // that comes back here is not passed on again.
    const QScopedValueRollback tapping(m_tapping, true);
    // Both events are delivered before this returns, in the order of a real click; the release
    // reports no button as still held.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, local, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
}

void PageView::watch(QWidget *widget)
{
    // Events go to the innermost widget, so descendants need the filter as well. Those added later
    // get it through ChildAdded in eventFilter().
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void PageView::beginDrag(const QPointF &global)
{
    if (!m_options.userSwipes)
        return;
    // Just remembers the press. Nothing moves until dragTo() sees enough travel, so a plain click
    // still reaches the page.
    m_pressed = true;
    m_dragging = false;
    m_pressAt = global;
    m_lastX = global.x();
    m_pressPosition = m_position;
    m_velocity = 0;
    m_moveClock.start();
}

void PageView::dragTo(const QPointF &global)
{
    const double dx = global.x() - m_pressAt.x();
    if (!m_dragging) {
        // Short moves and mostly vertical ones are left to the widget below, for example a
        // vertical list. The press stays open, so a later move can still become a drag.
        if (std::abs(dx) < kPageDragSlop || std::abs(dx) < std::abs(global.y() - m_pressAt.y()))
            return;
        if (dragClaimedBeneath()) {
            // Gives up for the rest of this press, so the view does not take over halfway through
            // somebody else's drag.
            m_pressed = false;
            return;
        }
        m_dragging = true;
        m_animation->stop();
        Q_EMIT interactionChanged(true);
    }
    const double pw = std::max(1.0, pageWidth());
    // At least 1 ms, because two moves within one millisecond would divide by zero below.
    const qint64 elapsed = std::max<qint64>(1, m_moveClock.restart());
    // Positive means towards higher pages. A move of 32 pixels to the left in 16 ms over a page of
    // 320 gives 0.1 / 0.016 = 6.25 pages per second, above the fling limit.
    m_velocity = -(global.x() - m_lastX) / pw / (elapsed / 1000.0);
    m_lastX = global.x();
    // Measured from the press and not from the last move, so rounding errors do not add up. A dx
    // of -160 on a page of 320 adds half a page.
    setPosition(m_pressPosition - dx / pw);
}

void PageView::endDrag(const QPointF &)
{
    m_pressed = false;
    if (!m_dragging)
        return;
    // Cleared before the snap starts, because layoutPages() does not use pictures while dragging.
    m_dragging = false;
    double target = std::round(m_position);
    // A fling goes to the next whole page from where the press began, however far the drag went:
    // from 2 to 3 or 1, from 2.4 to 3 or 2. A slower release settles on the nearest page.
    if (m_velocity > kPageFlingVelocity)
        target = std::floor(m_pressPosition) + 1;
    else if (m_velocity < -kPageFlingVelocity)
        target = std::ceil(m_pressPosition) - 1;
    animateToPosition(target, m_options.snapMs, QEasingCurve::OutCubic);
    Q_EMIT interactionChanged(false);
}

bool PageView::dragClaimedBeneath() const
{
    // A widget holding the mouse grab is already handling this gesture.
    if (const QWidget *grabber = QWidget::mouseGrabber(); grabber && grabber != this)
        return true;
    // Walks from the pressed widget up to this view, itself excluded, so an inner view marked with
    // the property wins over the outer one.
    for (const QWidget *each = m_pressedOn; each && each != this; each = each->parentWidget()) {
        if (each->property(kHoldsDrag).toBool())
            return true;
    }
    return false;
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // One that a page ignored comes here after the page's filter saw it.
    const bool again =
        m_pressed && event->timestamp() == m_pressTimestamp && event->globalPosition() == m_pressAt;
    if (!again) {
        beginDrag(event->globalPosition());
        m_pressedOn = this;
        m_pressTimestamp = event->timestamp();
    }
    // The tap sent by tapPictureAt() can come back here if the page ignores it; m_tapping keeps it
    // from starting another one.
    m_pressOnPicture = !m_pictures.isEmpty() && !m_tapping;
}

void PageView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        dragTo(event->globalPosition());
}

void PageView::mouseReleaseEvent(QMouseEvent *event)
{
    // When a page ignores a release, the filter has already ended the press and this second
    // delivery has nothing to do.
    if (!m_pressed)
        return;
    // Read before endDrag(), which clears m_dragging.
    const bool tapsPicture = m_pressOnPicture && !m_dragging;
    m_pressOnPicture = false;
    endDrag(event->globalPosition());
    if (tapsPicture)
        tapPictureAt(event->globalPosition());
}

void PageView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Mostly vertical scrolling is ignored so that it reaches a scrolling parent.
    if (std::abs(delta.x()) <= std::abs(delta.y()) || m_count == 0 || !m_options.userSwipes) {
        event->ignore();
        return;
    }
    event->accept();
    // A trackpad swipe sends many events. Those within the gate time are accepted but turn no
    // page, so they neither skip pages nor scroll the parent.
    if (m_wheelGate->isActive())
        return;
    m_wheelGate->start();
    animateToPosition(std::round(m_position) + (delta.x() < 0 ? 1 : -1), m_options.snapMs,
                      QEasingCurve::OutCubic);
}

bool PageView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        auto *child = static_cast<QChildEvent *>(event)->child();
        // The child may still be under construction at this point, so just its QWidget part is
        // used.
        if (child->isWidgetType())
            static_cast<QWidget *>(child)->installEventFilter(this);
        break;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A press its receiver ignores comes again to each parent: the first receiver counts.
        const bool again = m_pressed && mouse->timestamp() == m_pressTimestamp &&
                           mouse->globalPosition() == m_pressAt;
        if (mouse->button() == Qt::LeftButton && !again) {
            // The press is recorded but still passed on, since it may turn out to be a click on
            // the page.
            beginDrag(mouse->globalPosition());
            m_pressedOn = qobject_cast<QWidget *>(watched);
            m_pressTimestamp = mouse->timestamp();
        }
        break;
    }
    case QEvent::MouseMove:
        if (m_pressed) {
            dragTo(static_cast<QMouseEvent *>(event)->globalPosition());
            // Once the drag has started, the page no longer sees the moves; before that it gets
            // them as usual.
            if (m_dragging)
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            const bool wasDragging = m_dragging;
            endDrag(static_cast<QMouseEvent *>(event)->globalPosition());
            if (wasDragging)
                return true; // a swipe is not a tap on the page
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tovra

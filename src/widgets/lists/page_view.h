#pragma once

#include <QColor>
#include <QEasingCurve>
#include <QElapsedTimer>
#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <functional>

class QTimer;

namespace tovra {

class PacedAnimation;
class PageController;

/// Horizontal pages that the user swipes (mouse drag, horizontal wheel) and that snap to the
/// nearest page. Pages are built on demand for the positions in view and one beside them on each
/// side; those beside the view are hidden while the pages rest and shown while they move. A
/// looping view wraps around endlessly, so one page may appear in two places at once.
class PageView final : public QWidget
{
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget *(int index, QWidget *parent)>;
    /// A page with this property set to true is kept when it leaves the built range.
    static constexpr char kKeepAlive[] = "pageKeepAlive";
    /// A widget on a page with this property set to true takes the sideways drags that start on
    /// it (a strip that scrolls, a control that holds a long press), and the view leaves them to
    /// it; so it does while a widget grabs the mouse. A view with pages to swipe sets it itself.
    static constexpr char kHoldsDrag[] = "holdsSidewaysDrag";
    /// The place of a page in view, from its slot's area and its distance from the centre
    /// (0 = centred).
    using PageTransform = std::function<QRect(const QRect &area, double distance)>;

    struct Options
    {
        double viewportFraction = 1.0;
        bool loop = false;
        /// Page change of a snap after the user lets go.
        int snapMs = 300;
        /// The pages beside the one in view are built once the view first moves: a view that
        /// stays where it started builds only the page it shows.
        bool neighboursOnFirstMove = false;
        /// While an animation moves the pages (a page change, the snap after a drag), the view
        /// draws a picture of each page taken as it starts instead of moving the pages: pages that
        /// stay still inside (banners) then cost one copy a frame, not a layout and a repaint.
        /// A drag moves the pages themselves.
        bool picturesWhileAnimating = false;
        /// The colour the view fills itself with, if any: the view is then opaque and its pictures
        /// are taken on that colour, so a frame copies them rather than blends them over what
        /// lies below.
        QColor background;
        /// False: only the controller moves the pages; drags and wheels do nothing.
        bool userSwipes = true;
    };

    PageView(PageController &controller, Options options, QWidget *parent = nullptr);
    explicit PageView(PageController &controller, QWidget *parent = nullptr);
    ~PageView() override;

    void setPages(int count, PageBuilder builder);
    void setPageTransform(PageTransform transform);
    [[nodiscard]] int pageCount() const { return m_count; }
    /// The page in view, 0..count-1.
    [[nodiscard]] int currentPage() const;
    /// Continuous position in pages; unbounded when looping.
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    /// The widget showing absolute position `slot`, if built.
    [[nodiscard]] QWidget *pageWidgetAt(int slot) const { return m_pages.value(slot, nullptr); }
    /// The move between pages and its curve, which tests read.
    [[nodiscard]] PacedAnimation *animation() const { return m_animation; }
    [[nodiscard]] const QEasingCurve &animationCurve() const { return m_curve; }

    void jumpToPage(int page);
    void animateToPosition(double position, int durationMs, QEasingCurve curve);
    [[nodiscard]] double positionForPage(int page) const;

Q_SIGNALS:
    void pageChanged(int page);
    /// The user started or stopped touching the pages (auto-play pauses meanwhile).
    void interactionChanged(bool active);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    /// A page drawn as a picture while the pages animate, at its place of the current frame.
    struct Picture
    {
        QPixmap pixmap; // none while the page is out of view
        QRect place;
        /// What of the picture is not the view's background, in the picture's coordinates.
        QRect content;

        /// Where the picture's top left lands: centred in the place.
        [[nodiscard]] QPoint origin() const;
        /// What of the view the picture's content covers.
        [[nodiscard]] QRect shown() const;
    };

    void setPosition(double position);
    [[nodiscard]] double clampPosition(double position) const;
    void layoutPages();
    /// What of the view the page's picture leaves or newly covers.
    QRegion placePicture(int slot, QWidget *page, const QRect &area, const QRect &place);
    /// What a frame must draw again once the window has moved the pictures' last frame, given
    /// the pictures before it and what their moves uncovered.
    QRegion scrollPictures(const QHash<int, Picture> &before, const QRegion &changed);
    void tapPictureAt(const QPointF &global);
    void watch(QWidget *widget);
    /// Whether something between the widget pressed and the view takes the drag itself.
    [[nodiscard]] bool dragClaimedBeneath() const;
    void beginDrag(const QPointF &global);
    void dragTo(const QPointF &global);
    void endDrag(const QPointF &global);
    [[nodiscard]] double pageWidth() const;

    PageController &m_controller;
    Options m_options;
    int m_count = 0;
    PageBuilder m_builder;
    PageTransform m_transform;
    QHash<int, QWidget *> m_pages;
    QHash<int, Picture> m_pictures;
    double m_position = 0;
    int m_reported = -1;
    PacedAnimation *m_animation = nullptr;
    double m_animationFrom = 0;
    double m_animationTo = 0;
    QEasingCurve m_curve;
    QTimer *m_wheelGate = nullptr;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_moved = false;
    bool m_pressOnPicture = false;
    bool m_tapping = false;
    QPointF m_pressAt;
    QPointer<QWidget> m_pressedOn;
    quint64 m_pressTimestamp = 0;
    double m_pressPosition = 0;
    QElapsedTimer m_moveClock;
    double m_velocity = 0; // pages per second
    double m_lastX = 0;
};

} // namespace tovra

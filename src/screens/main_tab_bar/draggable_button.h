#pragma once

#include <QAbstractButton>
#include <QPointF>

#include <functional>
#include <optional>

class QPropertyAnimation;

namespace tovra::screens {

/// The home tab's floating menu button: dragged anywhere, snapped to the nearest side edge on
/// release, kept between the top padding and the bottom bar. A press that ends as a drag is
/// not a tap. Positions are the top-left corner in the parent's coordinates.
class DraggableButton final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr double kSize = 56;

    struct Args
    {
        /// Drawn inside the button; it takes no pointer events of its own.
        QWidget *child = nullptr;
        QPointF initialPosition;
        std::function<void()> onTap;
        std::optional<QPointF> anchor;
        std::function<void(QPointF position)> onPosition;
    };

    explicit DraggableButton(Args args, QWidget *parent = nullptr);

    [[nodiscard]] QPointF position() const { return m_offset; }
    [[nodiscard]] bool isSettled() const { return m_settle; }

    /// A rebuild with a new anchor: the button moves to an anchor that differs from its place.
    void setAnchor(std::optional<QPointF> anchor);

    [[nodiscard]] static double minXOffset();
    [[nodiscard]] static double maxXOffset();
    [[nodiscard]] static double minYOffset();
    [[nodiscard]] static double maxYOffset();
    /// Where a release at `position` with the release event's `movement` comes to rest.
    [[nodiscard]] static QPointF snapped(QPointF position, QPointF movement);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void onClicked();
    void moveTo(QPointF position);
    void report();

    Args m_args;
    QPointF m_offset;
    bool m_moved = false;
    bool m_settle = false;
    QPointF m_lastGlobal;
    QPointF m_pressGlobal;
    bool m_travelled = false;
    QPropertyAnimation *m_animation = nullptr;
};

} // namespace tovra::screens
